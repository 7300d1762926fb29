// The answer buttons' numbers for each button count: the buttons in use, the numbers on them, and
// which number finds which button.
#include "game/answer_panel.h"

#include <gtest/gtest.h>

#include <optional>

namespace kubrix {
namespace {

GameSettings Buttons(int count, int minCount) {
  GameSettings s;
  s.buttonCount = count;
  s.minCount = minCount;
  return s;
}

TEST(AnswerPanel, NumbersTheButtonsInUseFromTheLowestCount) {
  constexpr std::optional<int> kHidden;
  struct Case {
    int buttonCount, minCount;
    int firstInUse;
    std::optional<int> first, beforeFirstInUse, firstUsed, last;  // buttons 0, firstInUse-1, …
  };
  const Case cases[] = {
      {10, 1, 30, kHidden, kHidden, 1, 10},
      {20, 5, 20, kHidden, kHidden, 5, 24},
      {30, 11, 10, kHidden, kHidden, 11, 40},
      {40, 100, 0, 100, std::nullopt, 100, 139},
      // No problem yet: every button shows, with the template's 1 to 40.
      {0, 0, 40, 1, 40, std::nullopt, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttonCount);
    const AnswerPanel panel(Buttons(c.buttonCount, c.minCount));
    EXPECT_EQ(panel.FirstInUse(), c.firstInUse);
    EXPECT_EQ(panel.Number(0), c.first);
    if (c.firstInUse > 0) {
      EXPECT_EQ(panel.Number(c.firstInUse - 1), c.beforeFirstInUse);
    }
    if (c.firstInUse < 40) {
      EXPECT_EQ(panel.Number(c.firstInUse), c.firstUsed);
    }
    EXPECT_EQ(panel.Number(39), c.last);
    EXPECT_EQ(panel.Number(-1), kHidden);
    EXPECT_EQ(panel.Number(40), kHidden);
    for (int k = 0; k < 40; ++k)
      EXPECT_EQ(panel.Shown(k), panel.Number(k).has_value()) << k;
  }
}

// At level 1 the buttons 1 to 30 are hidden and still read 1 to 30 from the template: none of
// them answers.
TEST(AnswerPanel, FindsOnlyTheShownButtonOfANumber) {
  const struct {
    int buttonCount, minCount, number;
    std::optional<int> button;
  } cases[] = {
      {10, 1, 1, 30},           {10, 1, 10, 39},           {10, 1, 15, std::nullopt},
      {10, 1, 0, std::nullopt}, {10, 1, 11, std::nullopt}, {20, 5, 24, 39},
      {20, 5, 4, std::nullopt}, {40, 1, 40, 39},           {40, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.buttonCount << " buttons, number " << c.number);
    EXPECT_EQ(AnswerPanel(Buttons(c.buttonCount, c.minCount)).ButtonOf(c.number), c.button);
  }
}

}  // namespace
}  // namespace kubrix
