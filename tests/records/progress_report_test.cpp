/*
 * Checks the figures, chart points, notices and export that a set history is turned into.
 * ComputeProgressFigures gives the numbers for one day and for all rows, and BuildProgressReport
 * puts them into labelled text beside the chart's sets. The last test goes through
 * ReadProgressReport and a real file longer than the reader keeps, where the figures must cover
 * more rows than the chart. Today is passed in as text, so the results do not depend on the clock.
 */
#include "records/progress_report.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/number_text.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

// The seconds per box follow from seconds and boxes, so the best and average speeds in the tests
// come from the same two values. The level is used for both level fields.
HistoryRow Set(const char* at, int problems, int boxes, double seconds, int misses, int level) {
  return {at, "level", level, level, problems, boxes, seconds, seconds / boxes, misses, 0, 100};
}

// Two sets yesterday, three today; the last miss is in the second set of today.
const std::vector<HistoryRow> kRows = {
    Set("2026-12-19T22:00:00", 5, 20, 10.0, 0, 3),  // 0.500
    Set("2026-12-19T23:59:59", 5, 10, 2.0, 1, 4),   // 0.200
    Set("2026-12-20T00:00:00", 5, 10, 8.0, 0, 4),   // 0.800
    Set("2026-12-20T09:30:00", 7, 30, 12.0, 3, 5),  // 0.400
    Set("2026-12-20T10:00:00", 5, 20, 20.0, 0, 5),  // 1.000
};

TEST(ProgressFigures, TodayAllTimeAndTheStreak) {
  const ProgressFigures figures = ComputeProgressFigures(kRows, "2026-12-20");
  EXPECT_EQ(figures.today.sets, 3);
  EXPECT_EQ(figures.today.problems, 17);
  // Answers are problems plus misses: 17 + 3 today, and 27 + 4 = 31 over all rows.
  EXPECT_EQ(figures.today.answers, 20);
  EXPECT_DOUBLE_EQ(*figures.today.best, 0.4);
  // The seconds 8 + 12 + 20 over the boxes 10 + 30 + 20 give 0.667. The mean of 0.8, 0.4 and 1.0
  // would be 0.733 and let small sets weigh as much as large ones.
  EXPECT_DOUBLE_EQ(*figures.today.average, 40.0 / 60.0);  // by box, not the mean of the sets
  EXPECT_EQ(figures.allTime.sets, 5);
  EXPECT_EQ(figures.allTime.problems, 27);
  EXPECT_EQ(figures.allTime.answers, 31);
  EXPECT_DOUBLE_EQ(*figures.allTime.best, 0.2);
  EXPECT_DOUBLE_EQ(*figures.allTime.average, 52.0 / 90.0);
  // Counted back from the newest row until a set with a miss: the last set has none and the one
  // before it has three.
  EXPECT_EQ(figures.streak, 1);

  const ProgressFigures tomorrow = ComputeProgressFigures(kRows, "2026-12-21");
  EXPECT_EQ(tomorrow.today.sets, 0);
  // A day without sets has no best and no average, which avoids both a division by zero boxes and
  // a 0 that looks like a record.
  EXPECT_FALSE(tomorrow.today.best);
  EXPECT_FALSE(tomorrow.today.average);
  // Neither row has a miss. The empty date shows that this streak counts sets and needs no day.
  EXPECT_EQ(ComputeProgressFigures({kRows[0], kRows[2]}, "").streak, 2);
  EXPECT_EQ(ComputeProgressFigures({}, "2026-12-20").streak, 0);
}

// Counts from a damaged history still add up without overflow.
TEST(ProgressFigures, HugeCountsStayWide) {
  // The largest 32-bit int in problems and in misses. One row already adds up to twice that in
  // answers, so the sum has to be made in a wider type from the start.
  HistoryRow row = Set("2026-12-20T10:00:00", 2147483647, 2147483647, 1.0, 2147483647, 1);
  const ProgressFigures figures = ComputeProgressFigures({row, row}, "2026-12-20");
  EXPECT_EQ(figures.today.problems, 2LL * 2147483647);
  EXPECT_EQ(figures.today.answers, 4LL * 2147483647);
}

TEST(ProgressReport, ChartFiguresAndExportOfAHistory) {
  // The time comes in the platform's form with slashes, while the rows have hyphens. It must be
  // converted before the dates can match, or today's figures would all be empty.
  const ProgressReport report = BuildProgressReport(
      "alice.history.csv", {HistoryStatus::Ok, kRows, 2}, "2026/12/20 12:00:00", 1.4);
  EXPECT_EQ(report.caption, "成績グラフ");
  EXPECT_EQ(report.notice, "");
  ASSERT_EQ(report.sets.size(), 5u);
  EXPECT_EQ(report.sets[1], (ProgressSet{"2026-12-19T23:59:59", 0.2, 4}));
  EXPECT_EQ(report.levelUpSecondsPerBox, 1.4);
  EXPECT_EQ(report.levelUpLabel, "1.400 s/box 以下でレベルアップ");
  // The order matters as well as the text, since the whole list is compared. The averages are
  // rounded to three decimals: 40 / 60 to 0.667 and 52 / 90 to 0.578.
  const std::vector<ProgressFigure> expected = {
      {"今日のセット数", "3"},          {"今日の問題数", "17"},
      {"今日の正解 / 解答", "17 / 20"}, {"今日の最高", "0.400 s/box"},
      {"今日の平均", "0.667 s/box"},    {"通算のセット数", "5"},
      {"通算の問題数", "27"},           {"通算の正解 / 解答", "27 / 31"},
      {"通算の最高", "0.200 s/box"},    {"通算の平均", "0.578 s/box"},
      {"ミスなしの連続セット", "1"},    {"読み飛ばした壊れた行", "2"},
  };
  EXPECT_EQ(report.figures, expected);
  EXPECT_EQ(report.exportText, HistoryCsvText(kRows));
  // Dated, so that the export does not go over the live history.
  EXPECT_EQ(report.exportName, "alice.history-2026-12-20.csv");

  // Free mode has no level to reach.
  const ProgressReport free =
      BuildProgressReport("a", {HistoryStatus::Ok, kRows, 0}, "2026/12/20 12:00:00", 0.0);
  EXPECT_EQ(free.levelUpLabel, "");
  // With no skipped rows the line about damaged ones is left out, so the streak comes last.
  EXPECT_EQ(free.figures.back().label, "ミスなしの連続セット");
}

// Instead of empty axes, the window says why there is nothing to draw.
TEST(ProgressReport, NoticeInsteadOfAChart) {
  const struct {
    HistoryStatus status;
    const char* notice;
  } cases[] = {
      {HistoryStatus::Missing, "まだ記録されたセットがありません"},
      {HistoryStatus::Ok, "まだ記録されたセットがありません"},
      {HistoryStatus::Unreadable, "履歴ファイルを読めません: a.history.csv"},
      {HistoryStatus::TooLarge, "履歴ファイルが大きすぎるため読みません: a.history.csv"},
      {HistoryStatus::OtherForm, "履歴ファイルの形式が違うため読みません: a.history.csv"},
  };
  // A history that was read but holds no rows gets the same notice as a missing one. In each case
  // the figures and the export are empty too, so no zeros appear beside the notice.
  for (const auto& c : cases) {
    const ProgressReport report =
        BuildProgressReport("a.history.csv", {c.status, {}, 0}, "2026/12/20 12:00:00", 1.4);
    EXPECT_EQ(report.notice, c.notice);
    EXPECT_TRUE(report.sets.empty());
    EXPECT_TRUE(report.figures.empty());
    EXPECT_EQ(report.exportText, "");
  }
}

class ProgressReportFileTest : public FreshFolder {};

// The figures count every row of the file, a damaged line anywhere included; the chart and the
// export hold the latest rows.
TEST_F(ProgressReportFileTest, TheFiguresCountEveryRowAndTheChartTheLatest) {
  // The surplus of 3000 puts the oldest rows, and the damaged line before them, out of reach of a
  // read that keeps only the tail.
  const int total = static_cast<int>(kHistoryRowsRead) + 3000;
  {
    std::ofstream file("a.history.csv", std::ios::binary);
    file << kHistoryHeader << "\n"
         << "damaged\n";
    // The two oldest rows are the only ones of today and the slower ones, 0.5 s/box against 0.4.
    // Only the newest row has a miss, which makes the answers 5 * total + 1 and the streak 0.
    for (int n = 0; n < total; ++n)
      file << HistoryRowText(Set(n < 2 ? "2026-12-20T08:00:00" : "2026-12-19T08:00:00", 5, 10,
                                 n < 2 ? 5.0 : 4.0, n == total - 1 ? 1 : 0, 1));
  }
  // Filled by the call below with the rows that were kept, so a caller has them without reading
  // the file again.
  HistoryRead history;
  const ProgressReport report =
      ReadProgressReport("a.history.csv", "2026/12/20 12:00:00", 1.4, history);
  ASSERT_EQ(report.sets.size(), kHistoryRowsRead);
  EXPECT_EQ(history.rows.size(), kHistoryRowsRead);
  EXPECT_EQ(history.rows.back().misses, 1);
  // Finds a value by its label, so the checks do not rest on the order of the figures. An absent
  // label gives "none", which matches no expected value.
  const auto figure = [&report](const std::string& label) {
    for (const ProgressFigure& f : report.figures) {
      if (f.label == label)
        return f.value;
    }
    return std::string("none");
  };
  EXPECT_EQ(figure("通算のセット数"), std::to_string(total));
  EXPECT_EQ(figure("通算の問題数"), std::to_string(5 * total));
  EXPECT_EQ(figure("通算の正解 / 解答"), FormatText("%d / %d", 5 * total, 5 * total + 1));
  EXPECT_EQ(figure("通算の最高"), "0.400 s/box");
  EXPECT_EQ(figure("今日のセット数"), "2");  // both in the oldest rows, past the chart
  EXPECT_EQ(figure("今日の平均"), "0.500 s/box");
  EXPECT_EQ(figure("ミスなしの連続セット"), "0");
  EXPECT_EQ(figure("読み飛ばした壊れた行"), "1");
  // The plain read parses only what it keeps.
  EXPECT_EQ(ReadHistory("a.history.csv").skippedRows, 0);
}

}  // namespace
}  // namespace kubrix
