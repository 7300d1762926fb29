#include "records/history_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "base/number_text.h"
#include "records/file_replace.h"
#include "records/record_file.h"

namespace kubrix {
namespace {

const std::string kHeaderLine = std::string(kHistoryHeader) + "\n";

std::string HeaderLine(std::string_view header) {
  return std::string(header) + "\n";
}
// Read at a time: a file streams through, however large it is.
constexpr std::size_t kChunkBytes = 1024 * 1024;
constexpr std::size_t kFieldCount = 11;
constexpr std::size_t kCodeFieldCount = 12;
constexpr std::string_view kCsvExtension = ".csv";

// "XXXX-XXXX" of a class code's letters and digits.
bool IsCodeText(std::string_view text) {
  return text.size() == 9 && text[4] == '-' &&
         text.substr(0, 4).find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ") ==
             std::string_view::npos &&
         text.substr(5).find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ") ==
             std::string_view::npos;
}

// "<ID>" of "<ID>.<kind>.csv" (a kind has no dot); a name of another form stands for itself.
std::string PlayerStem(const std::string& fileName) {
  if (!fileName.ends_with(kCsvExtension))
    return fileName;
  const std::size_t kindEnd = fileName.size() - kCsvExtension.size();
  const std::size_t dot = kindEnd == 0 ? std::string::npos : fileName.rfind('.', kindEnd - 1);
  const std::size_t slash = fileName.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return fileName;
  return fileName.substr(0, dot);
}

// "<ID>.box.<pid>.new", never another player's file (".<ID>.history.csv", the name it once had,
// is the history of the player ".<ID>").
std::string TemporaryName(const std::string& fileName) {
  return HistoryCompanionName(fileName, "." + std::to_string(getpid()) + ".new");
}

std::optional<std::string> RealPath(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr)
    return std::nullopt;
  std::string real = resolved;
  std::free(resolved);
  return real;
}

// The folder that holds the end of path's links.
std::optional<std::string> RealFolderOf(const std::string& path) {
  const std::optional<std::string> real = RealPath(path);
  if (!real)
    return std::nullopt;
  const std::size_t slash = real->rfind('/');
  return slash == 0 ? "/" : real->substr(0, slash);
}

// A history that is a link is followed only to the file of its own name in the folder where the
// record lives (where a linked record's own link leads, or the records folder): a link elsewhere
// is another place's or another player's file, which the game must neither write nor show.
// A player's CSV file that is a link is followed only to the file of its own name in the folder
// where the record lives (where a linked record's own link leads, or the file's folder): a link
// elsewhere is another place's or another player's file, which the game must neither write nor
// show.
bool StaysWithTheRecord(const std::string& fileName) {
  struct stat info {};
  if (lstat(fileName.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
    return true;
  const std::string record = HistoryCompanionName(fileName, "");
  const std::size_t slash = fileName.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : fileName.substr(0, slash + 1);
  const std::optional<std::string> recordFolder =
      lstat(record.c_str(), &info) == 0 ? RealFolderOf(record) : RealPath(folder);
  const std::optional<std::string> real = RealPath(fileName);
  const std::string ownName = fileName.substr(slash + 1);
  return recordFolder && real &&
         *real == (recordFolder->ends_with('/') ? *recordFolder : *recordFolder + "/") + ownName;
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
  // One left by a crash of this process ID is cleared by the next try.
  const std::string temporary = TemporaryName(fileName);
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

// Where the last `rows` lines of the bytes from `from` to `size` begin: after the newline that
// ends the line before them. A last line without its newline (a torn row, never a row) does not
// count.
bool KeptLinesStart(int fd, long long from, long long size, std::size_t rows, long long& start) {
  start = from;
  std::size_t newlines = 0;
  std::string chunk;
  std::size_t wanted = rows + 1;
  for (long long end = size; end > from;) {
    const long long begin = std::max(from, end - static_cast<long long>(kChunkBytes));
    if (!ReadAt(fd, chunk, static_cast<std::size_t>(end - begin), begin))
      return false;
    if (end == size && chunk.back() != '\n')
      wanted += 1;
    for (std::size_t i = chunk.size(); i-- > 0;) {
      if (chunk[i] == '\n' && ++newlines == wanted) {
        start = begin + static_cast<long long>(i) + 1;
        return true;
      }
    }
    end = begin;
  }
  return true;
}

// Streams the whole rows after the header, oldest first, to takeRow(line, kept), which says
// whether it was a row of the file's form: those of the last keptRows lines (kept), and with
// everyRow the earlier ones too; skippedRows counts the torn and refused lines among them.
CsvRead StreamCsvRows(const std::string& fileName, std::string_view header, std::size_t keptRows,
                      bool everyRow, const std::function<bool(std::string_view, bool)>& takeRow) {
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
  if (!S_ISREG(info.st_mode) || !StaysWithTheRecord(fileName))
    return result;
  const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return result;
  struct Closer {
    int fd;
    ~Closer() { close(fd); }
  } closer{fd};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    return result;
  const long long size = info.st_size;
  if (size > kMaxHistoryBytes) {
    result.status = HistoryStatus::TooLarge;
    return result;
  }
  if (size == 0) {
    result.status = HistoryStatus::Ok;
    return result;
  }
  std::string head;
  if (!ReadAt(fd, head, std::min<std::size_t>(size, headerLine.size() + 1), 0))
    return result;
  if (!StartsWithHeader(head, header)) {
    result.status = HistoryStatus::OtherForm;
    return result;
  }
  const long long bodyStart = head.find('\n') + 1;
  long long keptStart = bodyStart;
  if (!KeptLinesStart(fd, bodyStart, size, keptRows, keptStart))
    return result;
  // Rows before the kept ones are parsed only when someone counts them.
  long long at = everyRow ? bodyStart : keptStart;
  std::string chunk;
  std::string line;
  while (at < size) {
    const auto wanted = static_cast<std::size_t>(std::min<long long>(kChunkBytes, size - at));
    if (!ReadAt(fd, chunk, wanted, at))
      return result;
    std::string_view text(chunk);
    for (long long lineAt = at - static_cast<long long>(line.size()); !text.empty();) {
      const std::size_t end = text.find('\n');
      line.append(text.substr(0, end));
      if (end == std::string_view::npos && at + static_cast<long long>(chunk.size()) < size)
        break;  // the line goes on in the next chunk
      // A last line without its line feed is a row torn by a crash, whatever it reads.
      const bool whole = end != std::string_view::npos;
      text.remove_prefix(whole ? end + 1 : text.size());
      std::string_view content(line);
      if (!content.empty() && content.back() == '\r')
        content.remove_suffix(1);
      if (!whole || !takeRow(content, lineAt >= keptStart))
        ++result.skippedRows;
      lineAt += static_cast<long long>(line.size()) + (whole ? 1 : 0);
      line.clear();
    }
    at += static_cast<long long>(chunk.size());
  }
  result.status = HistoryStatus::Ok;
  return result;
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

std::string HistoryCompanionName(const std::string& fileName, const std::string& suffix) {
  return PlayerStem(fileName) + ".box" + suffix;
}

bool TakeBackRows(const std::string& fileName, long long sizeBefore, const std::string& rowsText) {
  if (!StaysWithTheRecord(fileName))
    return false;
  const int fd = open(fileName.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat info {};
  std::string tail;
  const long long rowSize = static_cast<long long>(rowsText.size());
  const bool taken =
      fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && sizeBefore >= 0 &&
      info.st_size - sizeBefore >= rowSize &&
      info.st_size - sizeBefore <= static_cast<long long>(kHeaderLine.size()) + rowSize &&
      ReadAt(fd, tail, rowsText.size(), info.st_size - rowSize) && tail == rowsText &&
      ftruncate(fd, sizeBefore) == 0 && fsync(fd) == 0;
  close(fd);
  return taken;
}

std::optional<std::string> HistoryFileName(const std::string& userId) {
  return PlayerCsvFileName(userId, "history");
}

std::optional<std::string> PlayerCsvFileName(const std::string& userId, const std::string& kind) {
  // Its name and its temporary file's are no longer than the record's longest, so the record's
  // own refusals decide.
  if (!RecordFileName(userId))
    return std::nullopt;
  return userId + "." + kind + std::string(kCsvExtension);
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
  // Every row of a history may pass here: the fields stay on the stack.
  std::array<std::string_view, kCodeFieldCount> fields;
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t comma = line.find(',', start);
    if (count == kCodeFieldCount)
      return std::nullopt;
    fields[count++] = line.substr(start, comma - start);
    if (comma == std::string_view::npos)
      break;
    start = comma + 1;
  }
  if (count != kFieldCount && (count != kCodeFieldCount || !IsCodeText(fields[count - 1])))
    return std::nullopt;
  HistoryRow row;
  if (count == kCodeFieldCount)
    row.code = std::string(fields[count - 1]);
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
  if (!StaysWithTheRecord(fileName))
    return HistoryStatus::Unreadable;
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

HistoryRead ReadHistory(const std::string& fileName,
                        const std::function<void(const HistoryRow&)>& eachRow) {
  HistoryRead result;
  const CsvRead read =
      StreamCsvRows(fileName, kHistoryHeader, kHistoryRowsRead, static_cast<bool>(eachRow),
                    [&](std::string_view line, bool kept) {
                      std::optional<HistoryRow> row = ParseHistoryRow(line);
                      if (!row)
                        return false;
                      if (eachRow)
                        eachRow(*row);
                      if (kept)
                        result.rows.push_back(std::move(*row));
                      return true;
                    });
  result.status = read.status;
  result.skippedRows = read.skippedRows;
  return result;
}

CsvRead ReadCsvRows(const std::string& fileName, std::string_view header,
                    const std::function<bool(std::string_view)>& takeRow) {
  return StreamCsvRows(fileName, header, kHistoryRowsRead, false,
                       [&takeRow](std::string_view line, bool) { return takeRow(line); });
}

}  // namespace kubrix
