/*
 * Draws a class code's piles onto document pages, problems first and then the answer key, and
 * writes the bytes to a file. Both parts get the same list of piles, so a number on the key
 * belongs to the same number among the problems. The game's paint works in its own coordinates;
 * PlacedCanvas moves and scales them onto the page, and without a target it lets that paint run
 * just to measure a pile.
 */
#include "app/worksheet.h"

#include <algorithm>

#include "app/explanation_view.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "game/pile_explanation.h"
#include "records/file_replace.h"
#include "render/paint.h"

namespace kubrix {
namespace {

constexpr Color kInk{0, 0, 0};
constexpr Color kPaper{255, 255, 255};
// Page units, tenths of a point.
constexpr int kMargin = 567;  // 20 mm
constexpr int kTitleSize = 180;
constexpr int kLabelSize = 140;
constexpr int kGridTop = 1250;
constexpr int kKeyTop = 950;
// The explanation is drawn in screen pixels of 0.8 pt, so that its texts read as on screen.
constexpr int kExplanationScale = 8;

// Draws on another canvas, scaled and moved; with no target it draws nothing.
class PlacedCanvas final : public Canvas {
 public:
  PlacedCanvas(Canvas* target, int scale, Point offset)
      : target_(target), scale_(scale), offset_(offset) {}

  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override {
    if (target_ != nullptr)
      target_->FillPolygon(fill, Place(corners));
  }
  void FillPolygonOutlined(Color fill, Color outline,
                           const std::array<Point, 4>& corners) override {
    if (target_ != nullptr)
      target_->FillPolygonOutlined(fill, outline, Place(corners));
  }
  // Icons are left out of the page, and the empty size below reports that none takes room.
  void DrawIcon(int, int) override {}
  Size IconSize() const override { return {}; }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override {
    if (target_ != nullptr) {
      // The text size grows with the scale as the position does: size 15 at scale 8 becomes 120
      // page units.
      const Point at = Place(Point{x, y});
      target_->DrawText(at.x, at.y, size * scale_, color, text);
    }
  }

 private:
  // Scaling comes before moving, so the offset is in the target's units: x 10 at scale 8 with
  // offset 5 lands at 85.
  Point Place(Point p) const { return {p.x * scale_ + offset_.x, p.y * scale_ + offset_.y}; }
  std::array<Point, 4> Place(const std::array<Point, 4>& corners) const {
    return {Place(corners[0]), Place(corners[1]), Place(corners[2]), Place(corners[3])};
  }

  // Not owned: the target must outlive this canvas.
  Canvas* target_;
  int scale_;
  Point offset_;
};

void Box(Canvas& canvas, Color fill, const Rect& r) {
  canvas.FillPolygon(fill, {Point{r.left, r.top}, Point{r.right, r.top}, Point{r.right, r.bottom},
                            Point{r.left, r.bottom}});
}

// The window whose paint draws the code's piles as large as the area holds: the whole block of
// the pile's extent must fit, so that every pile of the code has the same cubes.
Rect FittingWindow(const GameSettings& settings, const ViewAngles& view, Size area) {
  // A full block stands for the largest pile the settings allow, so a window that fits it also
  // fits each smaller pile.
  PileGrid block{};
  const int extent = PileExtent(settings.pileSize);
  for (int z = 0; z < extent; ++z)
    for (int y = 0; y < extent; ++y)
      for (int x = 0; x < extent; ++x)
        block[static_cast<std::size_t>(CellIndex(x, y, z))] = 1;
  PlacedCanvas nowhere(nullptr, 1, {});
  // Only the height is searched. The width stays that of the area, and the start at twice the
  // area's height leaves room to shrink from a pile that is too large.
  Rect window{0, 0, area.cx, area.cy * 2};
  while (window.bottom > 10) {
    // Nothing is drawn here; the paint runs for the drawing values it returns, from which the
    // bounds are measured.
    const DrawingValues drawing =
        PaintPile(nowhere, block, settings.buttonCount, settings.pileSize, view, window, 0);
    const Rect bounds = DrawnPileBounds(block, view, drawing);
    if (bounds.right - bounds.left <= area.cx && bounds.bottom - bounds.top <= area.cy)
      break;
    // Each try takes off a fortieth of the height, 4000 to 3900 for example. Below 40 that
    // division gives 0, so the minimum of 1 keeps the loop moving until it ends at 10, fitting or
    // not.
    window.bottom -= std::max(1, window.bottom / 40);
  }
  return window;
}

void DrawPile(Canvas& page, const Problem& pile, const GameSettings& settings,
              const ViewAngles& view, const Rect& window, const Rect& area) {
  // The paint centres the pile 10 pixels above the fitted origin.
  const DrawingValues fitted = FitToWindow(window, settings.buttonCount, settings.pileSize);
  // The offset carries the painted origin to the middle of the area. With the area's middle at y
  // 700 and a fitted origin of 400, the paint uses 390 and the offset is 310, which gives 700
  // again.
  const Point offset{(area.left + area.right) / 2 - fitted.originX,
                     (area.top + area.bottom) / 2 - (fitted.originY - 10)};
  // The scale is 1 because the window was already fitted in page units.
  PlacedCanvas placed(&page, 1, offset);
  PaintPile(placed, pile.grid, settings.buttonCount, settings.pileSize, view, window, 0);
}

void DrawProblemPage(Canvas& page, Size size, const std::string& codeText,
                     const std::vector<Problem>& piles, std::size_t first,
                     const GameSettings& settings) {
  page.DrawText(kMargin, kMargin, kTitleSize, kInk,
                FormatText(Text(TextId::WorksheetTitle).c_str(), codeText.c_str()));
  const int nameLeft = size.cx / 2 + 300;
  page.DrawText(nameLeft, kMargin, kLabelSize, kInk, Text(TextId::WorksheetName));
  Box(page, kInk,
      {nameLeft + 400, kMargin + kTitleSize, size.cx - kMargin, kMargin + kTitleSize + 6});
  page.DrawText(kMargin, kMargin + 330, 120, kInk, Text(TextId::WorksheetInstruction));

  // The default view, not the player's, is used both for the fitting and for the drawing, so the
  // measured size holds for the printed piles.
  const ViewAngles view;
  constexpr int kColumns = 2;
  constexpr int kRows = kWorksheetPilesPerPage / kColumns;
  const int cellWidth = (size.cx - 2 * kMargin) / kColumns;
  const int cellHeight = (size.cy - kMargin - kGridTop) / kRows;
  // The 750 units kept free hold the problem number above, 250, and the count box below. The pile
  // area ends 500 above the cell's bottom and the box starts at 450, which leaves a gap of 50.
  const Size pileArea{cellWidth - 200, cellHeight - 750};
  const Rect window = FittingWindow(settings, view, pileArea);
  // k runs over the whole list, so the numbering goes on from page to page, and the last page may
  // stay partly empty.
  for (std::size_t k = first; k < piles.size() && k < first + kWorksheetPilesPerPage; ++k) {
    const int slot = static_cast<int>(k - first);
    // Slots fill row by row: slot 3 gives column 1 and row 1, the right cell of the second row.
    const int left = kMargin + slot % kColumns * cellWidth;
    const int top = kGridTop + slot / kColumns * cellHeight;
    page.DrawText(left, top, kLabelSize, kInk,
                  FormatText(Text(TextId::WorksheetProblem).c_str(), static_cast<int>(k) + 1));
    const int pileTop = top + 250;
    DrawPile(page, piles[k], settings, view, window,
             {left + 100, pileTop, left + 100 + pileArea.cx, pileTop + pileArea.cy});
    // The box for the count, bottom right of the cell.
    const Rect box{left + cellWidth - 1000, top + cellHeight - 450, left + cellWidth - 400,
                   top + cellHeight - 120};
    Box(page, kPaper, box);
    page.DrawText(box.right + 40, box.top + 85, 160, kInk, Text(TextId::WorksheetCountUnit));
  }
}

void DrawAnswerPage(Canvas& page, Size size, const std::string& codeText,
                    const std::vector<Problem>& piles, std::size_t first) {
  page.DrawText(kMargin, kMargin, kTitleSize, kInk,
                FormatText(Text(TextId::WorksheetAnswerKey).c_str(), codeText.c_str()));
  const int rowHeight = (size.cy - kMargin - kKeyTop) / kWorksheetAnswersPerPage;
  PlacedCanvas scaled(&page, kExplanationScale, {});
  for (std::size_t k = first; k < piles.size() && k < first + kWorksheetAnswersPerPage; ++k) {
    const int top = kKeyTop + static_cast<int>(k - first) * rowHeight;
    page.DrawText(kMargin, top, kLabelSize, kInk,
                  FormatText(Text(TextId::WorksheetProblem).c_str(), static_cast<int>(k) + 1));
    // DrawExplanation gets its area in its own pixels, so page units are divided by the scale that
    // the canvas multiplies back. The left edge 1367 becomes 170 and prints at 1360; rounding
    // shifts an edge by less than 8 units.
    const Rect area{(kMargin + 800) / kExplanationScale, top / kExplanationScale,
                    (size.cx - kMargin) / kExplanationScale,
                    (top + rowHeight - 60) / kExplanationScale};
    DrawExplanation(scaled, ExplainPile(piles[k].grid), area);
  }
}

}  // namespace

std::vector<Problem> ClassCodePiles(const ClassCode& code, int count) {
  const GameSettings settings = ClassCodeSettings(code);
  // One generator serves the whole loop and runs on from pile to pile. Making it anew for each
  // pile would repeat the first one, and changing the order of draws would change the piles of
  // existing codes.
  ClassCodeRandom random(code);
  std::vector<Problem> piles;
  for (int k = 0; k < count; ++k)
    piles.push_back(MakeProblem(settings, [&random] { return random.Next(); }));
  return piles;
}

int WorksheetPileCount(const ClassCode& code) {
  // With 10 problems a set this gives 20 piles.
  return kWorksheetSets * ClassCodeSettings(code).problemsPerSet;
}

void DrawWorksheet(Document& document, const ClassCode& code, const std::vector<Problem>& piles) {
  const std::string codeText = ClassCodeText(code);
  const GameSettings settings = ClassCodeSettings(code);
  const Size size = document.PageSize();
  // Each step starts a new page, so 20 piles take four problem pages, the last with two piles, and
  // four key pages. An empty list adds no page. The piles must come from this code, because its
  // settings decide the size they are drawn at.
  for (std::size_t first = 0; first < piles.size(); first += kWorksheetPilesPerPage)
    DrawProblemPage(document.NewPage(), size, codeText, piles, first, settings);
  for (std::size_t first = 0; first < piles.size(); first += kWorksheetAnswersPerPage)
    DrawAnswerPage(document.NewPage(), size, codeText, piles, first);
}

std::string WriteWorksheet(Document& document, const ClassCode& code, const std::string& file) {
  // The drawing is finished before the file is touched, since ReplaceFile takes the document's
  // complete bytes.
  DrawWorksheet(document, code, ClassCodePiles(code, WorksheetPileCount(code)));
  if (!ReplaceFile(file, document.Bytes(), SystemFileCalls(), false))
    return "cannot write the worksheet " + file;
  return {};
}

}  // namespace kubrix
