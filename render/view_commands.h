// What the view buttons do to the angles. Each button keeps its angle within 10..80 degrees, the
// range in which the renderer's fixed drawing order is right; a value from a record outside the
// range comes back into it at the first press toward the range.
#pragma once

#include "base/view_range.h"
#include "render/view_angles.h"

namespace kubrix {

inline constexpr double kViewReset = 45.0;

void RotateLeft(ViewAngles& view);   // theta + 5, at most 80
void RotateRight(ViewAngles& view);  // theta - 5, at least 10
void TiltUp(ViewAngles& view);       // phi + 5, at most 80
void TiltDown(ViewAngles& view);     // phi - 5, at least 10
void ResetView(ViewAngles& view);    // both 45, whatever the record's favourite angles are

}  // namespace kubrix
