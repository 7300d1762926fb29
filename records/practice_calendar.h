// Practice by day, from the history's rows: sets per day over the last six months, the streaks
// of days with a set, and the seconds per box by the size of the piles. Days are the local dates
// the rows were written with, so a row keeps its day whatever zone the clock is in later; the
// rows may come in any order.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/history_file.h"

namespace kubrix {

// Days counted from 1970-01-01 in the proleptic Gregorian calendar; nullopt for a text that is
// not a date "YYYY-MM-DD" (its first ten characters) of years 1..9999.
std::optional<long long> DayNumber(const std::string& date);
// "YYYY-MM-DD" of a day number.
std::string DateOfDay(long long day);

// The days shown: today and the 182 before it, about six months.
inline constexpr int kCalendarDays = 183;

// Piles by their boxes, the average of a set's problems: 1..9, 10..19, 20..39, 40..79, 80..149,
// 150 and more.
inline constexpr int kPileBands = 6;
inline constexpr int kPileBandLowest[kPileBands] = {1, 10, 20, 40, 80, 150};

struct BandSpeed {
  long long sets = 0;
  double seconds = 0.0;
  long long boxes = 0;
  std::optional<double> SecondsPerBox() const {
    return boxes > 0 ? std::optional<double>(seconds / static_cast<double>(boxes)) : std::nullopt;
  }
};

struct PracticeCalendar {
  std::string firstDate;        // of setsPerDay[0]
  std::vector<int> setsPerDay;  // kCalendarDays, oldest first, today last
  int currentStreak = 0;        // days in a row up to today, or up to yesterday
  int longestStreak = 0;        // of all the rows
  BandSpeed bands[kPileBands];
};

// today: "YYYY-MM-DD"; an empty calendar when it is not a date. Rows whose time is not a date
// count for nothing.
PracticeCalendar BuildPracticeCalendar(const std::vector<HistoryRow>& rows,
                                       const std::string& today);

}  // namespace kubrix
