// The orthographic view of the pile: a rotation by theta about the vertical axis, then a tilt by
// phi. Model space is in pixels; screen y grows downward.
#pragma once

#include <array>
#include <span>

#include "base/geometry.h"
#include "render/view_angles.h"

namespace kubrix {

// Pi cut after ten decimals, over 180: the factor the drawing has always used, not exact pi / 180.
inline constexpr double kRadiansPerDegree = 0.017453292519444445;

// The sines and cosines of the angles are taken once, as one paint projects thousands of points.
class Projection {
 public:
  Projection(const ViewAngles& view, int originX, int originY);

  // u = cos t * py - sin t * px and v = cos p * pz - sin p * (cos t * px + sin t * py), each
  // truncated toward zero and added to the origin. Points farther away are drawn higher up.
  // Angles and sizes from outside may be anything: a coordinate beyond the int range saturates
  // and one that is not a number falls on the origin, so that drawing goes on.
  Point ProjectPoint(double px, double py, double pz) const;
  // ProjectPoint(px, py, pz[n]) into points[n] for every n, the terms of px and py taken once:
  // the same arithmetic, so the same points.
  void ProjectColumn(double px, double py, std::span<const double> pz,
                     std::span<Point> points) const;
  // True while both angles lie strictly between 0 and 90 degrees: then u falls as px grows and
  // rises with py, and v rises with pz and falls as px or py grow, also in rounded arithmetic.
  bool TurnedTowardViewer() const;
  // The screen steps (u, v) of one model unit along x, y and z, before truncation: the
  // directions of the projected cubes' edges.
  std::array<std::array<double, 2>, 3> UnitSteps() const;

  bool operator==(const Projection&) const = default;

 private:
  double cosTheta_;
  double sinTheta_;
  double cosPhi_;
  double sinPhi_;
  int originX_;
  int originY_;
};

}  // namespace kubrix
