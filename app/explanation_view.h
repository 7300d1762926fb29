// The answer explained on screen: a top view of the pile's footprint with the boxes of each
// column, the answer, and the boxes of each layer, drawn beside the pile and clear of it. The
// top view and the pile carry the same red mark at the column nearest the player, so that the
// two read alike.
#pragma once

#include <array>
#include <vector>

#include "app/main_layout.h"
#include "game/pile_explanation.h"
#include "platform/canvas.h"

namespace kubrix {

// The band of the client area below the view buttons and above the answer buttons in use.
Rect ExplanationBand(const Rect& client, const std::vector<ControlPlace>& layout, int buttonCount);
// The two places beside the pile within the band: left of it, below the turn and tilt cross, and
// right of it, below "次" and "色", which leave more height.
std::array<Rect, 2> ExplanationAreas(const Rect& client, const std::vector<ControlPlace>& layout,
                                     int buttonCount, const Rect& pileBounds);

// Where the parts go: a text size up to `largestTextSize` (and at least 9 pixels) and an area at
// which the answer, the top view with its mark and every layer fit, with the cells as large as
// the texts allow; the layers stand in as many columns as the width holds. Where nothing fits,
// the smallest in the larger area, which may be cut.
struct ExplanationPlaces {
  int textSize = 9;
  int cell = 0;          // edge of a top-view cell
  int columns = 1;       // of the top view: the x extent of the footprint
  int rows = 1;          // of the top view: the y extent of the footprint
  Rect grid;             // the top view's cells
  int layerColumns = 1;  // of the layer counts
  int layerWidth = 0;    // of one column of them
  int layersTop = 0;
  Rect drawn;  // everything drawn, the mark included
  bool fits = false;
};
ExplanationPlaces LayOutExplanation(const PileExplanation& explanation,
                                    const std::array<Rect, 2>& areas, int largestTextSize);

// The column nearest the player when the pile is turned by `theta` (between 0 and 90 degrees):
// toward the player x grows by cos theta and y by sin theta. Ties go to the larger x.
Point NearestColumn(const PileExplanation& explanation, double theta);

// The top view of the pile turned by `theta`, seen from above and turned back by 45 degrees:
// column (x, y) in column x and row y, the far corner (0, 0) at the top left. The nearest column
// is framed in the mark's red, and a red arrowhead beyond the bottom right corner points along
// the line of sight.
void DrawExplanation(Canvas& canvas, const PileExplanation& explanation,
                     const ExplanationPlaces& places, double theta);

// The pile's mark: a red arrowhead just below `corner` (the nearest column's bottom corner
// nearest the player), pointing up at it, as long as the top view's arrowhead of cells of edge
// `cell` but ending above `bottomLimit`.
std::array<Point, 4> PileCornerMark(Point corner, int cell, int bottomLimit);
Rect MarkBounds(const std::array<Point, 4>& mark);
void DrawCornerMark(Canvas& canvas, const std::array<Point, 4>& mark);

}  // namespace kubrix
