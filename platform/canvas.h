// Drawing: where a paint draws. No platform type crosses this header.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "base/color.h"
#include "base/geometry.h"

namespace kubrix {

// Every point a canvas can address.
inline constexpr Rect kWholePlane{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

// A stretch of an edge, in fractions of the way from its first corner to its second; none where
// `from` is not below `to`.
struct EdgeStretch {
  double from = 0.0;
  double to = 0.0;
};

// Which of an outlined face's parts to draw: its fill, and its edges from corner n to corner
// n + 1 as bit n; of an edge drawn, a stretch that later fills paint over, which a canvas may
// leave out.
struct FaceParts {
  bool fill = true;
  std::uint8_t edges = 0xF;
  std::array<EdgeStretch, 4> covered{};
};

// Valid only during one paint call.
class Canvas {
 public:
  virtual ~Canvas() = default;
  // A quadrilateral filled with a solid colour (winding fill) and outlined by the default pen:
  // black, one pixel, solid.
  virtual void FillPolygon(Color fill, const std::array<Point, 4>& corners) = 0;
  // The same quadrilateral outlined in its own colour and drawn with antialiasing, for edges
  // that stay visible on dark faces. A canvas without it draws the plain form.
  virtual void FillPolygonOutlined(Color fill, Color /*outline*/,
                                   const std::array<Point, 4>& corners) {
    FillPolygon(fill, corners);
  }
  // The parts of FillPolygonOutlined that `parts` names, in its order. A paint leaves parts out
  // only on a canvas that keeps only pixels, where later fills paint over them: drawing all of
  // them, the default, gives the same pixels.
  virtual void FillPolygonParts(Color fill, Color outline, const std::array<Point, 4>& corners,
                                FaceParts /*parts*/) {
    FillPolygonOutlined(fill, outline, corners);
  }
  // The application icon with its top-left corner at (x, y).
  virtual void DrawIcon(int x, int y) = 0;
  // The system's icon size, for centring the icon of a minimised window.
  virtual Size IconSize() const = 0;
  // The part of the client area this paint can change (right and bottom exclusive): drawing
  // elsewhere changes nothing and may be left out. A canvas that keeps every call answers the
  // whole plane, the default.
  virtual Rect ClipBounds() const { return kWholePlane; }
  // True for a canvas that keeps only the pixels, so that a polygon which later polygons paint
  // over completely may be left out; false, the default, for one that keeps every call.
  virtual bool KeepsOnlyPixels() const { return false; }
  // True for a canvas whose fill takes the very points of its outline, so that a face which lies
  // inside a later face's outline leaves no pixel beyond it, however thin it grows.
  virtual bool FillsWithinOutlines() const { return false; }
  // True for a canvas that only measures where a paint draws: a pile may then be drawn as one
  // rectangle over its boxes' rectangles instead of face by face.
  virtual bool KeepsOnlyExtent() const { return false; }
  // One line of text in the program's Japanese font, `size` pixels high; (x, y) is the top-left
  // corner of its line box.
  virtual void DrawText(int x, int y, int size, Color color, const std::string& text) = 0;
};

}  // namespace kubrix
