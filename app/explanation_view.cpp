/*
 * Lays out and draws the explanation in three steps, each taking the rectangle the one before
 * returns: the band left free between the controls, the strip of that band beside the pile, then
 * the grid with a text line above and below it. The functions keep no state between calls.
 */
#include "app/explanation_view.h"

#include <algorithm>

#include "base/number_text.h"
#include "catalogue/text.h"
#include "resources/resources.h"

namespace kubrix {
namespace {

constexpr int kMargin = 10;
constexpr int kLine = 14;  // text size of the answer and the layer line
constexpr Color kInk{0, 0, 0};
constexpr Color kOccupied{255, 224, 128};
constexpr Color kEmpty{224, 224, 224};

void FillCell(Canvas& canvas, int left, int top, int size, Color color) {
  canvas.FillPolygon(color, {Point{left, top}, Point{left + size, top},
                             Point{left + size, top + size}, Point{left, top + size}});
}

}  // namespace

Rect ExplanationBand(const Rect& client, const std::vector<ControlPlace>& layout, int buttonCount) {
  // The buttons in use are those with the highest IDs: for buttonCount 10 they are the last ten,
  // and the places of the others do not narrow the band.
  const int firstInUse = kLastAnswerButton + 1 - buttonCount;
  int freeTop = client.top;
  int freeBottom = client.bottom;
  for (const ControlPlace& place : layout) {
    if (place.id < kFirstAnswerButton || place.id > kLastAnswerButton) {
      freeTop = std::max(freeTop, place.y + place.height + kMargin);
    } else if (place.id >= firstInUse) {
      freeBottom = std::min(freeBottom, place.y - kMargin);
    }
  }
  return {client.left, freeTop, client.right, freeBottom};
}

Rect ExplanationArea(const Rect& band, const Rect& pileBounds) {
  // Two margins, one at the band's edge and one at the pile. With a band from 0 to 800 and a pile
  // from 300 to 500 both sides have 280, and the tie goes left: 10 to 290.
  const int leftRoom = pileBounds.left - band.left - 2 * kMargin;
  const int rightRoom = band.right - pileBounds.right - 2 * kMargin;
  if (leftRoom >= rightRoom)
    return {band.left + kMargin, band.top, band.left + kMargin + std::max(0, leftRoom),
            band.bottom};
  return {pileBounds.right + kMargin, band.top, band.right - kMargin, band.bottom};
}

void DrawExplanation(Canvas& canvas, const PileExplanation& explanation, const Rect& area) {
  // Starting at 1 keeps the divisions below off zero for an explanation without boxes.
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
  const int width = area.right - area.left;
  const int height = area.bottom - area.top - 2 * (kLine + 4);
  // The tighter direction decides: 280 wide with 5 columns allows 56, cut to 32.
  const int cell = std::clamp(std::min(width / columns, height / rows), 12, 32);
  const int digitSize = std::max(9, cell / 2);

  canvas.DrawText(area.left, area.top, kLine, kInk,
                  FormatText(Text(TextId::ExplanationTotal).c_str(), explanation.total));
  const int gridTop = area.top + kLine + 4;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns; ++x) {
      const int left = area.left + x * cell;
      const int top = gridTop + y * cell;
      const int boxes = explanation.Column(x, y);
      FillCell(canvas, left, top, cell, boxes > 0 ? kOccupied : kEmpty);
      if (boxes > 0) {
        const std::string count = FormatText("%d", boxes);
        // The width is estimated at three fifths of the text size per digit: "12" in a cell of 32
        // has size 16, so it counts as 19 wide and starts 6 in.
        const int textWidth = static_cast<int>(count.size()) * digitSize * 3 / 5;
        canvas.DrawText(left + (cell - textWidth) / 2, top + (cell - digitSize) / 2, digitSize,
                        kInk, count);
      }
    }
  }
  canvas.DrawText(area.left, gridTop + rows * cell + 4, kLine, kInk, LayerCountsText(explanation));
}

}  // namespace kubrix
