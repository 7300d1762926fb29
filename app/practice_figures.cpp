#include "app/practice_figures.h"

#include "app/pending_texts.h"
#include "base/number_text.h"

namespace kubrix {

void AddPracticeCalendar(ProgressReport& report, const PracticeCalendar& calendar) {
  if (calendar.setsPerDay.empty())
    return;
  report.figures.push_back(
      {ProgressCurrentStreak, FormatText(ProgressStreakDays, calendar.currentStreak)});
  report.figures.push_back(
      {ProgressLongestStreak, FormatText(ProgressStreakDays, calendar.longestStreak)});
  for (int band = 0; band < kPileBands; ++band) {
    const std::optional<double> perBox = calendar.bands[band].SecondsPerBox();
    if (!perBox)
      continue;
    const std::string label =
        band + 1 < kPileBands
            ? FormatText(ProgressBandSpeed, kPileBandLowest[band], kPileBandLowest[band + 1] - 1)
            : FormatText(ProgressBandSpeedFrom, kPileBandLowest[band]);
    report.figures.push_back({label, FormatText(ProgressSecondsPerBox, *perBox)});
  }
  report.calendarFirstDay = calendar.firstDate;
  report.calendarSets = calendar.setsPerDay;
}

}  // namespace kubrix
