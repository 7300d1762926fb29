/*
 * Reads the edit text when OK is pressed: a readable code is kept in the dialog object before it
 * ends, while a refusal skips the end call and shows why.
 */
#include "app/class_code_dialog.h"

#include "base/number_text.h"
#include "catalogue/text.h"

namespace kubrix {

// Only a Check error quotes the typed text; any other value gets the general text.
std::string ClassCodeRefusal(const std::string& typed, ClassCodeError error) {
  return error == ClassCodeError::Check
             ? FormatText(Text(TextId::ClassCodeMistyped).c_str(), typed.c_str())
             : Text(TextId::ClassCodeOtherForm);
}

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
  } else {
    dialog.ShowMessage(MessageIcon::Error, "error", ClassCodeRefusal(text, read.error));
  }
}

}  // namespace kubrix
