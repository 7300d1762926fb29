/*
 * Does the arithmetic of a finished set: capped counters, elapsed seconds, the result line and the
 * best pace.
 */
#include "game/answer.h"

#include <algorithm>
#include <limits>

#include "base/number_text.h"
#include "catalogue/text.h"

namespace kubrix {

int AddCount(int a, int b) {
  // Summed in long long, since an int sum could overflow before the clamp: 2147483647 + 1 stays
  // 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double SetSeconds(int startMs, int nowMs) {
  return static_cast<double>(static_cast<long long>(nowMs) - startMs) * 0.001;
}

std::string SetResultText(int problemsPerSet, double seconds, int boxes) {
  // The argument types (int, double, int, double) must match the conversions in every translation
  // of this text.
  return FormatText(Text(TextId::SetResult).c_str(), problemsPerSet, seconds, boxes,
                    seconds / boxes);
}

double BestPractice(double best, double secondsPerBox) {
  return best == -1.0 || secondsPerBox < best ? secondsPerBox : best;
}

}  // namespace kubrix
