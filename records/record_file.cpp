#include "records/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "records/file_replace.h"
#include "scramble/format_constants.h"
#include "scramble/record_hash.h"

namespace kubrix {
namespace {

// NAME_MAX of the common Linux file systems; a file system that allows less fails the save.
constexpr std::size_t kMaxFileNameBytes = 255;
constexpr std::string_view kLockExtension = ".lock";
// What the longest name of a player's files adds to the record's name.
constexpr std::size_t kLongestSuffixBytes = std::max(kTemporarySuffixBytes, kLockExtension.size());
constexpr std::size_t kMaxRecordBytes = 64 * 1024;
const std::string kRecordExtension = ".box";

bool IsRefusedByte(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\';
}

// Reads at most kMaxRecordBytes; false on a read error.
bool ReadUpToLimit(int fd, std::string& content) {
  char buffer[8192];
  while (content.size() < kMaxRecordBytes) {
    const std::size_t wanted = std::min(sizeof buffer, kMaxRecordBytes - content.size());
    const ssize_t got = read(fd, buffer, wanted);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return false;
    if (got == 0)
      break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace

std::optional<std::string> RecordFileName(const std::string& userId) {
  for (const char c : userId) {
    if (IsRefusedByte(static_cast<unsigned char>(c)))
      return std::nullopt;
  }
  std::string name = userId + kRecordExtension;
  if (name.size() + kLongestSuffixBytes > kMaxFileNameBytes)
    return std::nullopt;
  return name;
}

std::string RecordLockName(const std::string& recordFileName) {
  return recordFileName + std::string(kLockExtension);
}

RecordOpenResult OpenRecordForReading(const std::string& fileName) {
  // Looking first keeps a FIFO or a device from ever being opened.
  struct stat info {};
  if (stat(fileName.c_str(), &info) != 0) {
    const bool nothingThere = errno == ENOENT && lstat(fileName.c_str(), &info) != 0;
    return {nothingThere ? RecordOpenStatus::Missing : RecordOpenStatus::Unreadable, {}};
  }
  if (!S_ISREG(info.st_mode))
    return {RecordOpenStatus::Unreadable, {}};
  // O_NONBLOCK: should the name be swapped for a FIFO in the meantime, open still returns.
  const int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return {RecordOpenStatus::Unreadable, {}};
  RecordOpenResult result{RecordOpenStatus::Unreadable, {}};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadUpToLimit(fd, result.content)) {
    result.status = RecordOpenStatus::Opened;
  } else {
    result.content.clear();
  }
  close(fd);
  return result;
}

std::uint32_t CheckCode(const std::string& storedLines) {
  RecordHash hash;
  hash.w0 = kCheckCodeInitial[0];
  hash.w1 = kCheckCodeInitial[1];
  hash.w2 = kCheckCodeInitial[2];
  hash.w3 = kCheckCodeInitial[3];
  for (int i = 0; i < 3; ++i)
    hash.Update(storedLines);
  return hash.w1;
}

std::uint32_t ParseHex(const std::string& text) {
  std::uint32_t value = 0;
  for (const char c : text) {
    const int code = static_cast<signed char>(c);
    const int digit = code >= 'A' && code <= 'F' ? code - 55 : code - 48;
    value = value * 16u + static_cast<std::uint32_t>(digit);
  }
  return value;
}

}  // namespace kubrix
