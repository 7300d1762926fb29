// The record file: its name, opening it for reading, and the check-code arithmetic.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kubrix {

// "<userId>.box", or nullopt when the ID could name a file outside the current folder or a
// device: a path separator, a control character, a name too long for the file system, or one
// that is not a plain file name ("." and "..").
std::optional<std::string> RecordFileName(const std::string& userId);

enum class RecordOpenStatus {
  Opened,      // content holds the file's bytes (at most 64 KiB are read)
  Missing,     // no such file: a new user
  Unreadable,  // exists but cannot be read or is not a regular file: never a new user
};

struct RecordOpenResult {
  RecordOpenStatus status;
  std::string content;
};

// Opens only a regular file, never blocks on a FIFO or device.
RecordOpenResult OpenRecordForReading(const std::string& fileName);

// The 32-bit word of "ABCDEF0123" style text, without validation.
std::uint32_t ParseHex(const std::string& text);

}  // namespace kubrix
