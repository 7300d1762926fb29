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

#include "render/paint.h"
#include "render/pixel_canvas.h"
#include "tests/support/real_piles.h"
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

// benchmark_main runs them.
const bool registered = (RegisterAll(), true);

}  // namespace
}  // namespace kubrix
