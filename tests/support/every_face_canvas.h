// A canvas that passes every call on to another but, like a canvas that keeps every call, asks
// for every face: the paint that leaving faces out must equal.
#pragma once

#include <array>
#include <string>

#include "platform/canvas.h"

namespace kubrix {

class EveryFaceCanvas : public Canvas {
 public:
  explicit EveryFaceCanvas(Canvas& pixels) : pixels_(pixels) {}
  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override {
    pixels_.FillPolygon(fill, corners);
  }
  void FillPolygonOutlined(Color fill, Color outline,
                           const std::array<Point, 4>& corners) override {
    pixels_.FillPolygonOutlined(fill, outline, corners);
  }
  void DrawIcon(int x, int y) override { pixels_.DrawIcon(x, y); }
  Size IconSize() const override { return pixels_.IconSize(); }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override {
    pixels_.DrawText(x, y, size, color, text);
  }

 private:
  Canvas& pixels_;
};

}  // namespace kubrix
