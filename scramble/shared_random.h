// The one process-wide generator of uniform integers 0..32767 that piles and the scramble
// encoders draw from. Fully determined by its seed; tests and the script driver may also queue
// explicit values that the next draws return before the sequence goes on.
#pragma once

#include <vector>

namespace kubrix {

void SeedSharedRandom(unsigned seed);
int NextSharedRandom();  // 0..32767
void QueueSharedRandom(const std::vector<int>& values);

}  // namespace kubrix
