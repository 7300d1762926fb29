#include "app/login_dialog.h"

#include <climits>
#include <utility>

#include "app/record_save.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "platform/platform.h"
#include "records/record_file.h"
#include "scramble/line_codec.h"

namespace kubrix {
namespace {

void ShowError(DialogControls& dialog, const std::string& text) {
  dialog.ShowMessage(MessageIcon::Error, Text(TextId::CaptionError), text);
}

bool HasControlCharacter(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      return true;
  }
  return false;
}

}  // namespace

std::string RecordLoadErrorText(LoadResult result) {
  switch (result) {
    case LoadResult::Loaded:
      return "";
    case LoadResult::WrongCheckCode:
      return Text(TextId::RecordDamaged);
    case LoadResult::BadCharacter:
      return FormatText(Text(TextId::RecordDamagedWithCode).c_str(), BadCharacterError);
    case LoadResult::NoTag:
      return FormatText(Text(TextId::RecordDamagedWithCode).c_str(), NoTagError);
  }
  return "";
}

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
  if (HasControlCharacter(enteredPassword)) {
    ShowError(dialog, kRefusedPasswordText);
    return;
  }
  // Taken before the file is read, so that no other game saves the record between this read and
  // this game's own saves; a failed attempt drops it with this object.
  RecordLock attempt;
  if (attempt.Acquire(*fileName) == LockResult::InUse) {
    ShowError(dialog, kRecordInUseText);
    return;
  }
  const RecordOpenResult file = OpenRecordForReading(*fileName);
  if (file.status == RecordOpenStatus::Missing) {
    record.InitNew(enteredUserId, enteredPassword, platform_.LocalTimeText());
    SaveRecord(platform_, record, random_, attempt);
    lock = std::move(attempt);
    dialog.End(kDialogOk);
    return;
  }
  if (file.status == RecordOpenStatus::Unreadable) {
    ShowError(dialog, kUnreadableRecordText);
    return;
  }
  const LoadResult loaded = record.LoadText(file.content);
  if (loaded != LoadResult::Loaded) {
    ShowError(dialog, RecordLoadErrorText(loaded));
    return;
  }
  if (record.CheckPassword(enteredPassword + enteredUserId) != 0) {
    ShowError(dialog, Text(TextId::WrongPassword));
    return;
  }
  record.userId = enteredUserId;
  // A count read from a file may stand at the largest int; it stays there instead of wrapping.
  if (record.login < INT_MAX)
    record.login += 1;
  record.lastLogin = platform_.LocalTimeText();
  dialog.ShowMessage(MessageIcon::Information, Text(TextId::CaptionStatus), record.StatusReport());
  lock = std::move(attempt);
  dialog.End(kDialogOk);
}

}  // namespace kubrix
