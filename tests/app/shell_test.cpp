// Start-up, layout and the window-menu commands of the main window, through the scripted platform.
#include <string>
#include <vector>

#include <fstream>
#include <sstream>

#include "platform/scripted/trace_text.h"
#include "records/record_file.h"
#include "scramble/shared_random.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/display_lines.h"

namespace kubrix {
namespace {

using Lines = std::vector<std::string>;

// Runs the whole program on a scripted platform and checks what the user would meet: the trace of
// dialogs and messages, the controls, the window's state and the files left behind. Dialog replies
// are queued before the call that opens the dialog, so each test prepares its login and free-mode
// answers and then calls Start. Later input goes in through the platform as commands, sizes and
// paints. Tests that need several start-ups build a platform and a GameApp of their own for each
// one and leave the fixture's pair unstarted.
bool Contains(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(ShellTest, StartUpBuildsTheWindowMenuAndTheIconBeforeTheLogin) {
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  const Lines trace = WithoutDisplayLines(platform.Trace());
  ASSERT_GE(trace.size(), 7u);
  // Compared as one block, because the order matters: the menu and the icon must be there before
  // the login dialog opens.
  EXPECT_EQ(Lines(trace.begin(), trace.begin() + 7),
            (Lines{"menu separator", "menu 16 \"kubrix のバージョン情報(&A)...\"",
                   "menu 32 \"ステータス表示(&S)\"", "menu 48 \"設定(&E)\"", "windowicon",
                   "dialog 129 open \"kubrix LOGIN\" 1000=\"\" 1001=\"\"", "dialog 129 cancel"}));
}

TEST_F(ShellTest, WithoutAWindowMenuNothingIsAppended) {
  // Has to come before Start, since the menu items are appended during start-up.
  platform.SetWindowMenuAvailable(false);
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  EXPECT_TRUE(TraceLines("menu").empty());
  EXPECT_EQ(platform.Trace().front(), "windowicon");
}

TEST_F(ShellTest, NewUserIsSavedAndPlaysLevelOne) {
  // The clock and the window rectangle are set before Start because start-up reads both: the set
  // clock begins at 1234 and the rectangle is kept as it is.
  platform.SetClockMs(1234);
  platform.SetWindowRect({10, 20, 810, 620});
  Login("alice", "secret");
  Start();
  EXPECT_TRUE(TraceLines("msgbox").empty());
  EXPECT_TRUE(TraceLines("dialog 131").empty());
  EXPECT_EQ(FilesHere(), (Lines{"alice.box", "alice.box.lock"}));
  EXPECT_TRUE(window.recordLock.Holds("alice.box"));  // for as long as the game runs
  const UserRecord& record = window.state.record;
  EXPECT_EQ(record.userId, "alice");
  EXPECT_FALSE(record.IsNoRecord());
  EXPECT_EQ(record.login, 1);
  EXPECT_EQ(record.level, 1);
  EXPECT_EQ(window.state.settings.freeMode, kFreeModeOff);
  EXPECT_EQ(window.state.settings.buttonCount, 10);
  EXPECT_EQ(window.state.colorScheme, 1);
  EXPECT_EQ(window.state.view.theta, 45.0);
  EXPECT_EQ(window.state.view.phi, 45.0);
  EXPECT_EQ(window.state.setClock.StartTicks(), 1234);
  EXPECT_EQ(window.state.problemsDone, 0);
  EXPECT_EQ(window.state.savedWindowRect, (Rect{10, 20, 810, 620}));
}

// The game keeps the login's lock, so the save of a set may remove what killed saves left.
TEST_F(ShellTest, TheSaveOfASetRemovesLeftoversOfKilledSaves) {
  Login("alice", "secret");
  Start();
  // Written after the login, so only the save at the end of the set can remove it. A level-1 set
  // has five problems, hence the five right answers below.
  std::ofstream("alice.box.4242.tmp") << "half a record";
  for (int k = 0; k < 5; ++k) {
    const std::vector<int> right = AnswerButtons(platform, window.state.answer, true);
    ASSERT_EQ(right.size(), 1u);
    platform.SendCommand(right.front());
  }
  EXPECT_EQ(window.state.record.game, 1);
  EXPECT_TRUE(TraceLines("msgbox none").empty());
  EXPECT_EQ(FilesHere(),
            (Lines{"alice.box", "alice.box.lock", "alice.history.csv", "alice.problems.csv"}));
}

TEST_F(ShellTest, ReturningUserStartsWithTheFavouriteAnglesAsStored) {
  struct Case {
    double theta, phi;
  };
  // The second pair must come back as stored too, neither clamped nor replaced by the 45 degrees
  // of a new user.
  for (const Case c : {Case{30, 60}, Case{100, 5}}) {
    SCOPED_TRACE(c.theta);
    SharedRandom draws;
    UserRecord stored;
    stored.InitNew("bob", "pw", "2026/01/01 00:00:00");
    stored.login = 4;
    stored.level = 12;
    stored.faviTheta = c.theta;
    stored.faviPhi = c.phi;
    stored.Save(draws);

    ScriptedPlatform run;
    GameApp game(run);
    // The login stamps this time into lastLogin, so it is set before InitInstance.
    run.SetLocalTime("2026/12/24 18:30:00");
    run.QueueReply(kLoginTemplate, {SetTextAction{kUserIdEdit, "bob"},
                                    SetTextAction{kPasswordEdit, "pw"}, ClickAction{kIdOk}});
    game.InitInstance();
    const MainDialog& w = game.Window();
    EXPECT_EQ(w.state.record.login, 5);
    EXPECT_EQ(w.state.record.lastLogin, "2026/12/24 18:30:00");
    EXPECT_EQ(w.state.view.theta, c.theta);
    EXPECT_EQ(w.state.view.phi, c.phi);
    EXPECT_EQ(w.state.settings.maxCount, 13);
    EXPECT_TRUE(Contains(run.Trace(),
                         "msgbox info \"status\" " + QuoteText(w.state.record.StatusReport())));
    EXPECT_EQ(std::count_if(run.Trace().begin(), run.Trace().end(),
                            [](const std::string& l) { return l.starts_with("dialog 131"); }),
              0);
    // The raised login count reaches the file with the next completed set, not before.
    const RecordOpenResult file = OpenRecordForReading("bob.box");
    ASSERT_EQ(file.status, RecordOpenStatus::Opened);
    std::istringstream content(file.content);
    UserRecord reread;
    ASSERT_EQ(reread.Load(content), 0);
    EXPECT_EQ(reread.login, 4);
  }
}

// A cancelled login and an empty user ID both lead to the free-mode dialog, whose choice makes
// the first pile.
TEST_F(ShellTest, NoRecordStartOffersFreeModeBeforeTheFirstPile) {
  for (const bool cancelLogin : {true, false}) {
    SCOPED_TRACE(cancelLogin ? "cancelled login" : "empty user ID");
    ScriptedPlatform run;
    GameApp game(run);
    if (cancelLogin) {
      run.QueueReply(kLoginTemplate, {CancelAction{}});
    } else {
      // The user ID field is left untouched and so stays empty; the password given with it has no
      // effect.
      run.QueueReply(kLoginTemplate, {SetTextAction{kPasswordEdit, "ignored"}, ClickAction{kIdOk}});
    }
    // Index 1 of the button list stands for 20 buttons. With a maximum of 50 the captions run from
    // 50 - 20 + 1 = 31 up to 50, and 1021, the first of the 20 visible buttons, shows 31. The
    // answer itself stays below the maximum.
    run.QueueReply(kFreeModeTemplate,
                   {SetTextAction{kFreeModeMaxEdit, "50"}, SelectAction{kFreeModeButtonList, 1},
                    CheckAction{kFreeModeComplexCheck, 1}, ClickAction{kIdOk}});
    game.InitInstance();
    const MainDialog& w = game.Window();
    EXPECT_TRUE(Contains(run.Trace(),
                         "dialog 131 open \"フリーモードで起動します\" 1003=\"10\" "
                         "1005=\"10\" 1006=0"));
    EXPECT_TRUE(w.state.record.IsNoRecord());
    EXPECT_EQ(w.state.record.userId, "");
    EXPECT_EQ(w.state.settings.buttonCount, 20);
    EXPECT_EQ(w.state.settings.maxCount, 50);
    EXPECT_EQ(w.state.settings.freeMode, kFreeModeComplex);
    EXPECT_EQ(w.state.settings.minCount, 31);
    EXPECT_GE(w.state.answer, 31);
    EXPECT_LT(w.state.answer, 50);
    EXPECT_EQ(run.GetControlText(1021), "31");
  }
  // Checked after both start-ups: neither may leave a record or a lock file.
  EXPECT_TRUE(FilesHere().empty());
}

TEST_F(ShellTest, BothDialogsCancelledPlaysLevelOneWithoutSaving) {
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  EXPECT_TRUE(window.state.record.IsNoRecord());
  EXPECT_EQ(window.state.record.level, 1);
  EXPECT_EQ(window.state.settings.freeMode, kFreeModeOff);
  EXPECT_EQ(window.state.settings.buttonCount, 10);
  EXPECT_EQ(window.state.settings.maxCount, 5);
  // A whole set, answered right: the result is shown, nothing is written.
  for (int k = 0; k < 5; ++k) {
    const std::vector<int> right = AnswerButtons(platform, window.state.answer, true);
    ASSERT_EQ(right.size(), 1u);
    platform.SendCommand(right.front());
  }
  // The game count in memory rises even though this player has no record file to save to.
  EXPECT_EQ(window.state.record.game, 1);
  EXPECT_EQ(TraceLines("msgbox info \"kubrix\"").size(), 1u);
  EXPECT_TRUE(TraceLines("msgbox none").empty());
  EXPECT_TRUE(FilesHere().empty());
}

TEST_F(ShellTest, LayoutOf800By600) {
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  platform.ClearTrace();
  // The outer window is larger than the client area of 800 by 600. The layout uses the client
  // size, while savedWindowRect must hold these outer bounds.
  platform.SetWindowRect({100, 50, 916, 689});
  platform.SendSize(800, 600);
  struct Placed {
    int id, x, y;
  };
  // The expected places follow from the client size: a button is 800 / 10 - 5 = 75 wide, and a
  // quarter of the 180 high band less 4 = 41 high. Answer columns are 75 + 4 apart, so the tenth
  // starts at 10 + 9 * 79 = 721; rows are 45 apart, so the fourth starts at 420 + 3 * 45 = 555.
  for (const Placed p : {Placed{1001, 10, 420}, Placed{1010, 721, 420}, Placed{1031, 10, 555},
                         Placed{1040, 721, 555}, Placed{kTiltUpButton, 85, 5},
                         Placed{kRotateLeftButton, 10, 46}, Placed{kResetViewButton, 85, 46},
                         Placed{kRotateRightButton, 160, 46}, Placed{kTiltDownButton, 85, 87},
                         Placed{kNextProblemButton, 720, 5}, Placed{kNextColorButton, 720, 46}}) {
    EXPECT_EQ(platform.ControlRect(p.id), (Rect{p.x, p.y, p.x + 75, p.y + 41})) << p.id;
  }
  // Every control once, answer buttons first, then the view buttons in ID order.
  std::vector<int> order;
  // The ID starts after the six characters of "place ", and stoi stops at the space behind it.
  for (const std::string& line : TraceLines("place "))
    order.push_back(std::stoi(line.substr(6)));
  std::vector<int> expected;
  for (int id = kFirstAnswerButton; id <= kLastAnswerButton; ++id)
    expected.push_back(id);
  for (int id = kRotateLeftButton; id <= kNextColorButton; ++id)
    expected.push_back(id);
  EXPECT_EQ(order, expected);
  // Hidden buttons are placed as well, but ten-button play shows only the bottom row, 1031 to
  // 1040.
  for (int id = kFirstAnswerButton; id <= kLastAnswerButton; ++id)
    EXPECT_EQ(platform.IsControlVisible(id), id >= 1031) << id;
  EXPECT_EQ(window.state.savedWindowRect, (Rect{100, 50, 916, 689}));
  EXPECT_EQ(platform.Trace().back(), "invalidate");
}

// The panel's band is three tenths of the height, truncated once: at 605 it is 181, not 180.
TEST_F(ShellTest, LayoutAtAHeightThatIsNoMultipleOfTen) {
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  platform.SendSize(800, 605);
  // 605 - 181 = 424; a band of 180 would give 425. A quarter of 181 truncates to 45, so the
  // buttons stay 41 high and the fourth row starts at 424 + 135 = 559.
  EXPECT_EQ(platform.ControlRect(1001), (Rect{10, 424, 85, 465}));
  EXPECT_EQ(platform.ControlRect(1040), (Rect{721, 559, 796, 600}));
  EXPECT_EQ(platform.ControlRect(103), (Rect{85, 87, 160, 128}));
}

TEST_F(ShellTest, SizeBeforeTheControlsExistChangesNothing) {
  // Calls the handler directly without Start, as a size message that arrives before the controls
  // exist would.
  window.OnSize(800, 600);
  EXPECT_TRUE(platform.Trace().empty());
  EXPECT_EQ(window.state.savedWindowRect, Rect{});
}

TEST_F(ShellTest, MinimisedClientIsLaidOutWithoutHarm) {
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  platform.SetWindowRect({0, 0, 160, 28});
  platform.SendSize(0, 0);
  // With a client of 0 by 0 the same arithmetic gives a width of 0 - 5 and a height of 0 - 4, and
  // the tenth column at 10 + 9 * (-5 + 4) = 1. Negative sizes reach the platform unclamped.
  EXPECT_TRUE(Contains(platform.Trace(), "place 1040 1 0 -5 -4"));
  EXPECT_EQ(window.state.savedWindowRect, (Rect{0, 0, 160, 28}));
  platform.SendPaint();
  // Restoring the size gives the usual places again, so nothing of the minimised layout is carried
  // over.
  platform.SendSize(800, 600);
  EXPECT_EQ(platform.ControlRect(1040), (Rect{721, 555, 796, 596}));
}

TEST_F(ShellTest, SmallestWindowIs494By396) {
  EXPECT_EQ(window.OnGetMinMaxInfo(), (Size{494, 396}));
}

// About (also with the low bits set), status and settings each replace the pile and keep the
// set's progress and its time: the set clock is not restarted.
TEST_F(ShellTest, WindowMenuCommandsRestartTheProblem) {
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  for (const unsigned id : {16u, 31u, 32u, 48u}) {
    SCOPED_TRACE(id);
    // The low four bits are masked off, so 31 opens the About box just as 16 does. Only these two
    // need a dialog reply; status and, in level play, settings answer with a message box.
    if ((id & 0xFFF0) == 16)
      platform.QueueReply(kAboutTemplate, {ClickAction{kIdOk}});
    window.state.problemsDone = 2;
    window.state.setBoxTotal = 7;
    // No pile has 0 boxes, so the 3 expected below can come only from a new pile.
    window.state.answer = 0;
    window.state.setClock.Start(5000);
    // Differs from the set's start at 5000, so a restarted set clock would show up, for instance
    // as 9016 for ID 16.
    platform.SetClockMs(static_cast<int>(9000 + id));
    app.Random().Queue({2, 0, 0, 0});  // level 1: the count 1 + 2 mod 4 = 3, then its three boxes
    platform.ClearTrace();
    EXPECT_TRUE(platform.SendSysCommand(id));
    EXPECT_EQ(window.state.answer, 3);
    EXPECT_EQ(window.state.setClock.StartTicks(), 5000);
    EXPECT_EQ(window.state.problemsDone, 2);
    EXPECT_EQ(window.state.setBoxTotal, 7);
    EXPECT_EQ(platform.Trace().back(), "invalidate");
  }
}

TEST_F(ShellTest, OtherWindowMenuCommandsAreLeftToThePlatform) {
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  platform.ClearTrace();
  // A copy, so that a new pile made by one of the commands would differ from it.
  const PileGrid before = window.state.grid;
  for (const unsigned id : {0u, 15u, 176u, 0xF060u, 0xF020u})
    EXPECT_FALSE(platform.SendSysCommand(id)) << id;
  EXPECT_TRUE(platform.Trace().empty());
  EXPECT_EQ(window.state.grid, before);
}

TEST_F(ShellTest, AboutBoxOpensFromTemplate100) {
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  platform.QueueReply(kAboutTemplate, {CancelAction{}});
  platform.ClearTrace();
  platform.SendSysCommand(16);
  EXPECT_EQ(TraceLines("dialog 100"),
            (Lines{"dialog 100 open \"kubrixのバージョン情報\"", "dialog 100 cancel"}));
}

TEST_F(ShellTest, StatusInLevelPlayAddsTheNextLevelCondition) {
  Cancel(kLoginTemplate);
  Cancel(kFreeModeTemplate);
  Start();
  // Drops the start-up lines, so that the comparison below sees only the box opened by this
  // command.
  platform.ClearTrace();
  platform.SendSysCommand(32);
  const std::string text =
      window.state.record.StatusReport() + "\n次レベルへあがる条件：\n    1.400 s/box 以下";
  EXPECT_EQ(TraceLines("msgbox"), Lines{"msgbox info \"status\" " + QuoteText(text)});
  // Without a login the report leaves out the user name line.
  EXPECT_EQ(window.state.record.StatusReport().find("ユーザ名"), std::string::npos);
}

TEST_F(ShellTest, StatusInFreeModeIsTheShortReport) {
  Cancel(kLoginTemplate);
  FreeMode("100", 40, 0);
  Start();
  platform.ClearTrace();
  platform.SendSysCommand(32);
  EXPECT_EQ(TraceLines("msgbox"),
            Lines{"msgbox info \"status\" " + QuoteText(window.state.record.ShortStatusReport())});
}

TEST_F(ShellTest, SettingsAreRefusedInLevelPlay) {
  Login("carol", "pw");
  Start();
  platform.ClearTrace();
  // No reply is queued for the free-mode dialog: the refusal must come before it would open.
  platform.SendSysCommand(48);
  EXPECT_EQ(TraceLines("msgbox"), Lines{"msgbox info \"infomation\" \"設定できないモードです\""});
  EXPECT_TRUE(TraceLines("dialog").empty());
  EXPECT_EQ(window.state.settings.freeMode, kFreeModeOff);
}

TEST_F(ShellTest, SettingsOpenOnTheCurrentChoice) {
  Cancel(kLoginTemplate);
  FreeMode("120", 30, 1);
  Start();
  platform.ClearTrace();
  // This reply answers the settings dialog, which first has to open showing the 120, 30 and 1
  // chosen at start-up.
  FreeMode("200", 40, 0);
  platform.SendSysCommand(48);
  EXPECT_EQ(TraceLines("dialog 131 open"),
            Lines{"dialog 131 open \"設定\" 1003=\"120\" 1005=\"30\" 1006=1"});
  EXPECT_EQ(window.state.settings.maxCount, 200);
  EXPECT_EQ(window.state.settings.buttonCount, 40);
  EXPECT_EQ(window.state.settings.freeMode, kFreeModePlain);
  // 200 - 40 + 1 = 161, the caption of the first of 40 buttons.
  EXPECT_EQ(window.state.settings.minCount, 161);

  // Cancelling must keep the choice just made, not fall back to the one from start-up.
  Cancel(kFreeModeTemplate);
  platform.SendSysCommand(48);
  EXPECT_EQ(window.state.settings.maxCount, 200);
  EXPECT_EQ(window.state.settings.freeMode, kFreeModePlain);
}

}  // namespace
}  // namespace kubrix
