#include "platform/qt/button_looks.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kubrix {
namespace {

// What the button paints itself with: its style's option, and the pen, background and font
// (at the button's resolution) that a painter on the button starts with. Both functions are
// protected, but pointers to them are not.
struct ButtonAccess : QPushButton {
  static QStyleOptionButton OptionOf(const QPushButton& button) {
    QStyleOptionButton option;
    constexpr auto init = &ButtonAccess::initStyleOption;
    (button.*init)(&option);
    return option;
  }
  static void InitPainter(const QPushButton& button, QPainter& painter) {
    constexpr auto init = &ButtonAccess::initPainter;
    (button.*init)(&painter);
  }
};

}  // namespace

void ButtonLooks::Paint(QPushButton& button, QRgb under) {
  const QStyleOptionButton option = ButtonAccess::OptionOf(button);
  const qreal ratio = button.devicePixelRatio();
  const QSize pixels = button.size() * ratio;
  const Key key{button.style(),
                static_cast<int>(option.state),
                static_cast<int>(option.features),
                static_cast<int>(option.direction),
                option.text,
                option.icon.cacheKey(),
                option.iconSize.width(),
                option.iconSize.height(),
                option.palette.cacheKey(),
                button.font(),
                pixels.width(),
                pixels.height(),
                ratio,
                under};
  auto kept = looks_.find(key);
  if (kept == looks_.end()) {
    // A few states of each button, some 125 for the 40 answer buttons: far fewer than this,
    // unless the window's size or the captions keep changing.
    constexpr std::size_t kMost = 256;
    if (looks_.size() >= kMost)
      looks_.clear();
    QImage look(pixels, QImage::Format_RGB32);
    look.setDevicePixelRatio(ratio);
    look.fill(under);
    {
      // As the button's own paint does it.
      QStylePainter painter(&look, &button);
      ButtonAccess::InitPainter(button, painter);
      painter.drawControl(QStyle::CE_PushButton, option);
    }
    kept = looks_.emplace(key, std::move(look)).first;
  }
  QPainter painter(&button);
  painter.drawImage(QPoint(0, 0), kept->second);
}

}  // namespace kubrix
