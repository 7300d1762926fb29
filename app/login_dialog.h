// The login: a returning user's record is read and verified, a new user gets a new record file,
// and an empty user ID plays without a record.
#pragma once

#include <string>

#include "catalogue/text.h"
#include "platform/dialogs.h"
#include "records/record_lock.h"
#include "records/user_record.h"
#include "scramble/shared_random.h"

namespace kubrix {

class Platform;

// Shown when the user ID cannot name a record file in the current folder.
inline const std::string& kRefusedUserIdText = Text(TextId::RefusedUserId);
// Shown when the record file exists but cannot be read (a folder, no permission).
inline const std::string& kUnreadableRecordText = Text(TextId::UnreadableRecord);
// Shown when another running game is logged in with the same user ID.
inline const std::string& kRecordInUseText = Text(TextId::RecordInUse);
// Shown for a password with a line feed or another control character, which a password box
// cannot show (and which could be the no-record record's marker).
inline const std::string& kRefusedPasswordText = Text(TextId::RefusedPassword);

// The login's message for a record file that did not load; empty for one that did.
std::string RecordLoadErrorText(LoadResult result);

class LoginDialog : public DialogHandler {
 public:
  // A new user's record is saved with draws from random.
  LoginDialog(Platform& platform, SharedRandom& random) : platform_(platform), random_(random) {}

  void OnCommand(DialogControls& dialog, int id) override;
  void DoDataExchange(const DialogControls& dialog);
  void OnOK(DialogControls& dialog);

  // Valid once the dialog has ended with OK; the lock holds the record of a user who logged in,
  // for whoever runs the game with it.
  UserRecord record;
  RecordLock lock;
  std::string enteredUserId;
  std::string enteredPassword;

 private:
  Platform& platform_;
  SharedRandom& random_;
};

}  // namespace kubrix
