// Helpers of the Qt tests: finding controls, and acting on a modal window or popup once it is open.
#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kubrix {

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

// Cancels the login and then the free-mode dialog with Escape as each opens, as a player without a
// record does, and runs act on the main window once it opens; act must close it. seen, when
// given, gets each dialog before it is cancelled.
inline void WhenMainWindowOpensWithoutRecord(std::function<void(QWidget*)> act,
                                             std::function<void(QWidget*)> seen = {}) {
  WhenModalOpens([act = std::move(act), seen](QWidget* login) {
    WhenModalOpens(
        [act, seen](QWidget* freeMode) {
          WhenModalOpens(act, freeMode);
          if (seen)
            seen(freeMode);
          QTest::keyClick(freeMode, Qt::Key_Escape);
        },
        login);
    if (seen)
      seen(login);
    QTest::keyClick(login, Qt::Key_Escape);
  });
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
