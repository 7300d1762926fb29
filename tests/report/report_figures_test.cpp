// The figures of one pupil and the safety of the formats, on small fixtures.
#include <gtest/gtest.h>

#include "report/report_formats.h"

namespace kubrix {
namespace {

// A row of a level set: level before and after, s/box.
HistoryRow Row(int before, int after, double perBox, const char* day = "2026-12-20") {
  // Only the levels, the speed and the day vary. seconds is derived from the 40 boxes, so the
  // times of a row agree with each other.
  HistoryRow row;
  row.finishedAt = std::string(day) + "T10:00:00";
  row.mode = "level";
  row.levelBefore = before;
  row.levelAfter = after;
  row.problems = 5;
  row.boxes = 40;
  row.secondsPerBox = perBox;
  row.seconds = perBox * 40;
  row.course = 100;
  return row;
}

// Ten sets at level 3 with these s/box, after two older sets.
std::vector<HistoryRow> LastTen(const std::vector<double>& perBox, int levelUpAt = -1) {
  // Two level-ups at a very fast 0.5 s/box. Neither may count, because ten newer sets follow them;
  // a summary that looked too far back would change the result.
  std::vector<HistoryRow> rows{Row(1, 2, 0.5), Row(2, 3, 0.5)};
  for (std::size_t i = 0; i < perBox.size(); ++i) {
    // The default -1 matches no index, so without an argument no set of the ten is a level-up.
    const bool up = static_cast<int>(i) == levelUpAt;
    rows.push_back(Row(3, up ? 4 : 3, perBox[i]));
  }
  return rows;
}

TEST(PupilFigures, StuckNeedsTenSetsWithoutLevelUpAndNoBetterMedian) {
  const std::vector<double> same(10, 1.0);
  // The median goes from 1 to 2 here and from 2 to 1 in faster. An equal median is no improvement
  // either, so the same speed counts as stuck.
  const std::vector<double> slower{1, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  const std::vector<double> faster{2, 2, 2, 2, 2, 1, 1, 1, 1, 1};
  struct Case {
    const char* name;
    std::vector<HistoryRow> rows;
    bool stuck;
  } cases[] = {
      {"the same speed", LastTen(same), true},
      {"slower", LastTen(slower), true},
      {"faster", LastTen(faster), false},
      {"a level-up in the last ten", LastTen(same, 9), false},
      {"a level-up just before them", {Row(2, 3, 1.0), Row(3, 3, 1.0)}, false},
      {"nine sets", std::vector<HistoryRow>(9, Row(3, 3, 1.0)), false},
      {"ten sets", std::vector<HistoryRow>(10, Row(3, 3, 1.0)), true},
      {"level down", std::vector<HistoryRow>(10, Row(3, 2, 1.0)), true},
  };
  // A new PupilReport for each case, so no figure is left over from the one before.
  for (Case& c : cases) {
    PupilReport pupil;
    SummariseHistory(c.rows, pupil);
    EXPECT_EQ(pupil.stuck, c.stuck) << c.name;
  }
}

TEST(PupilFigures, MediansDaysAndTheSpeedLine) {
  // Three sets on two days, not in order of speed. With fewer than five, the first and the last
  // median both use all of them and give 2.0.
  std::vector<HistoryRow> rows{Row(1, 1, 3.0, "2026-12-01"), Row(1, 1, 1.0, "2026-12-01"),
                               Row(1, 1, 2.0, "2026-12-03")};
  PupilReport pupil;
  SummariseHistory(rows, pupil);
  EXPECT_EQ(pupil.firstMedian, 2.0);
  EXPECT_EQ(pupil.lastMedian, 2.0);
  EXPECT_EQ(pupil.best, 1.0);
  EXPECT_EQ(pupil.days, 2);
  EXPECT_EQ(pupil.firstDay, "2026-12-01");
  EXPECT_EQ(pupil.lastDay, "2026-12-03");
  EXPECT_EQ(pupil.speedLine, (std::vector<double>{3.0, 1.0, 2.0}));

  // An even count gives the mean of the two middle values, (2 + 3) / 2, and the input need not be
  // sorted. No values give no median rather than zero.
  EXPECT_EQ(Median({4.0, 1.0, 3.0, 2.0}), 2.5);
  EXPECT_EQ(Median({}), std::nullopt);

  // A long history is averaged down, keeping its shape.
  std::vector<HistoryRow> many;
  for (int i = 0; i < 600; ++i)
    many.push_back(Row(1, 1, i < 300 ? 2.0 : 1.0));
  PupilReport longer;
  SummariseHistory(many, longer);
  ASSERT_EQ(longer.speedLine.size(), kSpeedLinePoints);
  // The first points average only sets of 2.0 and the last only sets of 1.0, so both ends come out
  // exact.
  EXPECT_EQ(longer.speedLine.front(), 2.0);
  EXPECT_EQ(longer.speedLine.back(), 1.0);

  // An empty history is allowed: the counts stay zero and the medians stay unset.
  PupilReport none;
  SummariseHistory({}, none);
  EXPECT_EQ(none.sets, 0);
  EXPECT_EQ(none.firstMedian, std::nullopt);
  EXPECT_TRUE(none.speedLine.empty());
}

// The ID is used for a pupil and for an unreadable record, so one report tests both places where a
// format prints it.
ClassReport OnePupil(const std::string& id) {
  ClassReport report;
  PupilReport pupil;
  pupil.userId = id;
  SummariseHistory({Row(1, 1, 1.0)}, pupil);
  report.pupils.push_back(pupil);
  report.unreadableRecords.push_back(id);
  return report;
}

TEST(ReportFormats, UserIdsCannotBreakOutOfTheirField) {
  // A leading =, +, - or @ would make a spreadsheet read the ID as a formula, so an apostrophe
  // goes in front. A field with a comma or a quote is quoted, and its inner quotes are doubled.
  struct Case {
    std::string id;
    std::string csvField;
  } cases[] = {
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"a,b", "\"a,b\""},
      {"plain", "plain"},
  };
  for (const Case& c : cases) {
    const std::string csv = ReportCsv(OnePupil(c.id));
    // The line break before and the 1 set and 5 problems after pin down the whole field, so extra
    // characters on either side would be noticed.
    EXPECT_NE(csv.find("\r\n" + c.csvField + ",1,5,"), std::string::npos) << c.id << "\n" << csv;
  }
  const std::string html = ReportHtml(OnePupil("<b>&'\""));
  EXPECT_EQ(html.find("<b>&"), std::string::npos);
  EXPECT_NE(html.find("<td>&lt;b&gt;&amp;&#39;&quot;</td>"), std::string::npos);
  EXPECT_NE(html.find("読めない記録: &lt;b&gt;&amp;&#39;&quot;</p>"), std::string::npos);
}

TEST(ReportFormats, TableAlignsJapaneseIdsByDisplayWidth) {
  ClassReport report = OnePupil("佐藤");
  // A copy, so the two rows differ in nothing but the ID.
  report.pupils.push_back(report.pupils.front());
  report.pupils.back().userId = "abcd";
  report.unreadableRecords.clear();
  const std::string table = ReportTable(report);
  // "佐藤" takes four columns, as "abcd" does, so both rows are equally long in bytes + 2.
  const std::size_t sato = table.find("佐藤");
  const std::size_t abcd = table.find("abcd");
  ASSERT_NE(sato, std::string::npos);
  ASSERT_NE(abcd, std::string::npos);
  EXPECT_EQ(table.find('\n', sato) - sato, table.find('\n', abcd) - abcd + 2);
}

}  // namespace
}  // namespace kubrix
