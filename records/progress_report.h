// The figures and series of the progress window, as pure functions of the history read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/progress_content.h"
#include "records/history_file.h"

namespace kubrix {

// Wide counts: rows are outside input, and 10 000 of them at the int maximum still fit.
struct SpeedFigures {
  long long sets = 0;
  long long problems = 0;
  long long answers = 0;  // problems answered right plus misses
  std::optional<double> best;
  std::optional<double> average;  // all seconds over all boxes
};

struct ProgressFigures {
  SpeedFigures today;
  SpeedFigures allTime;  // of the rows read
  long long streak = 0;  // the latest sets without a miss, in a row
};

// today: "YYYY-MM-DD", the date of the rows' local times that counts as today.
ProgressFigures ComputeProgressFigures(const std::vector<HistoryRow>& rows,
                                       const std::string& today);

// The window's content for the history of fileName as read. localTime is the platform's
// "YYYY/MM/DD HH:MM:SS"; levelUpSecondsPerBox the current level's condition (0 or below: none).
ProgressReport BuildProgressReport(const std::string& fileName, const HistoryRead& history,
                                   const std::string& localTime, double levelUpSecondsPerBox);

// The window of a run that keeps no history: no-record play, or an ID that names no file.
ProgressReport NoHistoryReport(const std::string& notice);

}  // namespace kubrix
