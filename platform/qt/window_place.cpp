#include "platform/qt/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTimer>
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

constexpr Qt::WindowStates kNotNormal =
    Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

// The frame is only known once the window manager has framed the window, and no event says
// when; the window is fitted again, once, at the first look that finds it framed in the normal
// state (a window shown maximised, when it first goes back to normal).
class FitWhenFramed : public QObject {
 public:
  explicit FitWhenFramed(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::ActivationChange:
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange:
        break;
      default:
        return false;
    }
    if (done_ || FrameMargins(window_).isNull() || (window_.windowState() & kNotNormal))
      return false;
    done_ = true;
    window_.removeEventFilter(this);
    Place(window_, window_.geometry());
    deleteLater();
    return false;
  }

 private:
  QWidget& window_;
  bool done_ = false;
};

constexpr char kNormalPlaceName[] = "kubrix-normal-place";

// Where the window goes back to from maximised. Qt knows it only when Qt itself maximised the
// window: one maximised by the window manager (its title bar's button) has none. A place in the
// normal state counts once it has stood for a moment, since the moves and resizes on the way to
// the maximised place come before the state change that explains them.
class NormalPlace : public QObject {
 public:
  explicit NormalPlace(QWidget& window)
      : QObject(&window), window_(window), kept_(window.geometry()) {
    setObjectName(kNormalPlaceName);
    settle_.setSingleShot(true);
    settle_.setInterval(250);
    connect(&settle_, &QTimer::timeout, this, [this] {
      if (!(window_.windowState() & kNotNormal))
        kept_ = window_.geometry();
    });
    window.installEventFilter(this);
  }
  QRect Rect() const { return kept_; }
  bool eventFilter(QObject*, QEvent* event) override {
    const bool normal = !(window_.windowState() & kNotNormal);
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        if (normal)
          settle_.start();
        break;
      case QEvent::WindowStateChange:
        if (!normal)
          settle_.stop();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget& window_;
  QRect kept_;
  QTimer settle_;
};

}  // namespace

void RestoreWindowPlace(QWidget& window) {
  QSettings settings("kubrix", "kubrix");
  settings.beginGroup(kGroup);
  bool ok[4] = {};
  const QRect client(settings.value("x").toInt(&ok[0]), settings.value("y").toInt(&ok[1]),
                     settings.value("width").toInt(&ok[2]), settings.value("height").toInt(&ok[3]));
  if (std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) && !client.isEmpty())
    Place(window, client);
  new NormalPlace(window);
  // A place that is no window still comes back maximised: the normal one is then the template's.
  if (settings.value("maximized").toBool())
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
  new FitWhenFramed(window);
}

void SaveWindowPlace(const QWidget& window) {
  QSettings settings("kubrix", "kubrix");
  settings.beginGroup(kGroup);
  // A maximised window keeps the place it goes back to.
  const bool maximized = window.isMaximized();
  QRect client = window.geometry();
  if (maximized) {
    const auto* normal = dynamic_cast<const NormalPlace*>(
        window.findChild<QObject*>(kNormalPlaceName, Qt::FindDirectChildrenOnly));
    client = normal != nullptr ? normal->Rect() : window.normalGeometry();
  }
  settings.setValue("x", client.x());
  settings.setValue("y", client.y());
  settings.setValue("width", client.width());
  settings.setValue("height", client.height());
  settings.setValue("maximized", maximized);
}

}  // namespace kubrix
