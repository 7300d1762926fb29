/*
 * Turns the outcome of a save into true or false and tells the player when it failed.
 */
#include "app/record_save.h"

#include "catalogue/text.h"
#include "platform/platform.h"

namespace kubrix {

bool FinishSave(Platform& platform, SaveResult result) {
  // PersistFiles runs only after a write; its failure counts as a failed save.
  if (result == SaveResult::NothingToSave ||
      (result == SaveResult::Written && platform.PersistFiles()))
    return true;
  platform.ShowAppMessage(Text(TextId::SaveFailed));
  return false;
}

bool SaveRecord(Platform& platform, const UserRecord& record, SharedRandom& random,
                const RecordLock& lock) {
  return FinishSave(platform, record.Save(random, lock));
}

}  // namespace kubrix
