// A player's per-problem log: one CSV row per problem that ended (answered right, or the third
// miss) in "<user ID>.problems.csv" beside the history, appended and read as the history is. The
// history's file and rows stay as they were, so its readers are untouched. It keeps the history's
// names and link rule but not its agreement with the record, which counts no problems: a kill or
// a failed save may leave rows of a set that the record does not count.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/history_file.h"

namespace kubrix {

inline constexpr char kProblemLogHeader[] =
    "finished_at,answer,hidden,first_answer,misses,seconds,mistake";

struct ProblemRow {
  std::string finishedAt;  // local time, "YYYY-MM-DDTHH:MM:SS"
  int answer = 0;          // the pile's count
  int hidden = 0;          // boxes without a face seen from the view at the problem's end
  int firstAnswer = 0;
  int misses = 0;        // wrong answers, 0..3
  double seconds = 0.0;  // of the set's clock, from the pile shown to its end
  // The first mistake named among its wrong answers ("columns", "bottom_layer", ...), or "".
  std::string mistake;

  bool operator==(const ProblemRow&) const = default;
};

std::optional<std::string> ProblemLogFileName(const std::string& userId);

std::string ProblemRowText(const ProblemRow& row);
// nullopt for anything else than a row of ProblemRowText's form; a mistake word that this
// program does not know is kept, so that a later program's rows still count.
std::optional<ProblemRow> ParseProblemRow(std::string_view line);

HistoryStatus AppendProblemRow(const std::string& fileName, const ProblemRow& row);

struct ProblemLogRead {
  HistoryStatus status = HistoryStatus::Missing;
  std::vector<ProblemRow> rows;  // oldest first, at most kHistoryRowsRead
  int skippedRows = 0;
};

ProblemLogRead ReadProblemLog(const std::string& fileName);

// The mistake named most often, the latest of those named equally often; "" when none was.
std::string MostFrequentMistake(const std::vector<ProblemRow>& rows);

}  // namespace kubrix
