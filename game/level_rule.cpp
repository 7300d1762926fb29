/*
 * Turns a set's pace into the next level and its message, with a dead band of 0.1 seconds around
 * the threshold in which the level stays.
 */
#include "game/level_rule.h"

#include <algorithm>
#include <limits>

#include "base/number_text.h"
#include "catalogue/text.h"

namespace kubrix {

LevelStep LevelRule(int level, double threshold, double secondsPerBox, bool freeMode) {
  const int L = std::max(level, 1);
  const double t = threshold;
  const double s = secondsPerBox;
  LevelStep step;
  step.level = L;
  if (s < t - 0.1) {
    long long top = 30;
    if (L >= 30) {
      // The next multiple of ten above L: 34 may rise to 40 at most, and 40 to 50.
      top = (static_cast<long long>(L) / 10 + 1) * 10;
      step.courseStepDue = L % 10 == 0;
    }
    const int most =
        static_cast<int>(std::min<long long>(top, std::numeric_limits<int>::max()) - L);
    // Compared before the conversion, so that a huge difference never becomes an int.
    const double tenths = (t - s) * 10;
    // The cast drops the fraction: threshold 0.9 and pace 0.55 give 3.5, so level 12 becomes 15.
    const int m = tenths >= most ? most : static_cast<int>(tenths);
    step.level = L + m;
    step.text = FormatText(Text(TextId::LevelUp).c_str(), L, step.level);
  } else if (s > t + 0.1 && L % 10 != 1) {
    // Level 31 does not fall back to 30, nor level 1 to 0; a slow set there counts as kept.
    step.level = L - 1;
    step.text = FormatText(Text(TextId::LevelDown).c_str(), L, step.level);
  } else if (!freeMode) {
    step.text = FormatText(Text(TextId::LevelKept).c_str(), L);
  }
  return step;
}

}  // namespace kubrix
