// The main window without its start-up conversation: each test sets the state it needs.
#pragma once

#include "app/main_dialog.h"

namespace kubrix {

class BareDialog : public MainDialog {
 public:
  using MainDialog::MainDialog;
  int OnInitDialog() override {
    DoDataExchange();
    return 1;
  }
};

}  // namespace kubrix
