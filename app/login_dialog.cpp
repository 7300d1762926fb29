#include "app/login_dialog.h"

#include <climits>
#include <utility>

#include "app/record_save.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "platform/platform.h"
#include "records/record_file.h"
#include "records/unicode_forms.h"
#include "scramble/line_codec.h"

namespace kubrix {
namespace {

void ShowError(DialogControls& dialog, const std::string& text) {
  dialog.ShowMessage(MessageIcon::Error, Text(TextId::CaptionError), text);
}

// What stands at the lock's name, for a blocked lock; nullptr for any other result.
const std::string* LockBlockerText(LockResult result) {
  switch (result) {
    case LockResult::BlockedByFolder:
      return &Text(TextId::LockBlockerFolder);
    case LockResult::BlockedByLink:
      return &Text(TextId::LockBlockerLink);
    case LockResult::BlockedByDanglingLink:
      return &Text(TextId::LockBlockerDanglingLink);
    case LockResult::BlockedByFifo:
      return &Text(TextId::LockBlockerFifo);
    case LockResult::BlockedByOther:
      return &Text(TextId::LockBlockerOther);
    default:
      return nullptr;
  }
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
  // One visible name is one player, however the keyboard composed it.
  std::string userId = ToNfc(enteredUserId);
  const UserIdCheck check = CheckUserId(userId);
  if (check != UserIdCheck::Usable) {
    ShowError(dialog, check == UserIdCheck::Invisible ? Text(TextId::RefusedInvisibleUserId)
                                                      : std::string(kRefusedUserIdText));
    return;
  }
  const std::string fileName = *RecordFileName(userId);
  if (HasControlCharacter(enteredPassword)) {
    ShowError(dialog, kRefusedPasswordText);
    return;
  }
  // Taken before the file is read, so that no other game saves the record between this read and
  // this game's own saves; a failed attempt drops it with this object. Every form of the name
  // takes the lock of its NFC form.
  RecordLock attempt;
  const LockResult locked = attempt.Acquire(fileName);
  if (locked == LockResult::InUse) {
    ShowError(dialog, kRecordInUseText);
    return;
  }
  if (const std::string* blocker = LockBlockerText(locked)) {
    ShowError(dialog, FormatText(Text(TextId::LockBlocked).c_str(),
                                 RecordLockName(fileName).c_str(), blocker->c_str()));
    return;
  }
  if (locked == LockResult::Unlocked)
    dialog.ShowMessage(MessageIcon::Warning, Text(TextId::CaptionWarning),
                       Text(TextId::PlayingUnlocked));
  RecordOpenResult file = OpenRecordForReading(fileName);
  // A record saved before names were compared in NFC may stand under the decomposed form; it
  // stays there, under the ID its password was set with.
  const std::string decomposed = ToNfd(userId);
  if (file.status == RecordOpenStatus::Missing && decomposed != userId &&
      RecordFileName(decomposed)) {
    RecordOpenResult older = OpenRecordForReading(*RecordFileName(decomposed));
    if (older.status != RecordOpenStatus::Missing) {
      file = std::move(older);
      userId = decomposed;
    }
  }
  if (file.status == RecordOpenStatus::Missing) {
    record.InitNew(userId, enteredPassword, platform_.LocalTimeText());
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
  if (record.CheckPassword(enteredPassword + userId) != 0) {
    ShowError(dialog, Text(TextId::WrongPassword));
    return;
  }
  record.userId = userId;
  // A count read from a file may stand at the largest int; it stays there instead of wrapping.
  if (record.login < INT_MAX)
    record.login += 1;
  record.lastLogin = platform_.LocalTimeText();
  dialog.ShowMessage(MessageIcon::Information, Text(TextId::CaptionStatus), record.StatusReport());
  lock = std::move(attempt);
  dialog.End(kDialogOk);
}

}  // namespace kubrix
