/*
 * Moves one angle by a fixed step and stops it at the limit it is heading for: with theta at 78,
 * RotateLeft adds 5 and brings 83 back to 80.
 */
#include "render/view_commands.h"

namespace kubrix {
namespace {

void StepUp(double& angle) {
  angle += kViewStep;
  if (angle >= kViewHighest)
    angle = kViewHighest;
}

void StepDown(double& angle) {
  angle -= kViewStep;
  if (angle <= kViewLowest)
    angle = kViewLowest;
}

}  // namespace

void RotateLeft(ViewAngles& view) {
  StepUp(view.theta);
}

void RotateRight(ViewAngles& view) {
  StepDown(view.theta);
}

void TiltUp(ViewAngles& view) {
  StepUp(view.phi);
}

void TiltDown(ViewAngles& view) {
  StepDown(view.phi);
}

void ResetView(ViewAngles& view) {
  view.theta = kViewReset;
  view.phi = kViewReset;
}

}  // namespace kubrix
