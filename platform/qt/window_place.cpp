#include "platform/qt/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace kubrix {
namespace {

constexpr char kGroup[] = "window";

QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry(), client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The outer rectangle moved and shrunk into the available area of the screen it mostly stands
// on (the primary screen when it stands on none), top and left edges first, so that the title
// bar stays within reach.
QRect FitIntoScreen(QRect outer, QSize least) {
  const QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (screen == nullptr)
    screen = QGuiApplication::primaryScreen();
  if (screen == nullptr)
    return outer;
  const QRect area = screen->availableGeometry();
  outer.setWidth(std::max(least.width(), std::min(outer.width(), area.width())));
  outer.setHeight(std::max(least.height(), std::min(outer.height(), area.height())));
  outer.moveLeft(std::max(area.left(), std::min(outer.left(), area.right() - outer.width() + 1)));
  outer.moveTop(std::max(area.top(), std::min(outer.top(), area.bottom() - outer.height() + 1)));
  return outer;
}

// Places the client area; its frame is fitted into a screen as far as it is known yet.
void Place(QWidget& window, const QRect& client) {
  const QMargins frame = FrameMargins(window);
  const QRect outer =
      FitIntoScreen(client.marginsAdded(frame), window.minimumSize().grownBy(frame));
  window.setGeometry(outer.marginsRemoved(frame));
}

// The frame is only known once the window manager has framed the window, at the latest when it
// first activates it; then the window is fitted again, once.
class FitWhenFramed : public QObject {
 public:
  explicit FitWhenFramed(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (done_ || (type != QEvent::Show && type != QEvent::ActivationChange))
      return false;
    const bool framed = !FrameMargins(window_).isNull();
    if (framed && !window_.isMaximized() && !window_.isFullScreen())
      Place(window_, window_.geometry());
    if (framed || type == QEvent::ActivationChange) {
      done_ = true;
      window_.removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
  bool done_ = false;
};

}  // namespace

void RestoreWindowPlace(QWidget& window) {
  QSettings settings("kubrix", "kubrix");
  settings.beginGroup(kGroup);
  bool ok[4] = {};
  const QRect client(settings.value("x").toInt(&ok[0]), settings.value("y").toInt(&ok[1]),
                     settings.value("width").toInt(&ok[2]), settings.value("height").toInt(&ok[3]));
  if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || client.isEmpty())
    return;
  Place(window, client);
  if (settings.value("maximized").toBool())
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
  new FitWhenFramed(window);
}

void SaveWindowPlace(const QWidget& window) {
  QSettings settings("kubrix", "kubrix");
  settings.beginGroup(kGroup);
  // A maximised window keeps the place it goes back to.
  const bool maximized = window.isMaximized();
  const QRect client = maximized ? window.normalGeometry() : window.geometry();
  settings.setValue("x", client.x());
  settings.setValue("y", client.y());
  settings.setValue("width", client.width());
  settings.setValue("height", client.height());
  settings.setValue("maximized", maximized);
}

}  // namespace kubrix
