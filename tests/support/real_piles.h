// The largest piles a player can ask for (free mode, complex, maximum 300, 40 buttons), each
// from the real NewProblem with its own seed: what the paint benchmarks draw.
#pragma once

#include <string>
#include <vector>

#include "platform/scripted/scripted_platform.h"
#include "tests/support/bare_dialog.h"

namespace kubrix {

inline void ChooseLargestPiles(GameState& state) {
  state.settings.freeMode = kFreeModeComplex;
  state.settings.maxCount = 300;
  state.settings.buttonCount = 40;
}

inline std::vector<PileGrid> RealPiles() {
  ScriptedPlatform platform([](const std::string&) {});
  BareDialog game(platform);
  platform.RunMainWindow(kMainTemplate, game);
  game.state.record.InitNew("", NoRecordMarker, "");
  ChooseLargestPiles(game.state);
  std::vector<PileGrid> piles;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    game.random.Seed(seed);
    game.NewProblem();
    piles.push_back(game.state.grid);
  }
  return piles;
}

}  // namespace kubrix
