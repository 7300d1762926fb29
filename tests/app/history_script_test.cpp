// Through the script driver: the history of sets, the progress window, and the answer explained.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include "app/script/script_driver.h"
#include "base/number_text.h"
#include "records/history_file.h"
#include "records/problem_log.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

using Lines = std::vector<std::string>;

std::string FileText(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// One row's fields as written.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, ',');)
    fields.push_back(field);
  return fields;
}

class HistoryScriptTest : public FreshFolder {
 protected:
  void Run(const std::string& line) {
    ASSERT_EQ(driver.RunLine(line), std::nullopt) << line << "\n" << trace.back();
  }
  void StartAs(const std::string& id) {
    Run("seed 11");
    Run("now \"2026/12/20 09:30:00\"");
    Run(id.empty() ? "reply login cancel" : "reply login " + id + " secret");
    Run("start");
    Run("size 800 600");
  }
  int AnswerButton(bool right) {
    const MainDialog& window = driver.Window();
    return AnswerButtons(driver.Platform(), window.state.answer, right).front();
  }
  void Click(int id) { Run("click " + std::to_string(id)); }
  // Plays the rest of the set: every problem right, the clock advancing 1.5 s per problem.
  void FinishSet() {
    const int start = driver.Window().state.problemsDone;
    for (int k = start; k < driver.Window().state.settings.problemsPerSet; ++k) {
      clockMs += 1500 + 37 * k;
      Run("clock " + std::to_string(clockMs));
      Click(AnswerButton(true));
    }
  }
  Lines Since(std::size_t from) const { return Lines(trace.begin() + from, trace.end()); }
  static Lines Starting(const Lines& lines, const std::string& prefix) {
    Lines found;
    for (const std::string& line : lines) {
      if (line.starts_with(prefix))
        found.push_back(line);
    }
    return found;
  }

  Lines trace;
  ScriptDriver driver{[this](const std::string& line) { trace.push_back(line); }};
  int clockMs = 0;
};

// The text between the first `from` after `start` and the `to` after it.
std::string Between(const std::string& line, const std::string& from, const std::string& to,
                    std::size_t start = 0) {
  const std::size_t begin = line.find(from, start);
  const std::size_t end = begin == std::string::npos ? begin : line.find(to, begin + from.size());
  EXPECT_NE(end, std::string::npos) << from << " ... " << to << " in " << line;
  return end == std::string::npos ? ""
                                  : line.substr(begin + from.size(), end - begin - from.size());
}

// "5 問で 7.611 s (12)  [ 0.634 s/box ]": the figures as the player read them.
struct Result {
  std::string problems, seconds, boxes, perBox;
};
Result ResultOf(const std::string& line) {
  std::string seconds = Between(line, "問で ", " s (");
  seconds.erase(0, seconds.find_first_not_of(' '));
  return {Between(line, "\"kubrix\" \"", " 問で"), seconds, Between(line, " s (", ")"),
          Between(line, "[ ", " s/box ]")};
}

// The level after the set, from its level text.
std::string LevelAfter(const std::string& line) {
  return line.find("-> ") != std::string::npos ? Between(line, "-> ", " )")
                                               : Between(line, "維持 ( ", " )");
}

TEST_F(HistoryScriptTest, EverySetIsARowThatAgreesWithItsResultText) {
  StartAs("alice");
  Click(AnswerButton(false));  // one miss and one skip in the first set
  Run("click 105");
  for (int set = 0; set < 3; ++set)
    FinishSet();
  const Lines results = Starting(trace, "msgbox info \"kubrix\"");
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(Starting(trace, "msgbox warning \"warning\"").empty());

  std::istringstream file(FileText("alice.history.csv"));
  std::string header;
  std::getline(file, header);
  EXPECT_EQ(header, kHistoryHeader);
  Lines rows;
  for (std::string line; std::getline(file, line);)
    rows.push_back(line);
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(rows[k]);
    const std::vector<std::string> f = Fields(rows[k]);
    ASSERT_EQ(f.size(), 11u);
    const Result result = ResultOf(results[k]);
    EXPECT_EQ(f[0], "2026-12-20T09:30:00");
    EXPECT_EQ(f[1], "level");
    EXPECT_EQ(f[3], LevelAfter(results[k]));
    EXPECT_EQ(f[4], result.problems);
    EXPECT_EQ(f[5], result.boxes);
    EXPECT_EQ(f[6], result.seconds);
    EXPECT_EQ(f[7], result.perBox);
    EXPECT_EQ(f[8], k == 0 ? "1" : "0");
    EXPECT_EQ(f[9], k == 0 ? "1" : "0");
    EXPECT_EQ(f[10], "100");
    if (k > 0) {
      EXPECT_EQ(f[2], Fields(rows[k - 1])[3]);  // each set starts at the level the last one left
    }
  }
  EXPECT_EQ(Fields(rows.back())[3], std::to_string(driver.Window().state.record.level));
}

// The play screen's line after a set: what the player sees beside the pile until the next
// answer, and the problems' rows beside the history.
TEST_F(HistoryScriptTest, AfterASetThePlayScreenTellsHowItWentUntilTheNextAnswer) {
  StartAs("alice");
  FinishSet();
  const auto shownLine = [&]() -> std::string {
    const std::size_t mark = trace.size();
    Run("paint");
    for (const std::string& line : Since(mark))
      if (line.starts_with("text ") && line.find("セット連続") != std::string::npos)
        return line.substr(line.find('"'));
    return "";
  };
  // A new player's first set is a best; right at once, it starts the streak.
  EXPECT_TRUE(shownLine().starts_with("\"自己ベスト  ミスなし 1 セット連続"));
  Click(AnswerButton(true));
  EXPECT_EQ(shownLine(), "");
  // A slower set without a miss: no best; the streak is the history's, over both sets.
  clockMs += 60000;
  FinishSet();
  const std::string second = shownLine();
  EXPECT_TRUE(second.starts_with("\"ミスなし 2 セット連続  あと ")) << second;
  EXPECT_TRUE(second.ends_with(" s/box\""));
  // Every problem that ended is a row: ten answered right, none missed.
  const ProblemLogRead log = ReadProblemLog("alice.problems.csv");
  ASSERT_EQ(log.status, HistoryStatus::Ok);
  ASSERT_EQ(log.rows.size(), 10u);
  for (const ProblemRow& row : log.rows) {
    EXPECT_EQ(row.misses, 0);
    EXPECT_EQ(row.firstAnswer, row.answer);
    EXPECT_EQ(row.mistake, "");
  }
  // The second set's first problem was answered at once, its second one a minute later.
  EXPECT_EQ(log.rows[5].seconds, 0.0);
  EXPECT_GT(log.rows[6].seconds, 60.0);
}

TEST_F(HistoryScriptTest, NoRecordPlayKeepsNoHistory) {
  Run("reply freemode cancel");
  StartAs("");
  FinishSet();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 0);
  const std::size_t from = trace.size();
  Run("sys 112");
  EXPECT_EQ(Since(from),
            (Lines{"progress open \"成績グラフ\"",
                   "progress notice \"記録なしのプレイでは履歴を残しません\"", "progress close"}));
}

// A crash in the middle of an append leaves a torn last row: it is skipped, and play appends
// whole rows after it.
TEST_F(HistoryScriptTest, TornLastRowIsSkippedAndTheNextSetAppendsAWholeRow) {
  const std::string kept = "2026-12-19T20:00:00,level,1,2,5,14,9.000,0.643,0,0,100\n";
  const std::string torn = "2026-12-19T20:05:00,level,2,2,5,1";
  std::ofstream("alice.history.csv") << kHistoryHeader << "\n" << kept << torn;
  StartAs("alice");
  FinishSet();
  EXPECT_TRUE(Starting(trace, "msgbox warning").empty());
  const HistoryRead read = ReadHistory("alice.history.csv");
  ASSERT_EQ(read.rows.size(), 2u);
  EXPECT_EQ(HistoryRowText(read.rows[0]), kept);
  EXPECT_EQ(read.skippedRows, 1);
  EXPECT_TRUE(FileText("alice.history.csv")
                  .starts_with(std::string(kHistoryHeader) + "\n" + kept + torn + "\n"));

  const std::size_t from = trace.size();
  Run("sys 112");
  const Lines shown = Since(from);
  EXPECT_EQ(Starting(shown, "progress set").size(), 2u);
  EXPECT_EQ(Starting(shown, "progress figure \"読み飛ばした壊れた行\" \"1\"").size(), 1u);
  // The export offers a dated file of its own.
  EXPECT_EQ(Starting(shown, "progress export \"alice.history-2026-12-20.csv\"").size(), 1u);
}

// Makes the file unwritable for root too: a read-only bind mount of the file itself.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const char* name) : name_(name) {
    if (geteuid() != 0) {
      made_ = chmod(name, 0444) == 0;
      return;
    }
    mounted_ = mount(name, name, nullptr, MS_BIND, nullptr) == 0;
    made_ =
        mounted_ && mount(nullptr, name, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    error_ = std::strerror(errno);
  }
  ~ReadOnlyFile() {
    if (mounted_)
      umount2(name_, MNT_DETACH);
  }
  bool Made() const { return made_; }
  const std::string& Error() const { return error_; }

 private:
  const char* name_;
  bool mounted_ = false;
  bool made_ = false;
  std::string error_;
};

TEST_F(HistoryScriptTest, UnwritableHistoryIsToldOnceAndTheRecordIsSavedAsBefore) {
  const std::string before = std::string(kHistoryHeader) + "\n";
  std::ofstream("alice.history.csv") << before;
  const ReadOnlyFile readOnly("alice.history.csv");
  if (!readOnly.Made())
    GTEST_SKIP() << "cannot make a read-only file here: " << readOnly.Error();
  StartAs("alice");
  FinishSet();
  FinishSet();
  const Lines told = Starting(trace, "msgbox warning");
  EXPECT_EQ(told, Lines{"msgbox warning \"warning\" \"履歴の保存に失敗しました\""});
  EXPECT_TRUE(Starting(trace, "msgbox none").empty());  // no "save失敗"
  EXPECT_EQ(Starting(trace, "msgbox info \"kubrix\"").size(), 2u);
  EXPECT_EQ(FileText("alice.history.csv"), before);
  UserRecord saved;
  std::ifstream record("alice.box");
  EXPECT_EQ(saved.Load(record), 0);
  EXPECT_EQ(saved.game, 2);
}

// The rows of sets whose save failed wait for the save that counts them.
TEST_F(HistoryScriptTest, ASetWhoseSaveFailedHasNoRowUntilARecordCountsIt) {
  StartAs("alice");
  FinishSet();
  chmod("alice.box", 0444);
  FinishSet();
  FinishSet();
  EXPECT_EQ(Starting(trace, "msgbox none \"kubrix\" \"save失敗\"").size(), 2u);
  EXPECT_TRUE(Starting(trace, "msgbox warning").empty());
  EXPECT_EQ(ReadHistory("alice.history.csv").rows.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("alice.box.pending"));
  chmod("alice.box", 0644);
  FinishSet();
  const HistoryRead read = ReadHistory("alice.history.csv");
  ASSERT_EQ(read.rows.size(), 4u);
  EXPECT_EQ(read.skippedRows, 0);
  UserRecord saved;
  std::ifstream record("alice.box");
  EXPECT_EQ(saved.Load(record), 0);
  EXPECT_EQ(saved.game, 4);
}

// A game that plays sets as fast as it can, killed at random moments of its play (seed printed):
// after each kill the next login finds exactly the record's sets in the history.
TEST_F(HistoryScriptTest, RecordAndHistoryAgreeAfterRandomKills) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(25);
  int kills = 0;
  int game = 0;
  // The longest wait before a kill: it grows after a kill that found no new set and shrinks after
  // one that did, so that on a slow or busy machine too the kills fall among the sets, not all
  // before the first set ends.
  useconds_t longestWait = 60000;
  for (; kills < 100 && std::chrono::steady_clock::now() < deadline; ++kills) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      // Slow sets: the level stays low, so no course is ever asked for.
      ScriptDriver play{[](const std::string&) {}};
      for (const char* line : {"seed 3", "now \"2026/12/20 09:30:00\"", "reply login alice secret",
                               "start", "size 800 600"})
        play.RunLine(line);
      // The kill falls among the sets, however slowly the machine starts the game.
      if (write(ready[1], "r", 1) != 1)
        _exit(1);
      for (int clock = 0;; clock += 100000) {
        play.RunLine("clock " + std::to_string(clock));
        const MainDialog& window = play.Window();
        play.RunLine("click " +
                     std::to_string(AnswerButtons(play.Platform(), window.state.answer, true)[0]));
      }
    }
    close(ready[1]);
    char signal = 0;
    const bool started = read(ready[0], &signal, 1) == 1;
    close(ready[0]);
    usleep(std::uniform_int_distribution<useconds_t>(0, longestWait)(random));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started);
    ScriptDriver next{[](const std::string&) {}};
    for (const char* line : {"now \"2026/12/20 09:30:00\"", "reply login alice secret", "start"})
      ASSERT_EQ(next.RunLine(line), std::nullopt);
    const int before = game;
    game = next.Window().state.record.game;
    const HistoryRead read = ReadHistory("alice.history.csv");
    ASSERT_EQ(static_cast<int>(read.rows.size()), game) << "after kill " << kills + 1;
    longestWait = game == before ? std::min<useconds_t>(longestWait * 3 / 2, 1000000)
                                 : std::max<useconds_t>(longestWait * 2 / 3, 60000);
  }
  EXPECT_GE(kills, 30);
  EXPECT_GT(game, kills / 4);  // many kills fell in the middle of sets
}

TEST_F(HistoryScriptTest, ProgressWindowChartsTheSetsWithTheCurrentLevelUpLine) {
  StartAs("alice");
  FinishSet();
  FinishSet();
  const Lines results = Starting(trace, "msgbox info \"kubrix\"");
  const std::size_t from = trace.size();
  Run("sys 112");
  const Lines shown = Since(from);
  const Lines sets = Starting(shown, "progress set");
  ASSERT_EQ(sets.size(), 2u);
  for (std::size_t k = 0; k < sets.size(); ++k) {
    EXPECT_EQ(sets[k], "progress set \"2026-12-20T09:30:00\" " + ResultOf(results[k]).perBox + " " +
                           LevelAfter(results[k]));
  }
  const std::string threshold =
      FormatText("%.3f", driver.Window().state.settings.levelUpThreshold - 0.1);
  EXPECT_EQ(Starting(shown, "progress levelup"), Lines{"progress levelup " + threshold + " \"" +
                                                       threshold + " s/box 以下でレベルアップ\""});
  EXPECT_EQ(Starting(shown, "progress figure \"今日のセット数\" \"2\"").size(), 1u);
  EXPECT_EQ(shown.back(), "progress close");
  // The pile stays: no new problem and no repaint.
  EXPECT_TRUE(Starting(shown, "caption").empty());
  EXPECT_TRUE(Starting(shown, "invalidate").empty());
}

class ExplanationScriptTest : public HistoryScriptTest {
 protected:
  // The play screen's texts would mingle with the explanation's.
  void SetUp() override {
    HistoryScriptTest::SetUp();
    Run("setting playScreen 0");
  }
  struct Painted {
    Lines texts;
    Rect pile{INT_MAX, INT_MAX, INT_MIN, INT_MIN};   // of the cube faces
    Rect cells{INT_MAX, INT_MAX, INT_MIN, INT_MIN};  // of the explanation's squares
    int cellSum = 0;
  };
  // Sorts a paint's lines into the pile's faces, the explanation's cells and its texts.
  static Painted Sort(const Lines& lines) {
    Painted painted;
    for (const std::string& line : lines) {
      std::istringstream in(line);
      std::string kind;
      int red = 0, green = 0, blue = 0;
      in >> kind;
      if (kind == "polygon") {
        in >> red >> green >> blue;
        const bool cell = (red == 255 && green == 224 && blue == 128) ||
                          (red == 224 && green == 224 && blue == 224);
        // The red marks of the top view and of the pile are neither.
        if (red == 220 && green == 0 && blue == 0)
          continue;
        Rect& box = cell ? painted.cells : painted.pile;
        for (int x, y; in >> x >> y;)
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                 std::max(box.bottom, y)};
      } else if (kind == "text") {
        painted.texts.push_back(line);
        int x, y, size;
        std::string text;
        in >> x >> y >> size >> red >> green >> blue >> text;
        // A column's count: a bare number in quotes.
        if (text.size() > 2 && text.find_first_not_of("0123456789", 1) == text.size() - 1)
          painted.cellSum += std::stoi(text.substr(1));
      }
    }
    return painted;
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  }
  // The layer counts of "1段目 12", "2段目 7", ... summed, with the number of layers told.
  static std::pair<int, int> LayerSum(const Lines& texts) {
    int sum = 0;
    int layers = 0;
    for (const std::string& line : texts) {
      for (std::size_t at = line.find("段目 "); at != std::string::npos;
           at = line.find("段目 ", at + 1)) {
        sum += std::stoi(line.substr(at + std::string("段目 ").size()));
        ++layers;
      }
    }
    return {sum, layers};
  }
  // The rectangle of an "invalidate L T R B" line.
  static Rect Invalidated(const std::string& line) {
    std::istringstream in(line);
    std::string kind;
    Rect rect;
    in >> kind >> rect.left >> rect.top >> rect.right >> rect.bottom;
    EXPECT_TRUE(kind == "invalidate" && in) << line;
    return rect;
  }
  // Repainting only `repainted`, when given, must be enough to show or hide it.
  void ExpectExplained(const Lines& paint, int answer, std::optional<Rect> repainted = {}) {
    const Painted painted = Sort(paint);
    if (repainted) {
      EXPECT_TRUE(painted.cells.left >= repainted->left && painted.cells.top >= repainted->top &&
                  painted.cells.right <= repainted->right &&
                  painted.cells.bottom <= repainted->bottom);
    }
    ASSERT_EQ(painted.texts.size() >= 2, true);
    EXPECT_NE(painted.texts.front().find("\"正解 " + std::to_string(answer) + " 個\""),
              std::string::npos);
    EXPECT_EQ(painted.cellSum, answer);
    EXPECT_EQ(LayerSum(painted.texts).first, answer);
    EXPECT_GE(LayerSum(painted.texts).second, 1);
    // Beside the pile, clear of every button.
    EXPECT_FALSE(Overlap(painted.cells, painted.pile));
    for (int id = 100; id <= 1040; ++id) {
      if (driver.Platform().IsControlVisible(id)) {
        EXPECT_FALSE(Overlap(painted.cells, driver.Platform().ControlRect(id))) << id;
      }
    }
  }
};

TEST_F(ExplanationScriptTest, ThirdMissExplainsThePileWhileItsBoxIsOpen) {
  StartAs("alice");
  Run("paint");
  const int answer = driver.Window().state.answer;
  const int wrong = AnswerButton(false);
  Click(wrong);
  Click(wrong);
  Run("reply msgbox paint");
  const std::size_t from = trace.size();
  Click(wrong);
  const Lines after = Since(from);
  const std::string box = FormatText(
      "msgbox warning \"miss\" \"正解は %d でした\\n３回不正解なので、再出題します\"", answer);
  ASSERT_GE(after.size(), 3u);
  EXPECT_TRUE(after[1].starts_with("keepclear "));
  EXPECT_EQ(after[2], box);
  // What the box's paint drew, up to the new pile.
  const auto newPile = std::find_if(after.begin(), after.end(),
                                    [](const std::string& l) { return l.starts_with("show "); });
  ExpectExplained(Lines(after.begin() + 3, newPile), answer, Invalidated(after[0]));
  // The new pile comes without it.
  const std::size_t painted = trace.size();
  Run("paint");
  EXPECT_TRUE(Starting(Since(painted), "text").empty());
}

TEST_F(ExplanationScriptTest, FreeModeShowsAndHidesItForThePileOnScreen) {
  Run("reply freemode 300 40 1");
  StartAs("");
  EXPECT_EQ(Starting(trace, "menu 128"), Lines{"menu 128 \"答えの解説(&K)\""});
  const auto paint = [&] {
    const std::size_t from = trace.size();
    Run("paint");
    return Since(from);
  };
  EXPECT_TRUE(Starting(paint(), "text").empty());
  std::size_t from = trace.size();
  Run("sys 128");
  const Lines shown = Since(from);
  ASSERT_EQ(shown.size(), 1u);
  ExpectExplained(paint(), driver.Window().state.answer, Invalidated(shown[0]));
  // The smallest window (494 x 396 outer), the default and a full-HD one.
  for (const auto& [cx, cy] : {std::pair{478, 357}, std::pair{800, 600}, std::pair{1904, 1041}}) {
    SCOPED_TRACE(testing::Message() << cx << " x " << cy);
    Run(FormatText("window 0 0 %d %d", cx + 16, cy + 39));
    Run(FormatText("size %d %d", cx, cy));
    ExpectExplained(paint(), driver.Window().state.answer);
  }
  Run("sys 128");
  EXPECT_TRUE(Starting(paint(), "text").empty());
  // K, the item's letter, does the same.
  Run("key k");
  ExpectExplained(paint(), driver.Window().state.answer);
  Run("key K");
  EXPECT_TRUE(Starting(paint(), "text").empty());
  // A new pile is not explained until asked again.
  Run("sys 128");
  Run("click 105");
  EXPECT_TRUE(Starting(paint(), "text").empty());
}

TEST_F(ExplanationScriptTest, LevelPlayGivesNoAnswersAway) {
  StartAs("alice");
  EXPECT_TRUE(Starting(trace, "menu 128").empty());
  const std::size_t from = trace.size();
  Run("sys 128");
  Run("key k");
  Run("paint");
  EXPECT_TRUE(Starting(Since(from), "text").empty());
  EXPECT_TRUE(Starting(Since(from), "invalidate").empty());
}

}  // namespace
}  // namespace kubrix
