#include "scramble/shared_random.h"

#include <gtest/gtest.h>

#include <vector>

namespace kubrix {
namespace {

std::vector<int> Draws(SharedRandom& random, int count) {
  std::vector<int> draws;
  for (int i = 0; i < count; ++i)
    draws.push_back(random.Next());
  return draws;
}

// The sequence is the standard's std::mt19937, so these hold on every platform.
TEST(SharedRandomTest, SeedFixesTheSequenceEverywhere) {
  SharedRandom random;
  random.Seed(1);
  EXPECT_EQ(Draws(random, 5), (std::vector<int>{13664, 32675, 23603, 30558, 3}));
  random.Seed(1);
  EXPECT_EQ(Draws(random, 5), (std::vector<int>{13664, 32675, 23603, 30558, 3}));
  for (const int draw : Draws(random, 10000)) {
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, 32767);
  }
}

TEST(SharedRandomTest, QueuedValuesComeFirstWithoutAdvancingTheSequence) {
  SharedRandom random;
  random.Seed(1);
  random.Queue({0, 32767, 32768, 40000, -1});
  random.Seed(1);
  EXPECT_EQ(Draws(random, 7), (std::vector<int>{0, 32767, 0, 7232, 32767, 13664, 32675}));
}

// Each generator has its own sequence: drawing from one leaves another where it was.
TEST(SharedRandomTest, GeneratorsAreIndependent) {
  SharedRandom first;
  SharedRandom second;
  first.Seed(1);
  second.Seed(1);
  first.Queue({5});
  Draws(first, 3);
  EXPECT_EQ(Draws(second, 2), (std::vector<int>{13664, 32675}));
}

}  // namespace
}  // namespace kubrix
