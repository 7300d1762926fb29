#include "app/language_dialog.h"

#include "catalogue/text.h"

namespace kubrix {

void LanguageDialog::OnInitDialog(DialogControls& dialog) {
  const std::vector<std::string_view> codes = Languages();
  for (std::size_t k = 0; k < codes.size(); ++k) {
    if (codes[k] == CurrentLanguage())
      dialog.SetSelection(kLanguageList, static_cast<int>(k));
  }
}

void LanguageDialog::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdOk) {
    const std::vector<std::string_view> codes = Languages();
    const int selection = dialog.GetSelection(kLanguageList);
    if (selection < 0 || selection >= static_cast<int>(codes.size()))
      return;
    chosen = codes[static_cast<std::size_t>(selection)];
  }
  DialogHandler::OnCommand(dialog, id);
}

void ChooseLanguageInDialog(Platform& platform) {
  LanguageDialog dialog;
  if (platform.RunModalDialog(kLanguageTemplate, dialog) != kDialogOk)
    return;
  platform.StoreSetting(kLanguageSetting, dialog.chosen);
  // The menu, the window and Qt's own texts take the language at the start of a run, so the
  // change waits for the next one rather than mixing two languages in one window.
  if (dialog.chosen != CurrentLanguage())
    platform.ShowMessage(MessageIcon::Information, "kubrix",
                         TextIn(dialog.chosen, TextId::LanguageAtNextStart));
}

}  // namespace kubrix
