// The viewing angles and the drawing values that the painter sets for the renderer.
#pragma once

namespace kubrix {

// Degrees. theta turns the pile about the vertical axis, phi tilts the line of sight.
struct ViewAngles {
  double theta = 45.0;
  double phi = 45.0;
};

// Written by every paint before the cubes are drawn.
struct DrawingValues {
  double cubeEdge = 18.75;  // edge length of one cube in pixels
  int originX = 0;          // client pixels that the model origin projects to
  int originY = 0;
};

}  // namespace kubrix
