/*
 * Routes the platform's command IDs to handlers: the answer buttons are tested first as one
 * unbroken range, the view and problem buttons go through a switch, and other IDs do nothing.
 */
#include "app/main_dialog.h"

namespace kubrix {

MainDialog::MainDialog(Platform& platform, SharedRandom& random)
    : platform_(platform), random_(random) {}

void MainDialog::DoDataExchange() {
  // NewProblem and ShowAnswerButtons reach the buttons through this array, so it must be filled
  // first; index 39 gets 1001 + 39 = 1040.
  for (int k = 0; k < kAnswerButtonCount; ++k)
    state.answerButtons[static_cast<std::size_t>(k)] = kFirstAnswerButton + k;
}

void MainDialog::OnCommand(int id) {
  if (id >= kFirstAnswerButton && id <= kLastAnswerButton) {
    OnAnswerButton(id);
    return;
  }
  switch (id) {
    case kRotateLeftButton:
      OnRotateLeft();
      break;
    case kRotateRightButton:
      OnRotateRight();
      break;
    case kTiltUpButton:
      OnTiltUp();
      break;
    case kTiltDownButton:
      OnTiltDown();
      break;
    case kResetViewButton:
      OnResetView();
      break;
    case kNextProblemButton:
      OnNextProblem();
      break;
    case kNextColorButton:
      OnNextColor();
      break;
    default:
      break;
  }
}

// The game has no keyboard play yet: every key keeps its platform meaning.
bool MainDialog::OnKey(Key, const std::string&) {
  return false;
}

}  // namespace kubrix
