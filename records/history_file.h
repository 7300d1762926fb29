// A player's history: one CSV row per completed set in "<user ID>.history.csv" beside the record
// file. Appending never loses or corrupts earlier rows; reading is bounded and treats the file
// as outside input. The history never affects the level or the record.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubrix {

inline constexpr char kHistoryHeader[] =
    "finished_at,mode,level_before,level_after,problems,boxes,seconds,seconds_per_box,misses,"
    "skips,course";

// A file larger than this is not read, nor appended to: no player's sets come near it.
inline constexpr long long kMaxHistoryBytes = 64LL * 1024 * 1024;
// Rows read: the latest ones.
inline constexpr std::size_t kHistoryRowsRead = 10000;

struct HistoryRow {
  std::string finishedAt;  // local time, "YYYY-MM-DDTHH:MM:SS"
  std::string mode;        // "level" or "free"
  int levelBefore = 0;
  int levelAfter = 0;
  int problems = 0;
  int boxes = 0;
  double seconds = 0.0;
  double secondsPerBox = 0.0;
  int misses = 0;
  int skips = 0;
  int course = 0;  // the record's course code during the set
  // The class code the set was played with, empty for none. Only such a row has this twelfth
  // field, so that the header stays and older programs keep reading and appending to the file
  // (they skip the rows of codes as damaged).
  std::string code{};

  bool operator==(const HistoryRow&) const = default;
};

// "<userId>.history.csv", refused exactly where RecordFileName refuses the ID.
std::optional<std::string> HistoryFileName(const std::string& userId);
// "<userId>.<kind>.csv" for another of the player's files, refused in the same way; kind is a
// word without a dot of at most 11 bytes, so that the name is no longer than the record's longest.
std::optional<std::string> PlayerCsvFileName(const std::string& userId, const std::string& kind);

// The fields of the player's CSV files: an int in the strict reader's form, a plain decimal
// ("-12.345"), a time "YYYY-MM-DDTHH:MM:SS". False leaves the value as it was.
bool ParseCsvField(std::string_view text, int& value);
bool ParseCsvField(std::string_view text, double& value);
bool IsIsoTime(std::string_view text);

// "<ID>.box" plus suffix, for the player's CSV file "<ID>.<kind>.csv": the name of a file that
// goes with it, which no other player's file has when suffix is one that no ID's file ends in.
std::string HistoryCompanionName(const std::string& fileName, const std::string& suffix);

// "YYYY/MM/DD HH:MM:SS" (the platform's local time) as "YYYY-MM-DDTHH:MM:SS".
std::string IsoLocalTime(const std::string& localTimeText);

// The row with its line feed; numbers in the C locale, the reals with 3 decimals.
std::string HistoryRowText(const HistoryRow& row);
// A row without its line end; nullopt for anything else than what HistoryRowText writes (counts
// below 0, no boxes, reals that are not finite or below 0, a time of another form...).
std::optional<HistoryRow> ParseHistoryRow(std::string_view line);
// The header and the rows, as an exported file.
std::string HistoryCsvText(const std::vector<HistoryRow>& rows);

enum class HistoryStatus {
  Ok,          // appended, or read (rows may be empty)
  Missing,     // reading: no history yet
  Refused,     // the user ID cannot name a history file
  Unreadable,  // cannot be opened, read or written, or is not a regular file
  TooLarge,    // over kMaxHistoryBytes
  OtherForm,   // does not start with the header line
  Failed,      // appending: the write or its sync failed
};

// Appends the row with one write (O_APPEND) followed by an fsync. A new file gets its header
// atomically: written and synced under the temporary name "<ID>.box.<pid>.new", then linked to
// its name, so that no reader ever sees a file without its header. A history that is a symbolic
// link is followed only when it leads into the folder where the record lives (the folder of a
// linked record's target, or the current one); anywhere else it is Unreadable, for reading too. A
// file that does not end in a line feed (a torn last row) gets one in front of the row, so the new
// row is whole. A file of another form, too large or not regular is left untouched.
HistoryStatus AppendHistoryRow(const std::string& fileName, const HistoryRow& row);

// Cuts the history back to sizeBefore, its size before the appends of rowsText (HistoryRowTexts),
// and syncs it; false, with the file untouched, unless what follows sizeBefore is those rows
// (after the header of a new file, or the line feed that ended a torn row) and the file may be
// written.
bool TakeBackRows(const std::string& fileName, long long sizeBefore, const std::string& rowsText);

struct HistoryRead {
  HistoryStatus status = HistoryStatus::Missing;
  std::vector<HistoryRow> rows;  // oldest first, at most kHistoryRowsRead
  int skippedRows = 0;           // damaged or torn lines among those looked at
};

// Reads the last kHistoryRowsRead rows; only a regular file is opened, never a FIFO or device.
// With eachRow, the whole file streams through it, oldest row first, every row counted (and
// skippedRows counts the damaged lines of the whole file); without, only the kept rows are
// parsed.
HistoryRead ReadHistory(const std::string& fileName,
                        const std::function<void(const HistoryRow&)>& eachRow = {});

// The same appending and reading, with the same temporary name and link rule, for another CSV
// file of the player's, known by its header line (without its line feed); the row text ends in a
// line feed. The player's files are made one at a time, so they share the temporary name.
HistoryStatus AppendCsvRow(const std::string& fileName, std::string_view header,
                           const std::string& rowText);

struct CsvRead {
  HistoryStatus status = HistoryStatus::Missing;
  int skippedRows = 0;  // torn lines and those takeRow refused
};

// Hands every whole row after the header, oldest first, to takeRow, which says whether it was a
// row of the file's form; the rows of the file's last kHistoryRowsRead lines only.
CsvRead ReadCsvRows(const std::string& fileName, std::string_view header,
                    const std::function<bool(std::string_view)>& takeRow);

}  // namespace kubrix
