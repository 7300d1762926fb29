// Courses: the choice of the next stage's course when a checkpoint is left upward.
#pragma once

#include "platform/dialogs.h"

namespace kubrix {

class Platform;

// Template 130: "量" (1002) chooses the quantity course, "速" (1003) the speed course. Nothing
// else ends it with OK.
class CourseDialog : public DialogHandler {
 public:
  void OnCommand(DialogControls& dialog, int id) override;
  void OnQuantity(DialogControls& dialog);
  void OnSpeed(DialogControls& dialog);

  int course = 0;  // kCourseQuantity or kCourseSpeed after OK
};

// Counts the stage that leaving a checkpoint completed in the current course. Returns false when
// the speed course has run out of its seven stages: then the quantity course follows unasked.
bool CountCourseStage(int& quantitySteps, int& speedSteps, int& mode);

// Runs CourseDialog until a course is chosen: a first cancel warns and asks again, a second one
// ends the program with exit code -3.
int ChooseCourse(Platform& platform);

}  // namespace kubrix
