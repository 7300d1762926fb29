#include "platform/qt/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>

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

class GameMessageBox : public QMessageBox {
 public:
  GameMessageBox(MessageIcon icon, const QString& caption, const QString& text, QWidget* owner)
      : QMessageBox(BoxIcon(icon), caption, text, QMessageBox::Ok, owner) {
    // A user ID is shown as typed, never read as markup.
    setTextFormat(Qt::PlainText);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
      const int width = fontMetrics().horizontalAdvance(caption) + kTitleBarAllowance;
      grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    grid->rowCount(), 0, 1, grid->columnCount());
    }
  }

 protected:
  // Ctrl+C copies the caption and the text, as message boxes do on other desktops.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      QApplication::clipboard()->setText(windowTitle() + "\n" + text());
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
};

}  // namespace

void RunMessageBox(QWidget* owner, MessageIcon icon, const std::string& caption,
                   const std::string& text) {
  GameMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), owner);
  box.exec();
}

}  // namespace kubrix
