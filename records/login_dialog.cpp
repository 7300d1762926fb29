#include "records/login_dialog.h"

#include <climits>
#include <sstream>

#include "base/number_text.h"
#include "records/record_file.h"

namespace kubrix {
namespace {

void ShowError(DialogControls& dialog, const std::string& text) {
  dialog.ShowMessage(MessageIcon::Error, "error", text);
}

}  // namespace

void LoginDialog::OnCommand(DialogControls& dialog, int id) {
  if (id == kIdOk) {
    OnOK(dialog);
  } else {
    DialogHandler::OnCommand(dialog, id);
  }
}

void LoginDialog::DoDataExchange(const DialogControls& dialog) {
  enteredUserId = dialog.GetText(kUserIdEdit);
  enteredPassword = dialog.GetText(kPasswordEdit);
}

void LoginDialog::OnOK(DialogControls& dialog) {
  DoDataExchange(dialog);
  if (enteredUserId.empty()) {
    record.InitNew("", NoRecordMarker, platform_.LocalTimeText());
    dialog.End(kDialogOk);
    return;
  }
  const std::optional<std::string> fileName = RecordFileName(enteredUserId);
  if (!fileName) {
    ShowError(dialog, kRefusedUserIdText);
    return;
  }
  const RecordOpenResult file = OpenRecordForReading(*fileName);
  if (file.status == RecordOpenStatus::Missing) {
    record.InitNew(enteredUserId, enteredPassword, platform_.LocalTimeText());
    record.Save(platform_, random_);
    dialog.End(kDialogOk);
    return;
  }
  if (file.status == RecordOpenStatus::Unreadable) {
    ShowError(dialog, kUnreadableRecordText);
    return;
  }
  std::istringstream content(file.content);
  int loaded = 1;
  try {
    loaded = record.Load(content);
  } catch (int code) {
    ShowError(dialog, FormatText("file はあったけど、なんか壊れています(%d)", code));
    return;
  }
  if (loaded != 0) {
    ShowError(dialog, "file はあったけど、なんか壊れています");
    return;
  }
  if (record.CheckPassword(enteredPassword + enteredUserId) != 0) {
    ShowError(dialog, "file はあったけど、パスワードが違うようです");
    return;
  }
  record.userId = enteredUserId;
  // A count read from a file may stand at the largest int; it stays there instead of wrapping.
  if (record.login < INT_MAX)
    record.login += 1;
  record.lastLogin = platform_.LocalTimeText();
  dialog.ShowMessage(MessageIcon::Information, "status", record.StatusReport());
  dialog.End(kDialogOk);
}

}  // namespace kubrix
