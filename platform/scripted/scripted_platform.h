// The platform of the tests and the script driver: every call that changes what the player would
// see becomes one trace line; dialogs are answered from queued replies; clock, local time and the
// window's geometry are set by the test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace kubrix {

// Thrown by Exit, and after "error no reply for dialog N" (code 2), so that a test or the driver
// can end the run where the real program would end the process.
struct ScriptedExit {
  int code;
};

// What a queued reply does to a dialog, in order.
struct SetTextAction {
  int id;
  std::string text;
};
struct SelectAction {
  int id;
  int index;
};
struct CheckAction {
  int id;
  int state;
};
struct ClickAction {
  int id;  // handed to the dialog's OnCommand
};
struct CancelAction {};  // Escape: ends the dialog with cancel, the handler is not asked
using DialogAction =
    std::variant<SetTextAction, SelectAction, CheckAction, ClickAction, CancelAction>;
using DialogReply = std::vector<DialogAction>;

class ScriptedPlatform : public Platform {
 public:
  // Each trace line goes to the sink; without one the lines are kept in Trace().
  explicit ScriptedPlatform(std::function<void(const std::string&)> sink = {});

  // Set-up by the test.
  void SetClockMs(int ms) { clockMs_ = ms; }
  void SetLocalTime(std::string text) { localTime_ = std::move(text); }
  void SetCalendarTime(long long seconds) { calendarTime_ = seconds; }
  void SetWindowRect(Rect rect) { windowRect_ = rect; }
  void SetWindowMenuAvailable(bool available) { hasWindowMenu_ = available; }
  // Replies are taken in order by the dialogs of that template; one reply is one attempt.
  void QueueReply(int templateId, DialogReply reply);
  std::size_t PendingReplies(int templateId) const;

  // Events as the window system would send them to the main window. They do nothing before
  // RunMainWindow.
  void SendCommand(int id);
  bool SendSysCommand(unsigned id);
  // Sets the client size (0 × 0 means minimised) and sends it, also before the controls exist.
  void SendSize(int cx, int cy);
  void SendPaint();
  // Returns the handler's answer; false before RunMainWindow.
  bool SendKey(Key key, const std::string& text);

  // What the test inspects.
  const std::vector<std::string>& Trace() const { return trace_; }
  void ClearTrace() { trace_.clear(); }
  bool IsControlVisible(int id) const;
  Rect ControlRect(int id) const;  // as last placed: (x, y, x + w, y + h)
  MainWindowHandler* MainWindow() const { return mainWindow_; }

  // Platform.
  void RunMainWindow(int templateId, MainWindowHandler& handler) override;
  int RunModalDialog(int templateId, DialogHandler& handler) override;
  void ShowMessage(MessageIcon icon, const std::string& caption, const std::string& text) override;
  void ShowAppMessage(const std::string& text) override;
  bool HasControl(int id) const override;
  std::string GetControlText(int id) const override;
  void SetControlText(int id, const std::string& text) override;
  void ShowControl(int id, bool visible) override;
  void PlaceControl(int id, int x, int y, int width, int height) override;
  void Invalidate() override;
  Rect GetWindowRect() const override { return windowRect_; }
  Rect GetClientRect() const override { return {0, 0, clientSize_.cx, clientSize_.cy}; }
  bool IsMinimized() const override { return clientSize_.cx == 0 && clientSize_.cy == 0; }
  void SetWindowIcon() override;
  bool HasWindowMenu() const override { return hasWindowMenu_; }
  void AppendWindowMenuSeparator() override;
  void AppendWindowMenuItem(unsigned id, const std::string& text) override;
  int ClockMs() override { return clockMs_; }
  long long CalendarTime() override { return calendarTime_; }
  std::string LocalTimeText() override { return localTime_; }
  [[noreturn]] void Exit(int code) override;

  void Emit(const std::string& line);

 private:
  struct Control {
    std::string text;
    bool visible = true;
    Rect rect;
  };

  std::function<void(const std::string&)> sink_;
  std::vector<std::string> trace_;
  std::map<int, std::deque<DialogReply>> replies_;
  std::map<int, Control> controls_;
  MainWindowHandler* mainWindow_ = nullptr;
  int clockMs_ = 0;
  long long calendarTime_ = 0;
  std::string localTime_ = "2026/12/20 12:00:00";
  Rect windowRect_{0, 0, 800, 600};
  Size clientSize_{800, 600};
  bool hasWindowMenu_ = true;
};

// The trace name of a message box icon: info, warning, error or none.
const char* IconName(MessageIcon icon);

}  // namespace kubrix
