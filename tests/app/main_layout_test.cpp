#include "app/main_layout.h"

#include <gtest/gtest.h>

#include "resources/resources.h"

namespace kubrix {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Rect RectOf(const ControlPlace& p) {
  return {p.x, p.y, p.x + p.width, p.y + p.height};
}

// Phones upright and on their side, and squeezed browsers: every control in use is a finger's
// tap inside the client, none covers another or the pile's area, and the answer buttons in use
// keep the game's order, left to right and top to bottom.
TEST(CompactLayoutTest, EveryControlInUseIsATapInsideTheClientAndClearOfThePile) {
  const Size sizes[] = {{320, 524}, {360, 696}, {390, 800}, {844, 346}, {459, 900}, {1000, 349}};
  for (const Size client : sizes) {
    for (const int count : {0, 10, 20, 30, 40}) {
      SCOPED_TRACE(testing::Message() << client.cx << " x " << client.cy << ", " << count);
      ASSERT_TRUE(IsCompactClient(client.cx, client.cy));
      const WindowLayout layout = LayOutMainWindow(client.cx, client.cy, count);
      ASSERT_EQ(layout.places.size(), kAnswerButtonCount + 7u);
      ASSERT_TRUE(layout.pileArea.has_value());
      const Rect pile = *layout.pileArea;
      EXPECT_GT(pile.right - pile.left, 100);
      // Forty buttons leave a small phone hardly any room; the levels that show them come late.
      if (count != 0 && count <= 20) {
        EXPECT_GE(pile.bottom - pile.top, 70);
      }
      const int firstShown = count == 0 ? 0 : kAnswerButtonCount - count;
      std::vector<Rect> used;
      for (const ControlPlace& p : layout.places) {
        const bool answer = p.id >= kFirstAnswerButton && p.id <= kLastAnswerButton;
        if (answer && p.id - kFirstAnswerButton < firstShown) {
          EXPECT_EQ(RectOf(p), (Rect{0, 0, 0, 0})) << p.id;
          continue;
        }
        EXPECT_GE(p.width, kTouchTarget) << p.id;
        EXPECT_GE(p.height, kTouchTarget) << p.id;
        EXPECT_GE(p.x, 0) << p.id;
        EXPECT_GE(p.y, 0) << p.id;
        EXPECT_LE(p.x + p.width, client.cx) << p.id;
        EXPECT_LE(p.y + p.height, client.cy) << p.id;
        EXPECT_FALSE(Overlap(RectOf(p), pile)) << p.id;
        for (const Rect& other : used)
          EXPECT_FALSE(Overlap(RectOf(p), other)) << p.id;
        used.push_back(RectOf(p));
      }
      for (int k = firstShown + 1; k < kAnswerButtonCount; ++k) {
        const ControlPlace& a = layout.places[static_cast<std::size_t>(k - 1)];
        const ControlPlace& b = layout.places[static_cast<std::size_t>(k)];
        EXPECT_TRUE(b.y > a.y || (b.y == a.y && b.x > a.x)) << b.id;
      }
    }
  }
}

// A window of desktop size, and a minimised one, keep the desktop's layout exactly.
TEST(CompactLayoutTest, DesktopSizesKeepTheDesktopLayout) {
  const auto same = [](const ControlPlace& a, const ControlPlace& b) {
    return a.id == b.id && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  };
  for (const Size client : {Size{0, 0}, Size{460, 350}, Size{478, 358}, Size{800, 600},
                            Size{820, 1136}, Size{1180, 776}, Size{1920, 1080}}) {
    SCOPED_TRACE(testing::Message() << client.cx << " x " << client.cy);
    EXPECT_FALSE(IsCompactClient(client.cx, client.cy));
    for (const int count : {10, 40}) {
      const WindowLayout layout = LayOutMainWindow(client.cx, client.cy, count);
      const std::vector<ControlPlace> desktop = MainWindowLayout(client.cx, client.cy);
      EXPECT_FALSE(layout.pileArea.has_value());
      ASSERT_EQ(layout.places.size(), desktop.size());
      for (std::size_t i = 0; i < desktop.size(); ++i)
        EXPECT_TRUE(same(layout.places[i], desktop[i])) << desktop[i].id;
      EXPECT_EQ(layout.textBasis, desktop.back().height);
    }
  }
}

}  // namespace
}  // namespace kubrix
