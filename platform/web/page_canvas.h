// The main window's canvas on the page: faces go through the pixel canvas into the game's own
// copy of the page canvas's pixels, and those are put on the page's canvas once before each text
// and once at the end of the paint; texts and the icon are the page canvas's own, drawn over what
// was put. After the first text only what the faces drawn since the last put can have changed is
// put again, so that a text is covered by nothing but the faces drawn after it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "render/pixel_canvas.h"

namespace kubrix {

class PageCanvas final : public Canvas {
 public:
  // Erases clip (in the target's pixels, right and bottom exclusive) to background and draws
  // within it, scale target pixels to a game pixel.
  PageCanvas(const PixelTarget& target, const Rect& clip, int scale, Color background);

  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override;
  void FillPolygonOutlined(Color fill, Color outline, const std::array<Point, 4>& corners) override;
  void DrawIcon(int x, int y) override;
  Size IconSize() const override { return {32, 32}; }
  Rect ClipBounds() const override { return pixels_.ClipBounds(); }
  // Every face is drawn: with the pixel canvas's outlines, a face that the paint takes for
  // covered can still show a pixel of its outline past the faces in front of it.
  bool KeepsOnlyPixels() const override { return false; }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override;

  // Puts what was drawn since the last put; a paint ends with it.
  void Flush();

 private:
  // Notes the target pixels a face with these corners can change, once a put has been made.
  void Touch(const std::array<Point, 4>& corners);

  PixelTarget target_;
  Rect clip_;
  int scale_;
  PixelCanvas pixels_;
  bool clipPending_ = true;            // nothing put yet: the whole clip goes at the first put
  std::vector<std::int32_t> pending_;  // left, top, right, bottom of each part to put
};

}  // namespace kubrix
