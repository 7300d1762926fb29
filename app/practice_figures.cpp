/*
 * Turns the calendar into labelled lines of text plus the raw days for the heat map. A calendar
 * without days leaves the report untouched, streaks included.
 */
#include "app/practice_figures.h"

#include "base/number_text.h"
#include "catalogue/text.h"

namespace kubrix {

void AddPracticeCalendar(ProgressReport& report, const PracticeCalendar& calendar) {
  if (calendar.setsPerDay.empty())
    return;
  report.figures.push_back(
      {Text(TextId::ProgressCurrentStreak),
       FormatText(Text(TextId::ProgressStreakDays).c_str(), calendar.currentStreak)});
  report.figures.push_back(
      {Text(TextId::ProgressLongestStreak),
       FormatText(Text(TextId::ProgressStreakDays).c_str(), calendar.longestStreak)});
  for (int band = 0; band < kPileBands; ++band) {
    const std::optional<double> perBox = calendar.bands[band].SecondsPerBox();
    // A band without a speed gets no line, so the report may show fewer lines than there are
    // bands.
    if (!perBox)
      continue;
    // A band ends one below the next band's start: starts of 10 and 20 would give 10 to 19. The
    // last has no upper end.
    const std::string label =
        band + 1 < kPileBands
            ? FormatText(Text(TextId::ProgressBandSpeed).c_str(), kPileBandLowest[band],
                         kPileBandLowest[band + 1] - 1)
            : FormatText(Text(TextId::ProgressBandSpeedFrom).c_str(), kPileBandLowest[band]);
    report.figures.push_back({label, FormatText("%.3f s/box", *perBox)});
  }
  report.calendarFirstDay = calendar.firstDate;
  report.calendarSets = calendar.setsPerDay;
}

}  // namespace kubrix
