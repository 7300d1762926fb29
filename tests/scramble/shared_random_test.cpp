#include "scramble/shared_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace kubrix {
namespace {

std::vector<int> Draws(int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i)
    draws.push_back(NextSharedRandom());
  return draws;
}

// The sequence is the standard's std::mt19937, so these hold on every platform.
TEST(SharedRandomTest, SeedFixesTheSequenceEverywhere) {
  SeedSharedRandom(1);
  EXPECT_EQ(Draws(5), (std::vector<int>{13664, 32675, 23603, 30558, 3}));
  SeedSharedRandom(1);
  EXPECT_EQ(Draws(5), (std::vector<int>{13664, 32675, 23603, 30558, 3}));
  for (const int draw : Draws(10000)) {
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, 32767);
  }
}

TEST(SharedRandomTest, QueuedValuesComeFirstWithoutAdvancingTheSequence) {
  SeedSharedRandom(1);
  QueueSharedRandom({0, 32767, 32768, 40000, -1});
  SeedSharedRandom(1);
  EXPECT_EQ(Draws(7), (std::vector<int>{0, 32767, 0, 7232, 32767, 13664, 32675}));
}

}  // namespace
}  // namespace kubrix
