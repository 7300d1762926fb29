// The application object: runs the main window and ends the program when it closes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/main_dialog.h"

namespace kubrix {

class Platform;

class GameApp {
 public:
  // wantedLanguages are the player's languages, most wanted first (the environment's or the
  // browser's); the language kept in the settings comes before them.
  explicit GameApp(Platform& platform, std::vector<std::string> wantedLanguages = {})
      : platform_(platform),
        wantedLanguages_(std::move(wantedLanguages)),
        window_(platform, random_) {}
  // Chooses the run's language, then runs the whole program; returns 0. A platform whose main
  // window returns at once (the scripted one) leaves the window running in this object, to be
  // driven through Window().
  int InitInstance();

  MainDialog& Window() { return window_; }
  // The one generator of the program: piles and record scrambling share its sequence.
  SharedRandom& Random() { return random_; }

 private:
  Platform& platform_;
  std::vector<std::string> wantedLanguages_;
  SharedRandom random_;
  MainDialog window_;
};

}  // namespace kubrix
