// The settings of the current problem and the per-set counters.
#pragma once

namespace kubrix {

// Free-mode codes of GameSettings::freeMode.
inline constexpr int kFreeModeOff = 0;
inline constexpr int kFreeModePlain = 10;
inline constexpr int kFreeModeComplex = 20;

// Course codes of UserRecord::mode.
inline constexpr int kCourseNone = 100;
inline constexpr int kCourseQuantity = 10;
inline constexpr int kCourseSpeed = 20;

// How the current problem is made and judged. Exactly one exists (in MainDialog); it starts
// zeroed.
struct GameSettings {
  int freeMode = 0;     // kFreeModeOff, kFreeModePlain or kFreeModeComplex
  int buttonCount = 0;  // 10, 20, 30 or 40 answer buttons in use
  int minCount = 0;     // lowest count that can be asked
  int maxCount = 0;     // exclusive upper bound of the count
  int pileSize = 0;     // 3..8
  int problemsPerSet = 0;
  double levelUpThreshold = 0.0;  // seconds per box
  int complexAbove = 0;
  int complexTail = 0;
};

// The free-mode dialog's presets; presetMaxCount 0 means the start-up defaults.
struct FreeModePresets {
  int presetMaxCount = 0;
  int presetFreeMode = 0;
  int presetButtonCount = 0;
};

}  // namespace kubrix
