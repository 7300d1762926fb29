#include "platform/qt/message_box.h"

#include <QMessageBox>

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

}  // namespace

void RunMessageBox(QWidget* owner, MessageIcon icon, const std::string& caption,
                   const std::string& text) {
  QMessageBox box(BoxIcon(icon), QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Ok, owner);
  // A user ID is shown as typed, never read as markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace kubrix
