// The settings of the next problem: from the player's level and course in level play, or from
// the choices of the free-mode dialog.
#pragma once

#include "game/game_settings.h"

namespace kubrix {

// Counts never span more than this many numbers: the 40 answer buttons.
inline constexpr int kMaxCountWidth = 40;

// Quantity stages that still count in the settings. Each stage adds 9 to the largest count;
// with 53 stages a count could pass the 512 cells of the grid, with 52 the largest is 506.
inline constexpr int kMaxQuantityStages = 52;

// Level play. A level below 1 (only a damaged record holds one) plays as level 1; negative
// stage counts play as 0. freeMode is 0.
GameSettings LevelSettings(int level, int quantitySteps, int speedSteps, int mode);

// Free mode: completes the dialog's choice (freeMode, buttonCount, maxCount 5..300);
// levelUpThreshold is kept.
GameSettings FreeModeSettings(GameSettings chosen);

}  // namespace kubrix
