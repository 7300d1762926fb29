// The window system of the browser: the page of platform/web/page, reached through Emscripten.
// The game's blocking calls (RunMainWindow, RunModalDialog, ShowMessage) sleep with ASYNCIFY on
// the page's one queue of events, so the game's code runs unchanged on one call stack; while a
// modal layer waits, the page still repaints the main window and takes in loaded record files.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kubrix {

class WebPlatform : public Platform {
 public:
  // What to do with a record file the player loads from the page (name, bytes).
  using ImportHandler = std::function<void(const std::string&, const std::string&)>;
  void SetImportHandler(ImportHandler handler) { importHandler_ = std::move(handler); }

  void RunMainWindow(int templateId, MainWindowHandler& handler) override;
  int RunModalDialog(int templateId, DialogHandler& handler) override;
  void ShowMessage(MessageIcon icon, const std::string& caption, const std::string& text) override;
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  void ShowAppMessage(const std::string& text) override;
  bool HasControl(int id) const override;
  std::string GetControlText(int id) const override;
  void SetControlText(int id, const std::string& text) override;
  void ShowControl(int id, bool visible) override;
  void PlaceControl(int id, int x, int y, int width, int height) override;
  void Invalidate() override;
  void InvalidateRect(const Rect& rect) override;
  Rect GetWindowRect() const override;
  Rect GetClientRect() const override;
  // A page is never minimised; the icon branch of the paint stays for platforms that paint it.
  bool IsMinimized() const override { return false; }
  void SetWindowIcon() override;
  bool HasWindowMenu() const override { return mainWindow_ != nullptr; }
  void AppendWindowMenuSeparator() override;
  void AppendWindowMenuItem(unsigned id, const std::string& text) override;
  void SetWindowMenuCheck(unsigned id, bool checked) override;
  void AnnouncePlayState(const std::string& text) override;
  void StartTimer(int intervalMs) override;
  void StopTimer() override;
  // In the browser's local storage, which belongs to the page's origin like the records.
  std::string LoadSetting(const std::string& key) override;
  void StoreSetting(const std::string& key, const std::string& value) override;
  // The page's own progress window, its chart drawn as SVG.
  void ShowProgress(const ProgressReport& report) override;
  // "save失敗" after a failed PersistFiles comes with why and the record file to keep.
  bool PersistFiles() override;
  int ClockMs() override;
  long long CalendarTime() override;
  std::string LocalTimeText() override;
  [[noreturn]] void Exit(int code) override;

 private:
  enum class Event;
  // The next event that a modal layer's loop must see itself; paints, timer ticks and loaded files
  // are served on the way, as a desktop's modal loop serves the main window's paints and timers.
  Event NextEvent();
  void Paint();

  MainWindowHandler* mainWindow_ = nullptr;
  std::map<int, std::string> controlTexts_;
  // The page canvas's pixels, R, G, B, A, kept from paint to paint: the background but within
  // stained_.
  std::vector<std::uint32_t> pixels_;
  Rect stained_;
  Color background_;
  bool persistFailed_ = false;  // the last PersistFiles did not store
  ImportHandler importHandler_;
};

}  // namespace kubrix
