// A full repaint of a 299-box pile in a 1920 x 1080 window: the erase and every cube through
// QPainter into an image, as the window's paint does.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/painter_canvas.h"
#include "render/paint.h"

namespace kubrix {
namespace {

void BM_RepaintLargePile(benchmark::State& state) {
  // Four full layers and most of a fifth: 299 boxes.
  PileGrid grid{};
  for (int cell = 0; cell < 299; ++cell)
    grid[static_cast<std::size_t>(cell)] = 1;
  const Rect window{0, 0, 1920, 1080};
  const ViewAngles view;
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(QColor(239, 239, 239));
    QPainter painter(&image);
    PainterCanvas canvas(painter, image.rect());
    benchmark::DoNotOptimize(PaintPile(canvas, grid, 40, 8, view, window, 1));
  }
  state.counters["boxes"] = 299;
}
BENCHMARK(BM_RepaintLargePile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kubrix
