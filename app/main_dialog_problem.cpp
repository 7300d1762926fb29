#include "app/main_dialog.h"
#include "app/set_outcome.h"
#include "base/number_text.h"
#include "game/answer.h"
#include "game/course_dialog.h"
#include "game/level_settings.h"
#include "game/pile.h"

namespace kubrix {

void MainDialog::NewProblem() {
  if (state.record.IsNoRecord() && state.settings.freeMode != kFreeModeOff) {
    state.settings = FreeModeSettings(state.settings);
  } else {
    ApplyLevelSettings();
  }
  ShowAnswerButtons();
  // The buttons in use are the last ones; the first of them shows minCount.
  const int first = 40 - state.settings.buttonCount;
  for (int k = first; k < 40; ++k) {
    platform_.SetControlText(state.answerButtons[static_cast<std::size_t>(k)],
                             FormatText("%d", state.settings.minCount + (k - first)));
  }
  const Problem problem = MakeProblem(state.settings, [this] { return random_.Next(); });
  state.answer = problem.answer;
  state.grid = problem.grid;
  state.missCount = 0;
}

void MainDialog::ApplyLevelSettings() {
  const int freeMode = state.settings.freeMode;
  state.settings = LevelSettings(state.record.level, state.record.quantitySteps,
                                 state.record.speedSteps, state.record.mode);
  state.settings.freeMode = freeMode;
  if (state.settings.maxCount - state.settings.minCount > kMaxCountWidth) {
    platform_.ShowMessage(
        MessageIcon::Error, "error",
        FormatText("ありえない バグ!! %d,%d", state.settings.maxCount, state.settings.minCount));
    platform_.Exit(-1);
  }
}

void MainDialog::ShowAnswerButtons() {
  for (int k = 39; k >= 0; --k)
    platform_.ShowControl(state.answerButtons[static_cast<std::size_t>(k)], true);
  const int used = state.settings.buttonCount;
  if (used != 10 && used != 20 && used != 30)
    return;
  for (int k = 0; k < 40 - used; ++k)
    platform_.ShowControl(state.answerButtons[static_cast<std::size_t>(k)], false);
}

void MainDialog::OnAnswerButton(int id) {
  OnAnswer(ReadInt(platform_.GetControlText(id)));
}

int MainDialog::OnAnswer(int value) {
  if (value == state.answer) {
    state.setBoxTotal += state.answer;
    state.problemsDone += 1;
    if (state.problemsDone == state.settings.problemsPerSet)
      CompleteSet();
    NewProblem();
    platform_.Invalidate();
    return 0;
  }
  state.record.errorCount = AddCount(state.record.errorCount, 1);
  state.missCount += 1;
  state.setMissCount = AddCount(state.setMissCount, 1);
  if (state.missCount == 3) {
    platform_.ShowMessage(
        MessageIcon::Warning, "miss",
        FormatText("正解は %d でした\n３回不正解なので、再出題します", state.answer));
    NewProblem();
    platform_.Invalidate();
  } else {
    platform_.ShowMessage(MessageIcon::Warning, "miss", "不正解!!");
  }
  return 1;
}

void MainDialog::CompleteSet() {
  SetFacts facts;
  facts.problems = state.settings.problemsPerSet;
  facts.startTicks = state.setStartTicks;
  facts.endTicks = platform_.ClockMs();
  facts.boxes = state.setBoxTotal;
  facts.misses = state.setMissCount;
  facts.skips = state.setSkipCount;
  facts.levelUpThreshold = state.settings.levelUpThreshold;
  facts.levelFixed = state.record.IsNoRecord() && state.settings.freeMode != kFreeModeOff;
  facts.view = state.view;
  const SetOutcome outcome = FinishSet(facts, state.record);
  state.record = outcome.record;

  platform_.ShowMessage(MessageIcon::Information, "kubrix", outcome.text);
  if (outcome.courseChoiceDue)
    state.record.mode = ChooseCourse(platform_);
  if (!state.record.IsNoRecord())
    state.record.Save(platform_, random_, recordLock);

  state.setStartTicks = platform_.ClockMs();
  state.problemsDone = 0;
  state.setBoxTotal = 0;
  state.setMissCount = 0;
  state.setSkipCount = 0;
}

}  // namespace kubrix
