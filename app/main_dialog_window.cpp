// Start-up, the layout of the controls, the minimum size and the window-menu commands.
#include <utility>

#include "app/about_dialog.h"
#include "app/main_dialog.h"
#include "app/main_layout.h"
#include "base/number_text.h"
#include "game/free_mode_dialog.h"
#include "records/login_dialog.h"

namespace kubrix {
namespace {

constexpr unsigned kAboutCommand = 16;
constexpr unsigned kStatusCommand = 32;
constexpr unsigned kSettingsCommand = 48;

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
    }
  }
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
  state.colorScheme = 1;
  state.view.theta = state.record.faviTheta;
  state.view.phi = state.record.faviPhi;
  state.setStartTicks = platform_.ClockMs();
  NewProblem();
  state.savedWindowRect = platform_.GetWindowRect();
  return 1;
}

bool MainDialog::OnSysCommand(unsigned id, long) {
  switch (id & 0xFFF0) {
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
    default:
      return false;
  }
  RestartProblem();
  return true;
}

void MainDialog::OnSize(int cx, int cy) {
  // The window may still be under construction.
  if (!platform_.HasControl(kFirstAnswerButton))
    return;
  for (const ControlPlace& place : MainWindowLayout(cx, cy))
    platform_.PlaceControl(place.id, place.x, place.y, place.width, place.height);
  ShowAnswerButtons();
  state.savedWindowRect = platform_.GetWindowRect();
  platform_.Invalidate();
}

Size MainDialog::OnGetMinMaxInfo() {
  return {494, 396};
}

void MainDialog::RestartProblem() {
  NewProblem();
  platform_.Invalidate();
  state.setStartTicks = platform_.ClockMs();
}

}  // namespace kubrix
