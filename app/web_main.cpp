// The program's entry in the browser: the records folder in IndexedDB, the web platform and the
// game on top of them.
#include <emscripten/emscripten.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/class_code_dialog.h"
#include "app/game_app.h"
#include "app/main_layout.h"
#include "app/record_import.h"
#include "catalogue/language.h"
#include "platform/web/web_platform.h"
#include "render/paint.h"
#include "render/pixel_canvas.h"

extern "C" {
// Mounts the records folder and fills it from IndexedDB; sleeps until done. 1 when it worked.
int kubrix_records_mount(const char* folder);
// The browser's languages, most wanted first, separated by commas (malloc'ed).
char* kubrix_browser_languages();
char* kubrix_address_code();
}

namespace {

kubrix::GameApp* runningGame = nullptr;

}  // namespace

// For the page's tests, as the script driver's "state" shows it: the answer of the pile on screen.
extern "C" EMSCRIPTEN_KEEPALIVE int kubrix_test_answer() {
  return runningGame == nullptr ? -1 : runningGame->Window().state.answer;
}

// For the page's tests and paint benchmark: the first count cells of the grid, layer by layer,
// as boxes, and count the answer.
extern "C" EMSCRIPTEN_KEEPALIVE void kubrix_test_fill_pile(int count, int pileSize) {
  if (runningGame == nullptr)
    return;
  kubrix::GameState& state = runningGame->Window().state;
  for (std::size_t i = 0; i < state.grid.size(); ++i)
    state.grid[i] = static_cast<int>(i) < count ? 1 : 0;
  state.settings.pileSize = pileSize;
  state.answer = count;
}

// For the page's key tests: the right answers of the set so far.
extern "C" EMSCRIPTEN_KEEPALIVE int kubrix_test_problems_done() {
  return runningGame == nullptr ? -1 : runningGame->Window().state.problemsDone;
}

// For the page's key tests: the view angles, in degrees.
extern "C" EMSCRIPTEN_KEEPALIVE double kubrix_test_view_phi() {
  return runningGame == nullptr ? -1.0 : runningGame->Window().state.view.phi;
}

extern "C" EMSCRIPTEN_KEEPALIVE double kubrix_test_view_theta() {
  return runningGame == nullptr ? -1.0 : runningGame->Window().state.view.theta;
}

// For the page's layout test: where the game's layout puts control id in a client of cx × cy
// with the buttons of the current settings, as x, y, width, height into place; false for none.
extern "C" EMSCRIPTEN_KEEPALIVE int kubrix_test_control_place(int id, int cx, int cy, int* place) {
  if (runningGame == nullptr)
    return 0;
  const int count = runningGame->Window().state.settings.buttonCount;
  for (const kubrix::ControlPlace& p : kubrix::LayOutMainWindow(cx, cy, count).places) {
    if (p.id == id) {
      place[0] = p.x;
      place[1] = p.y;
      place[2] = p.width;
      place[3] = p.height;
      return 1;
    }
  }
  return 0;
}

namespace {

// The main window's paint with no face left out: every face through a pixel canvas, the texts
// dropped.
class EveryFaceCanvas final : public kubrix::Canvas {
 public:
  EveryFaceCanvas(const kubrix::PixelTarget& target, int scale)
      : pixels_(target, {0, 0, target.width, target.height}, *this, scale) {}
  void FillPolygon(kubrix::Color fill, const std::array<kubrix::Point, 4>& corners) override {
    pixels_.FillPolygon(fill, corners);
  }
  void FillPolygonOutlined(kubrix::Color fill, kubrix::Color outline,
                           const std::array<kubrix::Point, 4>& corners) override {
    pixels_.FillPolygonOutlined(fill, outline, corners);
  }
  void DrawIcon(int, int) override {}
  kubrix::Size IconSize() const override { return {32, 32}; }
  void DrawText(int, int, int, kubrix::Color, const std::string&) override {}

 private:
  kubrix::PixelCanvas pixels_;
};

std::vector<std::uint32_t> everyFacePixels;

}  // namespace

// For the page's pixel test: the main window's paint with every face drawn and no text, on the
// background, in pixels (R, G, B, A) of a canvas of width x height at scale canvas pixels to a
// game pixel, valid until the next call; the pile's bounds in game pixels (left, top, right,
// bottom, right and bottom exclusive) into bounds.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t* kubrix_test_every_face(int width, int height,
                                                                            int scale, int red,
                                                                            int green, int blue,
                                                                            int* bounds) {
  if (runningGame == nullptr || width <= 0 || height <= 0)
    return nullptr;
  everyFacePixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  const kubrix::PixelTarget target{everyFacePixels.data(), width, height, width,
                                   kubrix::PixelOrder::Abgr};
  kubrix::FillPixels(target, {0, 0, width, height}, {red, green, blue});
  EveryFaceCanvas canvas(target, scale);
  kubrix::MainDialog& window = runningGame->Window();
  window.OnPaint(canvas);
  const kubrix::Rect pile =
      kubrix::DrawnPileBounds(window.state.grid, window.state.view, window.state.drawing);
  // The outlines reach the last pixel row and column of the bounds.
  bounds[0] = pile.left;
  bounds[1] = pile.top;
  bounds[2] = pile.right + 1;
  bounds[3] = pile.bottom + 1;
  return everyFacePixels.data();
}

int main() {
  // Without IndexedDB (a private window may refuse it) the game still runs; every save then
  // fails visibly instead of being lost silently.
  const char* folder = "/records";
  kubrix_records_mount(folder);
  if (chdir(folder) != 0)
    return 1;
  kubrix::WebPlatform platform;
  platform.SetImportHandler([&platform](const std::string& name, const std::string& content) {
    kubrix::ImportRecordFile(platform, name, content);
  });
  // The browser's languages come as one text, "en-US,en,ja".
  char* languages = kubrix_browser_languages();
  const std::vector<std::string> wanted = kubrix::SplitLanguages(languages, ',');
  free(languages);
  kubrix::GameApp game(platform, wanted);
  game.Window().ShowHowToPlayAtFirstStart();
  char* address = kubrix_address_code();
  const std::string typed = address;
  std::free(address);
  if (!typed.empty()) {
    const kubrix::ClassCodeRead code = kubrix::ReadClassCode(typed);
    if (code.code)
      game.Window().PlayClassCode(*code.code);
    else
      game.Window().RefuseClassCode(kubrix::ClassCodeRefusal(typed, code.error));
  }
  runningGame = &game;
  const int result = game.InitInstance();
  runningGame = nullptr;
  return result;
}
