#include "platform/web/page_canvas.h"

#include <algorithm>

#include "platform/web/page_calls.h"

namespace kubrix {

PageCanvas::PageCanvas(const PixelTarget& target, const Rect& clip, int scale, Color background)
    : target_(target),
      clip_{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, target.width),
            std::min(clip.bottom, target.height)},
      scale_(std::max(scale, 1)),
      pixels_(target, clip_, *this, scale_) {
  FillPixels(target_, clip_, background);
}

void PageCanvas::FillPolygon(Color fill, const std::array<Point, 4>& corners) {
  Touch(corners);
  pixels_.FillPolygon(fill, corners);
}

void PageCanvas::FillPolygonOutlined(Color fill, Color outline,
                                     const std::array<Point, 4>& corners) {
  Touch(corners);
  pixels_.FillPolygonOutlined(fill, outline, corners);
}

void PageCanvas::DrawIcon(int x, int y) {
  Flush();
  kubrix_paint_icon(x, y);
}

void PageCanvas::DrawText(int x, int y, int size, Color color, const std::string& text) {
  Flush();
  kubrix_paint_text(x, y, size, color.red, color.green, color.blue, text.c_str());
}

void PageCanvas::Touch(const std::array<Point, 4>& corners) {
  if (clipPending_ || clip_.left >= clip_.right || clip_.top >= clip_.bottom)
    return;
  long long left = corners[0].x;
  long long top = corners[0].y;
  long long right = left;
  long long bottom = top;
  for (const Point& p : corners) {
    left = std::min<long long>(left, p.x);
    top = std::min<long long>(top, p.y);
    right = std::max<long long>(right, p.x);
    bottom = std::max<long long>(bottom, p.y);
  }
  // An outline is scale pixels wide from each corner's pixel on, and the contrasting one blends
  // one pixel more on either side.
  const long long s = scale_;
  const auto clamp = [](long long v, int low, int high) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, low, high));
  };
  const std::int32_t l = clamp(left * s - 1, clip_.left, clip_.right);
  const std::int32_t t = clamp(top * s - 1, clip_.top, clip_.bottom);
  const std::int32_t r = clamp((right + 1) * s + 1, clip_.left, clip_.right);
  const std::int32_t b = clamp((bottom + 1) * s + 1, clip_.top, clip_.bottom);
  if (l < r && t < b)
    pending_.insert(pending_.end(), {l, t, r, b});
}

void PageCanvas::Flush() {
  if (clipPending_) {
    clipPending_ = false;
    if (clip_.left < clip_.right && clip_.top < clip_.bottom)
      pending_.insert(pending_.end(), {clip_.left, clip_.top, clip_.right, clip_.bottom});
  }
  if (pending_.empty())
    return;
  kubrix_paint_pixels(target_.pixels, target_.width, target_.height, pending_.data(),
                      static_cast<int>(pending_.size() / 4));
  pending_.clear();
}

}  // namespace kubrix
