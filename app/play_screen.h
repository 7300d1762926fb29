// The play screen: the texts beside the pile that tell the player where the set stands, and
// where they go in the window, clear of the pile and of every control. Pure functions.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"

namespace kubrix {

// The lines of the play screen. The left column holds the short lines under the view buttons,
// the right column the longer ones under "次" and "色".
enum class PlayLine { Level, Problem, Time, Typed, Cue, Condition, LastSet, SetResult };
inline constexpr std::size_t kPlayLineCount = 8;

enum class PlayCue { None, Right, Refused };

// The set just finished, shown until the next answer.
struct SetResultFacts {
  bool personalBest = false;   // its seconds per box beat every earlier set's
  long long noMissStreak = 0;  // the latest sets without a miss, in a row
  // How much faster per box the set had to be to go up a level; 0 or below when it went up or
  // the level stays whatever the speed.
  double toLevelUp = 0.0;
};

struct PlayFacts {
  bool freeMode = false;
  int level = 1;
  int problem = 1;  // the problem on screen, counted from 1
  int problemsPerSet = 5;
  double seconds = 0.0;        // the set's running time
  double levelUpPerBox = 0.0;  // the seconds per box a set must reach to go up a level
  double lastPerBox = -1.0;    // the last set of this run; negative before the first
  std::string typed;           // the digits typed so far
  PlayCue cue = PlayCue::None;
  int refused = 0;  // the typed number that no button shows, for PlayCue::Refused
  std::optional<SetResultFacts> setResult;
};

using PlayTexts = std::array<std::string, kPlayLineCount>;

// The texts of every line; "" for a line that has nothing to say.
PlayTexts PlayScreenTexts(const PlayFacts& facts);

struct PlayArea {
  Size client;
  std::vector<Rect> controls;  // every control of the window as placed
  Rect pile;                   // the pile as drawn
};

struct PlayTextPlace {
  Rect slot;     // the line's whole row in its column, repainted when its text changes
  Point at;      // top-left corner of the text's line box
  int size = 0;  // pixel size; 0 when the line does not fit and is not drawn
};

using PlayLayout = std::array<PlayTextPlace, kPlayLineCount>;

// The pixel size of the texts for buttons of this height.
int PlayTextSize(int buttonHeight);
// The height of a line box at this pixel size, for the program's Japanese font.
int PlayLineHeight(int size);
// A width that the text does not pass at this pixel size: full-width characters one size wide,
// ASCII ones six tenths.
int PlayTextWidth(const std::string& text, int size);

// Places every line: the left column starts under the controls of the top-left quarter, the
// right column (right-aligned) under those of the top-right quarter, and both end above the
// controls of the lower half. A line that would meet the pile, a control or another line is set
// smaller to fit the room it has, and left out when that would be smaller than 9 pixels.
PlayLayout LayOutPlayScreen(const PlayTexts& texts, const PlayArea& area, int buttonHeight);

// The colour of a line's text.
Color PlayLineColor(PlayLine line, PlayCue cue);

}  // namespace kubrix
