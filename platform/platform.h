// Everything the game asks of the window system, and nothing more.
//
// The game core talks to the window system only through these interfaces. Two implementations
// exist: the Qt 6 Widgets one (platform/qt) for the real program and the scripted one
// (platform/scripted) for the tests and the script driver. No platform type crosses this header;
// texts are UTF-8 bytes in std::string. A third one (platform/web) runs the game in a browser.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "resources/resources.h"  // control and template IDs

namespace kubrix {

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const Rect&) const = default;
};

struct Size {
  int cx = 0;
  int cy = 0;
  bool operator==(const Size&) const = default;
};

struct Color {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Color&) const = default;
};

enum class MessageIcon { None, Information, Warning, Error };

// Results of a modal dialog run.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

// The progress window's content, computed by the game; the platform only lays it out.
struct ProgressSet {
  std::string finishedAt;  // "YYYY-MM-DDTHH:MM:SS"
  double secondsPerBox = 0.0;
  int level = 0;  // after the set
  bool operator==(const ProgressSet&) const = default;
};

struct ProgressFigure {
  std::string label;
  std::string value;
  bool operator==(const ProgressFigure&) const = default;
};

struct ProgressReport {
  std::string caption;
  // When not empty it stands instead of the chart: no history yet, or a file that is not read.
  std::string notice;
  std::vector<ProgressSet> sets;  // oldest first
  // The level-up condition of the current level as a line of the chart; none when not above 0.
  double levelUpSecondsPerBox = 0.0;
  std::string levelUpLabel;
  std::vector<ProgressFigure> figures;
  // What the export button saves, and the file name it proposes; no button when empty.
  std::string exportText;
  std::string exportName;
  bool operator==(const ProgressReport&) const = default;
};

// Where a paint draws. Valid only during one paint call.
// Every point a canvas can address.
inline constexpr Rect kWholePlane{std::numeric_limits<int>::min(), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // A quadrilateral filled with a solid colour (winding fill) and outlined by the default pen:
  // black, one pixel, solid.
  virtual void FillPolygon(Color fill, const std::array<Point, 4>& corners) = 0;
  // The same quadrilateral outlined in its own colour and drawn with antialiasing, for edges
  // that stay visible on dark faces. A canvas without it draws the plain form.
  virtual void FillPolygonOutlined(Color fill, Color /*outline*/,
                                   const std::array<Point, 4>& corners) {
    FillPolygon(fill, corners);
  }
  // The application icon with its top-left corner at (x, y).
  virtual void DrawIcon(int x, int y) = 0;
  // The system's icon size, for centring the icon of a minimised window.
  virtual Size IconSize() const = 0;
  // The part of the client area this paint can change (right and bottom exclusive): drawing
  // elsewhere changes nothing and may be left out. A canvas that keeps every call answers the
  // whole plane, the default.
  virtual Rect ClipBounds() const { return kWholePlane; }
  // True for a canvas that keeps only the pixels, so that a polygon which later polygons paint
  // over completely may be left out; false, the default, for one that keeps every call.
  virtual bool KeepsOnlyPixels() const { return false; }
  // One line of text in the program's Japanese font, `size` pixels high; (x, y) is the top-left
  // corner of its line box.
  virtual void DrawText(int x, int y, int size, Color color, const std::string& text) = 0;
};

// The controls of a modal dialog while it runs. Valid only inside the handler calls of that run.
class DialogControls {
 public:
  virtual ~DialogControls() = default;
  virtual void SetCaption(const std::string& text) = 0;
  virtual std::string GetText(int id) const = 0;
  virtual void SetText(int id, const std::string& text) = 0;
  // Check box state: 0 unticked, 1 ticked.
  virtual int GetCheck(int id) const = 0;
  virtual void SetCheck(int id, int state) = 0;
  // Drop-down list: index of the selected item in the list's order, -1 for none.
  virtual int GetSelection(int id) const = 0;
  virtual void SetSelection(int id, int index) = 0;
  // A message box owned by the dialog.
  virtual void ShowMessage(MessageIcon icon, const std::string& caption,
                           const std::string& text) = 0;
  // Ends the modal run with the given result once the current handler returns.
  virtual void End(int result) = 0;
};

// The game side of a modal dialog. The platform builds the dialog from its template, calls
// OnInitDialog, then OnCommand for every button press (Enter presses the default button, ID 1).
// Escape and the close box cancel the dialog without asking the handler.
class DialogHandler {
 public:
  virtual ~DialogHandler() = default;
  virtual void OnInitDialog(DialogControls& /*dialog*/) {}
  // The default ends the dialog with OK for button 1 and with cancel for button 2.
  virtual void OnCommand(DialogControls& dialog, int id) {
    if (id == kIdOk)
      dialog.End(kDialogOk);
    if (id == kIdCancel)
      dialog.End(kDialogCancel);
  }
};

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
  // The timer started with Platform::StartTimer has run out its interval.
  virtual void OnTimer() {}
  // A key press. Returns true when the game used the key; otherwise the platform does what it
  // does with that key anyway (Escape closes the window). Keys that a focused button uses
  // itself (Return, Space and Tab) do not reach it there.
  virtual bool OnKey(Key key, const std::string& text) = 0;
};

// The window system as the game sees it.
class Platform {
 public:
  virtual ~Platform() = default;

  // Runs the main window built from its template until the player closes it.
  virtual void RunMainWindow(int templateId, MainWindowHandler& handler) = 0;
  // Runs a modal dialog built from its template; returns kDialogOk or kDialogCancel.
  virtual int RunModalDialog(int templateId, DialogHandler& handler) = 0;

  // A message box owned by the main window (or by no window before it exists).
  virtual void ShowMessage(MessageIcon icon, const std::string& caption,
                           const std::string& text) = 0;
  // The same box, placed so that it does not cover keepClear (client pixels of the main window),
  // so that what is there stays in view while the box is open.
  virtual void ShowMessageClearOf(MessageIcon icon, const std::string& caption,
                                  const std::string& text, const Rect& /*keepClear*/) {
    ShowMessage(icon, caption, text);
  }
  // A question box with Yes and No, owned by the main window; true for Yes. A platform without
  // one goes ahead as if Yes were chosen.
  virtual bool AskYesNo(const std::string& /*caption*/, const std::string& /*text*/) {
    return true;
  }
  // A plain OK message box captioned with the application's title, with no icon.
  virtual void ShowAppMessage(const std::string& text) = 0;

  // Controls of the main window, by ID.
  virtual bool HasControl(int id) const = 0;
  virtual std::string GetControlText(int id) const = 0;
  virtual void SetControlText(int id, const std::string& text) = 0;
  virtual void ShowControl(int id, bool visible) = 0;
  // Moves and sizes a control in client pixels, puts it at the bottom of the stacking order and
  // shows it.
  virtual void PlaceControl(int id, int x, int y, int width, int height) = 0;

  // The main window.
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

  // The progress window, modal, owned by the main window; returns when the player closes it.
  virtual void ShowProgress(const ProgressReport& report) = 0;

  // A repeating timer of the main window that calls its OnTimer every intervalMs; starting it
  // again restarts it with the new interval.
  virtual void StartTimer(int intervalMs) = 0;
  virtual void StopTimer() = 0;

  // The player's display choices, kept between runs in the user's configuration, never in the
  // record file. "" when the key was never stored.
  virtual std::string LoadSetting(const std::string& key) = 0;
  virtual void StoreSetting(const std::string& key, const std::string& value) = 0;

  // Makes the files written so far durable where the platform keeps them apart from the file
  // calls (the browser's IndexedDB), and waits until that is done; false when it failed.
  virtual bool PersistFiles() = 0;

  // Milliseconds of real time since the program started (monotonic).
  virtual int ClockMs() = 0;
  // Seconds since the epoch, for seeding the generator at start-up.
  virtual long long CalendarTime() = 0;
  // The current local time as "%Y/%m/%d %H:%M:%S".
  virtual std::string LocalTimeText() = 0;
  // Ends the process with this exit code. Does not return.
  [[noreturn]] virtual void Exit(int code) = 0;
};

}  // namespace kubrix
