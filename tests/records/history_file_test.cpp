/*
 * Pins down the text of a history row and the behaviour of the file that holds such rows. The row
 * tests work in memory: HistoryRowText writes a line with its line feed, and ParseHistoryRow takes
 * that line without it. The file tests put bytes into the test's folder, directly or through
 * AppendHistoryRow, then compare the raw bytes and what ReadHistory returns. Damage, foreign
 * content and size limits are built by hand, since an append would not produce them.
 */
#include "records/history_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

// kHistoryHeader has no line end of its own, which lets the CRLF test below add a different one.
const std::string kHeader = std::string(kHistoryHeader) + "\n";

// Rows of different n differ only in the third and fourth fields, enough to tell which rows came
// back and in which order. The doubles have at most three decimals, as the text does, so a parsed
// row compares equal to its source; 0.726 is 12.345 / 17 rounded that way.
HistoryRow Row(int n) {
  return {"2026-12-20T12:00:00", "level", n, n + 1, 5, 17, 12.345, 0.726, 2, 1, 100};
}

// Reads in binary mode so that line ends are compared byte for byte. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string FileText(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteText(const std::string& name, const std::string& text) {
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // code under test opens it. Existing content is replaced.
  std::ofstream(name, std::ios::binary) << text;
}

TEST(HistoryRow, TextInTheCLocaleAndBack) {
  const HistoryRow row{"2026-01-02T03:04:05", "free", 1, 1, 10, 123, 61.5, 0.5, 0, 3, 20};
  const std::string text = HistoryRowText(row);
  EXPECT_EQ(text, "2026-01-02T03:04:05,free,1,1,10,123,61.500,0.500,0,3,20\n");
  // The cut drops the line feed, which is not part of what the parser takes. A refused line would
  // give an empty optional, and that never equals a row.
  EXPECT_EQ(ParseHistoryRow(text.substr(0, text.size() - 1)), row);
}

TEST(HistoryRow, OtherFormsAreRefused) {
  const char* lines[] = {
      "",
      "2026-12-20T12:00:00,level,1,2,5,17,12.345,0.726,2,1",              // a field short
      "2026-12-20T12:00:00,level,1,2,5,17,12.345,0.726,2,1,100,7",        // a field more
      "2026-12-20T12:00:00,level,1,2,5,17,12.345,0.726,2,1,1x",           // not a number
      "2026-12-20T12:00:00,level,1,2,5,0,12.345,0.726,2,1,100",           // no boxes
      "2026-12-20T12:00:00,level,1,2,5,17,nan,0.726,2,1,100",             // not finite
      "2026-12-20T12:00:00,level,1,2,5,17,12.345,-0.5,2,1,100",           // below 0
      "2026-12-20T12:00:00,level,1,2,5,17,12.345,0.726,-1,1,100",         // below 0
      "2026-12-20T12:00:00,level,1,2,5,17,12.345,0.726,2,1,99999999999",  // overflows
      "2026/12/20 12:00:00,level,1,2,5,17,12.345,0.726,2,1,100",          // time of another form
      "2026-12-20T12:00:00,play,1,2,5,17,12.345,0.726,2,1,100",           // no such mode
      "2026-12-20T12:00:00,level,1,2,5,17,12,345,0.726,2,1,100",          // decimal comma
  };
  // Apart from the empty one, each line is a good row changed in one place, so a refusal points at
  // that place. The decimal comma splits 12.345 into two fields and makes twelve, the count of a
  // row with a class code, so counting fields alone would not refuse it.
  for (const char* line : lines)
    EXPECT_FALSE(ParseHistoryRow(line)) << line;
}

TEST(HistoryRow, ARowOfAClassCodeHasItAsATwelfthField) {
  HistoryRow row = Row(3);
  row.mode = "free";
  row.code = "K7Q2-9XMA";
  const std::string text = HistoryRowText(row);
  EXPECT_EQ(text, "2026-12-20T12:00:00,free,3,4,5,17,12.345,0.726,2,1,100,K7Q2-9XMA\n");
  EXPECT_EQ(ParseHistoryRow(text.substr(0, text.size() - 1)), row);
  // Without a code the row is as it always was.
  EXPECT_EQ(HistoryRowText(Row(3)), "2026-12-20T12:00:00,level,3,4,5,17,12.345,0.726,2,1,100\n");
  // Ends with the comma, so the empty code below tests a twelfth field that is present but blank,
  // unlike a row of eleven fields, which is good.
  const std::string start = "2026-12-20T12:00:00,free,3,4,5,17,12.345,0.726,2,1,100,";
  // In turn: blank, a character short, no hyphen, lower case, an O in the last place, a character
  // too many, and a second code as a thirteenth field.
  for (const std::string code :
       {"", "K7Q2-9XM", "K7Q29XMA", "k7q2-9xma", "K7Q2-9XMO", "K7Q2-9XMAA", "K7Q2-9XMA,K7Q2-9XMA"})
    EXPECT_FALSE(ParseHistoryRow(start + code)) << code;
}

// Every ID that has a record has a history: the longest record ID (239 bytes) included.
TEST(HistoryFileName, TheRecordsRefusals) {
  EXPECT_EQ(HistoryFileName("alice"), "alice.history.csv");
  EXPECT_EQ(HistoryFileName("山田 太郎"), "山田 太郎.history.csv");
  // The suffix adds 12 bytes, so the longest name is 251 bytes and fits the 255 that common Linux
  // file systems allow.
  EXPECT_EQ(HistoryFileName(std::string(239, 'a')), std::string(239, 'a') + ".history.csv");
  // Either kind of slash, a control character or one byte too many yields no name at all; the ID
  // is not cleaned up into a usable one.
  for (const std::string& id :
       {std::string("../alice"), std::string("a\\b"), std::string("a\nb"), std::string(240, 'a')})
    EXPECT_FALSE(HistoryFileName(id)) << id;
}

TEST(IsoLocalTime, FromThePlatformsLocalTime) {
  // Only the separators change. ParseHistoryRow refuses the form with slashes, so a platform time
  // has to be converted before it goes into a row.
  EXPECT_EQ(IsoLocalTime("2026/12/20 09:05:00"), "2026-12-20T09:05:00");
}

class HistoryFileTest : public FreshFolder {};

TEST_F(HistoryFileTest, AppendsRowsUnderOneHeader) {
  for (int n = 1; n <= 3; ++n)
    ASSERT_EQ(AppendHistoryRow("p.history.csv", Row(n)), HistoryStatus::Ok);
  EXPECT_EQ(FileText("p.history.csv"),
            kHeader + HistoryRowText(Row(1)) + HistoryRowText(Row(2)) + HistoryRowText(Row(3)));
  const HistoryRead read = ReadHistory("p.history.csv");
  EXPECT_EQ(read.status, HistoryStatus::Ok);
  EXPECT_EQ(read.rows, (std::vector<HistoryRow>{Row(1), Row(2), Row(3)}));
  EXPECT_EQ(read.skippedRows, 0);
  // No temporary file of the first append is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(HistoryFileTest, EmptyFileGetsTheHeaderAndMissingFileReadsAsMissing) {
  EXPECT_EQ(ReadHistory("p.history.csv").status, HistoryStatus::Missing);
  WriteText("p.history.csv", "");
  // A file of zero bytes counts as a history without rows, not as one of another form. That is why
  // the append below may start it with the header.
  EXPECT_EQ(ReadHistory("p.history.csv").status, HistoryStatus::Ok);
  ASSERT_EQ(AppendHistoryRow("p.history.csv", Row(1)), HistoryStatus::Ok);
  EXPECT_EQ(FileText("p.history.csv"), kHeader + HistoryRowText(Row(1)));
}

// A crash in the middle of a write leaves a row without its line feed.
TEST_F(HistoryFileTest, TornLastRowIsSkippedAndTheNextRowStaysWhole) {
  // Thirty characters end just after the fourth field: "2026-12-20T12:00:00,level,2,3,".
  const std::string torn = HistoryRowText(Row(2)).substr(0, 30);
  WriteText("p.history.csv", kHeader + HistoryRowText(Row(1)) + torn);
  HistoryRead read = ReadHistory("p.history.csv");
  EXPECT_EQ(read.rows, std::vector<HistoryRow>{Row(1)});
  EXPECT_EQ(read.skippedRows, 1);

  ASSERT_EQ(AppendHistoryRow("p.history.csv", Row(3)), HistoryStatus::Ok);
  // The append first ends the torn line with a line feed. Without it Row(3) would run on from the
  // torn text, and both would be lost as one bad line.
  EXPECT_EQ(FileText("p.history.csv"),
            kHeader + HistoryRowText(Row(1)) + torn + "\n" + HistoryRowText(Row(3)));
  read = ReadHistory("p.history.csv");
  EXPECT_EQ(read.rows, (std::vector<HistoryRow>{Row(1), Row(3)}));
  EXPECT_EQ(read.skippedRows, 1);
}

TEST_F(HistoryFileTest, CrlfLinesAreRead) {
  std::string row = HistoryRowText(Row(1));
  // Goes in before the final line feed, so the row ends in CR LF like the header written below.
  row.insert(row.size() - 1, "\r");
  WriteText("p.history.csv", std::string(kHistoryHeader) + "\r\n" + row);
  EXPECT_EQ(ReadHistory("p.history.csv").rows, std::vector<HistoryRow>{Row(1)});
}

// Neither the reader nor an append may touch a file that is not a history.
TEST_F(HistoryFileTest, FilesThatAreNoHistoryAreReportedAndLeftAlone) {
  WriteText("other.history.csv", "date,score\n2026-12-20,10\n");
  EXPECT_EQ(ReadHistory("other.history.csv").status, HistoryStatus::OtherForm);
  EXPECT_EQ(AppendHistoryRow("other.history.csv", Row(1)), HistoryStatus::OtherForm);
  EXPECT_EQ(FileText("other.history.csv"), "date,score\n2026-12-20,10\n");

  {
    // The block closes the stream, and so flushes the header, before the file is resized.
    std::ofstream big("big.history.csv", std::ios::binary);
    big << kHeader;
  }
  // The header is good and the size is one byte over the limit, so size alone causes the refusal.
  // An append must refuse as well and leave the length as it was.
  std::filesystem::resize_file("big.history.csv", kMaxHistoryBytes + 1);
  EXPECT_EQ(ReadHistory("big.history.csv").status, HistoryStatus::TooLarge);
  EXPECT_EQ(AppendHistoryRow("big.history.csv", Row(1)), HistoryStatus::TooLarge);
  EXPECT_EQ(std::filesystem::file_size("big.history.csv"), kMaxHistoryBytes + 1);

  std::filesystem::create_directory("dir.history.csv");
  EXPECT_EQ(ReadHistory("dir.history.csv").status, HistoryStatus::Unreadable);
  EXPECT_EQ(AppendHistoryRow("dir.history.csv", Row(1)), HistoryStatus::Unreadable);

  // An ordinary open of a FIFO for reading waits for a writer, and there is none here. Both calls
  // must return with a status instead of hanging.
  ASSERT_EQ(mkfifo("fifo.history.csv", 0600), 0);
  EXPECT_EQ(ReadHistory("fifo.history.csv").status, HistoryStatus::Unreadable);
  EXPECT_EQ(AppendHistoryRow("fifo.history.csv", Row(1)), HistoryStatus::Unreadable);

  std::filesystem::create_symlink("nowhere", "dangling.history.csv");
  // A link to nothing is not reported as Missing, the status of a name where nothing stands.
  EXPECT_EQ(ReadHistory("dangling.history.csv").status, HistoryStatus::Unreadable);
}

TEST_F(HistoryFileTest, ReadsOnlyTheLatestRows) {
  std::string text = kHeader;
  const int total = static_cast<int>(kHistoryRowsRead) + 5;
  for (int n = 1; n <= total; ++n)
    text += HistoryRowText(Row(n));
  WriteText("p.history.csv", text);
  const HistoryRead read = ReadHistory("p.history.csv");
  ASSERT_EQ(read.rows.size(), kHistoryRowsRead);
  // Rows 1 to 5 are the surplus and fall away, so the oldest one kept is Row(6). Rows left out
  // this way do not count as skipped.
  EXPECT_EQ(read.rows.front(), Row(6));
  EXPECT_EQ(read.rows.back(), Row(total));
  EXPECT_EQ(read.skippedRows, 0);
}

// Lines that run across the chunks the file is read in stay whole.
TEST_F(HistoryFileTest, ALongFileIsReadFromItsTail) {
  std::string text = kHeader;
  const std::string padding = HistoryRowText(Row(0));
  // Starts at 3 for the three rows added after the padding; the loop adds one for each padding
  // row.
  int rows = 3;
  // A padding row is 56 bytes, so 5 MiB takes about 93,600 of them. As 56 has the factor 7, chunks
  // of a power-of-two size cannot keep ending on row borders.
  for (; text.size() < 5 * 1024 * 1024; ++rows)
    text += padding;
  for (int n = 1; n <= 3; ++n)
    text += HistoryRowText(Row(n));
  WriteText("p.history.csv", text);
  const HistoryRead read = ReadHistory("p.history.csv");
  EXPECT_EQ(read.status, HistoryStatus::Ok);
  ASSERT_EQ(read.rows.size(), kHistoryRowsRead);
  EXPECT_EQ(read.rows.back(), Row(3));
  EXPECT_EQ(read.skippedRows, 0);
  // Streamed through, every row arrives whole.
  int counted = 0;
  // Each row has 5 problems and so adds exactly 1. The callback gets every row of the file, while
  // the returned rows are still only the latest ones.
  const HistoryRead all =
      ReadHistory("p.history.csv", [&](const HistoryRow& row) { counted += row.problems / 5; });
  EXPECT_EQ(counted, rows);
  EXPECT_EQ(all.skippedRows, 0);
  EXPECT_EQ(all.rows, read.rows);
}

}  // namespace
}  // namespace kubrix
