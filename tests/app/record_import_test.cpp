// A record file brought in from elsewhere: only a whole record of this build under a name the
// login accepts is stored, and a refused one changes nothing.
#include "app/record_import.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/login_dialog.h"
#include "catalogue/text.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/scripted/trace_text.h"
#include "records/user_record.h"
#include "scramble/shared_random.h"
#include "tests/records/record_fixtures.h"

namespace kubrix {
namespace {

// Exercises the import of a record file from its name and bytes to the stored file, the player's
// message and the return value. The fixture leaves one bob.box in a fresh folder and keeps a
// second, different record in memory as the incoming file. Each import is then judged by the
// scripted platform's trace and, in most tests, by what the folder holds afterwards. The rule for
// dropping a download number from a name is also checked alone, without files.
std::string ErrorLine(const std::string& text) {
  return "msgbox error \"error\" " + QuoteText(text);
}

class RecordImportTest : public FreshFolder {
 protected:
  // Both records go through the same bob.box, so the order matters: the incoming one (game 4) is
  // saved, read into recordBytes and removed before the local one (game 1) is saved and kept in
  // oldBytes. The game values tell afterwards which record is on disk. The fixed seed makes the
  // draws repeat from run to run, and the trace is cleared last so that a test sees only its own
  // messages.
  void SetUp() override {
    FreshFolder::SetUp();
    random.Seed(3);
    UserRecord record;
    record.InitNew("bob", "pw", "2026/12/20 10:00:00");
    record.game = 4;
    record.Save(random);
    recordBytes = ReadFile("bob.box");
    std::filesystem::remove("bob.box");
    record.game = 1;
    record.Save(random);  // the copy already here, which a refused import must keep
    oldBytes = ReadFile("bob.box");
    platform.ClearTrace();
  }

  ScriptedPlatform platform;
  SharedRandom random;
  std::string recordBytes;
  std::string oldBytes;
};

TEST_F(RecordImportTest, AWholeRecordReplacesTheFileOfItsName) {
  EXPECT_TRUE(ImportRecordFile(platform, "bob.box", recordBytes));
  EXPECT_EQ(platform.Trace(),
            std::vector<std::string>{"msgbox info \"kubrix\" \"bob.box を読み込みました\""});
  EXPECT_EQ(ReadFile("bob.box"), recordBytes);
  std::istringstream in(ReadFile("bob.box"));
  UserRecord loaded;
  ASSERT_EQ(loaded.Load(in), 0);
  EXPECT_EQ(loaded.game, 4);
  // The password is checked as "pw" followed by the user ID "bob"; 0 means it matches.
  EXPECT_EQ(loaded.CheckPassword("pwbob"), 0);
}

TEST_F(RecordImportTest, ARefusedOrDamagedFileChangesNothing) {
  std::string badCharacter = recordBytes;
  badCharacter[3] = ' ';
  // Lines 2 and 3 swapped: each still decodes, the check code does not match.
  const std::size_t second = recordBytes.find('\n') + 1;
  // Each offset is the start of a line, one past the previous newline. With "a\nb\nc\nd" they are
  // 2, 4 and 6, and the pieces joined below give "a\nc\nb\nd". The record must have at least three
  // newlines for this to hold.
  const std::size_t third = recordBytes.find('\n', second) + 1;
  const std::size_t fourth = recordBytes.find('\n', third) + 1;
  const std::string swapped =
      recordBytes.substr(0, second) + recordBytes.substr(third, fourth - third) +
      recordBytes.substr(second, third - second) + recordBytes.substr(fourth);
  const struct {
    const char* what;
    std::string fileName;
    std::string content;
    std::string message;
  } cases[] = {
      {"no .box", "bob.txt", recordBytes, ErrorLine(Text(TextId::RefusedUserId))},
      {"only .box", ".box", recordBytes, ErrorLine(Text(TextId::RefusedUserId))},
      {"control character", "b\x01ob.box", recordBytes, ErrorLine(Text(TextId::RefusedUserId))},
      {"back slash", "..\\bob.box", recordBytes, ErrorLine(Text(TextId::RefusedUserId))},
      {"empty file", "bob.box", "", ErrorLine("file はあったけど、なんか壊れています(-1)")},
      {"blank in a line", "bob.box", badCharacter,
       ErrorLine("file はあったけど、なんか壊れています(-1)")},
      {"lines cut short", "bob.box", recordBytes.substr(0, recordBytes.size() / 2),
       ErrorLine("file はあったけど、なんか壊れています(-1)")},
      {"lines swapped", "bob.box", swapped, ErrorLine("file はあったけど、なんか壊れています")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The trace is compared whole, so a message left from the previous case would fail this one.
    platform.ClearTrace();
    EXPECT_FALSE(ImportRecordFile(platform, c.fileName, c.content));
    EXPECT_EQ(platform.Trace(), std::vector<std::string>{c.message});
    EXPECT_EQ(ReadFile("bob.box"), oldBytes);
    // The listing catches a refused import that leaves a file under another name, which comparing
    // bob.box alone would miss.
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"bob.box"});
  }
}

// A browser's second download of bob.box is bob's record: stored as bob.box, and its password
// works there.
TEST_F(RecordImportTest, ARenamedDownloadIsStoredUnderItsPlayersName) {
  EXPECT_TRUE(ImportRecordFile(platform, "bob (1).box", recordBytes));
  EXPECT_EQ(platform.Trace(),
            std::vector<std::string>{
                "msgbox info \"kubrix\" \"bob (1).box を bob.box として読み込みました\""});
  // No "bob (1).box" may appear beside it: the import replaces the existing bob.box.
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"bob.box"});
  std::istringstream in(ReadFile("bob.box"));
  UserRecord loaded;
  ASSERT_EQ(loaded.Load(in), 0);
  EXPECT_EQ(loaded.CheckPassword("pwbob"), 0);

  // A record of the whole name already here keeps it.
  WriteFile("carol (2).box", oldBytes);
  platform.ClearTrace();
  EXPECT_TRUE(ImportRecordFile(platform, "carol (2).box", recordBytes));
  EXPECT_EQ(ReadFile("carol (2).box"), recordBytes);
}

// The flag says whether a file of the whole loaded name is already here. A number goes only with a
// blank before its bracket, digits inside, .box behind and a name left over, so " (1).box" stays.
// One number goes at a time: "a (1) (2).box" becomes "a (1).box". The last row is a name too short
// to hold a bracket pair.
TEST(StoredRecordNameTest, OnlyATrailingNumberInBracketsGoes) {
  const struct {
    const char* loaded;
    bool here;
    const char* stored;
  } cases[] = {
      {"hanako (1).box", false, "hanako.box"},
      {"hanako (12).box", false, "hanako.box"},
      {"hanako (1).box", true, "hanako (1).box"},
      {"hanako.box", false, "hanako.box"},
      {"hanako(1).box", false, "hanako(1).box"},
      {"hanako ().box", false, "hanako ().box"},
      {"hanako (x).box", false, "hanako (x).box"},
      {" (1).box", false, " (1).box"},
      {"a (1) (2).box", false, "a (1).box"},
      {"hanako (1).txt", false, "hanako (1).txt"},
      {").box", false, ").box"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StoredRecordName(c.loaded, c.here), c.stored) << c.loaded;
}

// The content is valid here, so the failure comes from persisting alone. The single trace entry
// also shows that no success message is given before or after it.
TEST_F(RecordImportTest, AFailedPersistIsAFailedSave) {
  platform.SetPersistResult(false);
  EXPECT_FALSE(ImportRecordFile(platform, "bob.box", recordBytes));
  EXPECT_EQ(platform.Trace(), std::vector<std::string>{"msgbox none \"kubrix\" \"save失敗\""});
}

}  // namespace
}  // namespace kubrix
