// A set's row pending the record's save: kept when the record counts the set, taken back when
// not, and a note that is no note takes nothing back.
#include "records/history_journal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/records/record_fixtures.h"

namespace kubrix {
namespace {

const std::string kHeader = std::string(kHistoryHeader) + "\n";

HistoryRow Row(int n) {
  return {"2026-12-20T12:00:00", "level", n, n + 1, 5, 17, 12.345, 0.726, 2, 1, 100};
}

class HistoryJournalTest : public FreshFolder {};

TEST_F(HistoryJournalTest, TheSaveDecidesWhetherTheRowStays) {
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved);
    for (const std::string& before : {std::string(), kHeader + HistoryRowText(Row(1)),
                                      kHeader + "2026-12-20T12:00:00,level,1"}) {
      SCOPED_TRACE(before);
      std::filesystem::remove("a.history.csv");
      if (!before.empty())
        WriteFile("a.history.csv", before);
      const PendingRows pending = AppendPendingRows("a.history.csv", {Row(2)}, 7);
      ASSERT_EQ(pending.status, HistoryStatus::Ok);
      EXPECT_TRUE(std::filesystem::exists("a.box.pending"));
      SettlePendingRows(pending, saved);
      EXPECT_FALSE(std::filesystem::exists("a.box.pending"));
      const std::string after = ReadFile("a.history.csv");
      EXPECT_EQ(after.ends_with(HistoryRowText(Row(2))), saved);
      if (!saved) {
        EXPECT_EQ(after, before);
      }
    }
  }
}

// The game was killed after the row, before or after the record's save.
TEST_F(HistoryJournalTest, ALoginSettlesTheRowAKilledGameLeft) {
  const struct {
    int recordGame;
    bool kept;
  } cases[] = {{7, true}, {6, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recordGame);
    WriteFile("a.history.csv", kHeader + HistoryRowText(Row(1)));
    ASSERT_EQ(AppendPendingRows("a.history.csv", {Row(2)}, 7).status, HistoryStatus::Ok);
    SettleLeftPendingRows("a.history.csv", c.recordGame);
    EXPECT_FALSE(std::filesystem::exists("a.box.pending"));
    EXPECT_EQ(ReadHistory("a.history.csv").rows.size(), c.kept ? 2u : 1u);
  }
}

// Only the last row, and only the one the note names, is ever taken back.
TEST_F(HistoryJournalTest, ANoteThatNamesAnotherRowTakesNothing) {
  const std::string history = kHeader + HistoryRowText(Row(1)) + HistoryRowText(Row(2));
  const std::string notes[] = {
      "0 7\n" + HistoryRowText(Row(1)),  // not the last row
      "0 7\n" + HistoryRowText(Row(2)),  // far more than a row after its size
      "12345678901234567890 7\n" + HistoryRowText(Row(2)),
      "-5 7\n" + HistoryRowText(Row(2)),
      "7\n" + HistoryRowText(Row(2)),
      "",
      "x y\nnot a row\n",
  };
  for (const std::string& note : notes) {
    SCOPED_TRACE(note);
    WriteFile("a.history.csv", history);
    WriteFile("a.box.pending", note);
    SettleLeftPendingRows("a.history.csv", 1);
    EXPECT_EQ(ReadFile("a.history.csv"), history);
    EXPECT_FALSE(std::filesystem::exists("a.box.pending"));
  }
  // What stands at the note's name is never followed.
  WriteFile("elsewhere", "0 7\n" + HistoryRowText(Row(2)));
  ASSERT_EQ(symlink("elsewhere", "a.box.pending"), 0);
  WriteFile("a.history.csv", kHeader + HistoryRowText(Row(2)));
  SettleLeftPendingRows("a.history.csv", 1);
  EXPECT_EQ(ReadFile("a.history.csv"), kHeader + HistoryRowText(Row(2)));
}

}  // namespace
}  // namespace kubrix
