// A canvas that keeps what is drawn on it, for tests and benchmarks of the paint computation.
#pragma once

#include <array>
#include <ostream>
#include <vector>

#include "platform/platform.h"

namespace kubrix {

struct DrawnPolygon {
  Color fill;
  std::array<Point, 4> corners;
  bool operator==(const DrawnPolygon&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DrawnPolygon& polygon) {
  out << "polygon " << polygon.fill.red << " " << polygon.fill.green << " " << polygon.fill.blue;
  for (const Point& p : polygon.corners)
    out << " " << p.x << " " << p.y;
  return out;
}

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(Size iconSize = {32, 32}) : iconSize_(iconSize) {}

  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override {
    polygons.push_back({fill, corners});
  }
  void DrawIcon(int x, int y) override { icons.push_back({x, y}); }
  Size IconSize() const override { return iconSize_; }

  std::vector<DrawnPolygon> polygons;
  std::vector<Point> icons;

 private:
  Size iconSize_;
};

}  // namespace kubrix
