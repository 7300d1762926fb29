/*
 * Runs the free-mode dialog and copies its values into the game settings. OnInitDialog binds the
 * control IDs and fills the controls from the presets or the defaults; OnOK reads them back and
 * ends the dialog only when the count is accepted. RunAndTake touches the settings only after OK.
 * The presets are held by reference, so what SetPresets writes outlives the dialog object, even
 * after a cancel.
 */
#include "app/free_mode_dialog.h"

#include <charconv>

namespace kubrix {

std::optional<unsigned> ParseUnsigned(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos)
    return std::nullopt;
  const std::size_t last = text.find_last_not_of(' ');
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  unsigned value = 0;
  // from_chars takes no sign for an unsigned value and stops at the first character that is no
  // digit, so "-5" gives an error and "12a" leaves stop short of end.
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || stop != end)
    return std::nullopt;
  return value;
}

void FreeModeDialog::SetPresets(int maxCount, int freeMode, int buttonCount) {
  presets_.presetMaxCount = maxCount;
  presets_.presetFreeMode = freeMode;
  presets_.presetButtonCount = buttonCount;
}

bool FreeModeDialog::DoDataExchange(DialogControls& dialog, bool save) {
  complexCheck = kFreeModeComplexCheck;
  buttonCombo = kFreeModeButtonList;
  if (!save) {
    dialog.SetCheck(complexCheck, complex);
    dialog.SetText(kFreeModeMaxEdit, std::to_string(maxCount));
    return true;
  }
  complex = dialog.GetCheck(complexCheck);
  const std::optional<unsigned> value = ParseUnsigned(dialog.GetText(kFreeModeMaxEdit));
  if (!value || *value < kFreeModeLowestMax || *value > kFreeModeHighestMax) {
    dialog.ShowMessage(MessageIcon::Warning, "kubrix", FreeModeRangeMessage);
    return false;
  }
  maxCount = *value;
  return true;
}

void FreeModeDialog::OnInitDialog(DialogControls& dialog) {
  // Needed first for the IDs: buttonCombo is 0 until this call, and SetSelection below uses it.
  // The second call shows the values chosen in between.
  DoDataExchange(dialog, false);
  if (presets_.presetMaxCount != 0) {
    dialog.SetCaption(Text(TextId::FreeModeSettingsCaption));
    maxCount = static_cast<unsigned>(presets_.presetMaxCount);
    // The list goes in steps of ten from 10: 30 buttons is entry 2, and OnOK turns 2 back into 30.
    dialog.SetSelection(buttonCombo, presets_.presetButtonCount / 10 - 1);
    complex = presets_.presetFreeMode == kFreeModeComplex ? 1 : 0;
  } else {
    maxCount = 10;
    dialog.SetSelection(buttonCombo, 0);
  }
  DoDataExchange(dialog, false);
}

void FreeModeDialog::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdOk) {
    OnOK(dialog);
    return;
  }
  DialogHandler::OnCommand(dialog, id);
}

void FreeModeDialog::OnOK(DialogControls& dialog) {
  buttonCount = (dialog.GetSelection(buttonCombo) + 1) * 10;
  if (DoDataExchange(dialog, true))
    dialog.End(kDialogOk);
}

namespace {

int RunAndTake(Dialogs& dialogs, FreeModeDialog& dialog, GameSettings& settings) {
  const int result = dialogs.RunModalDialog(kFreeModeTemplate, dialog);
  if (result == kDialogOk) {
    settings.buttonCount = dialog.buttonCount;
    settings.maxCount = static_cast<int>(dialog.maxCount);
    settings.freeMode = dialog.complex != 0 ? kFreeModeComplex : kFreeModePlain;
  }
  return result;
}

}  // namespace

int RunFreeModeDialog(Dialogs& dialogs, FreeModePresets& presets, GameSettings& settings) {
  FreeModeDialog dialog(presets);
  return RunAndTake(dialogs, dialog, settings);
}

int RunFreeModeSettings(Dialogs& dialogs, FreeModePresets& presets, GameSettings& settings) {
  FreeModeDialog dialog(presets);
  // Must come before the run, since OnInitDialog reads the presets then.
  dialog.SetPresets(settings.maxCount, settings.freeMode, settings.buttonCount);
  return RunAndTake(dialogs, dialog, settings);
}

}  // namespace kubrix
