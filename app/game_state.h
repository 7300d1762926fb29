// The game in progress as one value, and the table of its fields that the script driver shows
// and sets. A new field is added to GameState and, when a script should see it, once to the
// table.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/geometry.h"
#include "base/grid.h"
#include "base/number_text.h"
#include "game/game_settings.h"
#include "game/set_clock.h"
#include "records/user_record.h"
#include "render/view_angles.h"
#include "resources/resources.h"

namespace kubrix {

struct GameState {
  int colorScheme = 0;
  PileGrid grid{};
  int answer = 0;
  SetClock setClock;
  int problemsDone = 0;
  UserRecord record;
  std::array<int, kAnswerButtonCount> answerButtons{};  // control IDs, bound by DoDataExchange

  // Process-wide in the game's terms: exactly one of each.
  GameSettings settings;
  int missCount = 0;  // wrong answers to the current pile
  int setBoxTotal = 0;
  int setMissCount = 0;  // wrong answers in the current set
  int setSkipCount = 0;  // piles skipped in the current set
  FreeModePresets presets;
  ViewAngles view;
  DrawingValues drawing;
  Rect savedWindowRect;
};

// One field of the table. Integers are written in decimal, reals in their shortest exact form.
struct StateField {
  std::string_view name;
  // In the `state` line, whose fields and order stay as they are; later fields are shown apart.
  bool classic;
  bool settable;
  std::variant<int*, double*> (*value)(GameState& state);
};

// In the order of the `state` line; the fields that are not classic follow.
const std::vector<StateField>& StateFields();
// nullptr when there is no field of that name.
const StateField* FindStateField(std::string_view name);

std::string StateFieldText(const StateField& field, const GameState& state);
bool IsIntegerField(const StateField& field);
// Sets the field from its text form; false, with the state untouched, when the text is not a
// number of the field's kind.
bool SetStateField(const StateField& field, GameState& state, const std::string& text);

}  // namespace kubrix
