/*
 * Keeps a small note beside the history so that rows can be taken back when the record that counts
 * them is not saved. The appending call writes the note first and the rows after it, and its
 * result carries what the settling call needs. A game that lives settles from that result; the
 * next login settles from the note alone, after checking that it is whole. Both routes cut the
 * history through TakeBackRows and remove the note last, so a kill in between leaves the note for
 * another try.
 */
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

// A note holds two numbers and the rows of the sets that failed to save since the last save that
// worked; anything longer is not one.
constexpr std::size_t kMaxNoteBytes = 1024 * 1024;

std::string NoteName(const std::string& fileName) {
  return HistoryCompanionName(fileName, ".pending");
}

// A missing history counts as size 0, so for a new file the take-back starts at the very beginning
// and covers its header too.
long long SizeOf(const std::string& fileName) {
  struct stat info {};
  return stat(fileName.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? info.st_size : 0;
}

// One write may take only part of the text, so the loop goes on from what was taken. An
// interrupted call is tried again; a write of 0 bytes counts as failure, or the loop could spin.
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
  // close comes first in the test so that the descriptor is released even after a failed write. A
  // note that may be torn is removed.
  if (close(fd) != 0 || !written) {
    unlink(name.c_str());
    return;
  }
  SyncFolder(SystemFileCalls(), ".");
}

// Whole rows, each as HistoryRowText writes it.
bool AreRows(std::string_view text) {
  // The closing line feed also guarantees that find succeeds in each round below, so end + 1 never
  // wraps.
  if (text.empty() || text.back() != '\n')
    return false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (!ParseHistoryRow(text.substr(0, end)))
      return false;
    text.remove_prefix(end + 1);
  }
  return true;
}

// "<sizeBefore> <gameAfter>\n<rows>"; false for anything else, a torn note included.
bool ReadNote(const std::string& name, long long& sizeBefore, int& gameAfter,
              std::string& rowsText) {
  // O_NONBLOCK keeps a FIFO at this name from hanging the login; the type is checked on the opened
  // descriptor.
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
  // The space must lie in the first line: "1200 57\n" has space 4 and end 7, giving 1200 and the
  // two characters "57".
  if (space == std::string::npos || end == std::string::npos || space > end)
    return false;
  const std::string_view view(text);
  const std::optional<long long> size = ParseNumber<long long>(view.substr(0, space));
  const std::optional<int> game = ParseNumber<int>(view.substr(space + 1, end - space - 1));
  rowsText = text.substr(end + 1);
  if (!size || !game || !AreRows(rowsText))
    return false;
  sizeBefore = *size;
  gameAfter = *game;
  return true;
}

}  // namespace

PendingRows AppendPendingRows(const std::string& fileName, const std::vector<HistoryRow>& rows,
                              int gameAfter) {
  PendingRows pending;
  pending.fileName = fileName;
  pending.sizeBefore = SizeOf(fileName);
  std::string rowsText;
  for (const HistoryRow& row : rows)
    rowsText += HistoryRowText(row);
  WriteNote(NoteName(fileName), FormatText("%lld %d\n", pending.sizeBefore, gameAfter) + rowsText);
  pending.status = HistoryStatus::Ok;
  for (const HistoryRow& row : rows) {
    pending.status = AppendHistoryRow(fileName, row);
    if (pending.status != HistoryStatus::Ok)
      break;
    // Only rows that went in are collected, so settling never looks for the one that failed.
    pending.appendedText += HistoryRowText(row);
  }
  return pending;
}

void SettlePendingRows(const PendingRows& pending, bool saved) {
  if (!saved && !pending.appendedText.empty())
    TakeBackRows(pending.fileName, pending.sizeBefore, pending.appendedText);
  unlink(NoteName(pending.fileName).c_str());
}

void SettleLeftPendingRows(const std::string& fileName, int recordGame) {
  const std::string note = NoteName(fileName);
  long long sizeBefore = 0;
  int gameAfter = 0;
  std::string rowsText;
  // With 57 noted, a record at 57 keeps the rows and one at 56 loses them.
  if (ReadNote(note, sizeBefore, gameAfter, rowsText) && recordGame != gameAfter)
    TakeBackRows(fileName, sizeBefore, rowsText);
  unlink(note.c_str());
}

}  // namespace kubrix
