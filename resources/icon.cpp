#include <algorithm>
#include <array>
#include <cmath>

#include "resources/resources.h"

namespace kubrix {
namespace {

constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kEdge = 0xFF000000;
// The faces' colours of the game's first colour scheme.
constexpr std::uint32_t kTop = 0xFFFFFFE0;
constexpr std::uint32_t kLeft = 0xFF0000FF;
constexpr std::uint32_t kRight = 0xFF80FFFF;

struct Vec {
  double x, y;
};

// A face as a parallelogram: a corner and its two edge vectors.
struct Face {
  Vec corner, u, v;
  std::uint32_t colour;
};

// A 2 × 2 floor of cubes with one more on the back cube, in an isometric view: the grid's x axis
// runs down to the right, y down to the left and z up. Listed back to front.
constexpr std::array<std::array<int, 3>, 5> kCubes = {{
    {0, 0, 0},
    {1, 0, 0},
    {0, 1, 0},
    {1, 1, 0},
    {0, 0, 1},
}};

// The three visible faces of cube (x, y, z) for cubes `a` pixels wide, drawn in that order.
std::array<Face, 3> CubeFaces(const std::array<int, 3>& cube, double a, Vec origin) {
  const auto project = [&](double x, double y, double z) {
    return Vec{origin.x + (x - y) * a / 2, origin.y + (x + y) * a / 4 - z * a / 2};
  };
  const double x = cube[0], y = cube[1], z = cube[2];
  const Vec ex{a / 2, a / 4}, ey{-a / 2, a / 4}, down{0, a / 2};
  return {{
      {project(x, y, z + 1), ex, ey, kTop},
      {project(x, y + 1, z + 1), ex, down, kLeft},
      {project(x + 1, y, z + 1), ey, down, kRight},
  }};
}

// Position of p in the face's own coordinates (s along u, t along v, both 0..1 inside).
Vec FaceCoordinates(const Face& f, Vec p) {
  const double det = f.u.x * f.v.y - f.u.y * f.v.x;
  const double dx = p.x - f.corner.x, dy = p.y - f.corner.y;
  return {(dx * f.v.y - dy * f.v.x) / det, (f.u.x * dy - f.u.y * dx) / det};
}

// A face with the margins of its edges in its own coordinates.
struct EdgedFace {
  Face face;
  double ms, mt;
};

// The pile is 2a wide and 2a high, which fills the square.
double CubeWidth(int n) {
  return n / 2.0;
}
Vec PileOrigin(int n) {
  return {n / 2.0, CubeWidth(n)};
}

// Half the width of an edge, in pixels: 1/64 of the icon, so that every size shows the same
// picture; images below 32 pixels get thinner lines so that their faces keep their colour.
double HalfEdge(int n) {
  return n >= 32 ? std::max(0.5, n / 64.0) : 0.3;
}

// Thousandths are finer than any renderer draws; written by hand, so that no locale (nor a C++
// library without floating-point to_chars) changes the text.
void AppendNumber(std::string& text, double value) {
  long long thousandths = std::llround(value * 1000);
  if (thousandths < 0) {
    text += '-';
    thousandths = -thousandths;
  }
  text += std::to_string(thousandths / 1000);
  std::string fraction = std::to_string(1000 + thousandths % 1000).substr(1);
  while (!fraction.empty() && fraction.back() == '0')
    fraction.pop_back();
  if (!fraction.empty())
    text += '.' + fraction;
}

void AppendColour(std::string& text, std::uint32_t argb) {
  static constexpr char kHex[] = "0123456789abcdef";
  text += '#';
  for (int shift = 20; shift >= 0; shift -= 4)
    text += kHex[(argb >> shift) & 0xF];
}

}  // namespace

IconImage DrawApplicationIcon(int n) {
  IconImage image{n, std::vector<std::uint32_t>(static_cast<std::size_t>(n * n), kClear)};
  const double edge = HalfEdge(n);
  // The faces do not depend on the pixel: measured once, back to front, the start-up saves
  // nearly all of the icon's drawing.
  std::vector<EdgedFace> faces;
  for (const auto& cube : kCubes) {
    for (const Face& f : CubeFaces(cube, CubeWidth(n), PileOrigin(n))) {
      const double lu = std::hypot(f.u.x, f.u.y), lv = std::hypot(f.v.x, f.v.y);
      // Distance-like margins in pixels, so that thin edges stay one pixel wide.
      const double ms = edge / (std::fabs(f.u.x * f.v.y - f.u.y * f.v.x) / lv);
      const double mt = edge / (std::fabs(f.u.x * f.v.y - f.u.y * f.v.x) / lu);
      faces.push_back({f, ms, mt});
    }
  }
  for (int py = 0; py < n; ++py) {
    for (int px = 0; px < n; ++px) {
      const Vec p{px + 0.5, py + 0.5};
      std::uint32_t colour = kClear;
      for (const auto& [f, ms, mt] : faces) {
        const Vec st = FaceCoordinates(f, p);
        if (st.x < -ms || st.x > 1 + ms || st.y < -mt || st.y > 1 + mt)
          continue;
        const bool inner = st.x > ms && st.x < 1 - ms && st.y > mt && st.y < 1 - mt;
        colour = inner ? f.colour : kEdge;
      }
      image.pixels[static_cast<std::size_t>(py * n + px)] = colour;
    }
  }
  return image;
}

std::string ApplicationIconSvg() {
  // The 32-pixel geometry: its edges are one unit wide, centred on the faces' borders like the
  // images' edge bands.
  constexpr int n = 32;
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
      "viewBox=\"0 0 32 32\">\n"
      "<g stroke=\"#000000\" stroke-width=\"";
  AppendNumber(svg, 2 * HalfEdge(n));
  svg += "\" stroke-linejoin=\"miter\">\n";
  for (const auto& cube : kCubes) {
    for (const Face& f : CubeFaces(cube, CubeWidth(n), PileOrigin(n))) {
      svg += "<polygon points=\"";
      const Vec corners[] = {f.corner,
                             {f.corner.x + f.u.x, f.corner.y + f.u.y},
                             {f.corner.x + f.u.x + f.v.x, f.corner.y + f.u.y + f.v.y},
                             {f.corner.x + f.v.x, f.corner.y + f.v.y}};
      for (std::size_t k = 0; k < std::size(corners); ++k) {
        svg += k == 0 ? "" : " ";
        AppendNumber(svg, corners[k].x);
        svg += ',';
        AppendNumber(svg, corners[k].y);
      }
      svg += "\" fill=\"";
      AppendColour(svg, f.colour);
      svg += "\"/>\n";
    }
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

const std::vector<IconImage>& ApplicationIcon() {
  static const std::vector<IconImage> images = {DrawApplicationIcon(32), DrawApplicationIcon(16)};
  return images;
}

}  // namespace kubrix
