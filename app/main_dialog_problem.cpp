/*
 * Carries a problem from its making to its answer, and a set from its first problem to its saved
 * result. NewProblem chooses settings, refreshes the buttons and makes the pile; OnAnswer judges a
 * number against it and moves on after a right answer or a third miss. The right answer that fills
 * the set passes through CompleteSet, which reports, saves and zeroes the totals before the next
 * pile is made. Logging reads the grid, clock and answers of the problem on screen, so it must run
 * before these are replaced.
 */
#include <string>
#include <utility>

#include "app/course_dialog.h"
#include "app/main_dialog.h"
#include "app/mistake_text.h"
#include "app/record_save.h"
#include "app/set_outcome.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "game/answer.h"
#include "game/level_settings.h"
#include "game/pile.h"
#include "game/pile_visibility.h"
#include "platform/platform.h"
#include "records/history_file.h"
#include "records/history_journal.h"
#include "records/problem_log.h"
#include "records/progress_report.h"

namespace kubrix {
namespace {

// Long enough to be seen, short enough to be gone before the next answer.
constexpr int kRightCueMs = 300;

}  // namespace

void MainDialog::NewProblem() {
  // A class code outranks free mode, and free mode counts only in play without a record; otherwise
  // the record's level decides.
  if (classCode_) {
    state.settings = ClassCodeSettings(*classCode_);
  } else if (state.record.IsNoRecord() && state.settings.freeMode != kFreeModeOff) {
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
                             std::to_string(panel.Number(k).value_or(0)));
  }
  // With a class code the draws come from its own generator, so draws made elsewhere from the
  // shared one cannot change its piles.
  const Problem problem = MakeProblem(
      state.settings, [this] { return codeRandom_ ? codeRandom_->Next() : random_.Next(); });
  state.answer = problem.answer;
  state.grid = problem.grid;
  state.missCount = 0;
  explanation_.reset();
  // A reading of the set's clock, not the time of day: LogProblem subtracts it, so a pile shown at
  // 12.0 and answered at 15.5 logs 3.5 seconds.
  problemShownSeconds_ = state.setClock.Seconds(platform_.ClockMs());
  firstAnswer_.reset();
  problemMistake_ = Mistake::None;
}

// Code and generator are set together, because NewProblem tests one for the settings and the other
// for the draws.
void MainDialog::PlayClassCode(const ClassCode& code) {
  classCode_ = code;
  codeRandom_.emplace(code);
}

void MainDialog::RefuseClassCode(std::string message) {
  refusedCode_ = std::move(message);
}

void MainDialog::ApplyLevelSettings() {
  // LevelSettings returns a whole new settings value, so the free-mode choice is carried across by
  // hand.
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
  // Showing all the buttons before hiding some makes the result independent of what the last
  // problem had hidden.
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
  if (!firstAnswer_)
    firstAnswer_ = value;
  // Must come before CompleteSet, which stores a new result that has to last until the following
  // answer.
  ClearSetResult();
  if (value == state.answer) {
    // Logged before CompleteSet restarts the clock and NewProblem replaces the pile.
    LogProblem();
    state.setBoxTotal += state.answer;
    // Only right answers count towards the set: a problem given up at the third miss leaves this
    // unchanged, so the set gets another in its place.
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
  const ViewDirection view = DirectionToViewer(state.view.theta, state.view.phi);
  const Mistake mistake = NameMistake(state.grid, view, value);
  // Later misses on the same pile keep the first mistake that could be named.
  if (problemMistake_ == Mistake::None)
    problemMistake_ = mistake;
  std::string text = state.missCount == 3
                         ? FormatText(Text(TextId::MissRevealed).c_str(), state.answer)
                         : Text(TextId::Miss);
  if (mistake != Mistake::None)
    text += "\n" + MistakeLine(mistake);
  if (state.missCount == 3) {
    // Logging before the message box keeps the time spent reading it out of the problem's seconds.
    LogProblem();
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
  // The new pile waits until the message is done, since NewProblem clears the explanation and the
  // miss count tested here.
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
  // One clock reading serves both the outcome and the pause, so the two agree on the set's length.
  facts.endTicks = platform_.ClockMs();
  // The play screen shows the set's time while its result is read.
  state.setClock.Pause(facts.endTicks);
  facts.boxes = state.setBoxTotal;
  facts.misses = state.setMissCount;
  facts.skips = state.setSkipCount;
  facts.levelUpThreshold = state.settings.levelUpThreshold;
  facts.levelFixed =
      classCode_ || (state.record.IsNoRecord() && state.settings.freeMode != kFreeModeOff);
  facts.view = state.view;
  const std::string finishedAt = IsoLocalTime(platform_.LocalTimeText());
  // The course and the old best are taken now because FinishSet's record replaces the current one
  // below, and the course choice may then change the mode; the history row needs the course that
  // was played.
  const int course = state.record.mode;
  const double bestBefore = state.record.bestPractice;
  const SetOutcome outcome = FinishSet(facts, state.record);
  state.record = outcome.record;
  lastPerBox_ = outcome.secondsPerBox;
  SetResultFacts result;
  // A best of -1.0 stands for none yet, so a first set counts as a personal best.
  result.personalBest = bestBefore == -1.0 || outcome.secondsPerBox < bestBefore;
  // Seconds per box still to shave off: with a threshold of 3.0 and a pace of 3.4 this is 3.4 -
  // 2.9 = 0.5.
  if (!facts.levelFixed && outcome.levelAfter <= outcome.levelBefore)
    result.toLevelUp = outcome.secondsPerBox - (facts.levelUpThreshold - 0.1);
  // Any miss resets the run's streak; for a logged-in player the history's streak replaces it
  // below when the file can be read and has rows.
  runNoMissSets_ = outcome.misses == 0 ? runNoMissSets_ + 1 : 0;
  result.noMissStreak = runNoMissSets_;

  platform_.ShowMessage(MessageIcon::Information, "kubrix", outcome.text);
  if (outcome.courseChoiceDue)
    state.record.mode = ChooseCourse(platform_);
  if (!state.record.IsNoRecord()) {
    // The rows first: a set that the record counts is always in the history.
    const std::optional<PendingRows> pending = AppendSetHistory(outcome, finishedAt, course);
    const bool saved = SaveRecord(platform_, state.record, random_, recordLock);
    if (pending)
      SettlePendingRows(*pending, saved);
    // After a failed save the rows stay in the list and are handed over again with the next set's.
    if (saved)
      unsavedSets_.clear();
    // The streak of the progress window, over every set of the history.
    if (const auto name = HistoryFileName(state.record.userId)) {
      const HistoryRead history = ReadHistory(*name);
      if (history.status == HistoryStatus::Ok && !history.rows.empty())
        result.noMissStreak = ComputeProgressFigures(history.rows, "").streak;
    }
  }
  setResult_ = result;

  // Restarted only after the boxes and the save, so the next set is not charged for them.
  state.setClock.Start(platform_.ClockMs());
  state.problemsDone = 0;
  state.setBoxTotal = 0;
  state.setMissCount = 0;
  state.setSkipCount = 0;
}

void MainDialog::LogProblem() {
  const std::optional<std::string> name = ProblemLogFileName(state.record.userId);
  if (state.record.IsNoRecord() || !name)
    return;
  const ViewDirection view = DirectionToViewer(state.view.theta, state.view.phi);
  // The third field is the boxes out of sight from the current view: 12 in the pile with 9 seen
  // gives 3. Without any answer the right one stands in as the first, and the seconds are kept
  // from going below zero.
  const ProblemRow row{
      IsoLocalTime(platform_.LocalTimeText()),
      state.answer,
      state.answer - BoxesSeen(state.grid, view),
      firstAnswer_.value_or(state.answer),
      state.missCount,
      std::max(0.0, state.setClock.Seconds(platform_.ClockMs()) - problemShownSeconds_),
      MistakeCode(problemMistake_)};
  ReportHistoryAppend(AppendProblemRow(*name, row) == HistoryStatus::Ok, problemLogFailing_);
}

// The caller's flag remembers the last outcome for its own file: fail, fail, success, fail shows
// the warning at the first and the fourth.
void MainDialog::ReportHistoryAppend(bool appended, bool& failing) {
  if (!appended && !failing)
    platform_.ShowMessage(MessageIcon::Warning, Text(TextId::CaptionWarning),
                          Text(TextId::HistorySaveFailed));
  failing = !appended;
}

std::optional<PendingRows> MainDialog::AppendSetHistory(const SetOutcome& outcome,
                                                        const std::string& finishedAt, int course) {
  // An ID that names no file fails the record's save, which says so.
  const std::optional<std::string> name = HistoryFileName(state.record.userId);
  if (!name)
    return std::nullopt;
  // Added before the append is tried, so a set whose append fails is still in the list for the
  // next attempt.
  unsavedSets_.push_back({finishedAt, state.settings.freeMode == kFreeModeOff ? "level" : "free",
                          outcome.levelBefore, outcome.levelAfter, outcome.problems, outcome.boxes,
                          outcome.seconds, outcome.secondsPerBox, outcome.misses, outcome.skips,
                          course, classCode_ ? ClassCodeText(*classCode_) : std::string()});
  PendingRows pending = AppendPendingRows(*name, unsavedSets_, state.record.game);
  ReportHistoryAppend(pending.status == HistoryStatus::Ok, historyFailing_);
  return pending;
}

}  // namespace kubrix
