// What the record tests share: file helpers and a readable record.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "records/user_record.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {

// Returns the bytes unchanged. A file that cannot be opened gives an empty string, so a caller
// that must tell it from an empty file has to check for existence separately.
inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& name, const std::string& content) {
  // Creates the file or replaces what it held. The temporary stream is destroyed at the end of the
  // statement, which flushes and closes the file, so the next call sees the whole content.
  std::ofstream(name, std::ios::binary) << content;
}

// Field by field, for failure messages.
inline void PrintTo(const UserRecord& r, std::ostream* out) {
  *out << "{userId \"" << r.userId << "\" login " << r.login << " game " << r.game << " totalBox "
       << r.totalBox << " totalTime " << r.totalTime << " bestPractice " << r.bestPractice
       << " level " << r.level << " (" << r.quantitySteps << "-" << r.speedSteps << ") lastLogin \""
       << r.lastLogin << "\" favi " << r.faviTheta << "/" << r.faviPhi << " skip " << r.skipCount
       << " error " << r.errorCount << " mode " << r.mode << " reserve " << r.reserve << " digest "
       << std::hex << r.passwordDigest[0] << "-" << r.passwordDigest[1] << "-"
       << r.passwordDigest[2] << "-" << r.passwordDigest[3] << std::dec << "}";
}

}  // namespace kubrix
