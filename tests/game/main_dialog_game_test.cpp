/*
 * Plays the game through the main dialog on a scripted platform, which records messages, dialogs,
 * captions and repaints as trace lines. A test fills in the record and the settings, calls
 * NewProblem to derive the set's settings and draw a pile, and then answers by button or by
 * number. It compares the dialog's state, the trace and the files left in the test's folder. Most
 * set tests go through PlaySet, which forces the answers and the clock so that boxes and seconds
 * are known in advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/scripted/trace_text.h"
#include "scramble/shared_random.h"
#include "tests/support/bare_dialog.h"
#include "tests/support/display_lines.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

using Lines = std::vector<std::string>;

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// Builds the trace line a message box is expected to leave, so tests can compare icon, caption and
// text in one go.
std::string Message(const char* icon, const std::string& caption, const std::string& text) {
  return std::string("msgbox ") + icon + " " + QuoteText(caption) + " " + QuoteText(text);
}

// GoogleTest builds a new fixture for each test, so state carries over only between the cases
// looped over inside one test.
class GameTest : public FreshFolder {
 protected:
  void SetUp() override {
    FreshFolder::SetUp();
    platform.RunMainWindow(kMainTemplate, dialog);
    // Comes after the window has opened, so these values replace whatever opening left in the same
    // fields.
    LogIn("taro", 1, kCourseNone);
  }

  // Sets only the fields below. Stages, game count and error count survive a second call, so
  // looping tests reset those they depend on. A best of -1.0 means that no set has been timed yet.
  void LogIn(const std::string& userId, int level, int mode) {
    UserRecord& r = dialog.state.record;
    r.userId = userId;
    r.passwordText = "secret";
    r.level = level;
    r.mode = mode;
    r.bestPractice = -1.0;
  }
  // Both fields change, while level, mode and counters stay. A later LogIn undoes this, so call
  // NoRecord after it.
  void NoRecord() {
    dialog.state.record.userId = "";
    dialog.state.record.passwordText = NoRecordMarker;
  }

  // Answers every problem of a set right with these counts; the last answer reads the clock at
  // the set's start + ms.
  void PlaySet(const std::vector<int>& counts, int ms) {
    // The set's start and the platform's clock get the same reading, so the time measured at the
    // last answer is exactly ms. The list must be as long as the current set: a shorter one leaves
    // the set open.
    dialog.state.setClock.Start(1000);
    platform.SetClockMs(1000);
    for (std::size_t k = 0; k < counts.size(); ++k) {
      if (k + 1 == counts.size()) {
        platform.SetClockMs(1000 + ms);
        // Earlier answers leave trace lines too; clearing here keeps just what the end of the set
        // produced.
        platform.ClearTrace();
      }
      // Overwrites the drawn answer but not the grid, so the box totals of a set come from counts
      // and not from the piles shown.
      dialog.state.answer = counts[k];
      // A failing ASSERT returns from this helper only; the calling test goes on.
      ASSERT_EQ(dialog.OnAnswer(counts[k]), 0);
    }
  }

  // Keeps message boxes, dialogs and the program's exit in their order, and drops captions,
  // visibility changes and repaints.
  Lines MessagesAndDialogs() const {
    Lines found;
    for (const std::string& line : platform.Trace()) {
      if (line.starts_with("msgbox") || line.starts_with("dialog") || line.starts_with("exit"))
        found.push_back(line);
    }
    return found;
  }

  int Boxes() const {
    return static_cast<int>(std::count(dialog.state.grid.begin(), dialog.state.grid.end(), 1));
  }

  // The answer button whose caption reads this number, or 0.
  int ButtonFor(int number) const {
    // Visibility has to be checked as well as the caption, because hidden buttons may still read
    // their template numbers: with ten buttons, a hidden one can also read 1.
    for (int id = kFirstAnswerButton; id <= kLastAnswerButton; ++id) {
      if (platform.IsControlVisible(id) && platform.GetControlText(id) == std::to_string(number))
        return id;
    }
    return 0;
  }

  // Declared before the dialog, which is constructed with a reference to it: members are built in
  // this order and destroyed in reverse.
  ScriptedPlatform platform;
  BareDialog dialog{platform};
};

TEST_F(GameTest, NewProblemNumbersTheButtonsInUse) {
  struct Case {
    const char* name;
    bool noRecord;
    int level, quantitySteps, mode;
    int freeMode, maxCount, buttonCount;  // the free-mode dialog's choice
    int firstButton, firstNumber;
    int lowest, highest;  // the counts that can be asked
  };
  // The ids run from 1001 to 1040 and the buttons in use are the last ones: 30 buttons at level 39
  // start at 1011. The highest count may lie below the last caption, as at level 30, where 1040
  // reads 30 but 29 is the most asked.
  const Case cases[] = {
      {"level 1", false, 1, 0, kCourseNone, 0, 0, 0, 1031, 1, 1, 4},
      {"level 30, no course", false, 30, 0, kCourseNone, 0, 0, 0, 1021, 11, 11, 29},
      {"level 39, quantity", false, 39, 0, kCourseQuantity, 0, 0, 0, 1011, 15, 15, 38},
      {"level 51, quantity 2", false, 51, 2, kCourseQuantity, 0, 0, 0, 1001, 19, 19, 48},
      {"damaged level 0", false, 0, 0, kCourseNone, 0, 0, 0, 1031, 1, 1, 4},
      {"damaged huge stages", false, kMaxInt, kMaxInt, kCourseQuantity, 0, 0, 0, 1001, 465, 465,
       504},
      {"free 10 of 10", true, 1, 0, kCourseNone, kFreeModePlain, 10, 10, 1031, 1, 1, 9},
      {"free 300 of 40", true, 1, 0, kCourseNone, kFreeModeComplex, 300, 40, 1001, 261, 261, 299},
      {"free 5 of 40", true, 1, 0, kCourseNone, kFreeModePlain, 5, 40, 1001, 1, 1, 4},
      {"free mode off", true, 1, 0, kCourseNone, kFreeModeOff, 0, 0, 1031, 1, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogIn("taro", c.level, c.mode);
    dialog.state.record.quantitySteps = c.quantitySteps;
    if (c.noRecord)
      NoRecord();
    // Clears what the previous case derived, so that only the free-mode choice set below reaches
    // NewProblem.
    dialog.state.settings = GameSettings{};
    dialog.state.settings.freeMode = c.freeMode;
    dialog.state.settings.maxCount = c.maxCount;
    dialog.state.settings.buttonCount = c.buttonCount;
    // Two misses left from an earlier problem, which the new one must clear.
    dialog.state.missCount = 2;
    dialog.NewProblem();
    for (int id = kFirstAnswerButton; id <= kLastAnswerButton; ++id) {
      ASSERT_EQ(platform.IsControlVisible(id), id >= c.firstButton) << id;
      if (id >= c.firstButton) {
        EXPECT_EQ(platform.GetControlText(id), std::to_string(c.firstNumber + id - c.firstButton));
      }
    }
    EXPECT_GE(dialog.state.answer, c.lowest);
    EXPECT_LE(dialog.state.answer, c.highest);
    EXPECT_EQ(Boxes(), dialog.state.answer);
    EXPECT_EQ(dialog.state.missCount, 0);
    EXPECT_EQ(dialog.state.settings.freeMode, c.freeMode);
  }
}

// One draw for the count, one per box, from the shared generator; the same generator state
// gives the same pile.
TEST_F(GameTest, NewProblemDrawsTheCountThenOneDrawPerBox) {
  dialog.random.Queue({32767, 0, 2, 7, 5, 1234});
  dialog.NewProblem();
  EXPECT_EQ(dialog.state.answer, 4);  // level 1: 32767 mod 4 = 3 above the lowest count 1
  for (int cell : {CellIndex(0, 0, 0), CellIndex(0, 1, 0), CellIndex(0, 2, 0), CellIndex(0, 0, 1)})
    EXPECT_EQ(dialog.state.grid[cell], 1) << cell;
  EXPECT_EQ(Boxes(), 4);
  // The queued 1234 is still next, so exactly five draws were used: one for the count and four for
  // the boxes.
  EXPECT_EQ(dialog.random.Next(), 1234);

  LogIn("taro", 45, kCourseQuantity);
  dialog.random.Seed(9);
  dialog.NewProblem();
  // A copy, because the next NewProblem overwrites the grid.
  const PileGrid first = dialog.state.grid;
  dialog.random.Seed(9);
  dialog.NewProblem();
  EXPECT_EQ(dialog.state.grid, first);
}

TEST_F(GameTest, ShowAnswerButtonsShowsAllThenHidesTheFirst) {
  dialog.state.settings.buttonCount = 10;
  platform.ClearTrace();
  dialog.ShowAnswerButtons();
  Lines expected;
  for (int id = kLastAnswerButton; id >= kFirstAnswerButton; --id)
    expected.push_back("show " + std::to_string(id) + " 1");
  for (int id = kFirstAnswerButton; id < kFirstAnswerButton + 30; ++id)
    expected.push_back("show " + std::to_string(id) + " 0");
  // Comparing whole traces fixes the order too: all forty are shown from the last to the first,
  // then 40 - 10 = 30 are hidden from the first up.
  EXPECT_EQ(platform.Trace(), expected);
  for (int count : {0, 20, 30, 40}) {
    dialog.state.settings.buttonCount = count;
    dialog.ShowAnswerButtons();
    // With 20 in use the first is 1040 + 1 - 20 = 1021. A count of 0 means no problem yet, and
    // every button shows.
    const int first = count == 0 ? kFirstAnswerButton : kLastAnswerButton + 1 - count;
    for (int id = kFirstAnswerButton; id <= kLastAnswerButton; ++id)
      EXPECT_EQ(platform.IsControlVisible(id), id >= first) << count << " " << id;
  }
}

TEST_F(GameTest, ThreeWrongAnswersReplaceTheProblem) {
  dialog.NewProblem();
  const PileGrid pile = dialog.state.grid;
  // Kept now, since the third miss draws a new problem while its message still names the old
  // answer.
  const int answer = dialog.state.answer;
  // 10 is on a visible button but is never asked at level 1, so this is wrong whatever was drawn.
  const int wrong = ButtonFor(10);  // level 1 asks 1..4
  for (int miss = 1; miss <= 2; ++miss) {
    platform.ClearTrace();
    dialog.OnCommand(wrong);
    EXPECT_EQ(platform.Trace(), (Lines{Message("warning", "miss", "不正解!!")}));
    EXPECT_EQ(dialog.state.record.errorCount, miss);
    EXPECT_EQ(dialog.state.grid, pile);
  }
  platform.ClearTrace();
  dialog.OnCommand(wrong);
  // The answer's explanation beside the pile adds only a repaint of its own rectangle.
  const Lines trace = WithoutDisplayLines(platform.Trace());
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace.front(), Message("warning", "miss",
                                   "正解は " + std::to_string(answer) +
                                       " でした\n３回不正解なので、再出題します"));
  // Captions are written again only because a new problem came out; 1031 is the first button in
  // use at level 1.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "caption 1031 \"1\""), trace.end());
  EXPECT_EQ(trace.back(), "invalidate");
  EXPECT_EQ(dialog.state.record.errorCount, 3);
  EXPECT_EQ(dialog.state.missCount, 0);
  // A problem given up after three misses adds neither a finished problem nor boxes to the set,
  // though its errors stay in the record.
  EXPECT_EQ(dialog.state.problemsDone, 0);
  EXPECT_EQ(dialog.state.setBoxTotal, 0);
}

TEST_F(GameTest, ARightAnswerAfterTwoMissesCounts) {
  dialog.NewProblem();
  dialog.OnCommand(ButtonFor(10));
  dialog.OnCommand(ButtonFor(10));
  // Read before the click, as the right answer draws the next problem and replaces it.
  const int answer = dialog.state.answer;
  platform.ClearTrace();
  dialog.OnCommand(ButtonFor(answer));
  EXPECT_EQ(MessagesAndDialogs(), Lines{});
  EXPECT_EQ(platform.Trace().back(), "invalidate");
  EXPECT_EQ(dialog.state.problemsDone, 1);
  EXPECT_EQ(dialog.state.setBoxTotal, answer);
  EXPECT_EQ(dialog.state.missCount, 0);
  EXPECT_EQ(dialog.state.record.errorCount, 2);
}

TEST_F(GameTest, ASetReportsItsTimeAndMovesTheLevel) {
  LogIn("taro", 5, kCourseNone);
  // A view set by hand, which the end of the set must store in the record as faviTheta and
  // faviPhi.
  dialog.state.view = {30.0, 60.0};
  dialog.NewProblem();
  // The counts add up to 17 boxes, and 12.345 s / 17 gives the 0.726 s per box in the message.
  PlaySet({3, 4, 2, 4, 4}, 12345);
  EXPECT_EQ(MessagesAndDialogs(),
            (Lines{Message("info", "kubrix",
                           "5 問で 12.345 s (17)  [ 0.726 s/box ]\n  レベルアップ ( 5 -> 12 )")}));
  // The result comes first, then the next problem.
  EXPECT_TRUE(platform.Trace().front().starts_with("msgbox info"));
  EXPECT_EQ(platform.Trace().back(), "invalidate");
  const UserRecord& r = dialog.state.record;
  EXPECT_EQ(r.level, 12);
  EXPECT_EQ(r.totalBox, 17);
  EXPECT_DOUBLE_EQ(r.totalTime, 12.345);
  EXPECT_DOUBLE_EQ(r.bestPractice, 12.345 / 17);
  EXPECT_EQ(r.game, 1);
  EXPECT_EQ(r.faviTheta, 30.0);
  EXPECT_EQ(r.faviPhi, 60.0);
  EXPECT_EQ(dialog.state.problemsDone, 0);
  EXPECT_EQ(dialog.state.setBoxTotal, 0);
  // 1000 + 12345: the next set starts at the reading that ended this one, so no time is lost
  // between them.
  EXPECT_EQ(dialog.state.setClock.StartTicks(), 13345);
  EXPECT_EQ(dialog.state.settings.buttonCount, 20);  // level 12: counts 1..12
}

// Wrong answers and skips count for the record and for the set; the set's counts start again
// when it ends.
TEST_F(GameTest, ASetCountsItsMissesAndSkips) {
  dialog.NewProblem();
  // One above the answer is wrong for any draw. Two misses stay below the three that replace the
  // problem, so the skip that follows is counted on its own.
  dialog.OnAnswer(dialog.state.answer + 1);
  dialog.OnAnswer(dialog.state.answer + 1);
  dialog.OnNextProblem();
  EXPECT_EQ(dialog.state.setMissCount, 2);
  EXPECT_EQ(dialog.state.setSkipCount, 1);
  EXPECT_EQ(dialog.state.record.errorCount, 2);
  EXPECT_EQ(dialog.state.record.skipCount, 1);
  PlaySet({1, 1, 1, 1, 1}, 5000);
  EXPECT_EQ(dialog.state.setMissCount, 0);
  EXPECT_EQ(dialog.state.setSkipCount, 0);
  EXPECT_EQ(dialog.state.record.errorCount, 2);
}

TEST_F(GameTest, BestPracticeTakesTheFirstSetThenOnlyFasterOnes) {
  LogIn("taro", 11, kCourseNone);  // level 11 never goes down
  dialog.NewProblem();
  const struct {
    // Five boxes a set give 10, 12 and 8 s per box: the second is slower and leaves the best at
    // 10.
    int ms;
    double best;
  } sets[] = {{50000, 10.0}, {60000, 10.0}, {40000, 8.0}};
  for (const auto& set : sets) {
    PlaySet({1, 1, 1, 1, 1}, set.ms);
    EXPECT_DOUBLE_EQ(dialog.state.record.bestPractice, set.best) << set.ms;
  }
  EXPECT_EQ(dialog.state.record.game, 3);
}

// Without a record nothing is written; in free mode the result has no level text.
TEST_F(GameTest, NoRecordModeCountsButSavesNothing) {
  const struct {
    int freeMode;
    std::string result;
  } cases[] = {
      {kFreeModeOff, "5 問で 30.000 s (20)  [ 1.500 s/box ]\n  現レベル維持 ( 1 )"},
      {kFreeModePlain, "10 問で 30.000 s (20)  [ 1.500 s/box ]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freeMode);
    NoRecord();
    dialog.state.record.errorCount = 0;
    dialog.state.settings.freeMode = c.freeMode;
    dialog.state.settings.maxCount = 10;
    dialog.state.settings.buttonCount = 10;
    dialog.NewProblem();
    // The last button reads 10 in both cases, while the counts end at 4 for level 1 and at 9 in
    // free mode, so this is a sure miss.
    dialog.OnCommand(ButtonFor(10));
    EXPECT_EQ(dialog.state.record.errorCount, 1);
    // Level 1 plays five problems a set, free mode ten.
    const std::vector<int> counts(c.freeMode == kFreeModeOff ? 5 : 10, c.freeMode ? 2 : 4);
    // Five answers of 4 and ten of 2 both make 20 boxes, hence the same 1.500 s per box.
    PlaySet(counts, 30000);
    EXPECT_EQ(MessagesAndDialogs(), (Lines{Message("info", "kubrix", c.result)}));
    EXPECT_EQ(dialog.state.record.level, 1);
    EXPECT_EQ(FilesHere(), Lines{});
  }
}

TEST_F(GameTest, ASetIsSavedOrPlayGoesOnAfterSaveFailed) {
  const struct {
    const char* userId;
    Lines files;
    bool failed;
  } cases[] = {{"taro", {"taro.box", "taro.history.csv", "taro.problems.csv"}, false},
               {"a/b", {}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userId);
    LogIn(c.userId, 3, kCourseNone);
    dialog.NewProblem();
    PlaySet({1, 2, 3, 4, 5}, 20000);
    const Lines shown = MessagesAndDialogs();
    // ASSERT guards the access to shown[1] below.
    ASSERT_EQ(shown.size(), c.failed ? 2u : 1u);
    if (c.failed) {
      EXPECT_EQ(shown[1], Message("none", "kubrix", "save失敗"));
    }
    EXPECT_EQ(FilesHere(), c.files);
    // Play goes on: the next problem is out and the next set starts afresh.
    EXPECT_EQ(platform.Trace().back(), "invalidate");
    EXPECT_EQ(dialog.state.problemsDone, 0);
    EXPECT_EQ(dialog.state.record.game, 1);
    // The next case expects an empty folder. remove_all returns 0 for a path that does not exist,
    // so the failed case needs no branch.
    std::filesystem::remove_all("taro.box");
    std::filesystem::remove_all("taro.history.csv");
    std::filesystem::remove_all("taro.problems.csv");
    dialog.state.record.game = 0;
  }
}

// Ten answers of 20 make 200 boxes in 70 s, 0.35 s each. That is two full tenths under 0.6, so the
// level leaves 30 for 32 and the course dialog opens.
TEST_F(GameTest, LeavingACheckpointAsksForTheCourse) {
  const Lines result = {
      Message("info", "kubrix",
              "10 問で 70.000 s (200)  [ 0.350 s/box ]\n  レベルアップ ( 30 -> 32 )"),
      "dialog 130 open \"コース選択\""};
  const std::string warning =
      Message("warning", "warning", "コースを選択しない場合は続けられません");
  const struct {
    const char* name;
    // One reply for each time the course dialog opens; a first cancel brings the warning and the
    // dialog again, a second ends the program.
    std::vector<DialogReply> replies;
    int mode;  // 0: the program ends
    Lines shown;
  } cases[] = {
      {"quantity",
       {{ClickAction{kCourseQuantityButton}}},
       kCourseQuantity,
       {result[0], result[1], "dialog 130 ok"}},
      {"cancel, then speed",
       {{CancelAction{}}, {ClickAction{kCourseSpeedButton}}},
       kCourseSpeed,
       {result[0], result[1], "dialog 130 cancel", warning, result[1], "dialog 130 ok"}},
      {"cancel twice",
       {{CancelAction{}}, {CancelAction{}}},
       0,
       {result[0], result[1], "dialog 130 cancel", warning, result[1], "dialog 130 cancel",
        Message("error", "kubrix", "終了します"), "exit -3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogIn("taro", 30, kCourseNone);
    dialog.state.record.game = 0;
    dialog.NewProblem();
    for (const DialogReply& reply : c.replies)
      platform.QueueReply(kCourseTemplate, reply);
    if (c.mode == 0) {
      // The exit surfaces as an exception from the last answer and passes through PlaySet, so the
      // state can still be examined afterwards.
      EXPECT_THROW(PlaySet(std::vector<int>(10, 20), 70000), ScriptedExit);
    } else {
      PlaySet(std::vector<int>(10, 20), 70000);
    }
    EXPECT_EQ(MessagesAndDialogs(), c.shown);
    // Holds in every case: the level has already moved when the course is asked for, even if the
    // program then ends.
    EXPECT_EQ(dialog.state.record.level, 32);
    EXPECT_EQ(dialog.state.record.quantitySteps, 0);
    EXPECT_EQ(dialog.state.record.speedSteps, 0);
    if (c.mode != 0) {
      EXPECT_EQ(dialog.state.record.mode, c.mode);
      EXPECT_EQ(FilesHere(), (Lines{"taro.box", "taro.history.csv", "taro.problems.csv"}));
    } else {
      // The set is not saved; its problems ended, and the log has them.
      EXPECT_EQ(FilesHere(), Lines{"taro.problems.csv"});
    }
    std::filesystem::remove_all("taro.box");
    std::filesystem::remove_all("taro.history.csv");
    std::filesystem::remove_all("taro.problems.csv");
  }
}

// Every counter of a damaged record at the top of its range, the clock across its whole range:
// the set completes without overflow (the sanitizer build checks) and the counters stay put.
TEST_F(GameTest, ADamagedRecordNeverOverflows) {
  LogIn("taro", kMaxInt, kCourseSpeed);
  UserRecord& r = dialog.state.record;
  r.quantitySteps = kMaxInt;
  r.speedSteps = kMinInt;
  r.errorCount = kMaxInt;
  r.totalBox = kMaxInt - 3;
  r.game = kMaxInt;
  // Close to the largest double, about 1.8e308, so adding the set's seconds must still leave a
  // finite total.
  r.totalTime = 1e308;
  dialog.NewProblem();
  EXPECT_EQ(Boxes(), dialog.state.answer);
  dialog.state.answer = 20;
  dialog.OnAnswer(21);
  EXPECT_EQ(r.errorCount, kMaxInt);
  // The set's length comes from the settings NewProblem has just derived, so the loop below ends
  // exactly one set.
  std::vector<int> counts(static_cast<std::size_t>(dialog.state.settings.problemsPerSet), 20);
  // PlaySet cannot be used here, as it starts the clock at 1000; this set spans 2^32 - 1 ms.
  dialog.state.setClock.Start(kMinInt);
  platform.SetClockMs(kMaxInt);
  for (int count : counts) {
    dialog.state.answer = count;
    dialog.OnAnswer(count);
  }
  EXPECT_EQ(r.totalBox, kMaxInt);
  EXPECT_EQ(r.game, kMaxInt);
  EXPECT_EQ(r.level, kMaxInt);
  EXPECT_EQ(Boxes(), dialog.state.answer);
}

}  // namespace
}  // namespace kubrix
