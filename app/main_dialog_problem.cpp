#include "app/course_dialog.h"
#include "app/main_dialog.h"
#include "app/record_save.h"
#include "app/set_outcome.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "game/answer.h"
#include "game/level_settings.h"
#include "game/pile.h"
#include "platform/platform.h"
#include "records/history_file.h"

namespace kubrix {
namespace {

// Long enough to be seen, short enough to be gone before the next answer.
constexpr int kRightCueMs = 300;

}  // namespace

void MainDialog::NewProblem() {
  if (state.record.IsNoRecord() && state.settings.freeMode != kFreeModeOff) {
    state.settings = FreeModeSettings(state.settings);
  } else {
    ApplyLevelSettings();
  }
  // The compact layout grids only the buttons in use.
  if (pileArea_ && state.settings.buttonCount != laidOutButtonCount_) {
    const Rect client = platform_.GetClientRect();
    OnSize(client.right, client.bottom);
  }
  ShowAnswerButtons();
  const AnswerPanel panel = Panel();
  for (int k = panel.FirstInUse(); k < kAnswerButtonCount; ++k) {
    platform_.SetControlText(state.answerButtons[static_cast<std::size_t>(k)],
                             FormatText("%d", panel.Number(k).value_or(0)));
  }
  const Problem problem = MakeProblem(state.settings, [this] { return random_.Next(); });
  state.answer = problem.answer;
  state.grid = problem.grid;
  state.missCount = 0;
  explanation_.reset();
}

void MainDialog::ApplyLevelSettings() {
  const int freeMode = state.settings.freeMode;
  state.settings = LevelSettings(state.record.level, state.record.quantitySteps,
                                 state.record.speedSteps, state.record.mode);
  state.settings.freeMode = freeMode;
  if (state.settings.maxCount - state.settings.minCount > kMaxCountWidth) {
    platform_.ShowMessage(MessageIcon::Error, Text(TextId::CaptionError),
                          FormatText(Text(TextId::ImpossibleWidth).c_str(), state.settings.maxCount,
                                     state.settings.minCount));
    platform_.Exit(-1);
  }
}

void MainDialog::ShowAnswerButtons() {
  const AnswerPanel panel = Panel();
  for (int k = 39; k >= 0; --k)
    platform_.ShowControl(state.answerButtons[static_cast<std::size_t>(k)], true);
  for (int k = 0; k < kAnswerButtonCount; ++k) {
    if (!panel.Shown(k))
      platform_.ShowControl(state.answerButtons[static_cast<std::size_t>(k)], false);
  }
}

void MainDialog::OnAnswerButton(int id) {
  const std::optional<int> number = Panel().Number(id - kFirstAnswerButton);
  if (number)
    OnAnswer(*number);
}

int MainDialog::OnAnswer(int value) {
  if (value == state.answer) {
    state.setBoxTotal += state.answer;
    state.problemsDone += 1;
    ShowCue(PlayCue::Right, kRightCueMs);
    if (state.problemsDone == state.settings.problemsPerSet)
      CompleteSet();
    NewProblem();
    platform_.Invalidate();
    return 0;
  }
  state.record.errorCount = AddCount(state.record.errorCount, 1);
  state.missCount += 1;
  state.setMissCount = AddCount(state.setMissCount, 1);
  const std::string text = state.missCount == 3
                               ? FormatText(Text(TextId::MissRevealed).c_str(), state.answer)
                               : Text(TextId::Miss);
  if (state.missCount == 3) {
    // The pile stays on screen, explained, while the player reads the answer.
    explanation_ = ExplainPile(state.grid);
    RepaintExplanation();
  }
  // Beside the pile, so that the player can count again with the box open.
  if (pileBounds_.right > pileBounds_.left)
    platform_.ShowMessageClearOf(MessageIcon::Warning, Text(TextId::CaptionMiss), text,
                                 pileBounds_);
  else
    platform_.ShowMessage(MessageIcon::Warning, Text(TextId::CaptionMiss), text);
  if (state.missCount == 3) {
    NewProblem();
    platform_.Invalidate();
  }
  return 1;
}

void MainDialog::CompleteSet() {
  SetFacts facts;
  facts.problems = state.settings.problemsPerSet;
  facts.startTicks = state.setClock.StartTicks();
  facts.endTicks = platform_.ClockMs();
  // The play screen shows the set's time while its result is read.
  state.setClock.Pause(facts.endTicks);
  facts.boxes = state.setBoxTotal;
  facts.misses = state.setMissCount;
  facts.skips = state.setSkipCount;
  facts.levelUpThreshold = state.settings.levelUpThreshold;
  facts.levelFixed = state.record.IsNoRecord() && state.settings.freeMode != kFreeModeOff;
  facts.view = state.view;
  const std::string finishedAt = IsoLocalTime(platform_.LocalTimeText());
  const int course = state.record.mode;
  const SetOutcome outcome = FinishSet(facts, state.record);
  state.record = outcome.record;
  lastPerBox_ = outcome.secondsPerBox;

  platform_.ShowMessage(MessageIcon::Information, "kubrix", outcome.text);
  if (outcome.courseChoiceDue)
    state.record.mode = ChooseCourse(platform_);
  if (!state.record.IsNoRecord()) {
    SaveRecord(platform_, state.record, random_, recordLock);
    AppendSetHistory(outcome, finishedAt, course);
  }

  state.setClock.Start(platform_.ClockMs());
  state.problemsDone = 0;
  state.setBoxTotal = 0;
  state.setMissCount = 0;
  state.setSkipCount = 0;
}

void MainDialog::AppendSetHistory(const SetOutcome& outcome, const std::string& finishedAt,
                                  int course) {
  // An ID that names no file has already failed the record's save, which said so.
  const std::optional<std::string> name = HistoryFileName(state.record.userId);
  if (!name)
    return;
  const HistoryRow row{finishedAt,
                       state.settings.freeMode == kFreeModeOff ? "level" : "free",
                       outcome.levelBefore,
                       outcome.levelAfter,
                       outcome.problems,
                       outcome.boxes,
                       outcome.seconds,
                       outcome.secondsPerBox,
                       outcome.misses,
                       outcome.skips,
                       course};
  const bool appended = AppendHistoryRow(*name, row) == HistoryStatus::Ok;
  if (!appended && !historyFailing_)
    platform_.ShowMessage(MessageIcon::Warning, Text(TextId::CaptionWarning),
                          Text(TextId::HistorySaveFailed));
  historyFailing_ = !appended;
}

}  // namespace kubrix
