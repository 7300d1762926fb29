/*
 * Settles the run's language from the stored setting and the wanted list before the main window
 * takes control.
 */
#include "app/game_app.h"
#include "platform/platform.h"

#include "app/language_dialog.h"
#include "catalogue/language.h"
#include "catalogue/text.h"

namespace kubrix {

int GameApp::InitInstance() {
  SetLanguage(StartLanguage(platform_.LoadSetting(kLanguageSetting), wantedLanguages_));
  platform_.RunMainWindow(kMainTemplate, window_);
  return 0;
}

}  // namespace kubrix
