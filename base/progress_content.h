// The progress window's content: plain data that the game computes from the history and a
// platform lays out its own way.
#pragma once

#include <string>
#include <vector>

namespace kubrix {

struct ProgressSet {
  std::string finishedAt;  // "YYYY-MM-DDTHH:MM:SS"
  double secondsPerBox = 0.0;
  int level = 0;  // after the set
  bool operator==(const ProgressSet&) const = default;
};

struct ProgressFigure {
  std::string label;
  std::string value;
  bool operator==(const ProgressFigure&) const = default;
};

struct ProgressReport {
  std::string caption;
  // When not empty it stands instead of the chart: no history yet, or a file that is not read.
  std::string notice;
  std::vector<ProgressSet> sets;  // oldest first
  // The level-up condition of the current level as a line of the chart; none when not above 0.
  double levelUpSecondsPerBox = 0.0;
  std::string levelUpLabel;
  std::vector<ProgressFigure> figures;
  // Sets per day, oldest first, the first on calendarFirstDay ("YYYY-MM-DD"): a heat map of
  // practice; none when empty.
  std::string calendarFirstDay;
  std::vector<int> calendarSets;
  // What the export button saves, and the file name it proposes; no button when empty.
  std::string exportText;
  std::string exportName;
  bool operator==(const ProgressReport&) const = default;
};

}  // namespace kubrix
