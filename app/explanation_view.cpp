#include "app/explanation_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/play_screen.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "render/projection.h"
#include "resources/resources.h"

namespace kubrix {
namespace {

constexpr int kMargin = 10;
constexpr int kSmallestText = 9;
// A column's count, one digit, stays readable in a cell of this edge.
constexpr int kSmallestCell = 12;
constexpr Color kInk{0, 0, 0};
constexpr Color kOccupied{255, 224, 128};
constexpr Color kEmpty{224, 224, 224};
// The corner mark: a red that stands apart from every face colour and from the cells.
constexpr Color kMark{220, 0, 0};

void FillCell(Canvas& canvas, int left, int top, int size, Color color) {
  canvas.FillPolygon(color, {Point{left, top}, Point{left + size, top},
                             Point{left + size, top + size}, Point{left, top + size}});
}

int MarkSize(int cell) {
  return std::max(6, cell / 2);
}

std::string TotalText(const PileExplanation& explanation) {
  return FormatText(Text(TextId::ExplanationTotal).c_str(), explanation.total);
}

Rect Union(const Rect& a, const Rect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The places at one text size; fits is false when some part would leave the area.
ExplanationPlaces PlacesAt(const PileExplanation& explanation, const Rect& area, int size,
                           int columns, int rows) {
  ExplanationPlaces places;
  places.textSize = size;
  places.columns = columns;
  places.rows = rows;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const int line = PlayLineHeight(size);
  const int gap = std::max(2, size / 3);
  int layerWidth = 1;
  for (const std::string& text : LayerCountTexts(explanation))
    layerWidth = std::max(layerWidth, PlayTextWidth(text, size));
  const int layerColumns = std::clamp((width + 2 * gap) / (layerWidth + 2 * gap), 1,
                                      std::max(1, explanation.layerCount));
  const int layerRows = (explanation.layerCount + layerColumns - 1) / layerColumns;
  places.layerColumns = layerColumns;
  places.layerWidth = layerWidth + 2 * gap;
  // The cells with the mark beside and below them take what the texts leave.
  const int gridRoom = height - line - gap - gap - layerRows * line;
  const int byWidth = 4 * width / (4 * columns + 3);
  const int byHeight = gridRoom > 0 ? 4 * gridRoom / (4 * rows + 3) : 0;
  int cell = std::min({byWidth, byHeight, 2 * size});
  cell = std::max(cell, kSmallestCell);
  while (cell > kSmallestCell &&
         (columns * cell + MarkSize(cell) > width || rows * cell + MarkSize(cell) > gridRoom))
    --cell;
  places.cell = cell;
  const int gridTop = area.top + line + gap;
  places.grid = {area.left, gridTop, area.left + columns * cell, gridTop + rows * cell};
  const int mark = MarkSize(cell);
  places.layersTop = places.grid.bottom + mark + gap;
  const int layersRight = area.left + layerColumns * places.layerWidth - 2 * gap;
  const int totalRight = area.left + PlayTextWidth(TotalText(explanation), size);
  places.drawn = {area.left, area.top,
                  std::max({places.grid.right + mark, layersRight, totalRight}),
                  places.layersTop + layerRows * line};
  // The counts in the cells are as large as the texts, or the top view would be lost beside them.
  places.fits = places.drawn.right <= area.right && places.drawn.bottom <= area.bottom &&
                columns * cell + mark <= width && cell >= std::min(size, 2 * kSmallestCell);
  return places;
}

// A triangle as a quadrilateral with its tip twice: tip at `tip`, its base away along (dx, dy),
// a unit vector. At any angle it stays within `length` of the tip in x and in y.
std::array<Point, 4> Arrowhead(Point tip, double dx, double dy, int length) {
  const double baseX = tip.x + dx * length * 0.9;
  const double baseY = tip.y + dy * length * 0.9;
  const double half = length * 0.35;
  const Point a{static_cast<int>(std::lround(baseX - dy * half)),
                static_cast<int>(std::lround(baseY + dx * half))};
  const Point b{static_cast<int>(std::lround(baseX + dy * half)),
                static_cast<int>(std::lround(baseY - dx * half))};
  return {tip, a, b, tip};
}

struct SideTops {
  int left;
  int right;
};

// Each half of the window is free below its own view buttons.
SideTops TopsBelowViewButtons(const Rect& client, const std::vector<ControlPlace>& layout) {
  const int middle = (client.left + client.right) / 2;
  SideTops tops{client.top, client.top};
  for (const ControlPlace& place : layout) {
    if (place.id >= kFirstAnswerButton && place.id <= kLastAnswerButton)
      continue;
    int& top = place.x + place.width / 2 < middle ? tops.left : tops.right;
    top = std::max(top, place.y + place.height + kMargin);
  }
  return tops;
}

}  // namespace

Rect ExplanationBand(const Rect& client, const std::vector<ControlPlace>& layout, int buttonCount) {
  const SideTops tops = TopsBelowViewButtons(client, layout);
  const int firstInUse = kLastAnswerButton + 1 - buttonCount;
  int freeBottom = client.bottom;
  for (const ControlPlace& place : layout) {
    if (place.id >= firstInUse && place.id <= kLastAnswerButton)
      freeBottom = std::min(freeBottom, place.y - kMargin);
  }
  return {client.left, std::min(tops.left, tops.right), client.right, freeBottom};
}

std::array<Rect, 2> ExplanationAreas(const Rect& client, const std::vector<ControlPlace>& layout,
                                     int buttonCount, const Rect& pileBounds) {
  const Rect band = ExplanationBand(client, layout, buttonCount);
  const SideTops tops = TopsBelowViewButtons(client, layout);
  const int leftEnd = std::max(band.left + kMargin, pileBounds.left - kMargin);
  const int rightStart = std::min(band.right - kMargin, pileBounds.right + kMargin);
  return {Rect{band.left + kMargin, tops.left, leftEnd, band.bottom},
          Rect{rightStart, tops.right, band.right - kMargin, band.bottom}};
}

ExplanationPlaces LayOutExplanation(const PileExplanation& explanation,
                                    const std::array<Rect, 2>& areas, int largestTextSize) {
  int columns = 1;
  int rows = 1;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (explanation.Column(x, y) > 0) {
        columns = std::max(columns, x + 1);
        rows = std::max(rows, y + 1);
      }
    }
  }
  // The cells want to be half as large again as the texts: the best balance of the two wins,
  // the larger texts among equals.
  std::optional<ExplanationPlaces> best;
  int bestScore = 0;
  for (int size = std::max(largestTextSize, kSmallestText); size >= kSmallestText; --size) {
    for (const Rect& area : areas) {
      const ExplanationPlaces places = PlacesAt(explanation, area, size, columns, rows);
      const int score = std::min(size * 3 / 2, places.cell);
      if (places.fits && score > bestScore) {
        best = places;
        bestScore = score;
      }
    }
  }
  if (best)
    return *best;
  const auto room = [](const Rect& r) {
    return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
  };
  return PlacesAt(explanation, room(areas[0]) >= room(areas[1]) ? areas[0] : areas[1],
                  kSmallestText, columns, rows);
}

void DrawExplanation(Canvas& canvas, const PileExplanation& explanation,
                     const ExplanationPlaces& places, double theta) {
  const int size = places.textSize;
  const int cell = places.cell;
  const int line = PlayLineHeight(size);
  canvas.DrawText(places.drawn.left, places.drawn.top, size, kInk, TotalText(explanation));
  const int digitSize = std::max(kSmallestText, std::min(size, cell * 3 / 4));
  const int digitHeight = PlayLineHeight(digitSize);
  for (int y = 0; y < places.rows; ++y) {
    for (int x = 0; x < places.columns; ++x) {
      const int left = places.grid.left + x * cell;
      const int top = places.grid.top + y * cell;
      const int boxes = explanation.Column(x, y);
      FillCell(canvas, left, top, cell, boxes > 0 ? kOccupied : kEmpty);
      if (boxes > 0) {
        const std::string count = FormatText("%d", boxes);
        canvas.DrawText(left + (cell - PlayTextWidth(count, digitSize)) / 2,
                        top + (cell - digitHeight) / 2, digitSize, kInk, count);
      }
    }
  }
  const Point nearest = NearestColumn(explanation, theta);
  const int left = places.grid.left + nearest.x * cell;
  const int top = places.grid.top + nearest.y * cell;
  const int frame = std::max(2, cell / 8);
  for (const Rect& side : {Rect{left, top, left + cell, top + frame},
                           Rect{left, top + cell - frame, left + cell, top + cell},
                           Rect{left, top, left + frame, top + cell},
                           Rect{left + cell - frame, top, left + cell, top + cell}}) {
    canvas.FillPolygon(kMark, {Point{side.left, side.top}, Point{side.right, side.top},
                               Point{side.right, side.bottom}, Point{side.left, side.bottom}});
  }
  // The arrowhead stands on the player's side and points back along the line of sight.
  const double radians = theta * kRadiansPerDegree;
  DrawCornerMark(canvas, Arrowhead({places.grid.right, places.grid.bottom}, std::cos(radians),
                                   std::sin(radians), MarkSize(cell)));
  const std::vector<std::string> layers = LayerCountTexts(explanation);
  for (std::size_t z = 0; z < layers.size(); ++z) {
    const int column = static_cast<int>(z) % places.layerColumns;
    const int row = static_cast<int>(z) / places.layerColumns;
    canvas.DrawText(places.drawn.left + column * places.layerWidth, places.layersTop + row * line,
                    size, kInk, layers[z]);
  }
}

Point NearestColumn(const PileExplanation& explanation, double theta) {
  const double radians = theta * kRadiansPerDegree;
  Point nearest{0, 0};
  double nearestDepth = -1.0;
  for (int x = 0; x < 8; ++x) {
    for (int y = 0; y < 8; ++y) {
      const double depth = x * std::cos(radians) + y * std::sin(radians);
      if (explanation.Column(x, y) > 0 && depth >= nearestDepth - 1e-9) {
        nearest = {x, y};
        nearestDepth = depth;
      }
    }
  }
  return nearest;
}

std::array<Point, 4> PileCornerMark(Point corner, int cell, int bottomLimit) {
  const Point tip{corner.x, corner.y + 2};
  return Arrowhead(tip, 0.0, 1.0, std::clamp(bottomLimit - tip.y, 4, MarkSize(cell)));
}

Rect MarkBounds(const std::array<Point, 4>& mark) {
  Rect bounds{mark[0].x, mark[0].y, mark[0].x, mark[0].y};
  for (const Point& p : mark)
    bounds = Union(bounds, {p.x, p.y, p.x + 1, p.y + 1});
  return bounds;
}

void DrawCornerMark(Canvas& canvas, const std::array<Point, 4>& mark) {
  canvas.FillPolygon(kMark, mark);
}

}  // namespace kubrix
