// A new problem: its box count and its random pile, one box at a time, as a pure function of
// the settings and the random draws.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "base/grid.h"
#include "game/game_settings.h"

namespace kubrix {

struct CellPosition {
  int x = 0;
  int y = 0;
  int z = 0;
};

// A uniform draw in 0..32767.
using RandomDraw = std::function<int()>;

struct Problem {
  int answer = 0;
  PileGrid grid{};
};

// Cells scanned along each axis for this pile size.
int PileExtent(int pileSize);

// A pile under construction and the candidates for its next box under both rules, kept up to
// date box by box instead of rescanning the grid, in the order a scan of the extent (z, then y,
// then x) would list them:
// - the corner rule: the empty cells of the extent that stand on the floor or a box and lean on
//   a wall or a box along x and y;
// - the complex rule: the empty upper neighbours (+x, +y, +z, in that order) of every box of the
//   extent; a cell beside several boxes stands once per box.
class PileCandidates {
 public:
  // A set of small integers that tells its size and its n-th smallest member quickly.
  template <int Size>
  class RankedSet {
   public:
    void Set(int i, bool member);
    int Count() const { return count_; }
    // The member with this many smaller members, 0 <= rank < Count().
    int Nth(int rank) const;

   private:
    static constexpr std::size_t kWords = Size / 64;
    std::array<std::uint64_t, kWords> words_{};
    std::array<int, kWords> wordCounts_{};
    int count_ = 0;
  };

  explicit PileCandidates(int extent);

  // Puts a box into the empty cell.
  void Place(const CellPosition& cell);

  int Count(bool complex) const;
  // The candidate at this index, 0 <= index < Count(complex).
  CellPosition At(bool complex, int index) const;

  const PileGrid& Grid() const { return grid_; }

 private:
  bool InExtent(int x, int y, int z) const;
  bool CornerRuleHolds(int x, int y, int z) const;

  int extent_;
  PileGrid grid_{};
  // Member i: cell i is a candidate of the corner rule.
  RankedSet<512> corner_;
  // Member 3 * i + d: box i offers its neighbour along axis d (x, y, z) to the complex rule.
  RankedSet<3 * 512> neighbour_;
};

// Whether the complex rule places the next box of a pile of `count` boxes that still needs
// `remaining` of them: only for piles above complexAbove, for their last complexTail - 1 boxes.
bool ComplexRuleApplies(const GameSettings& settings, int count, int remaining);

// Draws the count in minCount..maxCount - 1, then one draw per box: 1 + answer draws in all.
// The settings keep every count below the scanned cells, so a candidate always exists.
// A complex free-mode pile never keeps a hole that no view shows: its complex boxes are drawn
// again (more draws) until every empty cell can be seen, at last by the corner rule.
Problem MakeProblem(const GameSettings& settings, const RandomDraw& draw);

}  // namespace kubrix
