#include "game/pile.h"

#include <algorithm>

namespace kubrix {

int PileExtent(int pileSize) {
  return std::min(pileSize + 2, 8);
}

void CollectCandidates(const PileGrid& grid, const GameSettings& settings, int count, int remaining,
                       CellList& candidates) {
  candidates.clear();
  const int e = PileExtent(settings.pileSize);
  const bool complex = count > settings.complexAbove && remaining < settings.complexTail;
  for (int z = 0; z < e; ++z) {
    for (int y = 0; y < e; ++y) {
      for (int x = 0; x < e; ++x) {
        const int i = CellIndex(x, y, z);
        if (complex) {
          if (grid[i] != 1)
            continue;
          if (x != 7 && grid[i + 1] != 1)
            candidates.push_back({x + 1, y, z});
          if (y != 7 && grid[i + 8] != 1)
            candidates.push_back({x, y + 1, z});
          if (z != 7 && grid[i + 64] != 1)
            candidates.push_back({x, y, z + 1});
        } else if (grid[i] != 1 && (x == 0 || grid[i - 1] == 1) && (y == 0 || grid[i - 8] == 1) &&
                   (z == 0 || grid[i - 64] == 1)) {
          candidates.push_back({x, y, z});
        }
      }
    }
  }
}

Problem MakeProblem(const GameSettings& settings, const RandomDraw& draw) {
  Problem problem;
  problem.answer = settings.minCount + draw() % (settings.maxCount - settings.minCount);
  CellList candidates;
  candidates.reserve(3 * 512);
  for (int placed = 0; placed < problem.answer; ++placed) {
    CollectCandidates(problem.grid, settings, problem.answer, problem.answer - placed, candidates);
    const CellPosition& cell = candidates[static_cast<std::size_t>(draw()) % candidates.size()];
    problem.grid[CellIndex(cell.x, cell.y, cell.z)] = 1;
  }
  return problem;
}

}  // namespace kubrix
