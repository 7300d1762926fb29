// One modal run of a template dialog with the game's handler behind it.
#pragma once

#include "platform/dialogs.h"
#include "platform/qt/template_dialog.h"

namespace kubrix {

class ModalDialog : public TemplateDialog, public DialogControls {
 public:
  ModalDialog(const DialogTemplate& dialogTemplate, DialogHandler& handler, QWidget* owner);
  // Builds, initialises and runs the dialog; kDialogOk or kDialogCancel.
  int Run();

  // DialogControls.
  void SetCaption(const std::string& text) override;
  std::string GetText(int id) const override;
  void SetText(int id, const std::string& text) override;
  int GetCheck(int id) const override;
  void SetCheck(int id, int state) override;
  int GetSelection(int id) const override;
  void SetSelection(int id, int index) override;
  void ShowMessage(MessageIcon icon, const std::string& caption, const std::string& text) override;
  void End(int result) override;

 protected:
  void OnButton(int id) override;

 private:
  DialogHandler& handler_;
  int result_ = 0;  // set by End
};

}  // namespace kubrix
