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
// What the longest name of a player's files adds to the record's name: the temporary files of
// the record and of a new history (the history's own name adds 8).
constexpr std::size_t kLongestSuffixBytes = std::max(kTemporarySuffixBytes, kLockExtension.size());
constexpr std::size_t kMaxRecordBytes = 64 * 1024;
const std::string kRecordExtension = ".box";

bool IsRefusedByte(unsigned char c) {
  return c < 0x20 || c == 0x7F || c == '/' || c == '\\';
}

// The UTF-8 of U+0080..U+009F. A lead byte never stands inside another character, so a match
// is always that character.
bool IsC1At(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

bool IsInvisibleAt(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("\xD8\x9C") || rest.starts_with("\xEF\xBB\xBF"))  // U+061C, U+FEFF
    return true;
  if (rest.size() < 3 || static_cast<unsigned char>(rest[0]) != 0xE2)
    return false;
  const auto second = static_cast<unsigned char>(rest[1]);
  const auto third = static_cast<unsigned char>(rest[2]);
  if (second == 0x80)  // U+200B..U+200F, U+202A..U+202E
    return (third >= 0x8B && third <= 0x8F) || (third >= 0xAA && third <= 0xAE);
  if (second == 0x81)  // U+2060, U+2066..U+2069
    return third == 0xA0 || (third >= 0xA6 && third <= 0xA9);
  return false;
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

bool HasControlCharacter(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7F || IsC1At(text, i))
      return true;
  }
  return false;
}

UserIdCheck CheckUserId(const std::string& userId) {
  if (userId.size() + kRecordExtension.size() + kLongestSuffixBytes > kMaxFileNameBytes)
    return UserIdCheck::Refused;
  for (std::size_t i = 0; i < userId.size(); ++i) {
    if (IsRefusedByte(static_cast<unsigned char>(userId[i])) || IsC1At(userId, i))
      return UserIdCheck::Refused;
  }
  for (std::size_t i = 0; i < userId.size(); ++i) {
    if (IsInvisibleAt(userId, i))
      return UserIdCheck::Invisible;
  }
  return UserIdCheck::Usable;
}

std::optional<std::string> RecordFileName(const std::string& userId) {
  if (CheckUserId(userId) != UserIdCheck::Usable)
    return std::nullopt;
  return userId + kRecordExtension;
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
