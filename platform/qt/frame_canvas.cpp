/*
 * Sets up a pixel canvas and a QPainter on one frame and fills the background. The members build
 * on each other, so their declaration order matters: painter_ before text_, and all of these
 * before pixels_.
 */
#include "platform/qt/frame_canvas.h"

#include <cstdint>

namespace kubrix {
namespace {

int ScaleOf(const QImage& frame) {
  return static_cast<int>(frame.devicePixelRatio());
}

PixelTarget TargetOf(QImage& frame) {
  return {reinterpret_cast<std::uint32_t*>(frame.bits()), frame.width(), frame.height(),
          frame.bytesPerLine() / 4, PixelOrder::Argb};
}

Rect DeviceClip(const QRect& area, int scale) {
  // Uses left plus width because QRect's right() is one less: left 10, width 5 at scale 2 gives 20
  // to 30.
  return {area.left() * scale, area.top() * scale, (area.left() + area.width()) * scale,
          (area.top() + area.height()) * scale};
}

}  // namespace

FrameCanvas::FrameCanvas(QImage& frame, const QRect& area, const QBrush& background)
    : target_(TargetOf(frame)),
      clip_(DeviceClip(area, ScaleOf(frame))),
      painter_(&frame),
      text_(painter_, area),
      pixels_(target_, clip_, text_, ScaleOf(frame)) {
  if (background.style() == Qt::SolidPattern) {
    const QColor color = background.color();
    FillPixels(target_, clip_, {color.red(), color.green(), color.blue()});
  } else {
    painter_.fillRect(area, background);
  }
}

}  // namespace kubrix
