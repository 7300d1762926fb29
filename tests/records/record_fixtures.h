// What the record tests share: a fresh folder per test, file helpers and a readable record.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>

#include "records/user_record.h"

namespace kubrix {

// Each test runs in a fresh folder of its own, so that the record files of one never meet
// another's, whether ctest runs them apart or the binary runs them all.
class FreshFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "folder-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    previous_ = std::filesystem::current_path();
    folder_ = previous_ / pattern;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;

 private:
  std::filesystem::path previous_;
};

inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& name, const std::string& content) {
  std::ofstream(name, std::ios::binary) << content;
}

// The names in the current folder.
inline std::set<std::string> FolderEntries() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.insert(entry.path().filename().string());
  return names;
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
