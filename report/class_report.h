// A class's figures from a records folder: one row per pupil, computed from the pupil's record
// and history. Reading only: nothing in the folder is written, created or locked, and every
// file in it is outside input.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/history_file.h"

namespace kubrix {

// Sets compared at the start and at the end of a pupil's history.
inline constexpr std::size_t kReportMedianSets = 5;
// A pupil is stuck when the last this many sets brought no level-up and the median s/box of
// their later half is no better than that of their earlier half.
inline constexpr std::size_t kStuckSets = 10;
// Points of the s/box line of one pupil; longer histories are averaged down to it.
inline constexpr std::size_t kSpeedLinePoints = 60;

enum class RecordState { Read, Missing, Unreadable };

// One pupil's sets of one class code (or of no code: level play and free mode).
struct PupilReport {
  std::string userId;
  std::string code;  // empty: no code
  RecordState record = RecordState::Missing;
  int level = 0;  // from the record, when it was read
  long long sets = 0;
  long long problems = 0;  // answered right
  long long answers = 0;   // right answers and misses
  long long misses = 0;
  long long skips = 0;
  std::string firstDay;  // "YYYY-MM-DD"; empty without sets
  std::string lastDay;
  std::vector<std::string> playedDays;  // distinct, in order
  long long days = 0;
  std::optional<double> firstMedian;
  std::optional<double> lastMedian;
  std::optional<double> best;
  bool stuck = false;
  std::vector<double> speedLine;  // s/box, oldest first, at most kSpeedLinePoints
};

struct ClassReport {
  std::vector<PupilReport> pupils;             // by code (none first), then user ID, in byte order
  long long skippedRows = 0;                   // damaged or torn history rows, over all pupils
  std::vector<std::string> unreadableRecords;  // user IDs
  std::vector<std::string> unreadableHistories;  // user IDs

  long long PupilCount() const;  // user IDs, whatever their codes
  long long Sets() const;
  long long Problems() const;
  long long Answers() const;
  long long StuckPupils() const;
};

// The figures of one pupil's history rows (oldest first); the record's fields stay as given.
void SummariseHistory(const std::vector<HistoryRow>& rows, PupilReport& pupil);

// Median of the values; nullopt for none.
std::optional<double> Median(std::vector<double> values);

// Every pupil of the folder: each "<ID>.box" and each "<ID>.history.csv", one row for each code
// the pupil played. Missing, when the folder cannot be listed.
std::optional<ClassReport> ReadClassFolder(const std::string& folder);

}  // namespace kubrix
