#include "app/game_app.h"

namespace kubrix {

int GameApp::InitInstance() {
  platform_.RunMainWindow(kMainTemplate, window_);
  return 0;
}

}  // namespace kubrix
