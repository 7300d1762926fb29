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

// Thrown by Exit, and with code 2 after the "error no reply ..." and "error no template N" lines,
// so that a test or the driver can end the run where the real program would end the process.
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
  // What PersistFiles answers (true unless a test makes it fail).
  void SetPersistResult(bool result) { persistResult_ = result; }
  // Replies are taken in order by the dialogs of that template; one reply is one attempt.
  void QueueReply(int templateId, DialogReply reply);
  std::size_t PendingReplies(int templateId) const;
  // The main window paints while the next message box is open, as a window system repaints what
  // was invalidated under a modal box. Boxes are otherwise answered with no paint.
  void PaintDuringNextMessage() { ++pendingMessagePaints_; }
  // Answers for the next question boxes, in order.
  void QueueAnswer(bool yes) { answers_.push_back(yes); }

  // Events as the window system would send them to the main window. They do nothing before
  // RunMainWindow.
  void SendCommand(int id);
  bool SendSysCommand(unsigned id);
  // Sets the client size (0 × 0 means minimised) and sends it, also before the controls exist.
  void SendSize(int cx, int cy);
  void SendPaint();
  // Returns the handler's answer; false before RunMainWindow.
  bool SendKey(Key key, const std::string& text);
  // The next message box, modal dialog or progress window stays open this long: the clock
  // advances by ms while it is open.
  void KeepNextBoxOpen(int ms) { openForMs_ = ms; }
  // Advances the clock by ms, then fires the timer once if it runs.
  void Tick(int ms);
  // A setting as if stored by an earlier run; not traced.
  void PresetSetting(const std::string& key, const std::string& value) { settings_[key] = value; }

  // What the test inspects.
  const std::vector<std::string>& Trace() const { return trace_; }
  void ClearTrace() { trace_.clear(); }
  bool IsControlVisible(int id) const;
  Rect ControlRect(int id) const;  // as last placed: (x, y, x + w, y + h)
  int ClockMsNow() const { return clockMs_; }
  // The running timer's interval, 0 when stopped.
  int TimerIntervalMs() const { return timerMs_; }

  // Platform.
  void RunMainWindow(int templateId, MainWindowHandler& handler) override;
  int RunModalDialog(int templateId, DialogHandler& handler) override;
  void ShowMessage(MessageIcon icon, const std::string& caption, const std::string& text) override;
  void ShowMessageClearOf(MessageIcon icon, const std::string& caption, const std::string& text,
                          const Rect& keepClear) override;
  void ShowAppMessage(const std::string& text) override;
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  bool HasControl(int id) const override;
  std::string GetControlText(int id) const override;
  void SetControlText(int id, const std::string& text) override;
  void ShowControl(int id, bool visible) override;
  void PlaceControl(int id, int x, int y, int width, int height) override;
  void Invalidate() override;
  void InvalidateRect(const Rect& rect) override;
  Rect GetWindowRect() const override { return windowRect_; }
  Rect GetClientRect() const override { return {0, 0, clientSize_.cx, clientSize_.cy}; }
  bool IsMinimized() const override { return clientSize_.cx == 0 && clientSize_.cy == 0; }
  void SetWindowIcon() override;
  bool HasWindowMenu() const override { return hasWindowMenu_; }
  void AppendWindowMenuSeparator() override;
  void AppendWindowMenuItem(unsigned id, const std::string& text) override;
  void SetWindowMenuCheck(unsigned id, bool checked) override;
  // Kept for the script's "live", not traced.
  void AnnouncePlayState(const std::string& text) override { playState_ = text; }
  const std::string& PlayState() const { return playState_; }
  void ShowProgress(const ProgressReport& report) override;
  void StartTimer(int intervalMs) override;
  void StopTimer() override;
  std::string LoadSetting(const std::string& key) override;
  void StoreSetting(const std::string& key, const std::string& value) override;
  bool PersistFiles() override { return persistResult_; }
  int ClockMs() override { return clockMs_; }
  long long CalendarTime() override { return calendarTime_; }
  std::string LocalTimeText() override { return localTime_; }
  [[noreturn]] void Exit(int code) override;

  void Emit(const std::string& line);

 private:
  // The time the player looks at a box that has just opened.
  void SpendOpenTime();

  struct Control {
    std::string text;
    bool visible = true;
    Rect rect;
  };

  std::function<void(const std::string&)> sink_;
  std::vector<std::string> trace_;
  std::map<int, std::deque<DialogReply>> replies_;
  std::map<int, Control> controls_;
  std::map<std::string, std::string> settings_;
  std::deque<bool> answers_;
  MainWindowHandler* mainWindow_ = nullptr;
  int clockMs_ = 0;
  int timerMs_ = 0;
  int openForMs_ = 0;
  long long calendarTime_ = 0;
  std::string localTime_ = "2026/12/20 12:00:00";
  Rect windowRect_{0, 0, 800, 600};
  Size clientSize_{800, 600};
  bool hasWindowMenu_ = true;
  std::string playState_;
  int pendingMessagePaints_ = 0;
  bool persistResult_ = true;
};

// The trace name of a message box icon: info, warning, error or none.
const char* IconName(MessageIcon icon);

}  // namespace kubrix
