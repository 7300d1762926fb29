// The main window: owner of the game in progress. Its handlers are thin glue between the
// platform's events and the game rules of game/, render/ and records/.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/explanation_view.h"
#include "app/game_state.h"
#include "app/play_screen.h"
#include "app/set_outcome.h"
#include "base/progress_content.h"
#include "game/answer_panel.h"
#include "game/class_code.h"
#include "game/mistake.h"
#include "game/pile_explanation.h"
#include "game/typed_number.h"
#include "platform/window.h"
#include "records/history_journal.h"
#include "records/record_lock.h"
#include "scramble/shared_random.h"

namespace kubrix {

class Platform;

class MainDialog : public MainWindowHandler {
 public:
  // Piles and saves draw from random.
  MainDialog(Platform& platform, SharedRandom& random);

  // Platform events.
  int OnInitDialog() override;
  void OnCommand(int id) override;
  bool OnSysCommand(unsigned id, long param) override;
  void OnSize(int cx, int cy) override;
  void OnPaint(Canvas& canvas) override;
  Size OnGetMinMaxInfo() override;
  void OnTimer() override;
  bool OnKey(Key key, const std::string& text) override;

  // Before start-up: the sets are the code's, whatever the record or the free-mode choice; the
  // level stays.
  void PlayClassCode(const ClassCode& code);
  // Before start-up, for a code that came refused (the page's address): start-up tells the
  // player why, before the login, and the game plays without a code.
  void RefuseClassCode(std::string message);
  // Before start-up, for the program a player starts (not scripted runs and tests): a start with
  // no sign of an earlier one shows how to play before the login.
  void ShowHowToPlayAtFirstStart() { howToPlayAtFirstStart_ = true; }

  // Binds the answer buttons to their control IDs 1001..1040.
  void DoDataExchange();

  // Problems, answers and sets.
  void NewProblem();
  void ApplyLevelSettings();
  void ShowAnswerButtons();
  // The answer buttons of the current settings.
  AnswerPanel Panel() const { return AnswerPanel(state.settings); }
  void OnAnswerButton(int id);  // the button's number → OnAnswer; a hidden button answers nothing
  int OnAnswer(int value);      // 0 when right, 1 when wrong

  // View commands.
  void OnRotateLeft();
  void OnRotateRight();
  void OnTiltUp();
  void OnTiltDown();
  void OnResetView();
  void OnNextProblem();
  void OnNextColor();

  // Drawing one cell's cube, and the screen rectangle it covers.
  void DrawCube(Canvas& canvas, int x, int y, int z);
  Rect CubeBounds(int x, int y, int z) const;

  // The game in progress.
  GameState state;
  RecordLock recordLock;  // holds the record's file while this game is logged in

  // The player's display choices, kept through the platform's settings.
  bool playScreenShown = true;
  bool sharpEdges = false;

 private:
  // The play screen's texts over the pile just painted.
  void PaintPlayScreen(Canvas& canvas, const Rect& pile);
  PlayFacts CurrentPlayFacts();
  // Shows a cue line for this long; the timer takes it away.
  void ShowCue(PlayCue cue, int durationMs);
  void RepaintLine(PlayLine line);
  // The set's result leaves the play screen at the next answer.
  void ClearSetResult();
  // The window-menu items of the display: play screen, "くっきり表示", keys.
  bool OnDisplayCommand(unsigned command);
  // The display toggles' check marks in the window menu, as the choices stand.
  void ShowDisplayChecks();
  // Keyboard play: the typed number answered as its button, or refused with a cue.
  bool AnswerTyped();
  bool OnEscape();

  // The correct answer that ends a set: shows what FinishSet decided, asks for the course when
  // one is due, saves.
  void CompleteSet();
  // The set's row and those of earlier sets whose save failed, pending the record's save; nullopt
  // for an ID that names no history. A failure is told once, until an append works again.
  std::optional<PendingRows> AppendSetHistory(const SetOutcome& outcome,
                                              const std::string& finishedAt, int course);
  // The ended problem's row of the per-problem log, for a logged-in player.
  void LogProblem();
  // Tells the first of a run of failed appends to one file, the history or the log.
  void ReportHistoryAppend(bool appended, bool& failing);
  void ShowProgressWindow();
  // The box of how to play and the keys.
  void ShowHowToPlay();
  // The mistake named most often in the per-problem log, as a figure beside the history's.
  void AddMostFrequentMistake(ProgressReport& report) const;
  // The window-menu item of the explained answer, once: free mode and class codes have it.
  void AppendExplainItem();
  // Shows or hides the explanation of the pile on screen.
  void ToggleExplanation();
  // The explanation's band and the play screen's lines, which give way to it: what showing or
  // hiding it changes.
  void RepaintExplanation();
  // Where the explanation may stand: below the view buttons, above the answer buttons.
  Rect ExplanationBand() const;
  // The explanation's parts beside the pile as last painted, at the size of the play screen.
  ExplanationPlaces PlaceExplanation() const;
  // The mark under the pile's bottom corner nearest the player, as the pile was last drawn.
  std::array<Point, 4> PileMark(int cell) const;

  Platform& platform_;
  SharedRandom& random_;
  // The class code played, and the generator of its piles.
  std::optional<ClassCode> classCode_;
  std::optional<ClassCodeRandom> codeRandom_;
  std::string refusedCode_;
  bool howToPlayAtFirstStart_ = false;
  // Shown beside the pile while set: the third miss's answer, or free mode's explanation. Every
  // new pile clears it.
  std::optional<PileExplanation> explanation_;
  bool historyFailing_ = false;
  bool windowMenuBuilt_ = false;  // the window menu holds the game's items
  // The sets that the record counts and no saved record does yet: their rows wait for a save.
  std::vector<HistoryRow> unsavedSets_;
  bool problemLogFailing_ = false;
  // The problem on screen, for its log row: the set's time when it was shown (the boxes that the
  // set's time leaves out are left out of it too), its first answer and first named mistake.
  double problemShownSeconds_ = 0.0;
  std::optional<int> firstAnswer_;
  Mistake problemMistake_ = Mistake::None;
  bool explainItemShown_ = false;
  std::vector<Rect> controlRects_;  // as placed by the last layout
  int buttonHeight_ = 0;
  // The compact layout fits the pile into its own area and grids only the buttons in use.
  std::optional<Rect> pileArea_;
  int laidOutButtonCount_ = 0;
  Rect pileBounds_;  // of the last paint, for boxes that must not cover the pile
  PlayLayout playLayout_{};
  std::string announced_;  // the play state last told to screen readers
  TypedNumber typed_;
  PlayCue cue_ = PlayCue::None;
  long long cueUntilMs_ = 0;  // wide: the clock may stand near its largest value
  int refused_ = 0;
  double lastPerBox_ = -1.0;
  std::optional<SetResultFacts> setResult_;
  bool setResultDrawn_ = false;  // by a paint since it was set: its line needs a repaint to go
  long long runNoMissSets_ = 0;  // of this run, for play without a history
};

}  // namespace kubrix
