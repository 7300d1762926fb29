// The main window: owner of the game in progress. Its handlers are thin glue between the
// platform's events and the game rules of game/, render/ and records/.
#pragma once

#include <optional>

#include "app/game_state.h"
#include "app/set_outcome.h"
#include "game/pile_explanation.h"
#include "platform/platform.h"
#include "scramble/shared_random.h"

namespace kubrix {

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
  bool OnKey(Key key, const std::string& text) override;

  // Binds the answer buttons to their control IDs 1001..1040.
  void DoDataExchange();

  // Problems, answers and sets.
  void NewProblem();
  void ApplyLevelSettings();
  void ShowAnswerButtons();
  void OnAnswerButton(int id);  // caption → atoi → OnAnswer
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

 private:
  // After the about box, the status and the settings command: a new pile, a repaint and a
  // fresh set clock.
  void RestartProblem();
  // The correct answer that ends a set: shows what FinishSet decided, asks for the course when
  // one is due, saves.
  void CompleteSet();
  // The set's history row; a failure is told once, until an append works again.
  void AppendSetHistory(const SetOutcome& outcome, const std::string& finishedAt, int course);
  // The pile stays and the set's clock leaves out the time the window was open.
  void ShowProgressWindow();
  // Shows or hides the explanation of the pile on screen.
  void ToggleExplanation();
  Rect PileBounds() const;
  // Where the explanation may stand: below the view buttons, above the answer buttons.
  Rect ExplanationBand() const;

  Platform& platform_;
  SharedRandom& random_;
  // Shown beside the pile while set: the third miss's answer, or free mode's explanation. Every
  // new pile clears it.
  std::optional<PileExplanation> explanation_;
  bool historyFailing_ = false;
};

}  // namespace kubrix
