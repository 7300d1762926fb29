// A canvas that keeps what is drawn on it, for tests and benchmarks of the paint computation.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace kubrix {

struct DrawnText {
  Point at;
  int size;
  Color color;
  std::string text;
  bool operator==(const DrawnText&) const = default;
};

// Equality compares the corners in order, so the same shape started from another corner counts as
// different.
struct DrawnPolygon {
  Color fill;
  std::array<Point, 4> corners;
  bool operator==(const DrawnPolygon&) const = default;
};

// GoogleTest picks this up to print a failed comparison as the colour and then the corners as x y
// pairs.
inline std::ostream& operator<<(std::ostream& out, const DrawnPolygon& polygon) {
  out << "polygon " << polygon.fill.red << " " << polygon.fill.green << " " << polygon.fill.blue;
  for (const Point& p : polygon.corners)
    out << " " << p.x << " " << p.y;
  return out;
}

// Each kind of call has its own list in call order, but the order between polygons, icons and
// texts is not kept. Nothing clears the lists, so a second paint on the same canvas adds to the
// first.
class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(Size iconSize = {32, 32}) : iconSize_(iconSize) {}

  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override {
    polygons.push_back({fill, corners});
  }
  void DrawIcon(int x, int y) override { icons.push_back({x, y}); }
  Size IconSize() const override { return iconSize_; }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override {
    texts.push_back({{x, y}, size, color, text});
  }

  std::vector<DrawnPolygon> polygons;
  std::vector<Point> icons;
  std::vector<DrawnText> texts;

 private:
  Size iconSize_;
};

}  // namespace kubrix
