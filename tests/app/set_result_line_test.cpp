// The play screen's line of the set just finished.
#include <gtest/gtest.h>

#include "app/play_screen.h"

namespace kubrix {
namespace {

TEST(SetResultLine, ItsPartsJoinedAndLeftOutWhenTheyHaveNothingToSay) {
  const struct {
    std::optional<SetResultFacts> result;
    const char* text;
  } cases[] = {
      {std::nullopt, ""},
      {SetResultFacts{}, ""},
      {SetResultFacts{true, 0, 0.0}, "自己ベスト"},
      {SetResultFacts{false, 3, 0.0}, "ミスなし 3 セット連続"},
      {SetResultFacts{false, 0, 0.1204}, "あと 0.120 s/box"},
      {SetResultFacts{true, 12, 0.0005}, "自己ベスト  ミスなし 12 セット連続  あと 0.001 s/box"},
      // Reached: the level went up.
      {SetResultFacts{false, 1, -0.2}, "ミスなし 1 セット連続"},
  };
  for (const auto& c : cases) {
    PlayFacts facts;
    facts.setResult = c.result;
    const PlayTexts texts = PlayScreenTexts(facts);
    EXPECT_EQ(texts[static_cast<std::size_t>(PlayLine::SetResult)], c.text);
    // The other lines are as without it.
    facts.setResult.reset();
    const PlayTexts without = PlayScreenTexts(facts);
    for (std::size_t i = 0; i + 1 < kPlayLineCount; ++i)
      EXPECT_EQ(texts[i], without[i]);
  }
}

}  // namespace
}  // namespace kubrix
