#include "records/history_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "base/number_text.h"
#include "records/file_replace.h"

namespace kubrix {
namespace {

// A note holds two numbers and a row; anything longer is not one.
constexpr std::size_t kMaxNoteBytes = 4096;

std::string NoteName(const std::string& fileName) {
  return HistoryCompanionName(fileName, ".pending");
}

long long SizeOf(const std::string& fileName) {
  struct stat info {};
  return stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : 0;
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Made afresh (never through what stands at the name) and synced with its folder before the row
// is appended, so that no crash leaves the row without its note.
void WriteNote(const std::string& name, const std::string& text) {
  unlink(name.c_str());
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0)
    return;
  const bool written = WriteAll(fd, text) && fsync(fd) == 0;
  if (close(fd) != 0 || !written) {
    unlink(name.c_str());
    return;
  }
  SyncFolder(SystemFileCalls(), ".");
}

// "<sizeBefore> <gameAfter>\n<row>"; false for anything else, a torn note included.
bool ReadNote(const std::string& name, long long& sizeBefore, int& gameAfter,
              std::string& rowText) {
  const int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat info {};
  std::string text;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      static_cast<std::size_t>(info.st_size) <= kMaxNoteBytes) {
    text.resize(static_cast<std::size_t>(info.st_size));
    if (pread(fd, text.data(), text.size(), 0) != info.st_size)
      text.clear();
  }
  close(fd);
  const std::size_t space = text.find(' ');
  const std::size_t end = text.find('\n');
  if (space == std::string::npos || end == std::string::npos || space > end)
    return false;
  const std::string_view view(text);
  const std::optional<long long> size = ParseNumber<long long>(view.substr(0, space));
  const std::optional<int> game = ParseNumber<int>(view.substr(space + 1, end - space - 1));
  rowText = text.substr(end + 1);
  if (!size || !game || rowText.empty() || rowText.back() != '\n' ||
      !ParseHistoryRow(std::string_view(rowText).substr(0, rowText.size() - 1)))
    return false;
  sizeBefore = *size;
  gameAfter = *game;
  return true;
}

}  // namespace

PendingRow AppendPendingRow(const std::string& fileName, const HistoryRow& row, int gameAfter) {
  PendingRow pending;
  pending.fileName = fileName;
  pending.sizeBefore = SizeOf(fileName);
  pending.rowText = HistoryRowText(row);
  WriteNote(NoteName(fileName),
            FormatText("%lld %d\n", pending.sizeBefore, gameAfter) + pending.rowText);
  pending.status = AppendHistoryRow(fileName, row);
  return pending;
}

void SettlePendingRow(const PendingRow& pending, bool saved) {
  if (!saved && pending.status == HistoryStatus::Ok)
    TakeBackRow(pending.fileName, pending.sizeBefore, pending.rowText);
  unlink(NoteName(pending.fileName).c_str());
}

void SettleLeftPendingRow(const std::string& fileName, int recordGame) {
  const std::string note = NoteName(fileName);
  long long sizeBefore = 0;
  int gameAfter = 0;
  std::string rowText;
  if (ReadNote(note, sizeBefore, gameAfter, rowText) && recordGame != gameAfter)
    TakeBackRow(fileName, sizeBefore, rowText);
  unlink(note.c_str());
}

}  // namespace kubrix
