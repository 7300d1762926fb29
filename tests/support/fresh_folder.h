// A test that runs in a fresh folder of its own, so that the record files of one test never meet
// another's, whether ctest runs them apart or one binary runs them all.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace kubrix {

// The folder is named after the test and stays behind when the test fails, so that what it wrote
// can be looked at.
class FreshFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    folder_ = home_ / name;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(home_);
    std::error_code ignored;
    if (!HasFailure())
      std::filesystem::remove_all(folder_, ignored);
  }

  std::filesystem::path folder_;

 private:
  std::filesystem::path home_;
};

// The names in the current folder, sorted.
inline std::vector<std::string> FilesHere() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kubrix
