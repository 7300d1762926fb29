// The main window: owner of the game in progress. Its handlers are thin glue between the
// platform's events and the game rules of game/, render/ and records/.
#pragma once

#include <array>

#include "game/game_settings.h"
#include "platform/platform.h"
#include "records/record_lock.h"
#include "records/user_record.h"
#include "render/view_angles.h"

namespace kubrix {

class MainDialog : public MainWindowHandler {
 public:
  explicit MainDialog(Platform& platform);

  // Platform events.
  int OnInitDialog() override;
  void OnCommand(int id) override;
  bool OnSysCommand(unsigned id, long param) override;
  void OnSize(int cx, int cy) override;
  void OnPaint(Canvas& canvas) override;
  Size OnGetMinMaxInfo() override;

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
  int colorScheme = 0;
  PileGrid grid{};
  int answer = 0;
  int setStartTicks = 0;
  int problemsDone = 0;
  UserRecord record;
  RecordLock recordLock;                // holds the record's file while this game is logged in
  std::array<int, 40> answerButtons{};  // control IDs, bound by DoDataExchange

  // Process-wide in the game's terms: exactly one of each, owned here.
  GameSettings settings;
  int missCount = 0;
  int setBoxTotal = 0;
  FreeModePresets presets;
  ViewAngles view;
  DrawingValues drawing;
  Rect savedWindowRect;

 private:
  // After the about box, the status and the settings command: a new pile, a repaint and a
  // fresh set clock.
  void RestartProblem();
  // The correct answer that ends a set: result, level, course, statistics, save.
  void CompleteSet();

  Platform& platform_;
};

}  // namespace kubrix
