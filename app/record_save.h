// A record's save as the player sees it: made durable where the platform keeps files apart, and
// "save失敗" when it did not happen.
#pragma once

#include "records/record_lock.h"
#include "records/user_record.h"
#include "scramble/shared_random.h"

namespace kubrix {

class Platform;

// Persists a written file and tells the player when the save failed, or when the platform
// could not make it durable: a file that is not durable is not saved, whatever the file calls
// said. True unless the player was told.
bool FinishSave(Platform& platform, SaveResult result);

// record.Save followed by FinishSave; true when the record was saved (or there is none).
bool SaveRecord(Platform& platform, const UserRecord& record, SharedRandom& random,
                const RecordLock& lock = {});

}  // namespace kubrix
