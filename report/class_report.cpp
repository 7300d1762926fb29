/*
 * Turns a folder of records and histories into one report row per pupil and class code.
 * ReadClassFolder first lists the folder into a map keyed by ID, so files are read in ID order
 * once the listing is complete. For each ID it reads the record, splits the history rows by code
 * and has SummariseHistory work out each group's figures. An ID without usable history rows keeps
 * a single row with zero counts. The class totals are added up from the rows at each call.
 */
#include "report/class_report.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <system_error>

#include "records/record_file.h"
#include "records/user_record.h"

namespace kubrix {
namespace {

constexpr std::string_view kRecordSuffix = ".box";
constexpr std::string_view kHistorySuffix = ".history.csv";

struct FolderEntry {
  bool record = false;
  bool history = false;
};

std::optional<double> MedianOf(const std::vector<HistoryRow>& rows, std::size_t from,
                               std::size_t to) {
  std::vector<double> values;
  for (std::size_t i = from; i < to; ++i)
    values.push_back(rows[i].secondsPerBox);
  return Median(std::move(values));
}

// Averages 150 rows into 60 points: point 0 takes rows 0 and 1, point 1 rows 2 to 4, and so on.
// There are never more points than rows, so no group is empty and to - from is not zero.
std::vector<double> SpeedLine(const std::vector<HistoryRow>& rows) {
  const std::size_t n = rows.size();
  const std::size_t points = std::min(n, kSpeedLinePoints);
  std::vector<double> line;
  for (std::size_t i = 0; i < points; ++i) {
    const std::size_t from = i * n / points;
    const std::size_t to = (i + 1) * n / points;
    double sum = 0.0;
    for (std::size_t k = from; k < to; ++k)
      sum += rows[k].secondsPerBox;
    line.push_back(sum / static_cast<double>(to - from));
  }
  return line;
}

void ReadRecord(const std::filesystem::path& path, PupilReport& pupil) {
  const RecordOpenResult opened = OpenRecordForReading(path.string());
  if (opened.status == RecordOpenStatus::Missing)
    return;
  // Set before the content is looked at, so each early return below leaves the record marked
  // unreadable; only a completed load changes it.
  pupil.record = RecordState::Unreadable;
  if (opened.status != RecordOpenStatus::Opened)
    return;
  std::istringstream content(opened.content);
  UserRecord record;
  try {
    if (record.Load(content) != 0)
      return;
  } catch (int) {
    return;
  }
  pupil.record = RecordState::Read;
  pupil.level = record.level;
}

}  // namespace

long long ClassReport::PupilCount() const {
  // A pupil who played under two codes has two rows, so the IDs are sorted to bring equal ones
  // together, as unique drops only neighbours.
  std::vector<std::string> ids;
  for (const PupilReport& pupil : pupils)
    ids.push_back(pupil.userId);
  std::sort(ids.begin(), ids.end());
  return std::unique(ids.begin(), ids.end()) - ids.begin();
}

long long ClassReport::Sets() const {
  long long sum = 0;
  for (const PupilReport& pupil : pupils)
    sum += pupil.sets;
  return sum;
}

long long ClassReport::Problems() const {
  long long sum = 0;
  for (const PupilReport& pupil : pupils)
    sum += pupil.problems;
  return sum;
}

long long ClassReport::Answers() const {
  long long sum = 0;
  for (const PupilReport& pupil : pupils)
    sum += pupil.answers;
  return sum;
}

long long ClassReport::StuckPupils() const {
  return std::count_if(pupils.begin(), pupils.end(),
                       [](const PupilReport& pupil) { return pupil.stuck; });
}

std::optional<double> Median(std::vector<double> values) {
  if (values.empty())
    return std::nullopt;
  std::sort(values.begin(), values.end());
  // Four values give half = 2 and the mean of the sorted values 1 and 2; three give half = 1, the
  // middle one.
  const std::size_t half = values.size() / 2;
  return values.size() % 2 == 1 ? values[half] : (values[half - 1] + values[half]) / 2.0;
}

// Adds to the counts already in pupil and compares with its best, so pupil must come in with zero
// counts and no best.
void SummariseHistory(const std::vector<HistoryRow>& rows, PupilReport& pupil) {
  const std::size_t n = rows.size();
  pupil.sets = static_cast<long long>(n);
  std::vector<std::string> days;
  days.reserve(n);
  for (const HistoryRow& row : rows) {
    pupil.problems += row.problems;
    pupil.misses += row.misses;
    pupil.skips += row.skips;
    days.push_back(row.finishedAt.substr(0, 10));
    if (!pupil.best || row.secondsPerBox < *pupil.best)
      pupil.best = row.secondsPerBox;
  }
  pupil.answers = pupil.problems + pupil.misses;
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  pupil.days = static_cast<long long>(days.size());
  if (!days.empty()) {
    pupil.firstDay = days.front();
    pupil.lastDay = days.back();
  }
  pupil.playedDays = std::move(days);
  // Seven rows compare rows 0 to 4 with rows 2 to 6: the two windows overlap below ten rows and
  // coincide at five or fewer.
  const std::size_t edge = std::min(n, kReportMedianSets);
  pupil.firstMedian = MedianOf(rows, 0, edge);
  pupil.lastMedian = MedianOf(rows, n - edge, n);
  if (n >= kStuckSets) {
    // With 12 rows from is 2 and middle 7, so rows 2 to 6 are set against rows 7 to 11. Neither
    // half is empty, so both medians exist; equal medians count as stuck.
    const std::size_t from = n - kStuckSets;
    const bool levelUp =
        std::any_of(rows.begin() + static_cast<std::ptrdiff_t>(from), rows.end(),
                    [](const HistoryRow& row) { return row.levelAfter > row.levelBefore; });
    const std::size_t middle = n - kStuckSets / 2;
    pupil.stuck = !levelUp && *MedianOf(rows, middle, n) >= *MedianOf(rows, from, middle);
  }
  pupil.speedLine = SpeedLine(rows);
}

std::optional<ClassReport> ReadClassFolder(const std::string& folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error)
    return std::nullopt;
  std::map<std::string, FolderEntry> found;
  // A failing increment sets error and makes the iterator equal to the end, so the loop stops and
  // the check after it tells a broken listing from a complete one.
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    if (name.size() > kHistorySuffix.size() && name.ends_with(kHistorySuffix))
      found[name.substr(0, name.size() - kHistorySuffix.size())].history = true;
    else if (name.size() > kRecordSuffix.size() && name.ends_with(kRecordSuffix))
      found[name.substr(0, name.size() - kRecordSuffix.size())].record = true;
  }
  if (error)
    return std::nullopt;

  ClassReport report;
  for (const auto& [id, entry] : found) {
    // ".<ID>.history.csv" without a record is the new history that a crash left half made.
    if (id.starts_with('.') && !entry.record) {
      const auto named = found.find(id.substr(1));
      if (named != found.end() && named->second.history)
        continue;
    }
    PupilReport pupil;
    pupil.userId = id;
    if (entry.record)
      ReadRecord(std::filesystem::path(folder) / (id + std::string(kRecordSuffix)), pupil);
    if (pupil.record == RecordState::Unreadable)
      report.unreadableRecords.push_back(id);
    if (entry.history) {
      const HistoryRead history = ReadHistory(
          (std::filesystem::path(folder) / (id + std::string(kHistorySuffix))).string());
      report.skippedRows += history.skippedRows;
      if (history.status == HistoryStatus::Ok && !history.rows.empty()) {
        std::map<std::string, std::vector<HistoryRow>> byCode;
        for (const HistoryRow& row : history.rows)
          byCode[row.code].push_back(row);
        for (const auto& [code, rows] : byCode) {
          // Each code starts from a copy that carries the ID, record state and level but still has
          // zero counts.
          PupilReport ofCode = pupil;
          ofCode.code = code;
          SummariseHistory(rows, ofCode);
          report.pupils.push_back(std::move(ofCode));
        }
        continue;
      }
      if (history.status != HistoryStatus::Ok && history.status != HistoryStatus::Missing)
        report.unreadableHistories.push_back(id);
    }
    report.pupils.push_back(std::move(pupil));
  }
  // The rows come in ID order from the map, and the stable sort keeps that order within each code.
  std::stable_sort(report.pupils.begin(), report.pupils.end(),
                   [](const PupilReport& a, const PupilReport& b) { return a.code < b.code; });
  return report;
}

}  // namespace kubrix
