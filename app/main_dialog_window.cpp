// Start-up, the layout of the controls, the minimum size and the window-menu commands.
#include <utility>

#include "app/about_dialog.h"
#include "app/class_code_dialog.h"
#include "app/free_mode_dialog.h"
#include "app/language_dialog.h"
#include "app/login_dialog.h"
#include "app/main_dialog.h"
#include "app/main_layout.h"
#include "app/mistake_text.h"
#include "app/practice_figures.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "platform/platform.h"
#include "records/history_file.h"
#include "records/history_journal.h"
#include "records/problem_log.h"
#include "records/progress_report.h"

namespace kubrix {
namespace {

// OnSysCommand clears the low four bits of an id before comparing it, so each id here is a
// multiple of 16; an item numbered 17 would arrive as 16 and open the about box.
constexpr unsigned kAboutCommand = 16;
constexpr unsigned kStatusCommand = 32;
constexpr unsigned kSettingsCommand = 48;
constexpr unsigned kPlayScreenCommand = 64;
constexpr unsigned kSharpEdgesCommand = 80;
constexpr unsigned kKeysCommand = 96;
constexpr unsigned kProgressCommand = 112;
constexpr unsigned kExplainCommand = 128;
constexpr unsigned kClassCodeCommand = 144;
constexpr unsigned kLanguageCommand = 160;

// The repaint pace of the running time: ten times a second.
constexpr int kTimerMs = 100;

// These keys name values kept between runs: with a new spelling, the choice a player has already
// stored would no longer be found.
constexpr char kPlayScreenSetting[] = "playScreen";
constexpr char kSharpEdgesSetting[] = "sharpEdges";
// Set once how to play has been shown at a first start.
constexpr char kHowToPlaySetting[] = "howToPlayShown";

}  // namespace

// Runs the start-up in a fixed order: window menu, stored display choices, login, settings, then
// the first pile. The later steps build on the earlier ones: the settings step asks whether the
// login left a record, and NewProblem needs both the record and the settings in place.
int MainDialog::OnInitDialog() {
  DoDataExchange();
  // Seeded before the login, which is handed this generator too, and before the first pile.
  random_.Seed(static_cast<unsigned>(platform_.CalendarTime()));
  state.problemsDone = 0;
  if (platform_.HasWindowMenu()) {
    // An empty text leaves out the whole group of items, not just this one. windowMenuBuilt_ then
    // stays false, which turns AppendExplainItem and ShowDisplayChecks into no-ops.
    const std::string about(LoadStringResource(kAboutMenuString));
    if (!about.empty()) {
      platform_.AppendWindowMenuSeparator();
      platform_.AppendWindowMenuItem(kAboutCommand, about);
      platform_.AppendWindowMenuItem(kStatusCommand, Text(TextId::MenuStatus));
      platform_.AppendWindowMenuItem(kSettingsCommand, Text(TextId::MenuSettings));
      platform_.AppendWindowMenuItem(kPlayScreenCommand, Text(TextId::MenuPlayScreen));
      platform_.AppendWindowMenuItem(kSharpEdgesCommand, Text(TextId::MenuSharpEdges));
      platform_.AppendWindowMenuItem(kKeysCommand, Text(TextId::MenuKeys));
      platform_.AppendWindowMenuItem(kProgressCommand, Text(TextId::MenuProgress));
      platform_.AppendWindowMenuItem(kClassCodeCommand, Text(TextId::ClassCodeMenuItem));
      platform_.AppendWindowMenuItem(kLanguageCommand, Text(TextId::MenuLanguage));
      windowMenuBuilt_ = true;
    }
  }
  // The two defaults differ: an empty value shows the play screen, since only "0" hides it, but
  // leaves sharp edges off, since only "1" turns them on.
  playScreenShown = platform_.LoadSetting(kPlayScreenSetting) != "0";
  sharpEdges = platform_.LoadSetting(kSharpEdgesSetting) == "1";
  ShowDisplayChecks();
  platform_.SetWindowIcon();
  if (howToPlayAtFirstStart_ && platform_.LoadSetting(kHowToPlaySetting).empty()) {
    // Stored before the box opens, so a run that ends while the box is up still counts as having
    // shown it.
    platform_.StoreSetting(kHowToPlaySetting, "1");
    ShowHowToPlay();
  }
  if (!refusedCode_.empty())
    platform_.ShowMessage(MessageIcon::Error, Text(TextId::CaptionError), refusedCode_);
  {
    LoginDialog login(platform_, random_);
    if (platform_.RunModalDialog(kLoginTemplate, login) == kDialogOk) {
      state.record = login.record;
      // The lock is moved out because login is destroyed at the end of this block, while the
      // record it goes with stays in use.
      recordLock = std::move(login.lock);
      if (const std::optional<std::string> history = HistoryFileName(state.record.userId))
        SettleLeftPendingRows(*history, state.record.game);
    } else {
      // A login that was not confirmed plays without a record. Unless a class code sets the game,
      // the IsNoRecord test below then opens the free mode dialog.
      state.record.InitNew("", NoRecordMarker, platform_.LocalTimeText());
    }
  }
  // A class code's settings are the teacher's choice.
  if (classCode_)
    state.settings = ClassCodeSettings(*classCode_);
  else if (state.record.IsNoRecord())
    RunFreeModeDialog(platform_, state.presets, state.settings);
  // Level play must not give answers away.
  if (state.settings.freeMode != kFreeModeOff)
    AppendExplainItem();
  state.colorScheme = 1;
  state.view.theta = state.record.faviTheta;
  state.view.phi = state.record.faviPhi;
  // Started only after the modal dialogs above have closed, so the time spent in them does not
  // count toward the first set.
  state.setClock.Start(platform_.ClockMs());
  NewProblem();
  state.savedWindowRect = platform_.GetWindowRect();
  platform_.StartTimer(kTimerMs);
  return 1;
}

// Returns true when the command was one of this window's own and has been dealt with, false to
// leave it to the caller. Display commands and the explanation return before the clock is paused,
// so the set's time runs on through them.
bool MainDialog::OnSysCommand(unsigned id, long) {
  // The system may use the low four bits of a system command id for itself, so 0x0013 has to be
  // read as 0x0010, the about command.
  const unsigned command = id & 0xFFF0;
  if (OnDisplayCommand(command))
    return true;
  if (command == kExplainCommand) {
    if (state.settings.freeMode == kFreeModeOff)
      return false;
    ToggleExplanation();
    return true;
  }
  // Everything that passes this test reaches the Resume at the end, so the clock is paused for
  // known commands only. A new boxed command has to be added both here and to the switch.
  if (command != kAboutCommand && command != kStatusCommand && command != kSettingsCommand &&
      command != kKeysCommand && command != kProgressCommand && command != kClassCodeCommand &&
      command != kLanguageCommand)
    return false;
  // Reading a box is no part of the set: its time stands still while the box is open.
  state.setClock.Pause(platform_.ClockMs());
  switch (command) {
    case kAboutCommand: {
      AboutDialog about;
      platform_.RunModalDialog(kAboutTemplate, about);
      break;
    }
    case kStatusCommand: {
      const std::string nextLevel =
          FormatText(Text(TextId::StatusNextLevel).c_str(), state.settings.levelUpThreshold - 0.1);
      // The line about the next level is added in level play only; free mode shows the short
      // report without it.
      const std::string text = state.settings.freeMode == kFreeModeOff
                                   ? state.record.StatusReport() + nextLevel
                                   : state.record.ShortStatusReport();
      platform_.ShowMessage(MessageIcon::Information, Text(TextId::CaptionStatus), text);
      break;
    }
    case kSettingsCommand:
      // Level play and a class code both fix the settings, so the player gets a message instead of
      // the dialog.
      if (state.settings.freeMode == kFreeModeOff || classCode_) {
        platform_.ShowMessage(MessageIcon::Information, Text(TextId::CaptionInformation),
                              Text(TextId::SettingsUnavailable));
      } else {
        RunFreeModeSettings(platform_, state.presets, state.settings);
      }
      break;
    case kKeysCommand:
      ShowHowToPlay();
      break;
    case kProgressCommand:
      ShowProgressWindow();
      break;
    case kClassCodeCommand: {
      // Leaving this dialog without OK keeps the counters and the settings, but the break still
      // leads to the new pile below.
      ClassCodeDialog dialog;
      if (platform_.RunModalDialog(kClassCodeTemplate, dialog) != kDialogOk)
        break;
      PlayClassCode(*dialog.code);
      // A class code can take the player out of level play, where the item was held back at
      // start-up. Calling this again is harmless, as the item is added once.
      AppendExplainItem();
      // The code's first set starts now; the set in progress is dropped, as a login drops it.
      state.problemsDone = 0;
      state.setBoxTotal = 0;
      state.setMissCount = 0;
      state.setSkipCount = 0;
      state.setClock.Start(platform_.ClockMs());
      break;
    }
    case kLanguageCommand:
      ChooseLanguageInDialog(platform_);
      break;
  }
  // The keys, the progress window and the language keep the pile; the others replace it, as
  // ever, and the set keeps the time it had.
  if (command != kKeysCommand && command != kProgressCommand && command != kLanguageCommand) {
    NewProblem();
    platform_.Invalidate();
  }
  state.setClock.Resume(platform_.ClockMs());
  return true;
}

// Flips a display choice, stores it at once and repaints. It returns false for any other command,
// which lets OnSysCommand try its own. The pile and the set stay as they are.
bool MainDialog::OnDisplayCommand(unsigned command) {
  switch (command) {
    case kPlayScreenCommand:
      playScreenShown = !playScreenShown;
      platform_.StoreSetting(kPlayScreenSetting, playScreenShown ? "1" : "0");
      break;
    case kSharpEdgesCommand:
      sharpEdges = !sharpEdges;
      platform_.StoreSetting(kSharpEdgesSetting, sharpEdges ? "1" : "0");
      break;
    default:
      return false;
  }
  ShowDisplayChecks();
  platform_.Invalidate();
  return true;
}

// Can be called whenever explaining becomes allowed: explainItemShown_ prevents a second item, and
// without the window menu nothing happens. The item is never taken away again, so OnSysCommand
// tests the mode itself.
void MainDialog::AppendExplainItem() {
  if (explainItemShown_ || !windowMenuBuilt_)
    return;
  platform_.AppendWindowMenuItem(kExplainCommand, Text(TextId::MenuExplain));
  explainItemShown_ = true;
}

void MainDialog::ShowDisplayChecks() {
  if (!windowMenuBuilt_)
    return;
  platform_.SetWindowMenuCheck(kPlayScreenCommand, playScreenShown);
  platform_.SetWindowMenuCheck(kSharpEdgesCommand, sharpEdges);
}

// OnPaint draws the explanation whenever explanation_ holds a value, so filling or emptying it is
// the whole switch.
void MainDialog::ToggleExplanation() {
  if (explanation_) {
    explanation_.reset();
  } else {
    explanation_ = ExplainPile(state.grid);
  }
  RepaintExplanation();
}

void MainDialog::ShowHowToPlay() {
  platform_.ShowMessage(MessageIcon::Information, Text(TextId::HowToPlayCaption),
                        Text(TextId::HowToPlay) + "\n" + Text(TextId::KeysHelp));
}

// Builds one report for one of three cases: no record, a user id that yields no history file name,
// or a history that can be read. The first two carry only a notice saying why there is nothing to
// show.
void MainDialog::ShowProgressWindow() {
  const UserRecord& record = state.record;
  const std::optional<std::string> name = HistoryFileName(record.userId);
  ProgressReport report;
  if (record.IsNoRecord()) {
    report = NoHistoryReport(Text(TextId::NoHistoryWithoutRecord));
  } else if (!name) {
    report = NoHistoryReport(Text(TextId::NoHistoryFileName));
  } else {
    const double levelUp =
        state.settings.freeMode == kFreeModeOff ? state.settings.levelUpThreshold - 0.1 : 0.0;
    // Read once, so that the report and the calendar agree on today even when midnight passes
    // between them. The first ten characters of the ISO form are the date.
    const std::string localTime = platform_.LocalTimeText();
    HistoryRead history;
    report = ReadProgressReport(*name, localTime, levelUp, history);
    if (report.notice.empty())
      AddPracticeCalendar(
          report, BuildPracticeCalendar(history.rows, IsoLocalTime(localTime).substr(0, 10)));
    AddMostFrequentMistake(report);
  }
  platform_.ShowProgress(report);
}

// Adds a line only to a report without a notice. No line is added either when the log has no file
// name or its most frequent code has no text.
void MainDialog::AddMostFrequentMistake(ProgressReport& report) const {
  const std::optional<std::string> name = ProblemLogFileName(state.record.userId);
  if (!report.notice.empty() || !name)
    return;
  const std::string line = MistakeLineOfCode(MostFrequentMistake(ReadProblemLog(*name).rows));
  if (!line.empty())
    report.figures.push_back({Text(TextId::ProgressMostFrequentMistake), line});
}

void MainDialog::OnSize(int cx, int cy) {
  // The window may still be under construction.
  if (!platform_.HasControl(kFirstAnswerButton))
    return;
  // Rebuilt from nothing on each resize, since the loop below appends. The rectangles exclude
  // their right and bottom edges: x 10 with width 75 gives 10 to 85.
  controlRects_.clear();
  const WindowLayout layout = LayOutMainWindow(cx, cy, state.settings.buttonCount);
  for (const ControlPlace& place : layout.places) {
    platform_.PlaceControl(place.id, place.x, place.y, place.width, place.height);
    controlRects_.push_back({place.x, place.y, place.x + place.width, place.y + place.height});
  }
  buttonHeight_ = layout.textBasis;
  // Empty for the desktop layout, and that is how OnPaint chooses between fitting the pile to an
  // area and fitting it to the window.
  pileArea_ = layout.pileArea;
  laidOutButtonCount_ = state.settings.buttonCount;
  ShowAnswerButtons();
  state.savedWindowRect = platform_.GetWindowRect();
  platform_.Invalidate();
}

Size MainDialog::OnGetMinMaxInfo() {
  // The compact layout's limits in main_layout.cpp, 460 × 350, are derived from this outer size
  // less a frame. With a smaller minimum here, a desktop window could drop into the compact
  // layout.
  return {494, 396};
}

}  // namespace kubrix
