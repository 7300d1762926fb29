// The one process-wide generator of uniform integers 0..32767 that piles and the scramble
// encoders draw from. Fully determined by its seed; tests and the script driver may also queue
// explicit values that the next draws return before the sequence goes on.
#pragma once

#include <vector>

namespace kubrix {

// Restarts the sequence; values still queued are returned first all the same.
void SeedSharedRandom(unsigned seed);
int NextSharedRandom();  // 0..32767
// Queued values are taken modulo 32768, so that every draw keeps the range; returning them does
// not advance the sequence.
void QueueSharedRandom(const std::vector<int>& values);

}  // namespace kubrix
