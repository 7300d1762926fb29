// Placeholder until the game core lands.
#include "app/main_dialog.h"

namespace kubrix {

void MainDialog::NewProblem() {}
void MainDialog::ApplyLevelSettings() {}
void MainDialog::ShowAnswerButtons() {}
void MainDialog::OnAnswerButton(int) {}
int MainDialog::OnAnswer(int) {
  return 1;
}

}  // namespace kubrix
