/*
 * Serves queued values in the order they were queued and draws from the engine when none is left.
 */
#include "scramble/shared_random.h"

namespace kubrix {

void SharedRandom::Seed(unsigned seed) {
  engine_.seed(seed);
}

int SharedRandom::Next() {
  if (!queued_.empty()) {
    const int value = queued_.front();
    queued_.pop_front();
    return value;
  }
  return static_cast<int>(engine_() >> 17);
}

void SharedRandom::Queue(const std::vector<int>& values) {
  // The mask keeps the low fifteen bits: -1 is queued as 32767 and 32768 as 0.
  for (const int value : values)
    queued_.push_back(value & 0x7FFF);
}

}  // namespace kubrix
