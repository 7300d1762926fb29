#include "app/game_app.h"

#include "app/main_dialog.h"

namespace kubrix {

int GameApp::InitInstance() {
  MainDialog dialog(platform_);
  platform_.RunMainWindow(kMainTemplate, dialog);
  return 0;
}

}  // namespace kubrix
