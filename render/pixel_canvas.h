// A canvas that draws the quadrilaterals straight into 32-bit pixels, with the same rules on
// every platform: the window and the page show the same pixels, and a face costs a few spans
// instead of a trip through a general path rasteriser. Text and the icon go to another canvas,
// which must draw into the same pixels.
//
// The rules, for corners at whole pixel coordinates, pixel (x, y) standing for the point (x, y):
// - the fill covers the pixels inside the quadrilateral (winding rule), a pixel on a left or
//   top edge inside, on a right or bottom edge outside; the fill and the outline take the same
//   points, so a face inside another face's outline leaves no pixel of its own beyond it;
// - the plain outline is one pixel wide, black: each edge from corner to corner, both corners
//   included, one pixel per step along the longer axis (Bresenham, ties rounded up);
// - the contrasting outline runs through the pixel centres of the corners, each step along the
//   longer axis blending the two pixels nearest the line by their distance from it.
// Only pixels inside the clip change; corners far outside it, up to the int range, cost no more
// than the rows and columns inside.
// At a scale s above 1 (a screen of s device pixels to the game's pixel), every corner is
// multiplied by s and the outlines are s pixels wide, so the picture is the one at scale 1
// drawn s times larger, with sharp edges; clip and target are in device pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/canvas.h"

namespace kubrix {

// Where a channel lies in a pixel's 32 bits (alpha always 255): 0xAARRGGBB as in a Qt image,
// or R, G, B, A in memory as in a page's image data (0xAABBGGRR on a little-endian machine).
enum class PixelOrder { Argb, Abgr };

// Rows of 32-bit pixels; stride is the distance of one row from the next, in pixels.
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;
  PixelOrder order = PixelOrder::Argb;
};

std::uint32_t PackPixel(Color color, PixelOrder order);

// Fills the part of rect (right and bottom exclusive) that lies inside the target.
void FillPixels(const PixelTarget& target, const Rect& rect, Color color);

class PixelCanvas final : public Canvas {
 public:
  // Draws within clip (right and bottom exclusive) and the target; text and the icon go to
  // other.
  PixelCanvas(const PixelTarget& target, const Rect& clip, Canvas& other, int scale = 1);

  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override;
  void FillPolygonOutlined(Color fill, Color outline, const std::array<Point, 4>& corners) override;
  void FillPolygonParts(Color fill, Color outline, const std::array<Point, 4>& corners,
                        FaceParts parts) override;
  void DrawIcon(int x, int y) override { other_.DrawIcon(x, y); }
  Size IconSize() const override { return other_.IconSize(); }
  // In the game's pixels: the device clip divided by the scale, rounded outward.
  Rect ClipBounds() const override;
  bool KeepsOnlyPixels() const override { return true; }
  bool FillsWithinOutlines() const override { return true; }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override {
    other_.DrawText(x, y, size, color, text);
  }

 private:
  PixelTarget target_;
  Rect clip_;
  Canvas& other_;
  int scale_;
};

}  // namespace kubrix
