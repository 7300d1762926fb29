// Start-up, the layout of the controls, the minimum size and the window-menu commands.
#include <utility>

#include "app/about_dialog.h"
#include "app/main_dialog.h"
#include "game/free_mode_dialog.h"
#include "records/login_dialog.h"
#include "records/number_text.h"
#include "scramble/shared_random.h"

namespace kubrix {
namespace {

constexpr unsigned kAboutCommand = 16;
constexpr unsigned kStatusCommand = 32;
constexpr unsigned kSettingsCommand = 48;

}  // namespace

int MainDialog::OnInitDialog() {
  DoDataExchange();
  SeedSharedRandom(static_cast<unsigned>(platform_.CalendarTime()));
  problemsDone = 0;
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
    LoginDialog login(platform_);
    if (platform_.RunModalDialog(kLoginTemplate, login) == kDialogOk) {
      record = login.record;
      recordLock = std::move(login.lock);
    } else {
      record.InitNew("", NoRecordMarker, platform_.LocalTimeText());
    }
  }
  if (record.IsNoRecord())
    RunFreeModeDialog(platform_, presets, settings);
  colorScheme = 1;
  view.theta = record.faviTheta;
  view.phi = record.faviPhi;
  setStartTicks = platform_.ClockMs();
  NewProblem();
  savedWindowRect = platform_.GetWindowRect();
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
                                               settings.levelUpThreshold - 0.1);
      const std::string text = settings.freeMode == kFreeModeOff ? record.StatusReport() + nextLevel
                                                                 : record.ShortStatusReport();
      platform_.ShowMessage(MessageIcon::Information, "status", text);
      break;
    }
    case kSettingsCommand:
      if (settings.freeMode == kFreeModeOff) {
        platform_.ShowMessage(MessageIcon::Information, "infomation", "設定できないモードです");
      } else {
        RunFreeModeSettings(platform_, presets, settings);
      }
      break;
    default:
      return false;
  }
  RestartProblem();
  return true;
}

void MainDialog::OnSize(int cx, int cy) {
  const int band = 3 * cy / 10;
  const int panelTop = cy - band;
  const int rowPitch = band >> 2;
  const int columnPitch = (cx - 10) / 10;
  const int w = columnPitch - 4;
  const int h = rowPitch - 4;
  // The window may still be under construction.
  if (!platform_.HasControl(1001))
    return;
  for (int k = 0; k < 40; ++k)
    platform_.PlaceControl(1001 + k, 10 + (k % 10) * columnPitch, panelTop + (k / 10) * rowPitch, w,
                           h);
  const struct {
    int id, x, y;
  } viewButtons[] = {
      {100, 10, h + 5},         {101, 2 * w + 10, h + 5}, {102, w + 10, 5},
      {103, w + 10, 2 * h + 5}, {104, w + 10, h + 5},     {105, cx - w - 5, 5},
      {106, cx - w - 5, h + 5},
  };
  for (const auto& button : viewButtons)
    platform_.PlaceControl(button.id, button.x, button.y, w, h);
  ShowAnswerButtons();
  savedWindowRect = platform_.GetWindowRect();
  platform_.Invalidate();
}

Size MainDialog::OnGetMinMaxInfo() {
  return {494, 396};
}

void MainDialog::RestartProblem() {
  NewProblem();
  platform_.Invalidate();
  setStartTicks = platform_.ClockMs();
}

}  // namespace kubrix
