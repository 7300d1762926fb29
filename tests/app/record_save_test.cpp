// What the player is told of a save: "save失敗" whenever the record did not reach the disk or
// could not be made durable, and nothing else.
#include "app/record_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/scripted_platform.h"
#include "records/user_record.h"
#include "scramble/shared_random.h"
#include "tests/records/record_fixtures.h"

namespace kubrix {
namespace {

const std::vector<std::string> kSaveFailed = {"msgbox none \"kubrix\" \"save失敗\""};

class RecordSaveTest : public FreshFolder {
 protected:
  ScriptedPlatform platform;
  SharedRandom draws;
};

TEST_F(RecordSaveTest, OnlyASaveThatDidNotHappenIsReported) {
  struct Case {
    const char* name;
    const char* userId;  // "" for the no-record record
    bool persists;
    bool told;
    std::vector<std::string> files;
  };
  const std::vector<Case> cases = {
      {"saved", "alice", true, false, {"alice.box"}},
      {"no record", "", true, false, {}},
      {"ID naming no file", "../alice", true, true, {}},
      // The browser could not store it: not saved, whatever the file calls said.
      {"not durable", "alice", false, true, {"alice.box"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove("alice.box");
    platform.ClearTrace();
    platform.SetPersistResult(c.persists);
    UserRecord record;
    if (*c.userId == '\0')
      record.InitNew("", NoRecordMarker, "2026/12/20 09:08:07");
    else
      record.InitNew(c.userId, "pw", "2026/12/20 09:08:07");
    SaveRecord(platform, record, draws);
    EXPECT_EQ(platform.Trace(), c.told ? kSaveFailed : std::vector<std::string>{});
    EXPECT_EQ(FilesHere(), c.files);
  }
}

// A failed save leaves the record in memory: the next one goes through and says nothing.
TEST_F(RecordSaveTest, TheNextSaveAfterAFailedPersistGoesThrough) {
  UserRecord record;
  record.InitNew("alice", "pw", "2026/12/20 09:08:07");
  platform.SetPersistResult(false);
  SaveRecord(platform, record, draws);
  platform.ClearTrace();
  platform.SetPersistResult(true);
  record.game = 5;
  SaveRecord(platform, record, draws);
  EXPECT_TRUE(platform.Trace().empty());
  UserRecord loaded;
  EXPECT_EQ(loaded.LoadText(ReadFile("alice.box")), LoadResult::Loaded);
  EXPECT_EQ(loaded.game, 5);
}

}  // namespace
}  // namespace kubrix
