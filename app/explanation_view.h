// The answer explained on screen: a top view of the pile's footprint with the boxes of each
// column, the answer, and the boxes of each layer, drawn beside the pile.
#pragma once

#include <vector>

#include "app/main_layout.h"
#include "game/pile_explanation.h"
#include "platform/canvas.h"

namespace kubrix {

// The band of the client area below the view buttons and above the answer buttons in use.
Rect ExplanationBand(const Rect& client, const std::vector<ControlPlace>& layout, int buttonCount);
// The part of the band beside the pile, on whichever side has more room.
Rect ExplanationArea(const Rect& band, const Rect& pileBounds);

// Filled cells for the footprint, column (0, 0) at the top left as the pile's far corner, the
// count of every occupied column in its cell; the answer above, the layer counts below.
void DrawExplanation(Canvas& canvas, const PileExplanation& explanation, const Rect& area);

}  // namespace kubrix
