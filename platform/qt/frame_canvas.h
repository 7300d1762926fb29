// The game's canvas over a frame of 32-bit pixels (Format_RGB32) whose device pixel ratio is a
// whole number: the background and the polygons go straight into the pixels through the pixel
// canvas, text and the icon through a QPainter on the same image, so that the window's picture
// has the pixel canvas's pixels at any whole scale.
#pragma once

#include <QBrush>
#include <QImage>
#include <QPainter>

#include "platform/qt/painter_canvas.h"
#include "render/pixel_canvas.h"

namespace kubrix {

class FrameCanvas {
 public:
  // Fills area (in the game's pixels) with the background, then draws within it.
  FrameCanvas(QImage& frame, const QRect& area, const QBrush& background);
  Canvas& Pixels() { return pixels_; }

 private:
  PixelTarget target_;
  Rect clip_;
  QPainter painter_;
  PainterCanvas text_;
  PixelCanvas pixels_;
};

}  // namespace kubrix
