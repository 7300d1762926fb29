/*
 * Runs the course choice against a scripted platform, then checks the counting of stages by
 * itself. Replies are queued for the dialog template before ChooseCourse is called, one for each
 * time the dialog is expected to open, and the trace then shows the order of dialogs, message
 * boxes and exit. CountCourseStage needs no platform: it changes its three arguments in place and
 * returns whether a course has to be chosen.
 */
#include "app/course_dialog.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/game_settings.h"
#include "platform/scripted/scripted_platform.h"

namespace kubrix {
namespace {

using Trace = std::vector<std::string>;

constexpr const char* kOpen = "dialog 130 open \"コース選択\"";
constexpr const char* kWarning =
    "msgbox warning \"warning\" \"コースを選択しない場合は続けられません\"";

TEST(CourseDialog, TheButtonChoosesTheCourse) {
  const struct {
    DialogReply reply;
    int course;
  } cases[] = {
      {{ClickAction{kCourseQuantityButton}}, kCourseQuantity},
      {{ClickAction{kCourseSpeedButton}}, kCourseSpeed},
      // Enter presses button 1, which the dialog does not have.
      {{ClickAction{kIdOk}, ClickAction{kCourseSpeedButton}}, kCourseSpeed},
  };
  for (const auto& c : cases) {
    ScriptedPlatform platform;
    platform.QueueReply(kCourseTemplate, c.reply);
    EXPECT_EQ(ChooseCourse(platform), c.course);
    EXPECT_EQ(platform.Trace(), (Trace{kOpen, "dialog 130 ok"}));
  }
}

TEST(CourseDialog, OneCancelWarnsAndAsksAgain) {
  ScriptedPlatform platform;
  platform.QueueReply(kCourseTemplate, {CancelAction{}});
  platform.QueueReply(kCourseTemplate, {ClickAction{kCourseQuantityButton}});
  EXPECT_EQ(ChooseCourse(platform), kCourseQuantity);
  EXPECT_EQ(platform.Trace(),
            (Trace{kOpen, "dialog 130 cancel", kWarning, kOpen, "dialog 130 ok"}));
}

TEST(CourseDialog, TwoCancelsEndTheProgram) {
  ScriptedPlatform platform;
  platform.QueueReply(kCourseTemplate, {CancelAction{}});
  platform.QueueReply(kCourseTemplate, {ClickAction{kIdCancel}});
  // The exit arrives as an exception that carries the code, so a normal return from ChooseCourse
  // reaches FAIL.
  try {
    ChooseCourse(platform);
    FAIL() << "no exit";
  } catch (const ScriptedExit& exit) {
    EXPECT_EQ(exit.code, -3);
  }
  EXPECT_EQ(platform.Trace(),
            (Trace{kOpen, "dialog 130 cancel", kWarning, kOpen, "dialog 130 cancel",
                   "msgbox error \"kubrix\" \"終了します\"", "exit -3"}));
}

// A finished speed stage takes 6 to 7, and at 7 the mode moves to quantity with no choice asked.
// With no course yet, nothing is counted but a choice is wanted. A count at the int maximum stays
// there instead of overflowing.
TEST(CourseStage, CountsTheCompletedStage) {
  constexpr int kMaxInt = std::numeric_limits<int>::max();
  const struct {
    int quantity, speed, mode;
    int newQuantity, newSpeed, newMode;
    bool choose;
  } cases[] = {
      {0, 0, kCourseNone, 0, 0, kCourseNone, true},
      {0, 0, kCourseQuantity, 1, 0, kCourseQuantity, true},
      {2, 3, kCourseSpeed, 2, 4, kCourseSpeed, true},
      {1, 6, kCourseSpeed, 1, 7, kCourseQuantity, false},
      {4, 7, kCourseQuantity, 5, 7, kCourseQuantity, false},
      {kMaxInt, 0, kCourseQuantity, kMaxInt, 0, kCourseQuantity, true},
      {0, kMaxInt, kCourseSpeed, 0, kMaxInt, kCourseSpeed, true},
  };
  for (const auto& c : cases) {
    int quantity = c.quantity, speed = c.speed, mode = c.mode;
    EXPECT_EQ(CountCourseStage(quantity, speed, mode), c.choose);
    EXPECT_EQ(quantity, c.newQuantity);
    EXPECT_EQ(speed, c.newSpeed);
    EXPECT_EQ(mode, c.newMode);
  }
}

}  // namespace
}  // namespace kubrix
