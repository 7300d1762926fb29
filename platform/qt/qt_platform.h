// The window system of the real program: Qt 6 Widgets. Create the QApplication first; one
// QtPlatform serves the whole process.
#pragma once

#include <QTranslator>
#include <memory>

#include "platform/platform.h"

class QWidget;

namespace kubrix {

class MainWindow;

class QtPlatform : public Platform {
 public:
  // Sets the application's font to the dialogs' font, so that message boxes show Japanese too.
  QtPlatform();
  ~QtPlatform() override;

  // The main window while RunMainWindow runs, else nullptr.
  QWidget* MainWindowWidget() const;

  // Qt's own texts follow the run's language from here on.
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
  Rect GetWindowRect() const override;
  Rect GetClientRect() const override;
  bool IsMinimized() const override;
  void SetWindowIcon() override;
  bool HasWindowMenu() const override;
  void AppendWindowMenuSeparator() override;
  void AppendWindowMenuItem(unsigned id, const std::string& text) override;
  void SetWindowMenuCheck(unsigned id, bool checked) override;
  // The desktop window has no live region; its screen reader reads the window.
  void AnnouncePlayState(const std::string&) override {}
  void ShowProgress(const ProgressReport& report) override;
  void StartTimer(int intervalMs) override;
  void StopTimer() override;
  // QSettings("kubrix", "kubrix"): the user's configuration folder.
  std::string LoadSetting(const std::string& key) override;
  void StoreSetting(const std::string& key, const std::string& value) override;
  bool PersistFiles() override;
  int ClockMs() override;
  long long CalendarTime() override;
  std::string LocalTimeText() override;
  [[noreturn]] void Exit(int code) override;

 private:
  // The owner of boxes and dialogs: the main window once it is on screen.
  QWidget* Owner() const;

  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<QTranslator> qtTranslation_;
};

}  // namespace kubrix
