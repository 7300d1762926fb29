// Start-up, the layout of the controls, the minimum size and the window-menu commands.
#include <utility>

#include "app/about_dialog.h"
#include "app/free_mode_dialog.h"
#include "app/login_dialog.h"
#include "app/main_dialog.h"
#include "app/main_layout.h"
#include "base/number_text.h"
#include "platform/platform.h"
#include "records/history_file.h"
#include "records/progress_report.h"

namespace kubrix {
namespace {

constexpr unsigned kAboutCommand = 16;
constexpr unsigned kStatusCommand = 32;
constexpr unsigned kSettingsCommand = 48;
constexpr unsigned kPlayScreenCommand = 64;
constexpr unsigned kSharpEdgesCommand = 80;
constexpr unsigned kKeysCommand = 96;
constexpr unsigned kProgressCommand = 112;
constexpr unsigned kExplainCommand = 128;

// The repaint pace of the running time: ten times a second.
constexpr int kTimerMs = 100;

constexpr char kPlayScreenSetting[] = "playScreen";
constexpr char kSharpEdgesSetting[] = "sharpEdges";

constexpr char kKeysText[] =
    "0～9: 答えの数を入力\n"
    "Enter: 入力した数で答える\n"
    "BackSpace: 1 文字消す\n"
    "Esc: 入力を消す (入力がなければゲームを終了)\n"
    "← →: 左右に回す\n"
    "↑ ↓: 上下に傾ける\n"
    "Home: 向きを戻す (・)\n"
    "N: 次\n"
    "C: 色\n"
    "K: 答えの解説 (フリーモードのみ)";

}  // namespace

int MainDialog::OnInitDialog() {
  DoDataExchange();
  random_.Seed(static_cast<unsigned>(platform_.CalendarTime()));
  state.problemsDone = 0;
  if (platform_.HasWindowMenu()) {
    const std::string about(LoadStringResource(kAboutMenuString));
    if (!about.empty()) {
      platform_.AppendWindowMenuSeparator();
      platform_.AppendWindowMenuItem(kAboutCommand, about);
      platform_.AppendWindowMenuItem(kStatusCommand, "ステータス表示(&S)");
      platform_.AppendWindowMenuItem(kSettingsCommand, "設定(&E)");
      platform_.AppendWindowMenuItem(kPlayScreenCommand, "プレイ情報の表示(&P)");
      platform_.AppendWindowMenuItem(kSharpEdgesCommand, "くっきり表示");
      platform_.AppendWindowMenuItem(kKeysCommand, "キー操作(&H)");
      platform_.AppendWindowMenuItem(kProgressCommand, "成績グラフ(&G)");
    }
  }
  playScreenShown = platform_.LoadSetting(kPlayScreenSetting) != "0";
  sharpEdges = platform_.LoadSetting(kSharpEdgesSetting) == "1";
  platform_.SetWindowIcon();
  {
    LoginDialog login(platform_, random_);
    if (platform_.RunModalDialog(kLoginTemplate, login) == kDialogOk) {
      state.record = login.record;
      recordLock = std::move(login.lock);
    } else {
      state.record.InitNew("", NoRecordMarker, platform_.LocalTimeText());
    }
  }
  if (state.record.IsNoRecord())
    RunFreeModeDialog(platform_, state.presets, state.settings);
  // Level play must not give answers away.
  if (state.settings.freeMode != kFreeModeOff && platform_.HasWindowMenu())
    platform_.AppendWindowMenuItem(kExplainCommand, "答えの解説(&K)");
  state.colorScheme = 1;
  state.view.theta = state.record.faviTheta;
  state.view.phi = state.record.faviPhi;
  state.setClock.Start(platform_.ClockMs());
  NewProblem();
  state.savedWindowRect = platform_.GetWindowRect();
  platform_.StartTimer(kTimerMs);
  return 1;
}

bool MainDialog::OnSysCommand(unsigned id, long) {
  const unsigned command = id & 0xFFF0;
  if (OnDisplayCommand(command))
    return true;
  if (command == kExplainCommand) {
    if (state.settings.freeMode == kFreeModeOff)
      return false;
    ToggleExplanation();
    return true;
  }
  if (command != kAboutCommand && command != kStatusCommand && command != kSettingsCommand &&
      command != kKeysCommand && command != kProgressCommand)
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
      const std::string nextLevel = FormatText("\n次レベルへあがる条件：\n    %.3f s/box 以下",
                                               state.settings.levelUpThreshold - 0.1);
      const std::string text = state.settings.freeMode == kFreeModeOff
                                   ? state.record.StatusReport() + nextLevel
                                   : state.record.ShortStatusReport();
      platform_.ShowMessage(MessageIcon::Information, "status", text);
      break;
    }
    case kSettingsCommand:
      if (state.settings.freeMode == kFreeModeOff) {
        platform_.ShowMessage(MessageIcon::Information, "infomation", "設定できないモードです");
      } else {
        RunFreeModeSettings(platform_, state.presets, state.settings);
      }
      break;
    case kKeysCommand:
      platform_.ShowMessage(MessageIcon::Information, "kubrix", kKeysText);
      break;
    case kProgressCommand:
      ShowProgressWindow();
      break;
  }
  // The keys and the progress window keep the pile; the others replace it, as ever, and the set
  // keeps the time it had.
  if (command != kKeysCommand && command != kProgressCommand) {
    NewProblem();
    platform_.Invalidate();
  }
  state.setClock.Resume(platform_.ClockMs());
  return true;
}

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
  platform_.Invalidate();
  return true;
}

void MainDialog::ToggleExplanation() {
  if (explanation_) {
    explanation_.reset();
  } else {
    explanation_ = ExplainPile(state.grid);
  }
  RepaintExplanation();
}

void MainDialog::ShowProgressWindow() {
  const UserRecord& record = state.record;
  const std::optional<std::string> name = HistoryFileName(record.userId);
  ProgressReport report;
  if (record.IsNoRecord()) {
    report = NoHistoryReport("記録なしのプレイでは履歴を残しません");
  } else if (!name) {
    report = NoHistoryReport("このユーザー ID では履歴ファイルを作れません");
  } else {
    const double levelUp =
        state.settings.freeMode == kFreeModeOff ? state.settings.levelUpThreshold - 0.1 : 0.0;
    report = BuildProgressReport(*name, ReadHistory(*name), platform_.LocalTimeText(), levelUp);
  }
  platform_.ShowProgress(report);
}

void MainDialog::OnSize(int cx, int cy) {
  // The window may still be under construction.
  if (!platform_.HasControl(kFirstAnswerButton))
    return;
  controlRects_.clear();
  const WindowLayout layout = LayOutMainWindow(cx, cy, state.settings.buttonCount);
  for (const ControlPlace& place : layout.places) {
    platform_.PlaceControl(place.id, place.x, place.y, place.width, place.height);
    controlRects_.push_back({place.x, place.y, place.x + place.width, place.y + place.height});
  }
  buttonHeight_ = layout.textBasis;
  pileArea_ = layout.pileArea;
  laidOutButtonCount_ = state.settings.buttonCount;
  ShowAnswerButtons();
  state.savedWindowRect = platform_.GetWindowRect();
  platform_.Invalidate();
}

Size MainDialog::OnGetMinMaxInfo() {
  return {494, 396};
}

}  // namespace kubrix
