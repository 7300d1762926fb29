// The game's canvas over a QPainter: solid brushes, winding fill, a black one-pixel outline and
// no antialiasing, so that every paint gives the same pixels. Drawing is clipped to the area
// being painted; only the pixels are kept.
#pragma once

#include <QFont>
#include <QPainter>

#include "platform/canvas.h"

namespace kubrix {

class PainterCanvas : public Canvas {
 public:
  PainterCanvas(QPainter& painter, const QRect& area);
  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override;
  void FillPolygonOutlined(Color fill, Color outline, const std::array<Point, 4>& corners) override;
  // Every edge, as one outline: Qt joins the edges of a polygon's outline, which edges drawn
  // apart would not.
  void FillPolygonParts(Color fill, Color outline, const std::array<Point, 4>& corners,
                        FaceParts parts) override;
  void DrawIcon(int x, int y) override;
  Size IconSize() const override;
  Rect ClipBounds() const override;
  bool KeepsOnlyPixels() const override { return true; }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override;

 private:
  QPainter& painter_;
  QRect area_;
};

// What a paint over the whole client would draw, measured instead of drawn: the bounding
// rectangle of the polygons' corners, the icon and the text lines. Outlines may reach a pixel
// beyond it.
class ExtentCanvas : public Canvas {
 public:
  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override;
  void DrawIcon(int x, int y) override;
  Size IconSize() const override;
  bool KeepsOnlyPixels() const override { return true; }
  bool KeepsOnlyExtent() const override { return true; }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override;

  // Empty when nothing would be drawn.
  QRect Extent() const { return extent_; }

 private:
  QRect extent_;
};

}  // namespace kubrix
