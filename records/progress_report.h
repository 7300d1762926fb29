// The figures and series of the progress window, as pure functions of the history read.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/progress_content.h"
#include "records/history_file.h"

namespace kubrix {

// Wide counts: rows are outside input, and a million of them at the int maximum still fit.
struct SpeedFigures {
  long long sets = 0;
  long long problems = 0;
  long long answers = 0;  // problems answered right plus misses
  std::optional<double> best;
  std::optional<double> average;  // all seconds over all boxes
};

struct ProgressFigures {
  SpeedFigures today;
  SpeedFigures allTime;  // of the rows counted
  long long streak = 0;  // the latest sets without a miss, in a row
};

// The figures of rows counted one by one, oldest first, so that a history streams through.
class FigureCounter {
 public:
  // today: "YYYY-MM-DD", the date of the rows' local times that counts as today.
  explicit FigureCounter(std::string today) : today_(std::move(today)) {}
  void Count(const HistoryRow& row);
  const ProgressFigures& Figures() const { return figures_; }

 private:
  std::string today_;
  ProgressFigures figures_;
  double secondsToday_ = 0.0;
  double secondsAll_ = 0.0;
  long long boxesToday_ = 0;
  long long boxesAll_ = 0;
};

ProgressFigures ComputeProgressFigures(const std::vector<HistoryRow>& rows,
                                       const std::string& today);

// The window's content for the history of fileName as read, its figures of the rows read.
// localTime is the platform's "YYYY/MM/DD HH:MM:SS"; levelUpSecondsPerBox the current level's
// condition (0 or below: none).
ProgressReport BuildProgressReport(const std::string& fileName, const HistoryRead& history,
                                   const std::string& localTime, double levelUpSecondsPerBox);

// The window's content for the history fileName: its figures count every row of the file, its
// chart and export the latest rows (kHistoryRowsRead), which history holds as read for the
// window's other parts.
ProgressReport ReadProgressReport(const std::string& fileName, const std::string& localTime,
                                  double levelUpSecondsPerBox, HistoryRead& history);

// The window of a run that keeps no history: no-record play, or an ID that names no file.
ProgressReport NoHistoryReport(const std::string& notice);

}  // namespace kubrix
