// The main window: owner of the game in progress. Its handlers are thin glue between the
// platform's events and the game rules of game/, render/ and records/.
#pragma once

#include "app/game_state.h"
#include "platform/platform.h"
#include "records/record_lock.h"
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
  RecordLock recordLock;  // holds the record's file while this game is logged in

 private:
  // After the about box, the status and the settings command: a new pile, a repaint and a
  // fresh set clock.
  void RestartProblem();
  // The correct answer that ends a set: shows what FinishSet decided, asks for the course when
  // one is due, saves.
  void CompleteSet();

  Platform& platform_;
  SharedRandom& random_;
};

}  // namespace kubrix
