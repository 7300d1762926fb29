// One paint of the largest pile the game asks for, into a canvas that keeps the polygons.
#include <benchmark/benchmark.h>

#include "render/paint.h"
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
BENCHMARK(BM_PaintLargestPile);

}  // namespace
}  // namespace kubrix
