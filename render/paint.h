// The paint of the main window: the whole pile sized to the window, centred and drawn back to
// front, or the icon while the window is minimised. Pure functions of what they are given.
#pragma once

#include "base/grid.h"
#include "platform/canvas.h"
#include "render/view_angles.h"

namespace kubrix {

// The cube edge and the origin that the window's outer rectangle gives before the pile is
// centred: 0.7 of the outer height, less the rows of answer buttons below the pile (one row for
// 20 and 30 buttons, two for 40), holds pileSize + 3.75 edges; the origin lies at the middle of
// the width and a little above the middle of the height, depending on the button count.
DrawingValues FitToWindow(const Rect& savedWindowRect, int buttonCount, int pileSize);

// The cube edge and origin that fit any pile of pileSize into area at every view the buttons
// reach: the full block's largest extent over those views fills it (an edge of at least 2
// pixels), and the origin lies 10 pixels below the area's centre, where PaintFittedPile centres
// the pile.
DrawingValues FitToArea(const Rect& area, int pileSize);

// Draws every box of the grid, bottom layer first and each layer from the far corner
// (x = y = 0) toward the viewer. The bounding rectangle of cell (0, 0, 0) and the boxes, taken
// at the fitted edge, is centred on the fitted origin's x and 10 pixels above its y; the cubes
// are then drawn one pixel smaller about the shifted origin. Returns the values they were drawn
// with. A window rectangle of any size, degenerate or huge, is drawn without overflow.
// sharpEdges: outlines in contrasting colours (DrawCube).
DrawingValues PaintPile(Canvas& canvas, const PileGrid& grid, int buttonCount, int pileSize,
                        const ViewAngles& view, const Rect& savedWindowRect, int colorScheme,
                        bool sharpEdges = false);
// The same with the fitted values given.
DrawingValues PaintFittedPile(Canvas& canvas, const PileGrid& grid, const DrawingValues& fitted,
                              const ViewAngles& view, int colorScheme, bool sharpEdges = false);

// The rectangle the boxes cover when drawn with these values; empty for a pile without boxes.
Rect DrawnPileBounds(const PileGrid& grid, const ViewAngles& view, const DrawingValues& drawing);

// The icon of a minimised window, centred in its client area: at ((w - cx + 1) / 2,
// (h - cy + 1) / 2) for a client of w x h and an icon of cx x cy, truncating toward zero.
void PaintIcon(Canvas& canvas, const Rect& clientRect);

}  // namespace kubrix
