/*
 * Asks for the next course and counts finished stages. A button handler stores its course before
 * it ends the dialog with OK, so ChooseCourse can read it from the object afterwards; the OK
 * command itself is not handled here and does nothing.
 */
#include "app/course_dialog.h"

#include "catalogue/text.h"
#include "game/answer.h"
#include "game/game_settings.h"
#include "platform/platform.h"

namespace kubrix {

void CourseDialog::OnCommand(DialogControls& dialog, int id) {
  if (id == kCourseQuantityButton)
    OnQuantity(dialog);
  if (id == kCourseSpeedButton)
    OnSpeed(dialog);
  if (id == kIdCancel)
    dialog.End(kDialogCancel);
}

void CourseDialog::OnQuantity(DialogControls& dialog) {
  course = kCourseQuantity;
  dialog.End(kDialogOk);
}

void CourseDialog::OnSpeed(DialogControls& dialog) {
  course = kCourseSpeed;
  dialog.End(kDialogOk);
}

bool CountCourseStage(int& quantitySteps, int& speedSteps, int& mode) {
  if (mode == kCourseSpeed)
    speedSteps = AddCount(speedSteps, 1);
  if (mode == kCourseQuantity)
    quantitySteps = AddCount(quantitySteps, 1);
  // The seventh speed stage, 6 becoming 7, switches to quantity. speedSteps then stays at 7 while
  // quantity stages are counted, so those later calls return false too.
  if (speedSteps == 7) {
    mode = kCourseQuantity;
    return false;
  }
  return true;
}

int ChooseCourse(Platform& platform) {
  CourseDialog dialog;
  if (platform.RunModalDialog(kCourseTemplate, dialog) != kDialogOk) {
    platform.ShowMessage(MessageIcon::Warning, Text(TextId::CaptionWarning),
                         Text(TextId::CourseRequired));
    if (platform.RunModalDialog(kCourseTemplate, dialog) != kDialogOk) {
      platform.ShowMessage(MessageIcon::Error, "kubrix", Text(TextId::Quitting));
      platform.Exit(-3);
    }
  }
  return dialog.course;
}

}  // namespace kubrix
