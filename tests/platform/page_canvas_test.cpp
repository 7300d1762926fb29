// The page canvas's puts, with the page's calls recorded: what a put can overwrite, where the
// game's copy of the pixels is erased.
#include "platform/web/page_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/page_calls.h"

namespace {

// What reached the page, in order: "put l t r b" for each rectangle of a put, "text T".
std::vector<std::string> calls;

}  // namespace

extern "C" {
void kubrix_paint_pixels(const std::uint32_t*, int, int, const std::int32_t* rects, int count) {
  for (int i = 0; i < count; ++i, rects += 4) {
    calls.push_back("put " + std::to_string(rects[0]) + " " + std::to_string(rects[1]) + " " +
                    std::to_string(rects[2]) + " " + std::to_string(rects[3]));
  }
}
void kubrix_paint_text(int, int, int, int, int, int, const char* text) {
  calls.push_back(std::string("text ") + text);
}
void kubrix_paint_icon(int, int) {
  calls.push_back("icon");
}
}

namespace kubrix {
namespace {

constexpr Color kBackground{240, 240, 240};
constexpr Color kFace{255, 255, 128};

std::array<Point, 4> Square(int left, int top, int right, int bottom) {
  return {Point{left, top}, Point{right, top}, Point{right, bottom}, Point{left, bottom}};
}

struct Pixels {
  explicit Pixels(int width, int height, Color color = kBackground)
      : pixels(static_cast<std::size_t>(width * height)),
        target{pixels.data(), width, height, width, PixelOrder::Abgr} {
    FillPixels(target, {0, 0, width, height}, color);
  }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * target.width + x)];
  }
  std::vector<std::uint32_t> pixels;
  PixelTarget target;
};

// Before the first text one put takes every face drawn so far; after it each face goes alone, so
// the rectangle around earlier faces never covers the text. An outline reaches one pixel past
// its corners (two at scale 2), the contrasting one one more; nothing outside the clip is put.
TEST(PageCanvas, PutsWhatTheFacesDrewAndNeverOverATextBeforeThem) {
  struct Case {
    const char* name;
    int scale;
    Rect clip;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"whole canvas",
       1,
       {0, 0, 140, 140},
       {"put 9 9 42 22", "text 1", "put 49 49 62 62", "text 2", "icon"}},
      {"scale 2 in a clip",
       2,
       {30, 0, 150, 140},
       {"put 30 19 83 43", "text 1", "put 99 99 123 123", "text 2", "icon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    Pixels pixels(140, 140);
    PageCanvas canvas(pixels.target, c.clip, c.scale, kBackground, {});
    canvas.FillPolygon(kFace, Square(10, 10, 20, 20));
    canvas.FillPolygonOutlined(kFace, {0, 0, 0}, Square(30, 10, 40, 20));
    canvas.DrawText(12, 12, 10, {0, 0, 0}, "1");
    canvas.FillPolygon(kFace, Square(50, 50, 60, 60));
    canvas.FillPolygon(kFace, Square(200, 200, 210, 210));  // outside the canvas: no put
    canvas.DrawText(52, 52, 10, {0, 0, 0}, "2");
    canvas.DrawIcon(0, 0);
    canvas.Flush();
    EXPECT_EQ(calls, c.expected);
  }
}

// The game's copy is erased where earlier paints drew, as far as this paint reaches; what stays
// drawn outside the clip stays noted.
TEST(PageCanvas, ErasesOnlyWhereEarlierPaintsDrewWithinItsClip) {
  Pixels pixels(40, 40, {255, 0, 255});
  const std::uint32_t mark = pixels.At(0, 0);
  const std::uint32_t background = PackPixel(kBackground, PixelOrder::Abgr);
  {
    PageCanvas canvas(pixels.target, {0, 0, 20, 20}, 1, kBackground, {10, 10, 30, 30});
    EXPECT_EQ(pixels.At(15, 15), background);  // drawn before, in the clip
    EXPECT_EQ(pixels.At(25, 25), mark);        // drawn before, outside the clip
    EXPECT_EQ(pixels.At(5, 5), mark);          // never drawn: taken for the background
    EXPECT_EQ(canvas.Stained(), (Rect{10, 10, 30, 30}));
  }
  PageCanvas canvas(pixels.target, {0, 0, 40, 40}, 1, kBackground, {10, 10, 30, 30});
  EXPECT_EQ(pixels.At(25, 25), background);
  EXPECT_EQ(canvas.Stained(), (Rect{}));
  canvas.FillPolygon(kFace, Square(2, 3, 5, 7));
  EXPECT_EQ(canvas.Stained(), (Rect{1, 2, 7, 9}));
}

}  // namespace
}  // namespace kubrix
