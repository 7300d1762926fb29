#include "app/main_dialog.h"

namespace kubrix {

MainDialog::MainDialog(Platform& platform) : platform_(platform) {}

void MainDialog::DoDataExchange() {
  for (int k = 0; k < 40; ++k)
    answerButtons[static_cast<std::size_t>(k)] = 1001 + k;
}

void MainDialog::OnCommand(int id) {
  if (id >= 1001 && id <= 1040) {
    OnAnswerButton(id);
    return;
  }
  switch (id) {
    case 100:
      OnRotateLeft();
      break;
    case 101:
      OnRotateRight();
      break;
    case 102:
      OnTiltUp();
      break;
    case 103:
      OnTiltDown();
      break;
    case 104:
      OnResetView();
      break;
    case 105:
      OnNextProblem();
      break;
    case 106:
      OnNextColor();
      break;
    default:
      break;
  }
}

}  // namespace kubrix
