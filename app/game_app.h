// The application object: runs the main window and ends the program when it closes.
#pragma once

#include "app/main_dialog.h"

namespace kubrix {

class Platform;

class GameApp {
 public:
  explicit GameApp(Platform& platform) : platform_(platform), window_(platform, random_) {}
  // Runs the whole program; returns 0. A platform whose main window returns at once (the
  // scripted one) leaves the window running in this object, to be driven through Window().
  int InitInstance();

  MainDialog& Window() { return window_; }
  // The one generator of the program: piles and record scrambling share its sequence.
  SharedRandom& Random() { return random_; }

 private:
  Platform& platform_;
  SharedRandom random_;
  MainDialog window_;
};

}  // namespace kubrix
