#include "scramble/shared_random.h"

#include <deque>
#include <random>

namespace kubrix {
namespace {

// std::mt19937's sequence is fixed by the C++ standard, so a seed gives the same draws on every
// platform; the top fifteen of its 32 bits make a draw.
std::mt19937 engine;
std::deque<int> queued;

}  // namespace

void SeedSharedRandom(unsigned seed) {
  engine.seed(seed);
}

int NextSharedRandom() {
  if (!queued.empty()) {
    const int value = queued.front();
    queued.pop_front();
    return value;
  }
  return static_cast<int>(engine() >> 17);
}

void QueueSharedRandom(const std::vector<int>& values) {
  for (const int value : values)
    queued.push_back(value & 0x7FFF);
}

}  // namespace kubrix
