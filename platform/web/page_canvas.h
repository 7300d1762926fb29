// The main window's canvas on the page: faces go through the pixel canvas into the game's own
// copy of the page canvas's pixels, and those are put on the page's canvas once before each text
// and once at the end of the paint; texts and the icon are the page canvas's own, drawn over what
// was put. The page erases the part it paints to the background itself, so only what the faces
// can have changed is put: before the first text, the rectangle around the faces drawn so far;
// after it, each face's own, so that a text is covered by nothing but the faces drawn after it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "render/pixel_canvas.h"

namespace kubrix {

class PageCanvas final : public Canvas {
 public:
  // Draws within clip (in the target's pixels, right and bottom exclusive), scale target pixels
  // to a game pixel. The target holds the background but within stained, which is erased as far
  // as it lies in the clip.
  PageCanvas(const PixelTarget& target, const Rect& clip, int scale, Color background,
             const Rect& stained);

  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override;
  void FillPolygonOutlined(Color fill, Color outline, const std::array<Point, 4>& corners) override;
  void FillPolygonParts(Color fill, Color outline, const std::array<Point, 4>& corners,
                        FaceParts parts) override;
  void DrawIcon(int x, int y) override;
  Size IconSize() const override { return {32, 32}; }
  Rect ClipBounds() const override { return pixels_.ClipBounds(); }
  bool KeepsOnlyPixels() const override { return true; }
  bool FillsWithinOutlines() const override { return pixels_.FillsWithinOutlines(); }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override;

  // Puts what was drawn since the last put; a paint ends with it.
  void Flush();
  // Where the target may differ from the background now.
  const Rect& Stained() const { return stained_; }

 private:
  // Notes the target pixels a face with these corners can change.
  void Touch(const std::array<Point, 4>& corners);

  PixelTarget target_;
  Rect clip_;
  int scale_;
  PixelCanvas pixels_;
  Rect stained_;
  bool put_ = false;                   // a put has been made in this paint
  Rect first_{};                       // around the faces drawn before the first put
  std::vector<std::int32_t> pending_;  // left, top, right, bottom of each part to put
};

}  // namespace kubrix
