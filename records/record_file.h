// The record file: its name, opening it for reading, and the check-code arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kubrix {

// "<userId>.box", or nullopt when the ID could name a file outside the current folder or a
// device: a path separator ("/" or "\"), a control character (NUL included), or a name of the
// player's files (the record, its lock, the temporary file of a save) longer than the file
// system allows. Since ".box" always ends the name, it can never be "." or ".."; every other ID
// works, blanks-only and Japanese ones included.
std::optional<std::string> RecordFileName(const std::string& userId);

// "<record file name>.lock": the file a RecordLock locks.
std::string RecordLockName(const std::string& recordFileName);

enum class RecordOpenStatus {
  Opened,      // content holds the file's bytes (at most 64 KiB are read)
  Missing,     // no such file: a new user
  Unreadable,  // exists but cannot be read or is not a regular file: never a new user
};

struct RecordOpenResult {
  RecordOpenStatus status;
  std::string content;
};

// Opens only a regular file (a symbolic link to one is followed), never blocks on a FIFO or a
// device. A dangling link is Unreadable: something stands at that name.
RecordOpenResult OpenRecordForReading(const std::string& fileName);

// The check code of line 15, over the stored lines 1..14, each followed by one line feed.
std::uint32_t CheckCode(const std::string& storedLines);

// The 32-bit word of "ABCDEF0123" style text, without validation: each character adds c - 55
// for "A".."F" and c - 48 otherwise (as a signed byte), after the value is multiplied by 16
// modulo 2^32.
std::uint32_t ParseHex(const std::string& text);

}  // namespace kubrix
