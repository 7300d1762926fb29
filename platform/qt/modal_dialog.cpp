/*
 * Runs a template dialog modally and gives its handler access to the controls by id. Run lets the
 * handler set up the controls, then enters Qt's modal loop, from which button clicks go back to
 * the handler. The handler finishes by calling End, which only records a result; Run and OnButton
 * look at it once the handler returns. That result is not reset, so one object serves one run.
 */
#include "platform/qt/modal_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt/message_box.h"

namespace kubrix {

ModalDialog::ModalDialog(const DialogTemplate& dialogTemplate, DialogHandler& handler,
                         QWidget* owner)
    : TemplateDialog(
          dialogTemplate, owner,
          Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      handler_(handler) {
  // A modal frame: the template's size, not resizable.
  setFixedSize(size());
}

int ModalDialog::Run() {
  handler_.OnInitDialog(*this);
  // A handler that calls End while initialising has its result returned here, and the modal loop
  // is not entered.
  if (result_ != 0)
    return result_;
  FocusFirstControl();
  // Escape and the close box reject the dialog without asking the handler.
  return exec() == kDialogOk ? kDialogOk : kDialogCancel;
}

void ModalDialog::OnButton(int id) {
  handler_.OnCommand(*this, id);
  // Closing waits for the handler to return; done then ends the exec call in Run.
  if (result_ != 0)
    done(result_);
}

void ModalDialog::SetCaption(const std::string& text) {
  setWindowTitle(QString::fromStdString(text));
}

std::string ModalDialog::GetText(int id) const {
  QWidget* control = Control(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    return edit->text().toStdString();
  // A list with no current entry gives an empty text.
  if (auto* list = qobject_cast<QComboBox*>(control))
    return list->currentIndex() < 0 ? std::string() : list->currentText().toStdString();
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    return button->text().toStdString();
  if (auto* label = qobject_cast<QLabel*>(control))
    return label->text().toStdString();
  return {};
}

void ModalDialog::SetText(int id, const std::string& text) {
  QWidget* control = Control(id);
  const QString value = QString::fromStdString(text);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(value);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(value);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(value);
  }
}

int ModalDialog::GetCheck(int id) const {
  auto* box = qobject_cast<QCheckBox*>(Control(id));
  return box != nullptr && box->isChecked() ? 1 : 0;
}

void ModalDialog::SetCheck(int id, int state) {
  if (auto* box = qobject_cast<QCheckBox*>(Control(id)))
    box->setChecked(state != 0);
}

int ModalDialog::GetSelection(int id) const {
  auto* list = qobject_cast<QComboBox*>(Control(id));
  return list == nullptr ? -1 : list->currentIndex();
}

void ModalDialog::SetSelection(int id, int index) {
  auto* list = qobject_cast<QComboBox*>(Control(id));
  // With three entries, 0 to 2 select one, while 3 or -5 clears the selection.
  if (list != nullptr)
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

void ModalDialog::ShowMessage(MessageIcon icon, const std::string& caption,
                              const std::string& text) {
  RunMessageBox(this, icon, caption, text);
}

void ModalDialog::End(int result) {
  // The first nonzero result stays: End(1) and then End(2) leaves 1. Zero means still running, so
  // End(0) closes nothing.
  if (result_ == 0)
    result_ = result;
}

}  // namespace kubrix
