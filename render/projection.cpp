#include "render/projection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kubrix {
namespace {

inline int ToPixel(double offset, int origin) {
  // The common case in whole numbers: an offset this small truncates exactly to an int64, and
  // the sum with the origin is the one the doubles below give, saturated alike.
  if (offset > -4e15 && offset < 4e15) {
    const std::int64_t pixel = static_cast<std::int64_t>(offset) + origin;
    return static_cast<int>(std::clamp<std::int64_t>(pixel, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
  }
  double whole = std::trunc(offset);
  if (std::isnan(whole))
    whole = 0.0;
  // Exact for every whole offset that an int can hold; only the saturation below differs.
  const double pixel = whole + origin;
  if (pixel >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  if (pixel <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(pixel);
}

}  // namespace

Projection::Projection(const ViewAngles& view, int originX, int originY)
    : cosTheta_(std::cos(view.theta * kRadiansPerDegree)),
      sinTheta_(std::sin(view.theta * kRadiansPerDegree)),
      cosPhi_(std::cos(view.phi * kRadiansPerDegree)),
      sinPhi_(std::sin(view.phi * kRadiansPerDegree)),
      originX_(originX),
      originY_(originY) {}

Point Projection::ProjectPoint(double px, double py, double pz) const {
  const double u = cosTheta_ * py - sinTheta_ * px;
  const double depth = sinPhi_ * (cosTheta_ * px + sinTheta_ * py);
  const double v = cosPhi_ * pz - depth;
  return {ToPixel(u, originX_), ToPixel(v, originY_)};
}

void Projection::ProjectColumn(double px, double py, std::span<const double> pz,
                               std::span<Point> points) const {
  const int x = ToPixel(cosTheta_ * py - sinTheta_ * px, originX_);
  const double depth = sinPhi_ * (cosTheta_ * px + sinTheta_ * py);
  for (std::size_t n = 0; n < pz.size() && n < points.size(); ++n)
    points[n] = {x, ToPixel(cosPhi_ * pz[n] - depth, originY_)};
}

std::array<std::array<double, 2>, 3> Projection::UnitSteps() const {
  return {{{-sinTheta_, -sinPhi_ * cosTheta_}, {cosTheta_, -sinPhi_ * sinTheta_}, {0.0, cosPhi_}}};
}

bool Projection::TurnedTowardViewer() const {
  return cosTheta_ > 0.0 && sinTheta_ > 0.0 && cosPhi_ > 0.0 && sinPhi_ > 0.0;
}

}  // namespace kubrix
