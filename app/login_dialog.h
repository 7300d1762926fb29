// The login: a returning user's record is read and verified, a new user gets a new record file,
// and an empty user ID plays without a record.
#pragma once

#include <string>

#include "platform/dialogs.h"
#include "records/record_lock.h"
#include "records/user_record.h"
#include "scramble/shared_random.h"

namespace kubrix {

class Platform;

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
