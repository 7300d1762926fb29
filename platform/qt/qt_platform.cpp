/*
 * Carries out the platform interface on one main window and on dialogs that live for a single
 * call. RunMainWindow creates the window, runs it and destroys it; the calls on controls, timer,
 * menu and repainting act on that window and do nothing, or return an empty result, while there is
 * none. Boxes and dialogs get their parent from Owner. Settings and clock calls need no window.
 */
#include "platform/qt/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSettings>
#include <algorithm>
#include <cstdlib>

#include "catalogue/text.h"
#include "platform/local_time.h"
#include "platform/qt/app_icon.h"
#include "platform/qt/main_window.h"
#include "platform/qt/message_box.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/progress_window.h"
#include "platform/qt/qt_translations.h"
#include "platform/qt/window_place.h"

namespace kubrix {
namespace {

// The application's title, the caption of its plain message box.
constexpr char kApplicationTitle[] = "kubrix";

}  // namespace

QtPlatform::QtPlatform() {
  // If the template is not found, the application's font stays as it was.
  if (const DialogTemplate* window = FindDialogTemplate(kMainTemplate))
    QApplication::setFont(DialogFont(window->fontFace, window->fontPoints));
}

// Defined here because the header only declares MainWindow, and unique_ptr needs the complete type
// to delete it.
QtPlatform::~QtPlatform() = default;

QWidget* QtPlatform::MainWindowWidget() const {
  return mainWindow_.get();
}

// A window that exists but is not visible does not count, so a box opened before exec shows the
// window has no owner.
QWidget* QtPlatform::Owner() const {
  return mainWindow_ != nullptr && mainWindow_->isVisible() ? mainWindow_.get() : nullptr;
}

void QtPlatform::RunMainWindow(int templateId, MainWindowHandler& handler) {
  const DialogTemplate* window = FindDialogTemplate(templateId);
  if (window == nullptr)
    return;
  // Destroying a translator takes it out of the application, so an earlier run's language is gone
  // before the new one loads. Both steps precede the window, whose Qt texts then start in the
  // right language.
  qtTranslation_.reset();
  qtTranslation_ = InstallQtTranslation(CurrentLanguage());
  mainWindow_ = std::make_unique<MainWindow>(*window, handler);
  RestoreWindowPlace(*mainWindow_);
  // mainWindow_ is already set here, because the handler reaches its controls through this object.
  // The focus comes after it, since the handler may have hidden the first control.
  handler.OnInitDialog();
  mainWindow_->FocusFirstControl();
  mainWindow_->exec();
  // The place is read from the live window, so it must be saved before the reset. After the reset
  // HasWindowMenu and HasControl answer false again.
  SaveWindowPlace(*mainWindow_);
  mainWindow_.reset();
}

int QtPlatform::RunModalDialog(int templateId, DialogHandler& handler) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
  // An unknown template ends like a dialog that the player cancelled.
  if (dialogTemplate == nullptr)
    return kDialogCancel;
  ModalDialog dialog(*dialogTemplate, handler, Owner());
  return dialog.Run();
}

void QtPlatform::ShowMessage(MessageIcon icon, const std::string& caption,
                             const std::string& text) {
  RunMessageBox(Owner(), icon, caption, text);
}

void QtPlatform::ShowMessageClearOf(MessageIcon icon, const std::string& caption,
                                    const std::string& text, const Rect& keepClear) {
  QWidget* owner = Owner();
  // Without a visible window there is nothing to place keepClear against, so the box opens as an
  // ordinary one.
  if (owner == nullptr) {
    RunMessageBox(owner, icon, caption, text);
    return;
  }
  // Rect excludes its right and bottom edges while a QRect built from two corners includes them,
  // hence the -1: left 10 and right 20 become pixels 10 to 19. The rectangle is then moved from
  // client to screen coordinates.
  const QRect client(QPoint(keepClear.left, keepClear.top),
                     QPoint(keepClear.right - 1, keepClear.bottom - 1));
  RunMessageBox(owner, icon, caption, text, client.translated(owner->mapToGlobal(QPoint(0, 0))));
}

bool QtPlatform::AskYesNo(const std::string& caption, const std::string& text) {
  return RunQuestionBox(Owner(), caption, text);
}

void QtPlatform::ShowAppMessage(const std::string& text) {
  RunMessageBox(Owner(), MessageIcon::None, kApplicationTitle, text);
}

bool QtPlatform::HasControl(int id) const {
  return mainWindow_ != nullptr && mainWindow_->Control(id) != nullptr;
}

std::string QtPlatform::GetControlText(int id) const {
  // The cast gives nullptr for a missing control and for one that is not a button, such as a label
  // or an edit field; both read as empty text.
  auto* button =
      mainWindow_ == nullptr ? nullptr : qobject_cast<QAbstractButton*>(mainWindow_->Control(id));
  return button == nullptr ? std::string() : button->text().toStdString();
}

void QtPlatform::SetControlText(int id, const std::string& text) {
  auto* button =
      mainWindow_ == nullptr ? nullptr : qobject_cast<QAbstractButton*>(mainWindow_->Control(id));
  if (button != nullptr)
    button->setText(QString::fromStdString(text));
}

void QtPlatform::ShowControl(int id, bool visible) {
  if (QWidget* control = mainWindow_ == nullptr ? nullptr : mainWindow_->Control(id))
    control->setVisible(visible);
}

void QtPlatform::PlaceControl(int id, int x, int y, int width, int height) {
  QWidget* control = mainWindow_ == nullptr ? nullptr : mainWindow_->Control(id);
  if (control == nullptr)
    return;
  // A negative size from the caller's layout becomes 0.
  control->setGeometry(x, y, std::max(0, width), std::max(0, height));
  // Labels grow with their buttons; the dialog font stays the smallest.
  QFont font = mainWindow_->font();
  // Two fifths of the height: a button 50 high gets 20 pixel letters. Since font starts from the
  // window's own each time, a button that shrinks again returns to the dialog font.
  const int pixels = height * 2 / 5;
  if (pixels > QFontInfo(font).pixelSize())
    font.setPixelSize(pixels);
  if (control->font() != font)
    control->setFont(font);
  // Puts the control beneath its siblings where they overlap, and shows it even if ShowControl had
  // hidden it.
  control->lower();
  control->show();
}

void QtPlatform::Invalidate() {
  if (mainWindow_ != nullptr)
    mainWindow_->UpdateAll();
}

void QtPlatform::InvalidateRect(const Rect& rect) {
  if (mainWindow_ != nullptr)
    mainWindow_->UpdatePart(
        QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)));
}

void QtPlatform::StartTimer(int intervalMs) {
  if (mainWindow_ != nullptr)
    mainWindow_->Timer().start(intervalMs);
}

void QtPlatform::StopTimer() {
  if (mainWindow_ != nullptr)
    mainWindow_->Timer().stop();
}

// QSettings replaces its file through a temporary file and a rename, under a lock file, so a
// crash or a second program never leaves it half written.
std::string QtPlatform::LoadSetting(const std::string& key) {
  // A key that was never stored reads as an empty string, just like one stored empty.
  return QSettings("kubrix", "kubrix").value(QString::fromStdString(key)).toString().toStdString();
}

void QtPlatform::StoreSetting(const std::string& key, const std::string& value) {
  // The temporary object writes the change out in its destructor, at the end of this statement.
  QSettings("kubrix", "kubrix")
      .setValue(QString::fromStdString(key), QString::fromStdString(value));
}

Rect QtPlatform::GetWindowRect() const {
  if (mainWindow_ == nullptr)
    return {};
  const QRect outer = mainWindow_->frameGeometry();
  // Adds the width and height because QRect's right() and bottom() are the last pixels inside, one
  // short of the exclusive edges that Rect holds.
  return {outer.left(), outer.top(), outer.left() + outer.width(), outer.top() + outer.height()};
}

Rect QtPlatform::GetClientRect() const {
  if (mainWindow_ == nullptr)
    return {};
  return {0, 0, mainWindow_->width(), mainWindow_->height()};
}

bool QtPlatform::IsMinimized() const {
  return mainWindow_ != nullptr && mainWindow_->isMinimized();
}

void QtPlatform::SetWindowIcon() {
  if (mainWindow_ != nullptr)
    mainWindow_->setWindowIcon(ApplicationQIcon());
}

bool QtPlatform::HasWindowMenu() const {
  return mainWindow_ != nullptr;
}

void QtPlatform::AppendWindowMenuSeparator() {
  if (mainWindow_ != nullptr)
    mainWindow_->WindowMenu().addSeparator();
}

void QtPlatform::AppendWindowMenuItem(unsigned id, const std::string& text) {
  if (mainWindow_ == nullptr)
    return;
  QAction* action = mainWindow_->WindowMenu().addAction(QString::fromStdString(text));
  // The id travels as the action's data, by which SetWindowMenuCheck finds the item.
  action->setData(id);
}

void QtPlatform::SetWindowMenuCheck(unsigned id, bool checked) {
  if (mainWindow_ == nullptr)
    return;
  for (QAction* action : mainWindow_->WindowMenu().actions()) {
    // A separator has no data, which would read as 0 and match an item id of 0.
    if (!action->isSeparator() && action->data().toUInt() == id) {
      action->setCheckable(true);
      action->setChecked(checked);
    }
  }
}

void QtPlatform::ShowProgress(const ProgressReport& report) {
  // The window only refers to report; that holds because exec returns before this call ends.
  ProgressWindow window(report, Owner());
  window.exec();
}

// The file calls of a save already reach the disk.
bool QtPlatform::PersistFiles() {
  return true;
}

int QtPlatform::ClockMs() {
  return MillisecondsSinceStart();
}

long long QtPlatform::CalendarTime() {
  return CalendarSeconds();
}

std::string QtPlatform::LocalTimeText() {
  // The qualified name picks the free function; without it the member would call itself.
  return kubrix::LocalTimeText();
}

void QtPlatform::Exit(int code) {
  // std::exit does not unwind the stack, so when called while the window runs, the steps after
  // exec in RunMainWindow are not carried out.
  std::exit(code);
}

}  // namespace kubrix
