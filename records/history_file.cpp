#include "records/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <deque>

#include "base/number_text.h"
#include "records/file_replace.h"
#include "records/record_file.h"

namespace kubrix {
namespace {

const std::string kHeaderLine = std::string(kHistoryHeader) + "\n";

std::string HeaderLine(std::string_view header) {
  return std::string(header) + "\n";
}
// Enough for kHistoryRowsRead rows of up to 400 bytes; a row of what HistoryRowText writes has
// about 60.
constexpr long long kTailBytes = 4LL * 1024 * 1024;
constexpr std::size_t kFieldCount = 11;
constexpr std::size_t kCodeFieldCount = 12;

// "XXXX-XXXX" of a class code's letters and digits.
bool IsCodeText(std::string_view text) {
  return text.size() == 9 && text[4] == '-' &&
         text.substr(0, 4).find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ") ==
             std::string_view::npos &&
         text.substr(5).find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ") ==
             std::string_view::npos;
}

bool ReadAt(int fd, std::string& out, std::size_t size, off_t offset) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got =
        pread(fd, out.data() + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// LF or CRLF.
bool StartsWithHeader(std::string_view content, std::string_view header) {
  if (content.substr(0, header.size()) != header)
    return false;
  const std::string_view rest = content.substr(header.size());
  return rest.substr(0, 1) == "\n" || rest.substr(0, 2) == "\r\n";
}

// One write: a row is either whole in the file or, after a crash, a torn last line that readers
// skip.
bool WriteOnce(int fd, const std::string& text) {
  ssize_t written;
  do {
    written = write(fd, text.data(), text.size());
  } while (written < 0 && errno == EINTR);
  return written == static_cast<ssize_t>(text.size());
}

enum class Created { Yes, Exists, Failed };

Created CreateWithRow(const std::string& fileName, std::string_view header,
                      const std::string& rowText) {
  // Named after the file it makes (one byte longer, so that every name that fits has one), so that
  // one left by a crash is cleared by the next try.
  const std::string temporary = "." + fileName;
  unlink(temporary.c_str());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0)
    return Created::Failed;
  const bool written = WriteOnce(fd, HeaderLine(header) + rowText) && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  // link, unlike rename, never replaces a file that appeared at the name meanwhile.
  bool linked = written && closed && link(temporary.c_str(), fileName.c_str()) == 0;
  bool exists = !linked && errno == EEXIST;
  // Some file systems have no hard links (FAT, the browser's): there rename stands in, once the
  // name is seen to be free.
  struct stat info {};
  if (written && closed && !linked && !exists) {
    exists = lstat(fileName.c_str(), &info) == 0;
    linked = !exists && rename(temporary.c_str(), fileName.c_str()) == 0;
  }
  unlink(temporary.c_str());
  if (!linked)
    return exists ? Created::Exists : Created::Failed;
  SyncFolder(SystemFileCalls(), ".");
  return Created::Yes;
}

HistoryStatus AppendToExisting(int fd, std::string_view header, const std::string& rowText) {
  const std::string headerLine = HeaderLine(header);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    return HistoryStatus::Unreadable;
  if (info.st_size > kMaxHistoryBytes)
    return HistoryStatus::TooLarge;
  std::string text;
  if (info.st_size == 0) {
    text = headerLine;
  } else {
    std::string head;
    const auto headSize =
        std::min<std::size_t>(static_cast<std::size_t>(info.st_size), headerLine.size() + 1);
    if (!ReadAt(fd, head, headSize, 0))
      return HistoryStatus::Unreadable;
    if (!StartsWithHeader(head, header))
      return HistoryStatus::OtherForm;
    std::string last;
    if (!ReadAt(fd, last, 1, info.st_size - 1))
      return HistoryStatus::Unreadable;
    if (last != "\n")
      text = "\n";
  }
  text += rowText;
  if (!WriteOnce(fd, text) || fsync(fd) != 0)
    return HistoryStatus::Failed;
  return HistoryStatus::Ok;
}

}  // namespace

bool ParseCsvField(std::string_view text, int& value) {
  const std::optional<int> number = ParseNumber<int>(text);
  if (number)
    value = *number;
  return number.has_value();
}

// A plain decimal as rows are written ("-12.345"): not every C++ library has a floating-point
// from_chars, and the atof rule alone would take trailing rubbish.
bool ParseCsvField(std::string_view text, double& value) {
  std::size_t at = text.starts_with('-') ? 1 : 0;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
      ++at;
    return at > from;
  };
  if (!digits())
    return false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!digits())
      return false;
  }
  if (at != text.size())
    return false;
  value = ReadReal(text, std::nan(""));
  return !std::isnan(value);
}

bool IsIsoTime(std::string_view text) {
  constexpr std::string_view form = "0000-00-00T00:00:00";
  if (text.size() != form.size())
    return false;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (form[i] == '0' ? !digit : text[i] != form[i])
      return false;
  }
  return true;
}

std::optional<std::string> HistoryFileName(const std::string& userId) {
  return PlayerCsvFileName(userId, "history");
}

std::optional<std::string> PlayerCsvFileName(const std::string& userId, const std::string& kind) {
  // "<id>.<kind>.box" has the bytes of the ID and the length of "<id>.<kind>.csv", so the
  // record's own refusals decide.
  std::optional<std::string> name = RecordFileName(userId + "." + kind);
  if (!name)
    return std::nullopt;
  name->replace(name->size() - 3, 3, "csv");
  return name;
}

std::string IsoLocalTime(const std::string& localTimeText) {
  std::string text = localTimeText;
  std::replace(text.begin(), text.end(), '/', '-');
  std::replace(text.begin(), text.end(), ' ', 'T');
  return text;
}

std::string HistoryRowText(const HistoryRow& row) {
  return FormatText("%s,%s,%d,%d,%d,%d,%.3f,%.3f,%d,%d,%d%s%s\n", row.finishedAt.c_str(),
                    row.mode.c_str(), row.levelBefore, row.levelAfter, row.problems, row.boxes,
                    row.seconds, row.secondsPerBox, row.misses, row.skips, row.course,
                    row.code.empty() ? "" : ",", row.code.c_str());
}

std::optional<HistoryRow> ParseHistoryRow(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string_view::npos)
      break;
    start = comma + 1;
  }
  if (fields.size() != kFieldCount &&
      (fields.size() != kCodeFieldCount || !IsCodeText(fields.back())))
    return std::nullopt;
  HistoryRow row;
  if (fields.size() == kCodeFieldCount)
    row.code = std::string(fields.back());
  row.finishedAt = std::string(fields[0]);
  row.mode = std::string(fields[1]);
  const bool parsed =
      ParseCsvField(fields[2], row.levelBefore) && ParseCsvField(fields[3], row.levelAfter) &&
      ParseCsvField(fields[4], row.problems) && ParseCsvField(fields[5], row.boxes) &&
      ParseCsvField(fields[6], row.seconds) && ParseCsvField(fields[7], row.secondsPerBox) &&
      ParseCsvField(fields[8], row.misses) && ParseCsvField(fields[9], row.skips) &&
      ParseCsvField(fields[10], row.course);
  const auto goodReal = [](double value) { return std::isfinite(value) && value >= 0.0; };
  if (!parsed || !IsIsoTime(row.finishedAt) || (row.mode != "level" && row.mode != "free") ||
      row.problems < 1 || row.boxes < 1 || row.misses < 0 || row.skips < 0 ||
      !goodReal(row.seconds) || !goodReal(row.secondsPerBox)) {
    return std::nullopt;
  }
  return row;
}

std::string HistoryCsvText(const std::vector<HistoryRow>& rows) {
  std::string text = kHeaderLine;
  for (const HistoryRow& row : rows)
    text += HistoryRowText(row);
  return text;
}

HistoryStatus AppendHistoryRow(const std::string& fileName, const HistoryRow& row) {
  return AppendCsvRow(fileName, kHistoryHeader, HistoryRowText(row));
}

HistoryStatus AppendCsvRow(const std::string& fileName, std::string_view header,
                           const std::string& rowText) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // O_NONBLOCK: a FIFO planted at the name never blocks the game.
    const int fd = open(fileName.c_str(), O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      const HistoryStatus status = AppendToExisting(fd, header, rowText);
      return close(fd) == 0 || status != HistoryStatus::Ok ? status : HistoryStatus::Failed;
    }
    if (errno != ENOENT)
      return HistoryStatus::Unreadable;
    const Created created = CreateWithRow(fileName, header, rowText);
    if (created != Created::Exists)
      return created == Created::Yes ? HistoryStatus::Ok : HistoryStatus::Failed;
  }
  return HistoryStatus::Failed;
}

HistoryRead ReadHistory(const std::string& fileName) {
  HistoryRead result;
  std::deque<HistoryRow> rows;
  const CsvRead read = ReadCsvRows(fileName, kHistoryHeader, [&rows](std::string_view line) {
    std::optional<HistoryRow> row = ParseHistoryRow(line);
    if (!row)
      return false;
    rows.push_back(std::move(*row));
    if (rows.size() > kHistoryRowsRead)
      rows.pop_front();
    return true;
  });
  result.status = read.status;
  result.skippedRows = read.skippedRows;
  result.rows.assign(std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  return result;
}

CsvRead ReadCsvRows(const std::string& fileName, std::string_view header,
                    const std::function<bool(std::string_view)>& takeRow) {
  CsvRead result;
  const std::string headerLine = HeaderLine(header);
  // Looking first keeps a FIFO or a device from ever being opened.
  struct stat info {};
  if (stat(fileName.c_str(), &info) != 0) {
    const bool nothingThere = errno == ENOENT && lstat(fileName.c_str(), &info) != 0;
    result.status = nothingThere ? HistoryStatus::Missing : HistoryStatus::Unreadable;
    return result;
  }
  result.status = HistoryStatus::Unreadable;
  if (!S_ISREG(info.st_mode))
    return result;
  const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return result;
  std::string head;
  std::string tail;
  bool read = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const long long size = info.st_size;
  if (read && size > kMaxHistoryBytes) {
    close(fd);
    result.status = HistoryStatus::TooLarge;
    return result;
  }
  const long long tailStart = std::max<long long>(0, size - kTailBytes);
  read = read && ReadAt(fd, head, std::min<std::size_t>(size, headerLine.size() + 1), 0) &&
         ReadAt(fd, tail, static_cast<std::size_t>(size - tailStart), tailStart);
  close(fd);
  if (!read)
    return result;
  if (size == 0) {
    result.status = HistoryStatus::Ok;
    return result;
  }
  if (!StartsWithHeader(head, header)) {
    result.status = HistoryStatus::OtherForm;
    return result;
  }
  std::string_view text(tail);
  // The header, or the part of a row that the tail window cut.
  text.remove_prefix(std::min(text.size(), text.find('\n') + 1));
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without its line feed is a row torn by a crash, whatever it reads.
    const bool whole = end != std::string_view::npos;
    text.remove_prefix(whole ? end + 1 : text.size());
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (!whole || !takeRow(line))
      ++result.skippedRows;
  }
  result.status = HistoryStatus::Ok;
  return result;
}

}  // namespace kubrix
