/*
 * Checks the arithmetic behind a set's result: saturating counts, elapsed seconds, the result line
 * and the best time per box.
 */
#include "game/answer.h"

#include <gtest/gtest.h>

#include <limits>

namespace kubrix {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

TEST(Answer, CountsSaturate) {
  EXPECT_EQ(AddCount(3, 17), 20);
  EXPECT_EQ(AddCount(kMaxInt, 1), kMaxInt);
  // 299 would pass the top of int by 294, so the sum stops there.
  EXPECT_EQ(AddCount(kMaxInt - 5, 299), kMaxInt);
  EXPECT_EQ(AddCount(kMinInt, -1), kMinInt);
}

TEST(Answer, SetSecondsFromTheMillisecondClock) {
  EXPECT_DOUBLE_EQ(SetSeconds(1000, 13345), 12.345);
  // The clock's whole range is 2^32 - 1 ms, a difference that int cannot hold.
  EXPECT_DOUBLE_EQ(SetSeconds(kMinInt, kMaxInt), 4294967.295);
}

TEST(Answer, ResultLine) {
  EXPECT_EQ(SetResultText(5, SetSeconds(0, 12345), 17), "5 問で 12.345 s (17)  [ 0.726 s/box ]\n");
  EXPECT_EQ(SetResultText(10, 3.0, 100), "10 問で 3.000 s (100)  [ 0.030 s/box ]\n");
  EXPECT_EQ(SetResultText(7, 0.5, 7), "7 問で 0.500 s (7)  [ 0.071 s/box ]\n");
}

TEST(Answer, BestPractice) {
  // A best of -1.0 means none yet, so even 0.0 replaces it.
  const struct {
    double best;
    double perBox;
    double expected;
  } cases[] = {
      {-1.0, 5.0, 5.0}, {-1.0, 0.0, 0.0}, {0.8, 0.9, 0.8}, {0.8, 0.7, 0.7}, {0.8, 0.8, 0.8}};
  for (const auto& c : cases)
    EXPECT_EQ(BestPractice(c.best, c.perBox), c.expected) << c.best << " " << c.perBox;
}

}  // namespace
}  // namespace kubrix
