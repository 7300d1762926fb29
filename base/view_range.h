// The views the player can reach: both angles in degrees, from the lowest to the highest in steps.
#pragma once

namespace kubrix {

inline constexpr double kViewStep = 5.0;
inline constexpr double kViewLowest = 10.0;
inline constexpr double kViewHighest = 80.0;

}  // namespace kubrix
