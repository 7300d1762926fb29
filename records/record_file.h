// The record file: its name, opening it for reading, and the check-code arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kubrix {

enum class UserIdCheck {
  Usable,
  // Could name a file outside the current folder or a device: a path separator ("/" or "\"), a
  // control character (NUL and U+0080..U+009F included), or a name of the player's files longer
  // than the file system allows.
  Refused,
  // Holds a character that changes how the rest reads without being seen: a bidirectional
  // control (U+061C, U+200E..U+200F, U+202A..U+202E, U+2066..U+2069) or a zero-width one
  // (U+200B..U+200D, U+2060, U+FEFF), with which two IDs that look the same are two players.
  Invisible,
};
UserIdCheck CheckUserId(const std::string& userId);

// True for a C0 or C1 control character or DEL, in the bytes or the UTF-8 of text.
bool HasControlCharacter(const std::string& text);

// Every name of a player's files is the record's name "<userId>.box" plus a suffix that no user
// ID can produce (the history's name ends in ".history.csv", which no other name does): the
// record's temporary file "<record>.<pid>.tmp", the lock "<record>.lock", and the history's
// temporary file "<record>.<pid>.new". So no player's file is ever another player's, and since
// ".box" always ends the record's name, none is "." or "..". nullopt unless CheckUserId finds the
// ID usable; every other ID works, blanks-only and Japanese ones included.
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
