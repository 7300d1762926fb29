// Helpers of the Qt tests: finding controls, and acting on a modal window or popup once it is open.
#pragma once

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kubrix {

// Where the tests keep the settings that the game stores, instead of the user's own.
inline void UseTestSettingsFolder() {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QDir::currentPath() + "/config");
}

// The control of a template dialog or the main window with this ID.
inline QWidget* ControlOf(QWidget* window, int id) {
  return window->findChild<QWidget*>(QString::number(id));
}

// Runs act on the next modal window that opens (a dialog or a message box) once the event loop
// serves it; act must close it.
inline void WhenModalOpens(std::function<void(QWidget*)> act, QWidget* besides = nullptr) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act = std::move(act), besides, poll] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != besides && modal->isVisible()) {
      act(modal);
      *poll = nullptr;  // breaks the cycle
      return;
    }
    QTimer::singleShot(5, *poll);
  };
  QTimer::singleShot(0, *poll);
}

// The same for the next popup menu.
inline void WhenPopupOpens(std::function<void(QWidget*)> act) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act = std::move(act), poll] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      act(popup);
      *poll = nullptr;
      return;
    }
    QTimer::singleShot(5, *poll);
  };
  QTimer::singleShot(0, *poll);
}

}  // namespace kubrix
