/*
 * Writes, checks and reads the rows of a player's problem log, and finds the mistake named most in
 * them. File handling is left to the shared CSV functions, which get the header and either a
 * finished row text or a callback that judges each line. The writer and the parser must agree on
 * the order of the seven fields and on the header.
 */
#include "records/problem_log.h"

#include <cmath>
#include <deque>
#include <map>

#include "base/number_text.h"

namespace kubrix {
namespace {

constexpr std::size_t kFieldCount = 7;

// The empty word passes, as a problem may have no named mistake. Commas and line feeds cannot
// pass, so the word never splits a row.
bool IsMistakeWord(std::string_view word) {
  for (char c : word)
    if (!((c >= 'a' && c <= 'z') || c == '_'))
      return false;
  return word.size() <= 40;
}

}  // namespace

std::optional<std::string> ProblemLogFileName(const std::string& userId) {
  return PlayerCsvFileName(userId, "problems");
}

std::string ProblemRowText(const ProblemRow& row) {
  return FormatText("%s,%d,%d,%d,%d,%.3f,%s\n", row.finishedAt.c_str(), row.answer, row.hidden,
                    row.firstAnswer, row.misses, row.seconds, row.mistake.c_str());
}

std::optional<ProblemRow> ParseProblemRow(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    // For the last field comma is npos, and substr cuts the overlong length at the end of the
    // line. Empty fields are kept, so a missing value does not shift the others.
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos)
      break;
    start = comma + 1;
  }
  if (fields.size() != kFieldCount)
    return std::nullopt;
  ProblemRow row;
  row.finishedAt = std::string(fields[0]);
  row.mistake = std::string(fields[6]);
  const bool parsed = ParseCsvField(fields[1], row.answer) &&
                      ParseCsvField(fields[2], row.hidden) &&
                      ParseCsvField(fields[3], row.firstAnswer) &&
                      ParseCsvField(fields[4], row.misses) && ParseCsvField(fields[5], row.seconds);
  // Numbers can parse and still contradict each other: an answer of 12 with 13 hidden boxes is
  // refused, while 12 hidden is accepted.
  if (!parsed || !IsIsoTime(row.finishedAt) || !IsMistakeWord(row.mistake) || row.answer < 1 ||
      row.hidden < 0 || row.hidden > row.answer || row.misses < 0 || row.misses > 3 ||
      !std::isfinite(row.seconds) || row.seconds < 0.0) {
    return std::nullopt;
  }
  return row;
}

HistoryStatus AppendProblemRow(const std::string& fileName, const ProblemRow& row) {
  return AppendCsvRow(fileName, kProblemLogHeader, ProblemRowText(row));
}

ProblemLogRead ReadProblemLog(const std::string& fileName) {
  ProblemLogRead result;
  std::deque<ProblemRow> rows;
  const CsvRead read = ReadCsvRows(fileName, kProblemLogHeader, [&rows](std::string_view line) {
    std::optional<ProblemRow> row = ParseProblemRow(line);
    // Returning false makes ReadCsvRows count the line as skipped.
    if (!row)
      return false;
    rows.push_back(std::move(*row));
    // Dropping from the front keeps the latest rows and bounds the memory, whatever number of
    // lines is handed over.
    if (rows.size() > kHistoryRowsRead)
      rows.pop_front();
    return true;
  });
  result.status = read.status;
  result.skippedRows = read.skippedRows;
  result.rows.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  return result;
}

std::string MostFrequentMistake(const std::vector<ProblemRow>& rows) {
  std::map<std::string, int> named;
  std::string most;
  int mostTimes = 0;
  for (const ProblemRow& row : rows) {
    if (row.mistake.empty())
      continue;
    const int times = ++named[row.mistake];
    // With >= a tie goes to the later word: after "columns" twice, the second "bottom_layer"
    // reaches 2 as well and takes over. With > the earlier one would stay.
    if (times >= mostTimes) {
      most = row.mistake;
      mostTimes = times;
    }
  }
  return most;
}

}  // namespace kubrix
