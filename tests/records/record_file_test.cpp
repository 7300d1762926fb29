/*
 * Checks three functions against tables of inputs: which ids RecordFileName turns into a file
 * name, how OpenRecordForReading sorts what it finds at a path, and what ParseHex makes of odd
 * text. The name and hex tests need no files; the opening tests first build entries under relative
 * names in the folder that FreshFolder provides. SCOPED_TRACE names the current row in a failure,
 * since one loop runs a whole table.
 */
#include "records/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/records/record_fixtures.h"

namespace kubrix {
namespace {

TEST(RecordFileName, AcceptsEveryIdThatStaysAPlainFileName) {
  // With ".box" and a temporary file's ".<pid>.tmp": 255 bytes.
  const std::string longest(239, 'x');
  // The limit counts bytes, not characters: this letter takes three in UTF-8, so 79 of them still
  // fit.
  std::string longestJapanese;
  for (int i = 0; i < 79; ++i)
    longestJapanese += "あ";  // 237 bytes
  // Dots are accepted because the suffix stops them from naming a folder: ".." becomes "...box".
  for (const std::string& id :
       {std::string("alice"), std::string("山田太郎"), std::string("   "), std::string("."),
        std::string(".."), std::string("a.b"), std::string("-rf"), std::string("*?<>|:"),
        std::string("~"), longest, longestJapanese}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(RecordFileName(id), id + ".box");
  }
}

TEST(RecordFileName, RefusesIdsThatCouldLeaveTheFolder) {
  // One byte too many: 240, 4 for ".box" and up to 12 for the temporary ending make 256.
  const std::string tooLong(240, 'x');
  std::string tooLongJapanese;
  for (int i = 0; i < 80; ++i)
    tooLongJapanese += "あ";  // 240 bytes
  // The explicit lengths keep the zero byte in the id; without them "a\0b" would shrink to "a", a
  // valid id.
  for (const std::string& id :
       {std::string("a/b"), std::string("/"), std::string("../x"), std::string("a\\b"),
        std::string("a\0b", 3), std::string("\0", 1), std::string("a\nb"), std::string("\t"),
        std::string("\x1f"), std::string("\x7f"), tooLong, tooLongJapanese}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(RecordFileName(id), std::nullopt);
  }
}

class OpenRecordForReadingTest : public FreshFolder {};

TEST_F(OpenRecordForReadingTest, TellsMissingFromUnreadable) {
  WriteFile("plain.box", "line 1\nline 2\n");
  symlink("plain.box", "link.box");
  // The link itself exists, so its absent target must give Unreadable and not Missing.
  symlink("nowhere.box", "dangling.box");
  symlink("/dev/null", "device.box");
  std::filesystem::create_directory("folder.box");
  ASSERT_EQ(mkfifo("fifo.box", 0600), 0);  // opening it for reading would block

  const struct {
    const char* name;
    RecordOpenStatus status;
    std::string content;
  } cases[] = {
      {"plain.box", RecordOpenStatus::Opened, "line 1\nline 2\n"},
      {"link.box", RecordOpenStatus::Opened, "line 1\nline 2\n"},
      {"none.box", RecordOpenStatus::Missing, ""},
      {"dangling.box", RecordOpenStatus::Unreadable, ""},
      {"device.box", RecordOpenStatus::Unreadable, ""},
      {"folder.box", RecordOpenStatus::Unreadable, ""},
      {"fifo.box", RecordOpenStatus::Unreadable, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RecordOpenResult result = OpenRecordForReading(c.name);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.content, c.content);
  }
}

TEST_F(OpenRecordForReadingTest, FileWithoutReadPermissionIsUnreadable) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root reads every file whatever its permissions";
  WriteFile("locked.box", "secret");
  chmod("locked.box", 0200);
  EXPECT_EQ(OpenRecordForReading("locked.box").status, RecordOpenStatus::Unreadable);
}

TEST_F(OpenRecordForReadingTest, ReadsAtMost64KiB) {
  std::string big(200 * 1024, 'a');
  // Marks the last byte inside the limit, so a read that stops one byte early loses the 'z'.
  big[65535] = 'z';
  WriteFile("big.box", big);
  const RecordOpenResult result = OpenRecordForReading("big.box");
  EXPECT_EQ(result.status, RecordOpenStatus::Opened);
  EXPECT_EQ(result.content, big.substr(0, 65536));
}

TEST(ParseHex, TakesEveryCharacterWithoutValidation) {
  // Each step is value * 16 + digit in 32 bits, so nine digits keep the last eight.
  const struct {
    std::string text;
    std::uint32_t value;
  } cases[] = {
      {"", 0},
      {"00000000", 0},
      {"0123ABCD", 0x0123ABCDu},
      {"FFFFFFFF", 0xFFFFFFFFu},
      {"123456789", 0x23456789u},  // the first digit is shifted out
      {"a", 49},                   // 'a' - 48
      {"G", 23},                   // 'G' - 48
      {"1 ", 0},                   // 1 * 16 + (' ' - 48)
      {"\xff", 0xFFFFFFCFu},       // a signed byte: -1 - 48
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseHex(c.text), c.value);
  }
}

}  // namespace
}  // namespace kubrix
