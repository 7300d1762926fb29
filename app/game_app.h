// The application object: runs the main window and ends the program when it closes.
#pragma once

#include "platform/platform.h"

namespace kubrix {

class GameApp {
 public:
  explicit GameApp(Platform& platform) : platform_(platform) {}
  // Runs the whole program; returns 0.
  int InitInstance();

 private:
  Platform& platform_;
};

}  // namespace kubrix
