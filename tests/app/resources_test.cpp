// The resources as the platforms read them: the icon's images and the templates' controls.
#include "resources/resources.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace kubrix {
namespace {

// Checks the icon in its three forms and the dialog and string lookups. The fixed pair of images
// is held to a palette, clear corners and a digest. The drawing routine must repeat the 32-pixel
// image and keep the palette at other sizes, and the scalable picture is compared with its
// 256-pixel output. Templates are looked up by ID and their controls counted and checked for
// duplicates.
TEST(Resources, IconIsAPileInTheStartColoursAtBothSizes) {
  const std::vector<IconImage>& images = ApplicationIcon();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].width, 32);
  EXPECT_EQ(images[1].width, 16);
  // Pixels are 0xAARRGGBB: one clear value and four opaque colours. Comparing sets for equality
  // fails on a missing colour as well as on an extra one, such as a blended edge.
  const std::set<std::uint32_t> palette = {0x00000000, 0xFF000000, 0xFFFFFFE0, 0xFF0000FF,
                                           0xFF80FFFF};
  for (const IconImage& image : images) {
    SCOPED_TRACE(image.width);
    const auto n = static_cast<std::size_t>(image.width);
    // Must come before the corner checks, which index the pixels directly; for n = 32 they read 0,
    // 31, 992 and 1023.
    ASSERT_EQ(image.pixels.size(), n * n);
    const std::set<std::uint32_t> used(image.pixels.begin(), image.pixels.end());
    EXPECT_EQ(used, palette);
    // The pile stands in the middle: the corners are clear.
    for (const std::size_t corner : {std::size_t{0}, n - 1, n * (n - 1), n * n - 1})
      EXPECT_EQ(image.pixels[corner], 0x00000000u);
  }
}

// FNV-1a over the pixels' bytes: pins the pictures, so that a faster drawing of the icon cannot
// change a pixel unnoticed.
TEST(Resources, IconPixelsStayAsDrawn) {
  const std::uint64_t expected[] = {0x9c118d923920f30d, 0x55ee06ada726ab7d};
  const std::vector<IconImage>& images = ApplicationIcon();
  ASSERT_EQ(images.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    std::uint64_t digest = 14695981039346656037u;
    for (const std::uint32_t pixel : images[k].pixels) {
      // Bytes are taken by shifting, lowest first, so the digest does not depend on the machine's
      // byte order: 0xFFFFFFE0 feeds E0, FF, FF, FF. The 64-bit product is meant to wrap.
      for (int byte = 0; byte < 4; ++byte) {
        digest ^= (pixel >> (8 * byte)) & 0xFF;
        digest *= 1099511628211u;
      }
    }
    EXPECT_EQ(digest, expected[k]) << images[k].width;
  }
}

TEST(Resources, DesktopIconsOfEverySizeAreThePileInTheStartColours) {
  const std::set<std::uint32_t> palette = {0x00000000, 0xFF000000, 0xFFFFFFE0, 0xFF0000FF,
                                           0xFF80FFFF};
  EXPECT_EQ(DrawApplicationIcon(32).pixels, ApplicationIcon()[0].pixels);
  for (const int n : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(n);
    const IconImage image = DrawApplicationIcon(n);
    ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(n * n));
    EXPECT_EQ(std::set<std::uint32_t>(image.pixels.begin(), image.pixels.end()), palette);
  }
}

// The scalable icon is the same picture: at the middle of each face that no later face covers,
// the 256-pixel image shows that face's colour.
TEST(Resources, ScalableIconShowsTheSamePileAsTheImages) {
  struct Polygon {
    std::vector<std::pair<double, double>> corners;
    std::uint32_t colour;
  };
  const std::string svg = ApplicationIconSvg();
  ASSERT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
  std::vector<Polygon> polygons;
  const std::string open = "<polygon points=\"", fill = "\" fill=\"#";
  // Moving past the opening text makes the next search find the following polygon instead of this
  // one again.
  for (std::size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at)) {
    at += open.size();
    const std::size_t end = svg.find(fill, at);
    ASSERT_NE(end, std::string::npos);
    // The six hex digits get full alpha, to compare directly with image pixels: ffffe0 becomes
    // 0xFFFFFFE0.
    Polygon polygon{{},
                    0xFF000000u | static_cast<std::uint32_t>(
                                      std::stoul(svg.substr(end + fill.size(), 6), nullptr, 16))};
    std::istringstream points(svg.substr(at, end - at));
    double x, y;
    char comma;
    while (points >> x >> comma >> y)
      polygon.corners.push_back({x, y});
    ASSERT_EQ(polygon.corners.size(), 4u);
    polygons.push_back(polygon);
  }
  ASSERT_EQ(polygons.size(), 15u);  // three faces of five cubes
  // Counts the edges crossed to the right of the point; an odd count means inside. j trails i and
  // starts at 3, so the closing edge is included. The first condition skips level edges, which
  // also keeps yj - yi from being zero in the division.
  const auto inside = [](const Polygon& p, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = 3; i < 4; j = i++) {
      const auto [xi, yi] = p.corners[i];
      const auto [xj, yj] = p.corners[j];
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
        in = !in;
    }
    return in;
  };
  const IconImage image = DrawApplicationIcon(256);
  int visible = 0;
  for (const Polygon& face : polygons) {
    double cx = 0, cy = 0;
    for (const auto& [x, y] : face.corners) {
      cx += x / 4;
      cy += y / 4;
    }
    const Polygon* top = nullptr;
    // Polygons are painted in order, so the last one holding the point is on top; stopping at the
    // first match would pick a covered face.
    for (const Polygon& p : polygons) {
      if (inside(p, cx, cy))
        top = &p;
    }
    if (top != &face)
      continue;
    ++visible;
    // The 32-unit view box is 8 pixels to the unit. The row is cut to a whole number before
    // multiplying by 256, or its fraction would shift the column: (16.25, 10.3) gives row 82,
    // column 130, index 21122.
    const auto pixel = static_cast<std::size_t>(static_cast<int>(cy * 8) * 256 + cx * 8);
    EXPECT_EQ(image.pixels[pixel], face.colour) << "at " << cx << "," << cy;
  }
  // Without this count, a fault that skipped faces would let the loop pass unnoticed.
  EXPECT_EQ(visible, 10);  // the faces whose middle is in sight
}

TEST(Resources, EveryTemplateHasItsControlsOnce) {
  struct Expected {
    int id;
    std::size_t addressed;  // items with a control ID of their own
  };
  for (const Expected e :
       {Expected{kAboutTemplate, 1}, Expected{kMainTemplate, 47}, Expected{kLoginTemplate, 3},
        Expected{kCourseTemplate, 2}, Expected{kFreeModeTemplate, 4}}) {
    SCOPED_TRACE(e.id);
    const DialogTemplate* t = FindDialogTemplate(e.id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->id, e.id);
    std::set<int> ids;
    std::size_t addressed = 0;
    for (const DialogItem& item : t->items) {
      // Items with this ID may repeat, so they are left out of both the count and the duplicate
      // check.
      if (item.id == kIdStatic)
        continue;
      ++addressed;
      EXPECT_TRUE(ids.insert(item.id).second) << "control " << item.id << " twice";
    }
    EXPECT_EQ(addressed, e.addressed);
  }
  // An unknown template ID gives null and an unknown string ID an empty string.
  EXPECT_EQ(FindDialogTemplate(101), nullptr);
  EXPECT_EQ(LoadStringResource(kAboutMenuString), "kubrix のバージョン情報(&A)...");
  EXPECT_TRUE(LoadStringResource(102).empty());
}

}  // namespace
}  // namespace kubrix
