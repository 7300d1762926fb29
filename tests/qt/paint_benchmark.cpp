// The Qt side of a new pile, on the largest real piles (free mode, complex, maximum 300, 40
// buttons, piles from NewProblem over several seeds) at 1920 x 1080 and at the views of the
// view limits: a full repaint of the pile as the main window draws it into its frame (the pixel
// canvas, text through Qt), plain and with contrasting antialiased outlines, a
// real click on the right answer in the real main window up to the painted next frame, one fill
// of the whole frame as the floor, and the running time's row alone, as the timer repaints it;
// the click and the fill also at 3840 x 2160.
// Offscreen Qt unless QT_QPA_PLATFORM says otherwise. KUBRIX_BENCHMARK_ITERATIONS fixes every
// case's iterations, so that an instruction count (callgrind) covers a known number of them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/qt/frame_canvas.h"
#include "platform/qt/painter_canvas.h"
#include "platform/qt/qt_platform.h"
#include "platform/scripted/scripted_platform.h"
#include "render/paint.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/bare_dialog.h"
#include "tests/support/real_piles.h"

namespace kubrix {
namespace {

const QColor kDialogBackground(239, 239, 239);

// The middle view and the corners of the view limits, as (theta, phi).
constexpr int kViews[][2] = {{45, 45}, {10, 10}, {80, 80}, {45, 10}, {10, 80}, {80, 10}};

// Each iteration's work is a function of its own, so that callgrind can count it alone
// (--toggle-collect='*FillOnce*' and so on).
[[gnu::noinline]] void FillOnce(QImage& image) {
  image.fill(kDialogBackground);
}

// As the main window draws into its frame.
[[gnu::noinline]] void RepaintOnce(QImage& image, const PileGrid& grid, const ViewAngles& view,
                                   bool sharpEdges) {
  FrameCanvas canvas(image, image.rect(), kDialogBackground);
  benchmark::DoNotOptimize(
      PaintPile(canvas.Pixels(), grid, 40, 8, view, Rect{0, 0, 1920, 1080}, 1, sharpEdges));
}

// Presses and releases the mouse on the right button, letting Qt paint after each as it would
// between a player's press and release; ends when the next pile is painted.
void Click(MainDialog& game, QWidget* window) {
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

[[gnu::noinline]] void ClickOnce(MainDialog& game, QWidget* window) {
  Click(game, window);
}

void BM_FillFullFrame(benchmark::State& state, QSize frame) {
  QImage image(frame, QImage::Format_RGB32);
  for (auto _ : state) {
    FillOnce(image);
    benchmark::DoNotOptimize(image.bits());
  }
}

// Each iteration paints the next of the real piles.
void BM_RepaintPile(benchmark::State& state, ViewAngles view, bool sharpEdges) {
  const std::vector<PileGrid> piles = RealPiles();
  QImage image(1920, 1080, QImage::Format_RGB32);
  std::size_t next = 0;
  for (auto _ : state)
    RepaintOnce(image, piles[next++ % piles.size()], view, sharpEdges);
  int boxes = 0;
  for (const PileGrid& grid : piles)
    for (const int cell : grid)
      boxes += cell;
  state.counters["boxes"] = static_cast<double>(boxes) / static_cast<double>(piles.size());
}

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      ++paints;
    return false;
  }
  int paints = 0;
};

// The real main window at this client size; each click brings a new pile from NewProblem, its
// generator seeded once.
void BM_ClickToNextFrame(benchmark::State& state, ViewAngles view, bool sharpEdges, QSize client) {
  QtPlatform platform;
  GameApp app(platform);
  app.Random().Seed(1);
  MainDialog& game = app.Window();
  PaintCounter windowPaints;
  PaintCounter buttonPaints;
  WhenMainWindowOpensWithoutRecord([&](QWidget* window) {
    ChooseLargestPiles(game.state);
    game.state.view = view;
    game.sharpEdges = sharpEdges;
    game.NewProblem();
    window->resize(client);
    if (!QTest::qWaitForWindowExposed(window))
      state.SkipWithError("the main window is not exposed");
    QApplication::processEvents();
    // The first clicks load what Qt and the window keep from then on: glyphs, and the buttons'
    // looks, a few for each answer button, which a hundred clicks have seen nearly all of.
    for (int warm = 0; warm < 100; ++warm)
      Click(game, window);
    window->installEventFilter(&windowPaints);
    for (const int id : game.state.answerButtons)
      ControlOf(window, id)->installEventFilter(&buttonPaints);
    for (auto _ : state)
      ClickOnce(game, window);
    window->removeEventFilter(&windowPaints);
    for (const int id : game.state.answerButtons)
      ControlOf(window, id)->removeEventFilter(&buttonPaints);
    window->close();
  });
  app.InitInstance();
  state.counters["window paints"] =
      benchmark::Counter(windowPaints.paints, benchmark::Counter::kAvgIterations);
  state.counters["button paints"] =
      benchmark::Counter(buttonPaints.paints, benchmark::Counter::kAvgIterations);
  if (game.state.settings.buttonCount != 40 || game.state.answer < 261)
    state.SkipWithError("not the largest piles");
}

void BM_TickRepaint(benchmark::State& state) {
  std::string last;
  ScriptedPlatform platform([&last](const std::string& line) { last = line; });
  BareDialog game(platform);
  platform.RunMainWindow(kMainTemplate, game);
  game.state.settings.buttonCount = 40;
  game.state.settings.pileSize = 8;
  game.state.settings.problemsPerSet = 10;
  game.state.grid = RealPiles().front();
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
    FrameCanvas canvas(image, row, kDialogBackground);
    game.OnPaint(canvas.Pixels());
  }
  state.counters["rowPixels"] = row.width() * row.height();
}
// Named BM_ClickToNextFrame/<theta>/<phi>[/sharp] and so on; the 4K cases at 3840 x 2160.
void RegisterAll() {
  const char* fixed = std::getenv("KUBRIX_BENCHMARK_ITERATIONS");
  const int iterations = fixed != nullptr ? std::atoi(fixed) : 0;
  const auto add = [iterations](const std::string& name, auto run, benchmark::TimeUnit unit) {
    benchmark::internal::Benchmark* added = benchmark::RegisterBenchmark(name.c_str(), run);
    added->Unit(unit);
    if (iterations > 0)
      added->Iterations(iterations);
  };
  const QSize full(1920, 1080);
  const QSize fourK(3840, 2160);
  add(
      "BM_FillFullFrame", [full](benchmark::State& state) { BM_FillFullFrame(state, full); },
      benchmark::kMillisecond);
  add(
      "BM_FillFullFrame4K", [fourK](benchmark::State& state) { BM_FillFullFrame(state, fourK); },
      benchmark::kMillisecond);
  for (const bool click : {false, true}) {
    for (const bool sharpEdges : {false, true}) {
      for (const auto& view : kViews) {
        const ViewAngles angles{double(view[0]), double(view[1])};
        const std::string name = std::string(click ? "BM_ClickToNextFrame/" : "BM_RepaintPile/") +
                                 std::to_string(view[0]) + "/" + std::to_string(view[1]) +
                                 (sharpEdges ? "/sharp" : "");
        add(
            name,
            [click, angles, sharpEdges, full](benchmark::State& state) {
              if (click)
                BM_ClickToNextFrame(state, angles, sharpEdges, full);
              else
                BM_RepaintPile(state, angles, sharpEdges);
            },
            benchmark::kMillisecond);
      }
    }
  }
  for (const auto& view : kViews) {
    const ViewAngles angles{double(view[0]), double(view[1])};
    add(
        "BM_ClickToNextFrame4K/" + std::to_string(view[0]) + "/" + std::to_string(view[1]),
        [angles, fourK](benchmark::State& state) {
          BM_ClickToNextFrame(state, angles, false, fourK);
        },
        benchmark::kMillisecond);
  }
  add("BM_TickRepaint", BM_TickRepaint, benchmark::kMicrosecond);
}

}  // namespace
}  // namespace kubrix

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  kubrix::RegisterAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
