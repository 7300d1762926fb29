/*
 * Turns history rows into counts per day, streaks and speeds per pile size. Dates become day
 * numbers first, so that windows, neighbouring days and array positions are plain integer
 * arithmetic across months and years. The two conversions are inverses and share the offset
 * 719468, so they must change together.
 */
#include "records/practice_calendar.h"

#include <algorithm>
#include <set>

#include "base/number_text.h"

namespace kubrix {
namespace {

// Running past the end of the text fails like a wrong character; value may then hold a partial
// number.
bool Digits(const std::string& text, std::size_t from, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
      return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

bool LeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1970-01-01 of a civil date (Howard Hinnant's days_from_civil).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last: January and February belong to the
  // year before. For 1970-01-01 this gives y 1969, era 4, yoe 369, doy 306 and doe 135080, and
  // 584388 + 135080 - 719468 is 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// An average of 45 passes 10, 20 and 40 but not 80, so it lands in band 3. Below 10, even 0, it
// stays in band 0.
int Band(int boxesPerProblem) {
  int band = 0;
  while (band + 1 < kPileBands && boxesPerProblem >= kPileBandLowest[band + 1])
    ++band;
  return band;
}

}  // namespace

std::optional<long long> DayNumber(const std::string& date) {
  int y = 0, m = 0, d = 0;
  // The length test must come first, since the others index into the text. Anything after ten
  // characters is ignored, so a row's full time can be passed.
  if (date.size() < 10 || date[4] != '-' || date[7] != '-' || !Digits(date, 0, 4, y) ||
      !Digits(date, 5, 2, m) || !Digits(date, 8, 2, d) || y < 1 || m < 1 || m > 12 || d < 1)
    return std::nullopt;
  constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The comparison adds 1 in a leap February: 2024-02-29 passes and 2023-02-29 does not.
  if (d > kMonthDays[m - 1] + (m == 2 && LeapYear(y)))
    return std::nullopt;
  return DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d));
}

std::string DateOfDay(long long day) {
  // Howard Hinnant's civil_from_days.
  const long long z = day + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const long long y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
  return FormatText("%04lld-%02u-%02u", y, m, d);
}

PracticeCalendar BuildPracticeCalendar(const std::vector<HistoryRow>& rows,
                                       const std::string& today) {
  PracticeCalendar calendar;
  const std::optional<long long> now = DayNumber(today);
  if (!now)
    return calendar;
  const long long first = *now - (kCalendarDays - 1);
  calendar.firstDate = DateOfDay(first);
  calendar.setsPerDay.assign(kCalendarDays, 0);
  std::set<long long> days;
  for (const HistoryRow& row : rows) {
    // Integer division drops the fraction, so 59 boxes in 6 problems average 9 and stay in the
    // lowest band. The max keeps a row without problems from dividing by zero.
    BandSpeed& band = calendar.bands[Band(row.boxes / std::max(1, row.problems))];
    band.sets += 1;
    band.seconds += row.seconds;
    band.boxes += row.boxes;
    const std::optional<long long> day = DayNumber(row.finishedAt);
    if (!day)
      continue;
    // The set sorts the days and merges repeats, which lets rows come in any order; days outside
    // the window still count for the longest streak.
    days.insert(*day);
    if (*day >= first && *day <= *now) {
      int& sets = calendar.setsPerDay[static_cast<std::size_t>(*day - first)];
      sets = sets < 1'000'000 ? sets + 1 : sets;
    }
  }
  int run = 0;
  long long previous = 0;
  for (long long day : days) {
    // Days 100, 101 and 103 give runs 1, 2 and 1. The test of run keeps the initial previous of 0
    // from passing for a real day.
    run = run > 0 && day == previous + 1 ? run + 1 : 1;
    previous = day;
    calendar.longestStreak = std::max(calendar.longestStreak, run);
  }
  // A day without a set yet does not break the streak until it is over.
  long long day = days.count(*now) ? *now : *now - 1;
  while (days.count(day)) {
    ++calendar.currentStreak;
    --day;
  }
  return calendar;
}

}  // namespace kubrix
