#include "records/login_dialog.h"

#include <climits>
#include <sstream>
#include <utility>

#include "base/number_text.h"
#include "records/pending_texts.h"
#include "records/record_file.h"
#include "records/unicode_forms.h"

namespace kubrix {
namespace {

void ShowError(DialogControls& dialog, const std::string& text) {
  dialog.ShowMessage(MessageIcon::Error, "error", text);
}

// What stands at the lock's name, for a blocked lock; nullptr for any other result.
const char* LockBlockerText(LockResult result) {
  switch (result) {
    case LockResult::BlockedByFolder:
      return pending_texts::LockBlockerFolder;
    case LockResult::BlockedByLink:
      return pending_texts::LockBlockerLink;
    case LockResult::BlockedByDanglingLink:
      return pending_texts::LockBlockerDanglingLink;
    case LockResult::BlockedByFifo:
      return pending_texts::LockBlockerFifo;
    case LockResult::BlockedByOther:
      return pending_texts::LockBlockerOther;
    default:
      return nullptr;
  }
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
  // One visible name is one player, however the keyboard composed it.
  std::string userId = ToNfc(enteredUserId);
  const UserIdCheck check = CheckUserId(userId);
  if (check != UserIdCheck::Usable) {
    ShowError(dialog, check == UserIdCheck::Invisible ? pending_texts::RefusedInvisibleUserId
                                                      : kRefusedUserIdText);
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
  if (const char* blocker = LockBlockerText(locked)) {
    ShowError(dialog,
              FormatText(pending_texts::LockBlocked, RecordLockName(fileName).c_str(), blocker));
    return;
  }
  if (locked == LockResult::Unlocked)
    dialog.ShowMessage(MessageIcon::Warning, "warning", pending_texts::PlayingUnlocked);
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
    record.Save(platform_, random_, attempt);
    lock = std::move(attempt);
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
  if (record.CheckPassword(enteredPassword + userId) != 0) {
    ShowError(dialog, "file はあったけど、パスワードが違うようです");
    return;
  }
  record.userId = userId;
  // A count read from a file may stand at the largest int; it stays there instead of wrapping.
  if (record.login < INT_MAX)
    record.login += 1;
  record.lastLogin = platform_.LocalTimeText();
  dialog.ShowMessage(MessageIcon::Information, "status", record.StatusReport());
  lock = std::move(attempt);
  dialog.End(kDialogOk);
}

}  // namespace kubrix
