// The main window without its start-up conversation: each test sets the state it needs.
#pragma once

#include "app/main_dialog.h"

namespace kubrix {

// Constructed before the window, which keeps a reference to it.
struct OwnedRandom {
  SharedRandom random;
};

class BareDialog : public OwnedRandom, public MainDialog {
 public:
  explicit BareDialog(Platform& platform) : MainDialog(platform, random) {}
  int OnInitDialog() override {
    DoDataExchange();
    return 1;
  }
};

}  // namespace kubrix
