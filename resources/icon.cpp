#include <cmath>

#include "resources/resources.h"

namespace kubrix {
namespace {

// One cube seen from above at 45°, in the faces' start colours with black edges.
IconImage CubeIcon(int n) {
  constexpr std::uint32_t kClear = 0x00000000, kEdge = 0xFF000000, kTop = 0xFFFFFFE0,
                          kLeft = 0xFF0000FF, kRight = 0xFF80FFFF;
  IconImage image{n, std::vector<std::uint32_t>(static_cast<std::size_t>(n * n), kClear)};
  const double q = n / 4.0;
  for (int py = 0; py < n; ++py) {
    for (int px = 0; px < n; ++px) {
      const double x = px + 0.5, y = py + 0.5;
      const double slope = (x < 2 * q ? x : n - x) / 2.0;  // rise of the top face's lower edge
      const double topLow = q - slope, topHigh = q + slope, bottom = 3 * q + slope;
      std::uint32_t colour = kClear;
      if (y >= topLow && y < topHigh) {
        colour = kTop;
      } else if (y >= topHigh && y < bottom) {
        colour = x < 2 * q ? kLeft : kRight;
      }
      const bool edge =
          colour != kClear &&
          (std::fabs(y - topLow) < 1.0 || std::fabs(y - topHigh) < 0.8 ||
           std::fabs(y - bottom) < 1.0 || px == 0 || px == n - 1 || std::fabs(x - 2 * q) < 0.6);
      image.pixels[static_cast<std::size_t>(py * n + px)] = edge ? kEdge : colour;
    }
  }
  return image;
}

}  // namespace

const std::vector<IconImage>& ApplicationIcon() {
  static const std::vector<IconImage> images = {CubeIcon(32), CubeIcon(16)};
  return images;
}

}  // namespace kubrix
