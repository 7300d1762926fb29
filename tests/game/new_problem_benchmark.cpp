// The time from a click to the next pile: the pile alone, and NewProblem with its captions.
#include <benchmark/benchmark.h>

#include <random>

#include "app/main_dialog.h"
#include "game/level_settings.h"
#include "game/pile.h"
#include "platform/scripted/scripted_platform.h"
#include "scramble/shared_random.h"

namespace kubrix {
namespace {

GameSettings FreeMode(int freeMode) {
  GameSettings chosen;
  chosen.freeMode = freeMode;
  chosen.maxCount = 300;
  chosen.buttonCount = 40;
  return FreeModeSettings(chosen);
}

// The first draw picks the largest count; the boxes draw from a fixed sequence.
void Pile(benchmark::State& state, const GameSettings& settings, int countDraw, int answer) {
  std::minstd_rand generator(1);
  for (auto _ : state) {
    bool first = true;
    const Problem p = MakeProblem(settings, [&] {
      const int value = first ? countDraw : static_cast<int>(generator() % 32768);
      first = false;
      return value;
    });
    if (p.answer != answer)
      state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(p.grid);
  }
}

void BM_Pile299Plain(benchmark::State& state) {
  Pile(state, FreeMode(kFreeModePlain), 38, 299);
}
void BM_Pile299Complex(benchmark::State& state) {
  Pile(state, FreeMode(kFreeModeComplex), 38, 299);
}
// The largest pile that level play can ask: 52 quantity stages, last level of the decade.
void BM_Pile506Level(benchmark::State& state) {
  Pile(state, LevelSettings(569, kMaxQuantityStages, 0, kCourseQuantity), 39, 506);
}

// NewProblem through the platform for the complex free-mode pile: settings, 40 buttons shown,
// captions written, pile built (the count as the shared generator draws it).
void BM_NewProblemComplexFreeMode(benchmark::State& state) {
  ScriptedPlatform platform([](const std::string&) {});
  SharedRandom draws;
  MainDialog dialog(platform, draws);
  dialog.DoDataExchange();
  dialog.state.record.passwordText = NoRecordMarker;
  dialog.state.settings.freeMode = kFreeModeComplex;
  dialog.state.settings.maxCount = 300;
  dialog.state.settings.buttonCount = 40;
  draws.Seed(1);
  for (auto _ : state) {
    dialog.NewProblem();
    benchmark::DoNotOptimize(dialog.state.grid);
  }
}

BENCHMARK(BM_Pile299Plain);
BENCHMARK(BM_Pile299Complex);
BENCHMARK(BM_Pile506Level);
BENCHMARK(BM_NewProblemComplexFreeMode);

}  // namespace
}  // namespace kubrix
