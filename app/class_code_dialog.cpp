#include "app/class_code_dialog.h"

#include "base/number_text.h"
#include "game/pending_texts.h"

namespace kubrix {

void ClassCodeDialog::OnCommand(DialogControls& dialog, int id) {
  if (id != kIdOk) {
    DialogHandler::OnCommand(dialog, id);
    return;
  }
  const std::string text = dialog.GetText(kClassCodeEdit);
  const ClassCodeRead read = ReadClassCode(text);
  if (read.error == ClassCodeError::None) {
    code = read.code;
    dialog.End(kDialogOk);
  } else if (read.error == ClassCodeError::Check) {
    dialog.ShowMessage(MessageIcon::Error, "error",
                       FormatText(pending::ClassCodeMistyped, text.c_str()));
  } else {
    dialog.ShowMessage(MessageIcon::Error, "error", pending::ClassCodeOtherForm);
  }
}

}  // namespace kubrix
