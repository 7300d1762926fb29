// A history of 100 sets over five days, as a player might make it: faster and higher by the day,
// a miss now and then; and the progress window's content for it.
#pragma once

#include <cmath>

#include "app/practice_figures.h"
#include "base/number_text.h"
#include "records/practice_calendar.h"
#include "records/progress_report.h"

namespace kubrix {

inline HistoryRead HundredSets() {
  HistoryRead history{HistoryStatus::Ok, {}, 0};
  for (int k = 0; k < 100; ++k) {
    const int level = 1 + k / 8;
    const int boxes = 18 + (k * 7) % 11;
    const double perBox = 1.6 * std::exp(-k / 90.0) + 0.12 * std::sin(k * 1.7);
    const std::string at =
        FormatText("2026-12-%02dT%02d:%02d:00", 16 + k / 20, 9 + (k % 20) / 4, (k % 4) * 12);
    history.rows.push_back({at, "level", level, 1 + (k + 1) / 8, 5, boxes, perBox * boxes, perBox,
                            k % 7 == 3 ? 1 : 0, k % 11 == 5 ? 1 : 0, 100});
  }
  return history;
}

inline ProgressReport HundredSetReport() {
  const HistoryRead history = HundredSets();
  ProgressReport report =
      BuildProgressReport("alice.history.csv", history, "2026/12/20 18:00:00", 0.9);
  AddPracticeCalendar(report, BuildPracticeCalendar(history.rows, "2026-12-20"));
  return report;
}

}  // namespace kubrix
