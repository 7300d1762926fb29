/*
 * Checks how dated history rows become day numbers, a grid of sets per day, streaks of days and
 * speeds by pile size. DayNumber and DateOfDay are tested first, as inverses of each other. The
 * other tests pass made-up rows and a fixed date for today to BuildPracticeCalendar, so no result
 * hangs on the clock of the machine.
 */
#include "records/practice_calendar.h"

#include <gtest/gtest.h>

namespace kubrix {
namespace {

// The seconds per box are derived from the other two values, so a row cannot contradict itself. By
// default a set has 20 boxes over 5 problems, 4 a pile.
HistoryRow SetAt(const std::string& time, int boxes = 20, double seconds = 10.0, int problems = 5) {
  return {time, "level", 3, 3, problems, boxes, seconds, seconds / boxes, 0, 0, 100};
}

TEST(PracticeCalendar, DayNumbersAcrossMonthsYearsAndLeapDays) {
  const struct {
    const char* date;
    std::optional<long long> day;
  } cases[] = {
      {"1970-01-01", 0},
      {"1969-12-31", -1},
      {"2000-02-29", 11016},
      {"2000-03-01", 11017},
      {"2026-12-31", 20818},
      {"2027-01-01", 20819},
      {"2024-02-29T23:59:59", 19782},  // a row's time counts by its date
      {"2026-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"0000-01-01", std::nullopt},
      {"2026/01/01", std::nullopt},
      {"2026-1-01", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DayNumber(c.date), c.day) << c.date;
    // Only real dates make the way back, and the cut to 10 characters drops a time of day, which a
    // day number does not hold.
    if (c.day) {
      EXPECT_EQ(DateOfDay(*c.day), std::string(c.date).substr(0, 10));
    }
  }
  // Runs from 1967 into 2052, so days before 1970, whose numbers are negative, are covered too.
  for (long long day = -800; day < 30000; day += 7)
    ASSERT_EQ(DayNumber(DateOfDay(day)), day);
}

TEST(PracticeCalendar, SetsPerDayOverTheLastSixMonths) {
  const PracticeCalendar calendar = BuildPracticeCalendar(
      {SetAt("2027-01-01T00:00:05"), SetAt("2026-12-31T23:59:59"), SetAt("2026-12-31T08:00:00"),
       SetAt("2026-07-03T12:00:00"),   // the first day shown
       SetAt("2026-07-02T12:00:00"),   // one before it
       SetAt("2027-01-02T09:00:00")},  // after today: a clock that stood ahead
      "2027-01-01");
  // From 2026-07-03 to 2027-01-01 is 183 days with both ends counted. The last entry is today and
  // the first is the oldest day shown.
  ASSERT_EQ(calendar.setsPerDay.size(), static_cast<std::size_t>(kCalendarDays));
  EXPECT_EQ(calendar.firstDate, "2026-07-03");
  EXPECT_EQ(calendar.setsPerDay.back(), 1);
  EXPECT_EQ(calendar.setsPerDay[kCalendarDays - 2], 2);
  EXPECT_EQ(calendar.setsPerDay.front(), 1);
  int all = 0;
  for (int sets : calendar.setsPerDay)
    all += sets;
  // Of six rows, 1 + 2 + 1 are counted. The row before the first day and the one after today are
  // left out, not added to the days at the edges.
  EXPECT_EQ(all, 4);
}

TEST(PracticeCalendar, StreaksOfDays) {
  const struct {
    const char* name;
    std::vector<std::string> times;
    const char* today;
    int current;
    int longest;
  } cases[] = {
      {"none", {}, "2027-01-01", 0, 0},
      {"across the year's end",
       {"2026-12-30T10:00:00", "2026-12-31T22:00:00", "2027-01-01T07:00:00"},
       "2027-01-01",
       3,
       3},
      {"today has no set yet: yesterday's streak still stands",
       {"2026-12-30T10:00:00", "2026-12-31T22:00:00"},
       "2027-01-01",
       2,
       2},
      {"a day missed", {"2026-12-29T10:00:00", "2026-12-31T22:00:00"}, "2027-01-02", 0, 1},
      {"across February's end in a leap year",
       {"2024-02-28T10:00:00", "2024-02-29T10:00:00", "2024-03-01T10:00:00", "2024-03-05T10:00:00"},
       "2024-03-05",
       1,
       3},
      {"across a month's end",
       {"2026-04-30T23:00:00", "2026-05-01T01:00:00", "2026-05-01T02:00:00"},
       "2026-05-01",
       2,
       2},
      // West across zones: the later set was written with an earlier local time.
      {"rows out of order after a zone change",
       {"2026-11-02T00:30:00", "2026-11-01T23:10:00", "2026-10-31T20:00:00"},
       "2026-11-02",
       3,
       3},
      {"the longest lies in the past",
       {"2026-01-01T10:00:00", "2026-01-02T10:00:00", "2026-01-03T10:00:00", "2026-06-01T10:00:00"},
       "2026-06-01",
       1,
       3},
      {"today is not a date", {"2026-06-01T10:00:00"}, "someday", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<HistoryRow> rows;
    for (const std::string& time : c.times)
      rows.push_back(SetAt(time));
    // The current streak runs back from today, or from yesterday if today has no set. With sets on
    // 29 and 31 December and today 2 January, neither day has one, so it is 0 while the longest is
    // 1. Several sets on one day count once. A today that is no date gives 0 for both, even though
    // a row exists.
    const PracticeCalendar calendar = BuildPracticeCalendar(rows, c.today);
    EXPECT_EQ(calendar.currentStreak, c.current);
    EXPECT_EQ(calendar.longestStreak, c.longest);
  }
}

TEST(PracticeCalendar, SecondsPerBoxByPileSize) {
  // 5 problems a set: 45 boxes are 9 a pile, 50 are 10.
  const PracticeCalendar calendar = BuildPracticeCalendar(
      {SetAt("2026-06-01T10:00:00", 45, 45.0), SetAt("2026-06-01T10:05:00", 50, 25.0),
       SetAt("2026-06-01T10:10:00", 90, 27.0), SetAt("2026-06-01T10:15:00", 750, 150.0, 5),
       SetAt("2026-06-01T10:20:00", 1500, 300.0, 10)},
      "2026-06-01");
  EXPECT_EQ(calendar.bands[0].SecondsPerBox(), 1.0);
  EXPECT_EQ(calendar.bands[1].sets, 2);
  // The piles are 50 / 5 = 10 and 90 / 5 = 18 boxes. Time and boxes are summed before dividing,
  // (25 + 27) / (50 + 90), or about 0.371; the mean of the two speeds would be 0.4.
  EXPECT_DOUBLE_EQ(*calendar.bands[1].SecondsPerBox(), 52.0 / 140.0);
  // A band without sets has no speed, rather than a 0 that would read as the fastest of all.
  EXPECT_EQ(calendar.bands[2].SecondsPerBox(), std::nullopt);
  EXPECT_EQ(calendar.bands[5].sets, 2);
  // Both sets have piles of 150 boxes, one from 5 problems and one from 10, so the band depends on
  // boxes per problem and not on the size of the set.
  EXPECT_DOUBLE_EQ(*calendar.bands[5].SecondsPerBox(), 0.2);
}

}  // namespace
}  // namespace kubrix
