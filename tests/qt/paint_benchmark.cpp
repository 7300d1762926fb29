// Repaints of a 299-box pile in a 1920 x 1080 window through QPainter into an image, as the
// window's paint does: the whole window (erase and every cube), the same with contrasting
// antialiased outlines, and the running time's row alone, as the timer repaints it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <sstream>

#include "platform/qt/painter_canvas.h"
#include "platform/scripted/scripted_platform.h"
#include "render/paint.h"
#include "tests/support/bare_dialog.h"

namespace kubrix {
namespace {

// Four full layers and most of a fifth: 299 boxes.
PileGrid LargePile() {
  PileGrid grid{};
  for (int cell = 0; cell < 299; ++cell)
    grid[static_cast<std::size_t>(cell)] = 1;
  return grid;
}

void RepaintLargePile(benchmark::State& state, bool sharpEdges) {
  const PileGrid grid = LargePile();
  const Rect window{0, 0, 1920, 1080};
  const ViewAngles view;
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(QColor(239, 239, 239));
    QPainter painter(&image);
    PainterCanvas canvas(painter, image.rect());
    benchmark::DoNotOptimize(PaintPile(canvas, grid, 40, 8, view, window, 1, sharpEdges));
  }
  state.counters["boxes"] = 299;
}

void BM_RepaintLargePile(benchmark::State& state) {
  RepaintLargePile(state, false);
}
BENCHMARK(BM_RepaintLargePile)->Unit(benchmark::kMillisecond);

void BM_RepaintLargePileSharpEdges(benchmark::State& state) {
  RepaintLargePile(state, true);
}
BENCHMARK(BM_RepaintLargePileSharpEdges)->Unit(benchmark::kMillisecond);

// The game's own paint over the area that one tick of its timer invalidates.
void BM_TickRepaint(benchmark::State& state) {
  // The texts take the application's font.
  static int argc = 1;
  static char name[] = "qt_paint_benchmark";
  static char* argv[] = {name, nullptr};
  static QApplication application(argc, argv);
  std::string last;
  ScriptedPlatform platform([&last](const std::string& line) { last = line; });
  BareDialog game(platform);
  platform.RunMainWindow(kMainTemplate, game);
  game.state.settings.buttonCount = 40;
  game.state.settings.pileSize = 8;
  game.state.settings.problemsPerSet = 10;
  game.state.grid = LargePile();
  platform.SetWindowRect({0, 0, 1920, 1080});
  platform.SendSize(1920, 1080);
  QImage image(1920, 1080, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PainterCanvas canvas(painter, image.rect());
    game.OnPaint(canvas);
  }
  platform.Tick(100);
  game.OnTimer();
  std::istringstream invalidated(last);
  std::string word;
  int left = 0, top = 0, right = 0, bottom = 0;
  invalidated >> word >> left >> top >> right >> bottom;
  if (word != "invalidate" || right <= left) {
    state.SkipWithError("the tick invalidated no row");
    return;
  }
  const QRect row(QPoint(left, top), QPoint(right - 1, bottom - 1));
  for (auto _ : state) {
    QPainter painter(&image);
    painter.fillRect(row, QColor(239, 239, 239));
    PainterCanvas canvas(painter, row);
    game.OnPaint(canvas);
  }
  state.counters["rowPixels"] = row.width() * row.height();
}
BENCHMARK(BM_TickRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kubrix
