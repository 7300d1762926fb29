// One paint of the largest pile the game asks for: into a canvas that keeps the polygons, and
// into 1920 x 1080 pixels through the pixel canvas on real piles (free mode, complex, maximum
// 300, from NewProblem over several seeds) at the middle view and the corners of the view
// limits, plain and with contrasting outlines. KUBRIX_BENCHMARK_ITERATIONS fixes the iterations,
// so that an instruction count (callgrind, --toggle-collect='*PaintPixelsOnce*') covers a known
// number of them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/scripted/scripted_platform.h"
#include "render/paint.h"
#include "render/pixel_canvas.h"
#include "tests/support/bare_dialog.h"
#include "tests/support/recording_canvas.h"

namespace kubrix {
namespace {

void BM_PaintLargestPile(benchmark::State& state) {
  // 299 boxes: four full layers and 43 cells of the fifth, in drawing order.
  PileGrid grid{};
  for (int k = 0; k < 299; ++k)
    grid[static_cast<std::size_t>(k)] = 1;
  RecordingCanvas canvas;
  canvas.polygons.reserve(3 * 299);
  for (auto _ : state) {
    canvas.polygons.clear();
    const DrawingValues drawn =
        PaintPile(canvas, grid, 40, 8, ViewAngles{}, Rect{0, 0, 800, 600}, 1);
    benchmark::DoNotOptimize(drawn);
    benchmark::DoNotOptimize(canvas.polygons.data());
  }
}

std::vector<PileGrid> RealPiles() {
  ScriptedPlatform platform([](const std::string&) {});
  BareDialog game(platform);
  platform.RunMainWindow(kMainTemplate, game);
  game.state.record.InitNew("", NoRecordMarker, "");
  game.state.settings.freeMode = kFreeModeComplex;
  game.state.settings.maxCount = 300;
  game.state.settings.buttonCount = 40;
  std::vector<PileGrid> piles;
  for (unsigned seed = 1; seed <= 8; ++seed) {
    game.random.Seed(seed);
    game.NewProblem();
    piles.push_back(game.state.grid);
  }
  return piles;
}

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

[[gnu::noinline]] void PaintPixelsOnce(std::vector<std::uint32_t>& pixels, const PileGrid& grid,
                                       const ViewAngles& view, bool sharpEdges) {
  const PixelTarget target{pixels.data(), kWidth, kHeight, kWidth, PixelOrder::Argb};
  FillPixels(target, {0, 0, kWidth, kHeight}, {239, 239, 239});
  RecordingCanvas text;
  PixelCanvas canvas(target, {0, 0, kWidth, kHeight}, text);
  benchmark::DoNotOptimize(
      PaintPile(canvas, grid, 40, 8, view, Rect{0, 0, kWidth, kHeight}, 1, sharpEdges));
}

void BM_PixelCanvasPile(benchmark::State& state, ViewAngles view, bool sharpEdges) {
  const std::vector<PileGrid> piles = RealPiles();
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
  std::size_t next = 0;
  for (auto _ : state)
    PaintPixelsOnce(pixels, piles[next++ % piles.size()], view, sharpEdges);
}

void RegisterAll() {
  const char* fixed = std::getenv("KUBRIX_BENCHMARK_ITERATIONS");
  const int iterations = fixed != nullptr ? std::atoi(fixed) : 0;
  benchmark::RegisterBenchmark("BM_PaintLargestPile", BM_PaintLargestPile);
  constexpr int kViews[][2] = {{45, 45}, {10, 10}, {80, 80}, {45, 10}, {10, 80}, {80, 10}};
  for (const bool sharpEdges : {false, true}) {
    for (const auto& v : kViews) {
      const ViewAngles view{double(v[0]), double(v[1])};
      const std::string name = "BM_PixelCanvasPile/" + std::to_string(v[0]) + "/" +
                               std::to_string(v[1]) + (sharpEdges ? "/sharp" : "");
      auto* added =
          benchmark::RegisterBenchmark(name.c_str(), [view, sharpEdges](benchmark::State& state) {
            BM_PixelCanvasPile(state, view, sharpEdges);
          });
      added->Unit(benchmark::kMillisecond);
      if (iterations > 0)
        added->Iterations(iterations);
    }
  }
}

}  // namespace
}  // namespace kubrix

int main(int argc, char** argv) {
  kubrix::RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
