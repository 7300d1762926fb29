// The Qt side of a new pile: a full repaint of a 299-box pile at 1920 x 1080 (plain and with
// contrasting antialiased outlines) beside one fill of the whole frame, a real click on the right
// answer in the real main window up to the painted next frame, and the running time's row alone,
// as the timer repaints it. Offscreen Qt unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <sstream>

#include "app/game_app.h"
#include "platform/qt/painter_canvas.h"
#include "platform/qt/qt_platform.h"
#include "platform/scripted/scripted_platform.h"
#include "render/paint.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/bare_dialog.h"

namespace kubrix {
namespace {

const QColor kDialogBackground(239, 239, 239);

// Four full layers and most of a fifth: 299 boxes.
PileGrid LargePile() {
  PileGrid grid{};
  for (int cell = 0; cell < 299; ++cell)
    grid[static_cast<std::size_t>(cell)] = 1;
  return grid;
}

// Each iteration's work is a function of its own, so that callgrind can count it alone
// (--toggle-collect='*Once*').
[[gnu::noinline]] void FillOnce(QImage& image) {
  image.fill(kDialogBackground);
}

[[gnu::noinline]] void RepaintOnce(QImage& image, const PileGrid& grid, bool sharpEdges) {
  image.fill(kDialogBackground);
  QPainter painter(&image);
  PainterCanvas canvas(painter, image.rect());
  benchmark::DoNotOptimize(
      PaintPile(canvas, grid, 40, 8, ViewAngles{}, Rect{0, 0, 1920, 1080}, 1, sharpEdges));
}

// Presses and releases the mouse on the right button, letting Qt paint after each as it would
// between a player's press and release; ends when the next pile is painted.
[[gnu::noinline]] void ClickOnce(MainDialog& game, QWidget* window) {
  // A set's end would wait for the player at its result box.
  game.state.problemsDone = 0;
  game.state.setBoxTotal = 0;
  const int button =
      40 - game.state.settings.buttonCount + game.state.answer - game.state.settings.minCount;
  QWidget* right = ControlOf(window, game.state.answerButtons[static_cast<std::size_t>(button)]);
  QTest::mousePress(right, Qt::LeftButton);
  QApplication::processEvents();
  QTest::mouseRelease(right, Qt::LeftButton);
  QApplication::processEvents();
}

void BM_FillFullFrame(benchmark::State& state) {
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    FillOnce(image);
    benchmark::DoNotOptimize(image.bits());
  }
}
BENCHMARK(BM_FillFullFrame)->Unit(benchmark::kMillisecond);

void RepaintLargePile(benchmark::State& state, bool sharpEdges) {
  const PileGrid grid = LargePile();
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state)
    RepaintOnce(image, grid, sharpEdges);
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

// Counts the paints of one widget.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
  int paints = 0;
};

// The largest piles: free mode, complex, maximum 300 and 40 buttons, client 1920 x 1080.
void BM_ClickToNextFrame(benchmark::State& state) {
  QtPlatform platform;
  GameApp app(platform);
  MainDialog& game = app.Window();
  PaintCounter counter;
  WhenMainWindowOpensWithoutRecord([&](QWidget* window) {
    game.state.settings.freeMode = kFreeModeComplex;
    game.state.settings.maxCount = 300;
    game.state.settings.buttonCount = 40;
    game.NewProblem();
    window->resize(1920, 1080);
    if (!QTest::qWaitForWindowExposed(window))
      state.SkipWithError("the main window is not exposed");
    QApplication::processEvents();
    window->installEventFilter(&counter);
    for (auto _ : state)
      ClickOnce(game, window);
    window->removeEventFilter(&counter);
    window->close();
  });
  app.InitInstance();
  state.counters["window paints"] =
      benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
  if (game.state.settings.buttonCount != 40 || game.state.answer < 261)
    state.SkipWithError("not the largest piles");
}
BENCHMARK(BM_ClickToNextFrame)->Unit(benchmark::kMillisecond);

// The game's own paint over the area that one tick of its timer invalidates.
void BM_TickRepaint(benchmark::State& state) {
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

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
