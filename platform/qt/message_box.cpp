#include "platform/qt/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace kubrix {
namespace {

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Room for the caption, the title bar's icon and its buttons beside the short texts.
constexpr int kTitleBarAllowance = 120;
// The window manager's title bar above the box, which its geometry does not count until mapped.
constexpr int kTitleBarHeight = 30;
constexpr int kClearGap = 8;

class GameMessageBox : public QMessageBox {
 public:
  GameMessageBox(MessageIcon icon, const QString& caption, const QString& text, QWidget* owner,
                 std::optional<QRect> keepClear)
      : QMessageBox(BoxIcon(icon), caption, text, QMessageBox::Ok, owner), keepClear_(keepClear) {
    // A user ID is shown as typed, never read as markup.
    setTextFormat(Qt::PlainText);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      const int width = fontMetrics().horizontalAdvance(caption) + kTitleBarAllowance;
      grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    grid->rowCount(), 0, 1, grid->columnCount());
    }
  }

 protected:
  // The box has its size now and is not mapped yet, so the move replaces the centring.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (!keepClear_)
      return;
    const QScreen* screen = owner_screen();
    const QRect within = screen != nullptr ? screen->availableGeometry() : QRect();
    const QSize outer = size() + QSize(0, kTitleBarHeight);
    move(PlaceClearOf(outer, *keepClear_, within) + QPoint(0, kTitleBarHeight));
  }

  // Ctrl+C copies the caption and the text, as message boxes do on other desktops.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QApplication::clipboard()->setText(windowTitle() + "\n" + text());
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

 private:
  const QScreen* owner_screen() const {
    return parentWidget() != nullptr ? parentWidget()->screen() : screen();
  }

  std::optional<QRect> keepClear_;
};

}  // namespace

void RunMessageBox(QWidget* owner, MessageIcon icon, const std::string& caption,
                   const std::string& text, std::optional<QRect> keepClear) {
  GameMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), owner,
                     keepClear);
  box.exec();
}

bool RunQuestionBox(QWidget* owner, const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                  QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, owner);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QPoint PlaceClearOf(QSize box, const QRect& keepClear, const QRect& within) {
  const int middleY = keepClear.center().y() - box.height() / 2;
  const int middleX = keepClear.center().x() - box.width() / 2;
  const QPoint candidates[] = {
      {keepClear.right() + 1 + kClearGap, middleY},
      {keepClear.left() - kClearGap - box.width(), middleY},
      {middleX, keepClear.bottom() + 1 + kClearGap},
      {middleX, keepClear.top() - kClearGap - box.height()},
  };
  const auto pulledIn = [&](QPoint at, bool vertical) {
    // Slide along the side it stands on, not into keepClear.
    if (vertical)
      at.setY(std::clamp(at.y(), within.top(),
                         std::max(within.top(), within.bottom() + 1 - box.height())));
    else
      at.setX(std::clamp(at.x(), within.left(),
                         std::max(within.left(), within.right() + 1 - box.width())));
    return at;
  };
  for (std::size_t i = 0; i < std::size(candidates); ++i) {
    const QPoint at = pulledIn(candidates[i], i < 2);
    const QRect placed(at, box);
    if (within.isEmpty() || (within.contains(placed) && !placed.intersects(keepClear)))
      return at;
  }
  QPoint below = pulledIn(candidates[2], false);
  below.setY(std::min(below.y(), std::max(within.top(), within.bottom() + 1 - box.height())));
  return below;
}

}  // namespace kubrix
