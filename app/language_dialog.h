// The language dialog (template 132): the list starts at the language of this run; OK takes
// the one chosen. The window keeps it in the settings, and the next run starts in it.
#pragma once

#include <string>

#include "platform/platform.h"

namespace kubrix {

// The settings key of the language chosen in the window menu: a code of Languages().
inline constexpr char kLanguageSetting[] = "language";

class LanguageDialog : public DialogHandler {
 public:
  void OnInitDialog(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;

  // After OK: the code of the language chosen.
  std::string chosen;
};

// Runs the dialog; a language chosen is kept, and when it is not this run's, a box in that
// language says when it shows.
void ChooseLanguageInDialog(Platform& platform);

}  // namespace kubrix
