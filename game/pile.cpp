/*
 * Builds a problem: draws a count, then places that many boxes one at a time, each chosen at
 * random among the cells a rule allows. PileCandidates updates the allowed cells of both rules
 * after each box, so a draw needs no scan of the grid. The corner rule fills cells supported on
 * all three axes; the complex rule, used for the last boxes of some piles, accepts a cell next to
 * any box in the direction of a growing axis. The same sequence of draws gives the same problem.
 */
#include "game/pile.h"

#include <algorithm>
#include <bit>

#include "game/pile_visibility.h"

namespace kubrix {
namespace {

// Distance in cell index between neighbours along x, y and z: the index is x + 8y + 64z.
constexpr int kAxisStep[3] = {1, 8, 64};

int Coordinate(const CellPosition& cell, int axis) {
  return axis == 0 ? cell.x : axis == 1 ? cell.y : cell.z;
}

CellPosition CellAt(int index) {
  return {index & 7, (index >> 3) & 7, index >> 6};
}

}  // namespace

template <int Size>
void PileCandidates::RankedSet<Size>::Set(int i, bool member) {
  const std::size_t w = static_cast<std::size_t>(i) / 64;
  const std::uint64_t mask = std::uint64_t{1} << (i % 64);
  // Setting a member twice must not count it twice, or Nth would pick wrong cells.
  if (((words_[w] & mask) != 0) == member)
    return;
  words_[w] ^= mask;
  const int change = member ? 1 : -1;
  wordCounts_[w] += change;
  count_ += change;
}

// rank counts from 0 and must be below Count(); otherwise the search runs past the last word.
template <int Size>
int PileCandidates::RankedSet<Size>::Nth(int rank) const {
  std::size_t w = 0;
  while (rank >= wordCounts_[w])
    rank -= wordCounts_[w++];
  std::uint64_t word = words_[w];
  // Each turn clears the lowest set bit: members 1, 2 and 4 with rank 1 leave 2 as the lowest.
  for (; rank > 0; --rank)
    word &= word - 1;
  return static_cast<int>(w) * 64 + std::countr_zero(word);
}

int PileExtent(int pileSize) {
  return std::min(pileSize + 2, 8);
}

// The origin is the only first choice. The complex rule has no candidates until a box is placed.
PileCandidates::PileCandidates(int extent) : extent_(extent) {
  if (InExtent(0, 0, 0))
    corner_.Set(0, true);
}

bool PileCandidates::InExtent(int x, int y, int z) const {
  return x < extent_ && y < extent_ && z < extent_;
}

bool PileCandidates::CornerRuleHolds(int x, int y, int z) const {
  const int i = CellIndex(x, y, z);
  return InExtent(x, y, z) && grid_[i] != 1 && (x == 0 || grid_[i - 1] == 1) &&
         (y == 0 || grid_[i - 8] == 1) && (z == 0 || grid_[i - 64] == 1);
}

void PileCandidates::Place(const CellPosition& cell) {
  const int i = CellIndex(cell.x, cell.y, cell.z);
  grid_[static_cast<std::size_t>(i)] = 1;
  corner_.Set(i, false);
  const bool inExtent = InExtent(cell.x, cell.y, cell.z);
  for (int axis = 0; axis < 3; ++axis) {
    const int step = kAxisStep[axis];
    // The box below along this axis no longer has an empty neighbour here.
    if (Coordinate(cell, axis) > 0)
      neighbour_.Set(3 * (i - step) + axis, false);
    // At the edge there is no next cell; adding the step would land in another row or layer.
    if (Coordinate(cell, axis) == 7)
      continue;
    const CellPosition next = CellAt(i + step);
    // This box may complete the support of the cell above it.
    if (CornerRuleHolds(next.x, next.y, next.z))
      corner_.Set(i + step, true);
    // Tests the box, not the next cell: a complex pile may reach one cell beyond the extent, but a
    // box out there offers no neighbours. The key names box and axis, so an empty cell touched by
    // two boxes is listed twice and is twice as likely.
    if (inExtent && grid_[static_cast<std::size_t>(i + step)] != 1)
      neighbour_.Set(3 * i + axis, true);
  }
}

int PileCandidates::Count(bool complex) const {
  return complex ? neighbour_.Count() : corner_.Count();
}

CellPosition PileCandidates::At(bool complex, int index) const {
  if (!complex)
    return CellAt(corner_.Nth(index));
  // Key 28 is box 9 on axis 1, so the cell is 9 + 8 = 17.
  const int key = neighbour_.Nth(index);
  return CellAt(key / 3 + kAxisStep[key % 3]);
}

// remaining includes the box about to be placed: a complexTail of 5 covers the last four boxes.
bool ComplexRuleApplies(const GameSettings& settings, int count, int remaining) {
  return count > settings.complexAbove && remaining < settings.complexTail;
}

namespace {

// A complex free-mode pile whose last boxes leave a hole no view shows has no fair count: its
// last boxes are drawn again, and after this many tries they go by the corner rule, whose piles
// show every empty cell.
constexpr int kTailTries = 32;

void PlaceBoxes(PileCandidates& candidates, int from, int to, const RandomDraw& draw,
                const std::function<bool(int)>& complexAt) {
  for (int placed = from; placed < to; ++placed) {
    const bool complex = complexAt(placed);
    const auto count = static_cast<std::size_t>(candidates.Count(complex));
    // Needs a draw that is not negative and at least one candidate, since % 0 is undefined. Each
    // box uses exactly one draw.
    const auto index = static_cast<int>(static_cast<std::size_t>(draw()) % count);
    candidates.Place(candidates.At(complex, index));
  }
}

}  // namespace

Problem MakeProblem(const GameSettings& settings, const RandomDraw& draw) {
  Problem problem;
  // maxCount is exclusive and must exceed minCount: 11 and 30 with a draw of 40 give 11 + 40 % 19
  // = 13.
  problem.answer = settings.minCount + draw() % (settings.maxCount - settings.minCount);
  const int answer = problem.answer;
  const auto complexAt = [&](int placed) {
    return ComplexRuleApplies(settings, answer, answer - placed);
  };
  // The complex rule, once it applies, places every box that follows.
  int tailStart = 0;
  // An answer of 20 with complexAbove 15 and complexTail 5 stops at 16; where the rule never
  // applies this ends at answer and the tail is empty.
  while (tailStart < answer && !complexAt(tailStart))
    ++tailStart;
  PileCandidates candidates(PileExtent(settings.pileSize));
  PlaceBoxes(candidates, 0, tailStart, draw, complexAt);
  // A copy to return to, so that a retry draws only the tail again.
  const PileCandidates beforeTail = candidates;
  PlaceBoxes(candidates, tailStart, answer, draw, complexAt);
  if (settings.freeMode == kFreeModeComplex && tailStart < answer) {
    for (int tries = 1; HasUnseenHole(candidates.Grid()); ++tries) {
      candidates = beforeTail;
      // Tries 1 to 31 redraw by the complex rule; the 32nd uses the corner rule and leaves the
      // loop, which bounds the work.
      if (tries == kTailTries) {
        PlaceBoxes(candidates, tailStart, answer, draw, [](int) { return false; });
        break;
      }
      PlaceBoxes(candidates, tailStart, answer, draw, complexAt);
    }
  }
  problem.grid = candidates.Grid();
  return problem;
}

}  // namespace kubrix
