/*
 * Keeps track of which parts of the game's pixel buffer the page has yet to receive. A polygon
 * call first notes the face's bounding rectangle in Touch, then PixelCanvas colours the buffer; an
 * icon or text call runs Flush first, which hands the noted rectangles over so that the text lands
 * on top. The same rectangles grow the stained area, which the caller passes to the next paint's
 * canvas as the part to erase.
 */
#include "platform/web/page_canvas.h"

#include <algorithm>

#include "platform/web/page_calls.h"

namespace kubrix {
namespace {

bool IsEmpty(const Rect& r) {
  return r.right <= r.left || r.bottom <= r.top;
}

Rect Intersection(const Rect& a, const Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// An empty operand is left out, as its coordinates would stretch the result: {} with {5, 5, 9, 9}
// gives {5, 5, 9, 9}, not {0, 0, 9, 9}.
Rect Union(const Rect& a, const Rect& b) {
  if (IsEmpty(a))
    return b;
  if (IsEmpty(b))
    return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

}  // namespace

PageCanvas::PageCanvas(const PixelTarget& target, const Rect& clip, int scale, Color background,
                       const Rect& stained)
    : target_(target),
      clip_(Intersection(clip, {0, 0, target.width, target.height})),
      scale_(std::max(scale, 1)),
      pixels_(target, clip_, *this, scale_),
      stained_(stained) {
  if (IsEmpty(clip_))
    return;
  FillPixels(target_, Intersection(stained_, clip_), background);
  // The stain is forgotten only when the clip covered it whole. With stained {0, 0, 100, 100} and
  // clip {50, 0, 200, 100} the left half is still dirty, so the full rectangle is kept.
  if (Intersection(stained_, clip_) == stained_)
    stained_ = {};
}

void PageCanvas::FillPolygon(Color fill, const std::array<Point, 4>& corners) {
  Touch(corners);
  pixels_.FillPolygon(fill, corners);
}

void PageCanvas::FillPolygonOutlined(Color fill, Color outline,
                                     const std::array<Point, 4>& corners) {
  Touch(corners);
  pixels_.FillPolygonOutlined(fill, outline, corners);
}

void PageCanvas::FillPolygonParts(Color fill, Color outline, const std::array<Point, 4>& corners,
                                  FaceParts parts) {
  Touch(corners);
  pixels_.FillPolygonParts(fill, outline, corners, parts);
}

void PageCanvas::DrawIcon(int x, int y) {
  Flush();
  kubrix_paint_icon(x, y);
}

void PageCanvas::DrawText(int x, int y, int size, Color color, const std::string& text) {
  Flush();
  kubrix_paint_text(x, y, size, color.red, color.green, color.blue, text.c_str());
}

void PageCanvas::Touch(const std::array<Point, 4>& corners) {
  // std::clamp below needs low <= high, which an empty clip would break.
  if (IsEmpty(clip_))
    return;
  long long left = corners[0].x;
  long long top = corners[0].y;
  long long right = left;
  long long bottom = top;
  for (const Point& p : corners) {
    left = std::min<long long>(left, p.x);
    top = std::min<long long>(top, p.y);
    right = std::max<long long>(right, p.x);
    bottom = std::max<long long>(bottom, p.y);
  }
  // An outline is scale pixels wide from each corner's pixel on, and the contrasting one blends
  // one pixel more on either side.
  const long long s = scale_;
  const auto clamp = [](long long v, int low, int high) {
    return static_cast<int>(std::clamp<long long>(v, low, high));
  };
  // With scale 2, corners from x 10 to 20 give 10 * 2 - 1 = 19 to (20 + 1) * 2 + 1 = 43, before
  // the clip cuts it. A face outside the clip collapses to an empty rectangle and is dropped.
  const Rect face{clamp(left * s - 1, clip_.left, clip_.right),
                  clamp(top * s - 1, clip_.top, clip_.bottom),
                  clamp((right + 1) * s + 1, clip_.left, clip_.right),
                  clamp((bottom + 1) * s + 1, clip_.top, clip_.bottom)};
  if (IsEmpty(face))
    return;
  stained_ = Union(stained_, face);
  if (!put_)
    first_ = Union(first_, face);
  else
    pending_.insert(pending_.end(), {face.left, face.top, face.right, face.bottom});
}

void PageCanvas::Flush() {
  if (!put_) {
    // Set even with nothing to put: once a text is drawn, Touch must list faces singly, as one
    // joint rectangle could cover that text.
    put_ = true;
    if (!IsEmpty(first_))
      pending_.insert(pending_.end(), {first_.left, first_.top, first_.right, first_.bottom});
  }
  if (pending_.empty())
    return;
  kubrix_paint_pixels(target_.pixels, target_.width, target_.height, pending_.data(),
                      static_cast<int>(pending_.size() / 4));
  pending_.clear();
}

}  // namespace kubrix
