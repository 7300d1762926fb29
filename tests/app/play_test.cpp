// The play screen, the fair set clock and the display choices, through the script driver.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/mistake_text.h"
#include "app/play_screen.h"
#include "app/script/script_driver.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "game/pile_explanation.h"
#include "game/pile_visibility.h"
#include "platform/scripted/trace_text.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/display_lines.h"
#include "tests/support/recording_canvas.h"

namespace kubrix {
namespace {

using Lines = std::vector<std::string>;

Lines OfKind(const Lines& lines, const std::string& prefix) {
  Lines found;
  for (const std::string& line : lines) {
    if (line.starts_with(prefix))
      found.push_back(line);
  }
  return found;
}

class PlayTest : public FreshFolder {
 protected:
  void Run(const std::string& script) {
    std::istringstream in(script);
    ASSERT_EQ(driver.Run(in), 0) << (trace.empty() ? "" : trace.back());
  }
  // Clicks the visible button that shows the answer.
  void AnswerRight() {
    const std::vector<int> right =
        AnswerButtons(driver.Platform(), driver.Window().state.answer, true);
    ASSERT_FALSE(right.empty());
    Run("click " + std::to_string(right.front()) + "\n");
  }
  Lines Since(std::size_t mark) const { return Lines(trace.begin() + mark, trace.end()); }

  Lines trace;
  ScriptDriver driver{[this](const std::string& line) { trace.push_back(line); }};
};

constexpr char kLevelPlay[] =
    "reply login cancel\nreply freemode cancel\nseed 5\nclock 1000\nstart\n"
    "window 0 0 800 600\nsize 800 600\n";

// Four right answers with the clock running, the status box open for a minute, then the fifth:
// the result shows the whole set's time, neither only the time since the box nor the minute.
TEST_F(PlayTest, WindowMenuBoxesNeitherRestartNorPadTheSetClock) {
  Run(kLevelPlay);
  for (int k = 0; k < 4; ++k) {
    Run("tick 2000\n");
    if (k == 1)
      Run("click 105\ntick 500\n");  // a skip keeps the clock running
    AnswerRight();
  }
  Run("tick 1500\nopenfor 60000\nsys 32\ntick 3000\n");
  const std::size_t mark = trace.size();
  AnswerRight();
  const Lines boxes = OfKind(Since(mark), "msgbox info \"kubrix\"");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].starts_with("msgbox info \"kubrix\" \"5 問で 13.000 s (")) << boxes[0];
}

// The progress window and the refused explanation keep the pile: the running time goes on after
// them, repainted by every tick.
TEST_F(PlayTest, WindowMenuItemsThatKeepThePileLeaveTheClockRunning) {
  Run(kLevelPlay);
  Run("paint\ntick 1000\n");
  for (const char* command : {"sys 112\n", "sys 128\n", "sys 96\n"}) {
    Run(command);
    const std::size_t mark = trace.size();
    Run("tick 1000\n");
    EXPECT_EQ(OfKind(Since(mark), "invalidate ").size(), 1u) << command;
  }
  // The keys' help and the progress window read for a minute each are no part of the set
  // either, and the pile stays.
  const int answer = driver.Window().state.answer;
  const PileGrid grid = driver.Window().state.grid;
  for (const char* command : {"sys 96\n", "sys 112\n"}) {
    SCOPED_TRACE(command);
    const int before = driver.Platform().ClockMsNow();
    Run(std::string("openfor 60000\n") + command);
    EXPECT_EQ(driver.Platform().ClockMsNow(), before + 60000);
    const std::size_t mark = trace.size();
    Run("paint\n");
    const Lines texts = OfKind(Since(mark), "text ");
    ASSERT_GE(texts.size(), 3u);
    EXPECT_TRUE(texts[2].ends_with(" \"4.0 s\"")) << texts[2];
    EXPECT_EQ(driver.Window().state.answer, answer);
    EXPECT_EQ(driver.Window().state.grid, grid);
  }
}

// The result box holds the set's time while it is read; the next set's time runs from its close.
TEST_F(PlayTest, TheNextSetsTimeRunsAfterTheResult) {
  Run(kLevelPlay);
  const int problems = driver.Window().state.settings.problemsPerSet;
  for (int k = 0; k < problems; ++k) {
    Run("tick 1000\n");
    if (k + 1 == problems)
      Run("openfor 30000\n");
    AnswerRight();
  }
  EXPECT_EQ(driver.Window().state.problemsDone, 0);
  Run("paint\ntick 500\n");  // the right answer's cue fades
  std::size_t mark = trace.size();
  Run("tick 1000\n");
  EXPECT_EQ(OfKind(Since(mark), "invalidate ").size(), 1u) << "the running time is repainted";
  mark = trace.size();
  Run("paint\n");
  const Lines texts = OfKind(Since(mark), "text ");
  ASSERT_GE(texts.size(), 3u);
  EXPECT_TRUE(texts[2].ends_with(" \"1.5 s\"")) << texts[2];
}

// The boxes of the text lines, as wide as the platform may draw them.
std::vector<Rect> TextBoxes(const Lines& lines) {
  std::vector<Rect> boxes;
  for (const std::string& line : lines) {
    const auto tokens = SplitTokens(line);
    if (!tokens || tokens->size() != 8 || (*tokens)[0] != "text")
      continue;
    const int x = std::stoi((*tokens)[1]), y = std::stoi((*tokens)[2]);
    const int size = std::stoi((*tokens)[3]);
    boxes.push_back({x, y, x + PlayTextWidth((*tokens)[7], size), y + PlayLineHeight(size)});
  }
  return boxes;
}

// The rectangle of an "invalidate L T R B" line.
std::optional<Rect> Invalidated(const std::string& line) {
  std::istringstream in(line);
  std::string kind;
  Rect r;
  if (!(in >> kind >> r.left >> r.top >> r.right >> r.bottom) || kind != "invalidate")
    return std::nullopt;
  return r;
}

Rect PolygonBounds(const Lines& lines) {
  Rect bounds{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
  for (const std::string& line : OfKind(lines, "polygon ")) {
    std::istringstream in(line.substr(8));
    int r, g, b;
    in >> r >> g >> b;
    for (int i = 0, x, y; i < 4 && in >> x >> y; ++i) {
      bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                std::max(bounds.bottom, y + 1)};
    }
  }
  return bounds;
}

// The view buttons and the answer buttons on screen, as placed.
std::vector<Rect> ShownControls(const ScriptedPlatform& platform) {
  std::vector<Rect> controls;
  for (int id : {kRotateLeftButton, kRotateRightButton, kTiltUpButton, kTiltDownButton,
                 kResetViewButton, kNextProblemButton, kNextColorButton}) {
    controls.push_back(platform.ControlRect(id));
  }
  for (int id = kFirstAnswerButton; id <= kLastAnswerButton; ++id) {
    if (platform.IsControlVisible(id))
      controls.push_back(platform.ControlRect(id));
  }
  return controls;
}

bool Meet(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Level play at levels 1 and 95, and free mode with the largest piles, at the smallest window
// and at two larger ones: the texts stand clear of the pile and of every button shown.
TEST_F(PlayTest, TextsStandClearOfThePileAndTheButtons) {
  const struct {
    const char* setUp;
    const char* level;
  } plays[] = {
      {"reply login cancel\nreply freemode cancel\nstart\nset level 1\n", "\"レベル 1\""},
      {"reply login cancel\nreply freemode cancel\nstart\nset level 95\nclick 105\n",
       "\"レベル 95\""},
      {"reply login cancel\nreply freemode 300 40 1\nstart\n", "\"フリーモード\""},
  };
  // The client and the outer window: the smallest without a frame (Qt's offscreen platform) and
  // with the frame of the end-to-end run's window manager, then two larger ones.
  const struct {
    Size client;
    Size outer;
  } windows[] = {{{494, 396}, {494, 396}},
                 {{492, 371}, {494, 396}},
                 {{800, 600}, {816, 639}},
                 {{1920, 1080}, {1920, 1080}}};
  for (const auto& play : plays) {
    for (int seed = 1; seed <= 6; ++seed) {
      Lines lines;
      ScriptDriver driven([&](const std::string& line) { lines.push_back(line); });
      std::istringstream in("seed " + std::to_string(seed) + "\n" + play.setUp);
      ASSERT_EQ(driven.Run(in), 0);
      for (const auto& [client, outer] : windows) {
        SCOPED_TRACE(std::string(play.level) + " seed " + std::to_string(seed) + " at " +
                     std::to_string(client.cx) + "x" + std::to_string(client.cy));
        lines.clear();
        const std::string sized = "window 0 0 " + std::to_string(outer.cx) + " " +
                                  std::to_string(outer.cy) + "\nsize " + std::to_string(client.cx) +
                                  " " + std::to_string(client.cy) + "\npaint\n";
        std::istringstream size(sized);
        ASSERT_EQ(driven.Run(size), 0);
        std::vector<Rect> obstacles = ShownControls(driven.Platform());
        obstacles.push_back(PolygonBounds(lines));
        const Lines texts = OfKind(lines, "text ");
        ASSERT_GE(texts.size(), 3u);
        EXPECT_TRUE(texts[0].ends_with(play.level)) << texts[0];
        EXPECT_TRUE(texts[1].ends_with(" \"1 / 5\"") || texts[1].ends_with(" \"1 / 7\"") ||
                    texts[1].ends_with(" \"1 / 10\""))
            << texts[1];
        EXPECT_TRUE(texts[2].ends_with(" \"0.0 s\"")) << texts[2];
        const std::vector<Rect> boxes = TextBoxes(texts);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
          EXPECT_GE(boxes[i].left, 0) << texts[i];
          EXPECT_LE(boxes[i].right, client.cx) << texts[i];
          for (const Rect& o : obstacles)
            EXPECT_FALSE(Meet(boxes[i], o)) << texts[i];
          for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Meet(boxes[i], boxes[j])) << texts[i] << " / " << texts[j];
        }
      }
    }
  }
}

// The timer repaints only the running time's row, the paint shows the time going on, and the
// right-answer cue goes away by itself.
TEST_F(PlayTest, TicksRepaintTheTimeAloneAndTheCueFades) {
  Run(kLevelPlay);
  Run("paint\n");
  const std::size_t mark = trace.size();
  Run("tick 2340\n");
  const Lines tick = Since(mark);
  ASSERT_EQ(tick.size(), 1u);
  const Lines painted = OfKind(Lines(trace.begin(), trace.begin() + mark), "text ");
  const std::optional<Rect> invalidated = Invalidated(tick[0]);
  ASSERT_TRUE(invalidated.has_value()) << tick[0];
  const Rect slot = *invalidated;
  const Rect time = TextBoxes({painted[2]})[0];
  EXPECT_TRUE(slot.left <= time.left && slot.top <= time.top && time.right <= slot.right &&
              time.bottom <= slot.bottom);
  for (const Rect& other : TextBoxes({painted[0], painted[1], painted[3]}))
    EXPECT_FALSE(Meet(slot, other));
  Run("paint\n");
  const Lines later = OfKind(Since(mark), "text ");
  ASSERT_GE(later.size(), 3u);
  EXPECT_TRUE(later[2].ends_with(" \"2.3 s\"")) << later[2];

  AnswerRight();
  Run("paint\n");
  const Lines cue = OfKind(Since(mark), "text ");
  ASSERT_FALSE(cue.empty());
  EXPECT_EQ(std::count_if(cue.begin(), cue.end(),
                          [](const std::string& l) { return l.ends_with(" \"正解!\""); }),
            1);
  const std::size_t faded = trace.size();
  Run("tick 100\ntick 100\ntick 100\npaint\n");
  const Lines after = Since(faded);
  EXPECT_EQ(OfKind(after, "invalidate ").size(), 4u);  // three times the time, once the cue
  for (const std::string& line : OfKind(after, "text "))
    EXPECT_FALSE(line.ends_with(" \"正解!\"")) << line;
}

// A paint of the time's row alone, as the window system sends it after a tick, draws no cube;
// a paint that reaches the pile draws all of them.
TEST_F(PlayTest, RepaintOfTheTimeLeavesThePileAlone) {
  Run(kLevelPlay);
  Run("paint\ntick 1500\n");
  const std::optional<Rect> row = Invalidated(trace.back());
  ASSERT_TRUE(row.has_value()) << trace.back();
  class ClippedCanvas : public RecordingCanvas {
   public:
    Rect clip;
    Rect ClipBounds() const override { return clip; }
  } canvas;
  canvas.clip = *row;
  driver.Window().OnPaint(canvas);
  EXPECT_TRUE(canvas.polygons.empty());
  ASSERT_GE(canvas.texts.size(), 3u);
  EXPECT_EQ(canvas.texts[2].text, "1.5 s");
  canvas.texts.clear();
  canvas.clip = {0, 0, 800, 600};
  driver.Window().OnPaint(canvas);
  EXPECT_EQ(canvas.polygons.size(), 3u * static_cast<std::size_t>(driver.Window().state.answer));
}

// The play screen hides and "くっきり表示" outlines in colour; both choices are stored, and the
// next run starts with them. The window menu's check marks show them as they stand.
TEST_F(PlayTest, DisplayChoicesToggleAndAreKept) {
  Run(kLevelPlay);
  EXPECT_EQ(OfKind(trace, "menu check "), (Lines{"menu check 64 1", "menu check 80 0"}));
  std::size_t mark = trace.size();
  Run("sys 64\nsys 80\npaint\n");
  Lines lines = Since(mark);
  EXPECT_EQ(OfKind(lines, "setting "),
            (Lines{"setting playScreen \"0\"", "setting sharpEdges \"1\""}));
  EXPECT_EQ(OfKind(lines, "menu check "),
            (Lines{"menu check 64 0", "menu check 80 0", "menu check 64 0", "menu check 80 1"}));
  EXPECT_TRUE(OfKind(lines, "text ").empty());
  EXPECT_TRUE(OfKind(lines, "polygon ").empty());
  const Lines outlined = OfKind(lines, "outlined ");
  ASSERT_FALSE(outlined.empty());
  // Scheme 1's blue left face gets a light outline, its pale top a dark one.
  EXPECT_TRUE(std::any_of(outlined.begin(), outlined.end(), [](const std::string& l) {
    return l.starts_with("outlined 0 0 255 178 178 255 ");
  }));
  EXPECT_TRUE(std::any_of(outlined.begin(), outlined.end(), [](const std::string& l) {
    return l.starts_with("outlined 255 255 224 77 77 68 ");
  }));

  Lines next;
  ScriptDriver later([&](const std::string& line) { next.push_back(line); });
  std::istringstream in(std::string("setting playScreen 0\nsetting sharpEdges 1\n") + kLevelPlay +
                        "paint\n");
  ASSERT_EQ(later.Run(in), 0);
  EXPECT_EQ(OfKind(next, "menu check "), (Lines{"menu check 64 0", "menu check 80 1"}));
  EXPECT_TRUE(OfKind(next, "text ").empty());
  EXPECT_TRUE(OfKind(next, "polygon ").empty());
  EXPECT_FALSE(OfKind(next, "outlined ").empty());
  mark = next.size();
  std::istringstream again("sys 64\nsys 80\npaint\n");
  ASSERT_EQ(later.Run(again), 0);
  const Lines back(next.begin() + mark, next.end());
  EXPECT_FALSE(OfKind(back, "text ").empty());
  EXPECT_FALSE(OfKind(back, "polygon ").empty());
  EXPECT_TRUE(OfKind(back, "outlined ").empty());
}

// A miss box is placed clear of the pile as last painted.
TEST_F(PlayTest, MissBoxesKeepThePileInView) {
  Run(kLevelPlay);
  Run("paint\n");
  const Rect pile = PolygonBounds(trace);
  const std::vector<int> wrong =
      AnswerButtons(driver.Platform(), driver.Window().state.answer, false);
  ASSERT_GE(wrong.size(), 3u);
  const int answer = driver.Window().state.answer;
  const PileGrid grid = driver.Window().state.grid;
  const ViewDirection view =
      DirectionToViewer(driver.Window().state.view.theta, driver.Window().state.view.phi);
  const std::size_t mark = trace.size();
  for (int k = 0; k < 3; ++k)
    Run("click " + std::to_string(wrong[static_cast<std::size_t>(k)]) + "\n");
  const std::string keep = "keepclear " + std::to_string(pile.left) + " " +
                           std::to_string(pile.top) + " " + std::to_string(pile.right) + " " +
                           std::to_string(pile.bottom);
  // The explanation's own repaint before the third box is not what this test is about.
  Lines lines;
  for (const std::string& line : Since(mark)) {
    if (!line.starts_with("invalidate "))
      lines.push_back(line);
  }
  // A wrong count that a wrong way of counting gives has that way's line under the text.
  const auto named = [&](int k) {
    const int value = ReadInt(driver.Platform().GetControlText(wrong[static_cast<std::size_t>(k)]));
    const std::string line = MistakeLine(NameMistake(grid, view, value));
    return line.empty() ? std::string() : "\\n" + line;
  };
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
            (Lines{keep, "msgbox warning \"miss\" \"不正解!!" + named(0) + "\"", keep,
                   "msgbox warning \"miss\" \"不正解!!" + named(1) + "\"", keep,
                   "msgbox warning \"miss\" \"正解は " + std::to_string(answer) +
                       " でした\\n３回不正解なので、再出題します" + named(2) + "\""}));
}

// A whole set from the keyboard: the count typed and Enter for every problem, the view keys on
// the way.
TEST_F(PlayTest, AWholeSetIsPlayedWithKeysAlone) {
  Run(kLevelPlay);
  Run("key Left\nkey Left\nkey Up\nkey Down\nkey Down\nkey c\nkey N\n");
  const GameState& game = driver.Window().state;
  EXPECT_EQ(game.view.theta, 55.0);
  EXPECT_EQ(game.view.phi, 40.0);
  EXPECT_EQ(game.colorScheme, 2);
  EXPECT_EQ(game.record.skipCount, 1);
  Run("key Home\n");
  EXPECT_EQ(game.view.theta, 45.0);
  EXPECT_EQ(game.view.phi, 45.0);
  const std::size_t mark = trace.size();
  const int problems = game.settings.problemsPerSet;
  for (int k = 0; k < problems; ++k) {
    Run("tick 1000\n");
    std::string keys;
    for (char digit : std::to_string(game.answer))
      keys += std::string("key ") + digit + "\n";
    Run(keys + "key Return\n");
  }
  const Lines boxes = OfKind(Since(mark), "msgbox ");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].starts_with("msgbox info \"kubrix\" \"" + std::to_string(problems) +
                                   " 問で " + std::to_string(problems) + ".000 s ("))
      << boxes[0];
  EXPECT_EQ(game.record.errorCount, 0);
  EXPECT_EQ(game.problemsDone, 0);
}

// A typed number shows on the play screen; BackSpace and Escape take it back; a number that no
// button shows is refused with a cue and is no miss; a wrong one is a miss as its button would be.
TEST_F(PlayTest, TypedNumbersAreShownCorrectedAndRefused) {
  Run(kLevelPlay);
  const GameState& game = driver.Window().state;
  const auto typed = [&](const std::string& keys) {
    Run(keys + "paint\n");
    std::string shown;
    for (const std::string& line : OfKind(trace, "text ")) {
      if (line.find("\"入力 ") != std::string::npos)
        shown = line.substr(line.find("\"入力 "));
    }
    trace.clear();
    return shown;
  };
  EXPECT_EQ(typed("key 1\nkey 2\nkey 3\nkey 4\n"), "\"入力 123\"");  // three digits at most
  EXPECT_EQ(typed("key BackSpace\n"), "\"入力 12\"");
  EXPECT_EQ(typed("key Escape\n"), "");
  // Level 1 shows 1 to 10; 15 is still the caption of a hidden button, from the template.
  for (const char* number : {"99", "15"}) {
    SCOPED_TRACE(number);
    Run(std::string("key ") + number[0] + "\nkey " + number[1] + "\nkey Return\npaint\n");
    EXPECT_TRUE(OfKind(trace, "msgbox").empty());
    EXPECT_EQ(game.record.errorCount, 0);
    const Lines texts = OfKind(trace, "text ");
    const std::string cue = std::string(" 160 0 0 \"") + number + " はありません\"";
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& l) {
      return l.find(cue) != std::string::npos;
    }));
    trace.clear();
  }
  // Nor does a hidden button answer when it is sent a click.
  driver.Platform().SendCommand(1015);
  EXPECT_TRUE(OfKind(trace, "msgbox").empty());
  EXPECT_EQ(game.record.errorCount, 0);
  const int wrong = game.answer == 1 ? 2 : 1;
  Run("key " + std::to_string(wrong) + "\nkey Return\n");
  EXPECT_EQ(OfKind(trace, "msgbox"), (Lines{"msgbox warning \"miss\" \"不正解!!\""}));
  EXPECT_EQ(game.record.errorCount, 1);
}

// Escape ends the game at once between sets, and asks first in the middle of one.
TEST_F(PlayTest, EscapeAsksBeforeASetInProgressIsGivenUp) {
  Run(kLevelPlay);
  EXPECT_FALSE(driver.Platform().SendKey(Key::Escape, ""));
  EXPECT_TRUE(OfKind(trace, "ask").empty());
  AnswerRight();
  Run("reply ask no\nreply ask yes\n");
  trace.clear();
  EXPECT_TRUE(driver.Platform().SendKey(Key::Escape, ""));
  EXPECT_FALSE(driver.Platform().SendKey(Key::Escape, ""));
  EXPECT_EQ(
      trace,
      (Lines{"ask \"kubrix\" \"ゲームを終了しますか？ 途中のセットは保存されません\"", "ask no",
             "ask \"kubrix\" \"ゲームを終了しますか？ 途中のセットは保存されません\"", "ask yes"}));
  // Enter with nothing typed is left to the focused button.
  EXPECT_FALSE(driver.Platform().SendKey(Key::Return, ""));
}

// Escape right after a refused number takes its note away, in the middle of a set too, and only
// the next Escape asks about ending the game.
TEST_F(PlayTest, EscapeAfterARefusedNumberClearsItsNote) {
  Run(kLevelPlay);
  AnswerRight();
  Run("key 9\nkey 9\nkey Return\nreply ask no\n");
  trace.clear();
  EXPECT_TRUE(driver.Platform().SendKey(Key::Escape, ""));
  Run("paint\n");
  EXPECT_TRUE(OfKind(trace, "ask").empty());
  for (const std::string& line : OfKind(trace, "text "))
    EXPECT_EQ(line.find("はありません"), std::string::npos) << line;
  EXPECT_TRUE(driver.Platform().SendKey(Key::Escape, ""));
  EXPECT_EQ(OfKind(trace, "ask").size(), 2u);  // the question and its answer
}

// The play screen gives way to the explained answer: showing and hiding it repaints every line
// the screen showed, so that no piece of them stays behind on a real window.
TEST_F(PlayTest, ExplanationRepaintsThePlayScreenItDisplaces) {
  Run("reply login cancel\nreply freemode 30 10 0\nseed 5\nstart\nwindow 0 0 816 639\n"
      "size 800 600\n");
  std::size_t mark = trace.size();
  Run("paint\n");
  const std::vector<Rect> shown = TextBoxes(Since(mark));
  ASSERT_FALSE(shown.empty());
  for (const char* toggle : {"sys 128\n", "key k\n"}) {
    SCOPED_TRACE(toggle);
    mark = trace.size();
    Run(toggle);
    const Lines invalidated = OfKind(Since(mark), "invalidate ");
    ASSERT_EQ(invalidated.size(), 1u);
    std::istringstream in(invalidated[0]);
    std::string kind;
    Rect area;
    in >> kind >> area.left >> area.top >> area.right >> area.bottom;
    for (const Rect& box : shown) {
      EXPECT_TRUE(box.left >= area.left && box.top >= area.top && box.right <= area.right &&
                  box.bottom <= area.bottom)
          << box.left << " " << box.top << " in " << invalidated[0];
    }
  }
}

// The explanation of the largest piles at the sizes where it was once cut or covered, in the
// widest and the steepest views: every part of it is drawn, inside the window and clear of the
// pile and of every button, and it grows with the window. Showing and hiding it leaves the pile
// as it was, and the pile carries the top view's red mark right under its lowest box.
TEST_F(PlayTest, TheExplanationStandsClearOfThePileAtEverySize) {
  // The client and the outer window: the smallest with the end-to-end run's frame and without
  // one (Qt's offscreen platform), and the sizes that showed the faults.
  const struct {
    Size client;
    Size outer;
  } windows[] = {{{478, 357}, {494, 396}}, {{494, 396}, {494, 396}}, {{494, 405}, {510, 444}},
                 {{700, 550}, {716, 589}}, {{800, 600}, {816, 639}}, {{1920, 1061}, {1920, 1080}}};
  // The views by keys from 45 and 45 degrees: turned and tilted to either end.
  const char* views[] = {"",
                         "key Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\nkey Left\n"
                         "key Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\n",
                         "key Right\nkey Right\nkey Right\nkey Right\nkey Right\nkey Right\n"
                         "key Right\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\nkey Up\n"};
  const std::string markPrefix = "polygon 220 0 0 ";
  for (int seed = 1; seed <= 3; ++seed) {
    for (const char* view : views) {
      std::vector<int> sizes;
      for (const auto& [client, outer] : windows) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " at " + std::to_string(client.cx) + "x" +
                     std::to_string(client.cy) + " view " +
                     std::to_string(std::string(view).size()));
        Lines lines;
        ScriptDriver driven([&](const std::string& line) { lines.push_back(line); });
        std::istringstream in("seed " + std::to_string(seed) +
                              "\nreply login cancel\nreply freemode 300 40 1\nstart\n" + view +
                              "window 0 0 " + std::to_string(outer.cx) + " " +
                              std::to_string(outer.cy) + "\nsize " + std::to_string(client.cx) +
                              " " + std::to_string(client.cy) + "\n");
        ASSERT_EQ(driven.Run(in), 0);
        const auto paint = [&](const char* before) {
          lines.clear();
          std::istringstream command(std::string(before) + "paint\n");
          EXPECT_EQ(driven.Run(command), 0);
          Lines painted;
          for (const std::string& line : lines) {
            if (!line.starts_with("invalidate"))
              painted.push_back(line);
          }
          return painted;
        };
        const Lines plain = paint("");
        const Lines explained = paint("key k\n");
        const Lines hidden = paint("key k\n");
        EXPECT_EQ(hidden, plain);
        const Lines pilePolygons = OfKind(plain, "polygon ");
        const Lines polygons = OfKind(explained, "polygon ");
        ASSERT_GT(polygons.size(), pilePolygons.size());
        EXPECT_EQ(Lines(polygons.begin(), polygons.begin() + pilePolygons.size()), pilePolygons);
        const Rect pile = PolygonBounds(pilePolygons);

        const std::vector<Rect> controls = ShownControls(driven.Platform());
        const Rect whole{0, 0, client.cx, client.cy};
        const auto inside = [](const Rect& part, const Rect& in) {
          return part.left >= in.left && part.top >= in.top && part.right <= in.right &&
                 part.bottom <= in.bottom;
        };
        std::vector<Rect> parts = TextBoxes(explained);
        for (auto p = polygons.begin() + static_cast<std::ptrdiff_t>(pilePolygons.size());
             p != polygons.end(); ++p) {
          parts.push_back(PolygonBounds({*p}));
        }
        for (const Rect& part : parts) {
          EXPECT_TRUE(inside(part, whole)) << part.left << " " << part.top;
          EXPECT_FALSE(Meet(part, pile)) << part.left << " " << part.top;
          for (const Rect& control : controls)
            EXPECT_FALSE(Meet(part, control)) << part.left << " " << part.top;
        }

        // Every part is there: the answer, a count in every column that holds boxes, every
        // layer.
        const PileExplanation explanation = ExplainPile(driven.Window().state.grid);
        const Lines texts = OfKind(explained, "text ");
        const auto drawn = [&](const std::string& text) {
          return std::count_if(texts.begin(), texts.end(), [&](const std::string& line) {
            return line.ends_with(" " + QuoteText(text));
          });
        };
        EXPECT_EQ(drawn(FormatText("正解 %d 個", explanation.total)), 1);
        for (int z = 0; z < explanation.layerCount; ++z) {
          EXPECT_EQ(drawn(FormatText("%d段目 %d", z + 1,
                                     explanation.layers[static_cast<std::size_t>(z)])),
                    1);
        }
        int columns = 0;
        for (int c : explanation.columns)
          columns += c > 0 ? 1 : 0;
        int digits = 0;
        for (int n = 1; n <= 8; ++n)
          digits += static_cast<int>(drawn(std::to_string(n)));
        EXPECT_EQ(digits, columns);

        // The marks: one on the top view, one right under the pile's lowest box.
        const Lines marks = OfKind(polygons, markPrefix);
        ASSERT_GE(marks.size(), 2u);
        const Rect pileMark = PolygonBounds({marks.back()});
        EXPECT_EQ(polygons.back(), marks.back());
        EXPECT_GE(pileMark.top, pile.bottom);
        EXPECT_LE(pileMark.top, pile.bottom + 2);
        const int tip = (pileMark.left + pileMark.right) / 2;
        EXPECT_TRUE(tip >= pile.left && tip <= pile.right) << tip;

        sizes.push_back(std::stoi(SplitTokens(texts[0]).value()[3]));
      }
      // Full HD draws it at least twice as large as the smallest window.
      EXPECT_GE(sizes.back(), 2 * sizes.front());
    }
  }
}

// How to play opens before the login only where the program asks for it at a start that stored
// no sign of an earlier one, and marks that start; scripted runs start as they always did.
TEST_F(PlayTest, HowToPlayOpensAtTheFirstStartOnly) {
  const std::string box = "msgbox info " + QuoteText(Text(TextId::HowToPlayCaption)) + " " +
                          QuoteText(Text(TextId::HowToPlay) + "\n" + Text(TextId::KeysHelp));
  const struct {
    const char* before;
    bool shown;
  } cases[] = {
      {"firststart\n", true}, {"setting howToPlayShown 1\nfirststart\n", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Lines lines;
    ScriptDriver driven([&](const std::string& line) { lines.push_back(line); });
    std::istringstream in(std::string(c.before) + "reply login cancel\nreply freemode cancel\n" +
                          "start\n");
    ASSERT_EQ(driven.Run(in), 0);
    const auto at = [&](const std::string& line) {
      return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto boxAt = at(box);
    const auto loginAt =
        std::find_if(lines.begin(), lines.end(),
                     [](const std::string& line) { return line.starts_with("dialog 129 open"); }) -
        lines.begin();
    ASSERT_LT(loginAt, static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_EQ(boxAt < loginAt, c.shown);
    EXPECT_EQ(at("setting howToPlayShown \"1\"") < loginAt, c.shown);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), box), c.shown ? 1 : 0);
  }
  // The window menu's item shows the same box at any time, and the pile stays.
  Run(kLevelPlay);
  const PileGrid grid = driver.Window().state.grid;
  const std::size_t mark = trace.size();
  Run("sys 96\n");
  EXPECT_EQ(OfKind(Since(mark), "msgbox "), Lines{box});
  EXPECT_EQ(driver.Window().state.grid, grid);
}

// The golden traces of the program before the play screen, the explained answer and the progress
// window are what remains of today's traces without the lines of the new kinds.
TEST_F(PlayTest, OldGoldenTracesStayWithinTheNewOnes) {
  for (const char* name :
       {"startup_new_user", "free_mode_settings", "no_reply", "refused_password"}) {
    SCOPED_TRACE(name);
    const std::string base = std::string(KUBRIX_SCRIPTS_DIR) + "/" + name;
    std::ifstream script(base + ".script");
    ASSERT_TRUE(script.is_open());
    Lines now;
    {
      ScriptDriver golden([&](const std::string& line) { now.push_back(line); });
      golden.Run(script);
    }
    std::ifstream oldTrace(base + ".old.trace");
    ASSERT_TRUE(oldTrace.is_open());
    Lines old;
    for (std::string line; std::getline(oldTrace, line);)
      old.push_back(line);
    EXPECT_EQ(WithoutDisplayLines(now), old);
    EXPECT_NE(now, old);
  }
}

}  // namespace
}  // namespace kubrix
