/*
 * Tests the log that holds one row per problem: its line format, its file name, its file and the
 * mistake picked out of its rows. ProblemRowText and ParseProblemRow are checked in memory first,
 * then AppendProblemRow and ReadProblemLog on real files. The log shares HistoryStatus with the
 * set history, and the header line keeps the two kinds of file apart. MostFrequentMistake works on
 * rows alone and depends on their order, oldest first.
 */
#include "records/problem_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

// Binary mode keeps line ends as they are in the file, so the comparisons below are exact.
std::string FileText(const std::string& name) {
  std::ifstream file(name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ProblemRow, TextAndBack) {
  const ProblemRow row{"2026-12-31T23:59:59", 17, 3, 14, 2, 9.5, "seen_only"};
  const std::string text = ProblemRowText(row);
  EXPECT_EQ(text, "2026-12-31T23:59:59,17,3,14,2,9.500,seen_only\n");
  // The parser takes the line without its line feed. The seconds 9.5 are written as 9.500 and read
  // back as the same value.
  EXPECT_EQ(ParseProblemRow(text.substr(0, text.size() - 1)), row);
  // No mistake named, and a word of a later program.
  EXPECT_TRUE(ParseProblemRow("2026-12-31T23:59:59,17,0,17,0,1.000,"));
  // The word is kept as it stands rather than matched against a list, so a log with newer words
  // still loads.
  EXPECT_EQ(ParseProblemRow("2026-12-31T23:59:59,17,0,16,1,1.000,half_layer")->mistake,
            "half_layer");
}

TEST(ProblemRow, OtherFormsAreRefused) {
  const char* lines[] = {
      "",
      "2026-12-31T23:59:59,17,3,14,2,9.500",                   // a field short
      "2026-12-31T23:59:59,17,3,14,2,9.500,columns,x",         // a field more
      "2026-12-31T23:59:59,0,0,14,2,9.500,columns",            // no boxes
      "2026-12-31T23:59:59,17,18,14,2,9.500,columns",          // more hidden than boxes
      "2026-12-31T23:59:59,17,3,14,4,9.500,columns",           // a fourth miss
      "2026-12-31T23:59:59,17,3,14,2,-1.000,columns",          // below 0
      "2026-12-31T23:59:59,17,3,14,2,nan,columns",             // not finite
      "2026-12-31T23:59:59,17,3,14,2,9.500,Columns",           // not a word of the file
      "2026-12-31T23:59:59,17,3,14,2,9.500,<b>",               // nor this
      "2026/12/31 23:59:59,17,3,14,2,9.500,columns",           // time of another form
      "2026-12-31T23:59:59,17,3,99999999999,2,9.500,columns",  // overflows
  };
  // Each line but the empty one differs from a good row in one place. The mistake field takes
  // lower-case words with underscores, which keeps out capitals and markup, and a count too large
  // for an int is refused, not wrapped.
  for (const char* line : lines)
    EXPECT_FALSE(ParseProblemRow(line)) << line;
}

TEST(ProblemLogFileName, BesideTheHistoryAndRefusedWhereItIs) {
  EXPECT_EQ(ProblemLogFileName("alice"), "alice.problems.csv");
  // The result is empty for an ID with a path in it, so callers have to check before they use the
  // name.
  EXPECT_EQ(ProblemLogFileName("../x"), std::nullopt);
}

class ProblemLogFileTest : public FreshFolder {};

TEST_F(ProblemLogFileTest, AppendedRowsReadBackAndTheHistoryStaysItsOwn) {
  const ProblemRow first{"2026-12-31T23:59:59", 17, 3, 14, 2, 9.5, "seen_only"};
  // Has no mistake, so its line ends with a comma. The empty last field must survive the way
  // through the file.
  const ProblemRow second{"2027-01-01T00:00:01", 5, 0, 5, 0, 2.25, ""};
  ASSERT_EQ(AppendProblemRow("p.problems.csv", first), HistoryStatus::Ok);
  ASSERT_EQ(AppendProblemRow("p.problems.csv", second), HistoryStatus::Ok);
  // Two appends to a new file leave one header: the first writes it and the second finds it there.
  EXPECT_EQ(FileText("p.problems.csv"),
            std::string(kProblemLogHeader) + "\n" + ProblemRowText(first) + ProblemRowText(second));
  const ProblemLogRead read = ReadProblemLog("p.problems.csv");
  EXPECT_EQ(read.status, HistoryStatus::Ok);
  EXPECT_EQ(read.rows, (std::vector<ProblemRow>{first, second}));
  // Each reader refuses the other's file, and the history's reader reads its file as before.
  EXPECT_EQ(ReadHistory("p.problems.csv").status, HistoryStatus::OtherForm);
  const HistoryRow set{"2026-12-20T12:00:00", "level", 3, 4, 5, 17, 12.345, 0.726, 2, 1, 100};
  ASSERT_EQ(AppendHistoryRow("p.history.csv", set), HistoryStatus::Ok);
  EXPECT_EQ(FileText("p.history.csv"), std::string(kHistoryHeader) + "\n" + HistoryRowText(set));
  EXPECT_EQ(ReadProblemLog("p.history.csv").status, HistoryStatus::OtherForm);
  EXPECT_EQ(ReadHistory("p.history.csv").rows, std::vector<HistoryRow>{set});
  // The append checks the header before it writes, so a problem row cannot end up among the rows
  // of a set history.
  EXPECT_EQ(AppendProblemRow("p.history.csv", first), HistoryStatus::OtherForm);
}

TEST_F(ProblemLogFileTest, ATornLastRowIsSkippedAndTheNextAppendIsWhole) {
  const ProblemRow row{"2026-12-31T23:59:59", 17, 3, 14, 2, 9.5, "columns"};
  // The header ends in CR LF and the good row in a bare line feed, so one file mixes both. The
  // last piece stops inside the time and has no line end.
  std::ofstream("p.csv", std::ios::binary) << kProblemLogHeader << "\r\n"
                                           << ProblemRowText(row) << "2026-12-31T23:5";
  ProblemLogRead read = ReadProblemLog("p.csv");
  EXPECT_EQ(read.rows, std::vector<ProblemRow>{row});
  EXPECT_EQ(read.skippedRows, 1);
  // The torn piece must be closed off with a line end before the new row. Otherwise the new row
  // would join it and only one good row would be read back.
  ASSERT_EQ(AppendProblemRow("p.csv", row), HistoryStatus::Ok);
  read = ReadProblemLog("p.csv");
  EXPECT_EQ(read.rows, (std::vector<ProblemRow>{row, row}));
  EXPECT_EQ(ReadProblemLog("missing.csv").status, HistoryStatus::Missing);
}

TEST(MostFrequentMistake, CountsNamedOnesAndTheLatestWinsATie) {
  // Builds one row per word, in the order given, with everything but the mistake the same, so that
  // only counts and order can decide.
  const auto rows = [](std::vector<std::string> mistakes) {
    std::vector<ProblemRow> out;
    for (const std::string& m : mistakes)
      out.push_back({"2026-12-31T23:59:59", 5, 0, 4, 1, 1.0, m});
    return out;
  };
  EXPECT_EQ(MostFrequentMistake({}), "");
  // Rows without a mistake are not counted as a kind of their own; with nothing else to count, the
  // answer is empty.
  EXPECT_EQ(MostFrequentMistake(rows({"", ""})), "");
  EXPECT_EQ(MostFrequentMistake(rows({"columns", "", "seen_only", "seen_only"})), "seen_only");
  // Both words occur twice. The last row names "columns", so it wins, although it is also the word
  // that came first.
  EXPECT_EQ(MostFrequentMistake(rows({"columns", "seen_only", "seen_only", "columns"})), "columns");
  // Three against two: here the count decides, and the order does not matter.
  EXPECT_EQ(MostFrequentMistake(
                rows({"bounding_box", "columns", "columns", "", "bounding_box", "bounding_box"})),
            "bounding_box");
}

}  // namespace
}  // namespace kubrix
