// The game's canvas over a QPainter: solid brushes, winding fill, a black one-pixel outline and
// no antialiasing, so that every paint gives the same pixels. Drawing is clipped to the area
// being painted.
#pragma once

#include <QPainter>

#include "platform/platform.h"

namespace kubrix {

class PainterCanvas : public Canvas {
 public:
  PainterCanvas(QPainter& painter, const QRect& area);
  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override;
  void DrawIcon(int x, int y) override;
  Size IconSize() const override;
  void DrawText(int x, int y, int size, Color color, const std::string& text) override;

 private:
  QPainter& painter_;
};

}  // namespace kubrix
