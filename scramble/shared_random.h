// The generator of uniform integers 0..32767 that piles and the scramble encoders share: the
// program owns exactly one and passes it to whoever draws. Fully determined by its seed; tests
// and the script driver may also queue explicit values that the next draws return before the
// sequence goes on.
#pragma once

#include <deque>
#include <random>
#include <vector>

namespace kubrix {

class SharedRandom {
 public:
  // Restarts the sequence; values still queued are returned first all the same.
  void Seed(unsigned seed);
  int Next();  // 0..32767
  // Queued values are taken modulo 32768, so that every draw keeps the range; returning them
  // does not advance the sequence.
  void Queue(const std::vector<int>& values);

 private:
  // std::mt19937's sequence is fixed by the C++ standard, so a seed gives the same draws on
  // every platform; the top fifteen of its 32 bits make a draw.
  std::mt19937 engine_;
  std::deque<int> queued_;
};

}  // namespace kubrix
