// Placeholder until the window shell lands.
#include "app/main_dialog.h"

namespace kubrix {

int MainDialog::OnInitDialog() {
  return 1;
}
bool MainDialog::OnSysCommand(unsigned, long) {
  return false;
}
void MainDialog::OnSize(int, int) {}
Size MainDialog::OnGetMinMaxInfo() {
  return {494, 396};
}
void MainDialog::RestartProblem() {}

}  // namespace kubrix
