#include "app/main_dialog.h"
#include "game/answer.h"
#include "game/course_dialog.h"
#include "game/level_rule.h"
#include "game/level_settings.h"
#include "game/pile.h"
#include "records/number_text.h"
#include "scramble/shared_random.h"

namespace kubrix {

void MainDialog::NewProblem() {
  if (record.IsNoRecord() && settings.freeMode != kFreeModeOff) {
    settings = FreeModeSettings(settings);
  } else {
    ApplyLevelSettings();
  }
  ShowAnswerButtons();
  // The buttons in use are the last ones; the first of them shows minCount.
  const int first = 40 - settings.buttonCount;
  for (int k = first; k < 40; ++k) {
    platform_.SetControlText(answerButtons[static_cast<std::size_t>(k)],
                             FormatText("%d", settings.minCount + (k - first)));
  }
  const Problem problem = MakeProblem(settings, NextSharedRandom);
  answer = problem.answer;
  grid = problem.grid;
  missCount = 0;
}

void MainDialog::ApplyLevelSettings() {
  const int freeMode = settings.freeMode;
  settings = LevelSettings(record.level, record.quantitySteps, record.speedSteps, record.mode);
  settings.freeMode = freeMode;
  if (settings.maxCount - settings.minCount > kMaxCountWidth) {
    platform_.ShowMessage(
        MessageIcon::Error, "error",
        FormatText("ありえない バグ!! %d,%d", settings.maxCount, settings.minCount));
    platform_.Exit(-1);
  }
}

void MainDialog::ShowAnswerButtons() {
  for (int k = 39; k >= 0; --k)
    platform_.ShowControl(answerButtons[static_cast<std::size_t>(k)], true);
  const int used = settings.buttonCount;
  if (used != 10 && used != 20 && used != 30)
    return;
  for (int k = 0; k < 40 - used; ++k)
    platform_.ShowControl(answerButtons[static_cast<std::size_t>(k)], false);
}

void MainDialog::OnAnswerButton(int id) {
  OnAnswer(ReadInt(platform_.GetControlText(id)));
}

int MainDialog::OnAnswer(int value) {
  if (value == answer) {
    setBoxTotal += answer;
    problemsDone += 1;
    if (problemsDone == settings.problemsPerSet)
      CompleteSet();
    NewProblem();
    platform_.Invalidate();
    return 0;
  }
  record.errorCount = AddCount(record.errorCount, 1);
  missCount += 1;
  if (missCount == 3) {
    platform_.ShowMessage(MessageIcon::Warning, "miss",
                          FormatText("正解は %d でした\n３回不正解なので、再出題します", answer));
    NewProblem();
    platform_.Invalidate();
  } else {
    platform_.ShowMessage(MessageIcon::Warning, "miss", "不正解!!");
  }
  return 1;
}

void MainDialog::CompleteSet() {
  const double secs = SetSeconds(setStartTicks, platform_.ClockMs());
  std::string text = SetResultText(settings.problemsPerSet, secs, setBoxTotal);
  const double perBox = secs / setBoxTotal;
  const LevelStep step = LevelRule(record.level, settings.levelUpThreshold, perBox,
                                   record.IsNoRecord() && settings.freeMode != kFreeModeOff);
  record.level = step.level;
  text += step.text;

  record.faviTheta = view.theta;
  record.faviPhi = view.phi;
  record.totalTime += secs;
  record.totalBox = AddCount(record.totalBox, setBoxTotal);
  record.bestPractice = BestPractice(record.bestPractice, perBox);
  record.game = AddCount(record.game, 1);

  platform_.ShowMessage(MessageIcon::Information, "kubrix", text);
  if (step.courseStepDue && CountCourseStage(record.quantitySteps, record.speedSteps, record.mode))
    record.mode = ChooseCourse(platform_);
  if (!record.IsNoRecord())
    record.Save(platform_, recordLock);

  setStartTicks = platform_.ClockMs();
  problemsDone = 0;
  setBoxTotal = 0;
}

}  // namespace kubrix
