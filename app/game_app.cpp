#include "app/game_app.h"
#include "platform/platform.h"

namespace kubrix {

int GameApp::InitInstance() {
  platform_.RunMainWindow(kMainTemplate, window_);
  return 0;
}

}  // namespace kubrix
