// The main window: its events, its controls and its window menu.
#pragma once

#include <string>

#include "base/geometry.h"

namespace kubrix {

class Canvas;

// A key pressed in the main window. Character stands for a digit or a letter, given as the
// event's text ("0".."9", "a".."z", "A".."Z"); the other keys come with an empty text.
enum class Key {
  Character,
  Return,
  BackSpace,
  Escape,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  Space,
  Tab,
};

// The game side of the main window. The platform forwards the window's events to it.
class MainWindowHandler {
 public:
  virtual ~MainWindowHandler() = default;
  // Runs once, after the window and its controls exist and before it is shown to the player.
  virtual int OnInitDialog() = 0;
  // A click on the control with this ID.
  virtual void OnCommand(int id) = 0;
  // A window-menu command. Returns false when the command is not the game's own, so that the
  // platform's default handling runs.
  virtual bool OnSysCommand(unsigned id, long param) = 0;
  // The client area has been resized to cx × cy pixels.
  virtual void OnSize(int cx, int cy) = 0;
  virtual void OnPaint(Canvas& canvas) = 0;
  // The smallest outer window size the player may drag the window to.
  virtual Size OnGetMinMaxInfo() = 0;
  // The timer started with Services::StartTimer has run out its interval.
  virtual void OnTimer() {}
  // A key press. Returns true when the game used the key; otherwise the platform does what it
  // does with that key anyway (Escape closes the window). Keys that a focused button uses
  // itself (Return, Space and Tab) do not reach it there.
  virtual bool OnKey(Key key, const std::string& text) = 0;
};

// The main window as the game sees it.
class Window {
 public:
  virtual ~Window() = default;

  // Runs the main window built from its template until the player closes it.
  virtual void RunMainWindow(int templateId, MainWindowHandler& handler) = 0;

  // Controls of the main window, by ID.
  virtual bool HasControl(int id) const = 0;
  virtual std::string GetControlText(int id) const = 0;
  virtual void SetControlText(int id, const std::string& text) = 0;
  virtual void ShowControl(int id, bool visible) = 0;
  // Moves and sizes a control in client pixels, puts it at the bottom of the stacking order and
  // shows it.
  virtual void PlaceControl(int id, int x, int y, int width, int height) = 0;

  virtual void Invalidate() = 0;
  // Repaints only this part of the client area.
  virtual void InvalidateRect(const Rect& rect) = 0;
  virtual Rect GetWindowRect() const = 0;  // outer rectangle, screen coordinates
  virtual Rect GetClientRect() const = 0;  // (0, 0, width, height)
  virtual bool IsMinimized() const = 0;
  virtual void SetWindowIcon() = 0;  // icon 128, large and small
  virtual bool HasWindowMenu() const = 0;
  virtual void AppendWindowMenuSeparator() = 0;
  virtual void AppendWindowMenuItem(unsigned id, const std::string& text) = 0;
  // Makes the item an on/off one that shows its state, and sets the state.
  virtual void SetWindowMenuCheck(unsigned id, bool checked) = 0;
  // What the play screen says that a screen reader should tell as it changes: the level, the
  // problem and the cue, in one line. A platform without a live region may ignore it.
  virtual void AnnouncePlayState(const std::string& text) = 0;
};

}  // namespace kubrix
