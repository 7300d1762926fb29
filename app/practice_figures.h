// The progress window's practice by day: the calendar as the heat map's data and as figures, so
// that a front end without a chart shows it as text.
#pragma once

#include "base/progress_content.h"
#include "records/practice_calendar.h"

namespace kubrix {

// The streaks, then the speed of each band of pile sizes that has sets, then the heat map.
void AddPracticeCalendar(ProgressReport& report, const PracticeCalendar& calendar);

}  // namespace kubrix
