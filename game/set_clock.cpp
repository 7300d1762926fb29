/*
 * Keeps the set's time by shifting its start past each pause.
 */
#include "game/set_clock.h"

#include <algorithm>

#include "game/answer.h"

namespace kubrix {

void SetClock::Start(int nowMs) {
  startTicks_ = nowMs;
  pausedAtMs_.reset();
}

void SetClock::Pause(int nowMs) {
  if (!pausedAtMs_)
    pausedAtMs_ = nowMs;
}

void SetClock::Resume(int nowMs) {
  if (!pausedAtMs_)
    return;
  const long long open = std::max(0LL, static_cast<long long>(nowMs) - *pausedAtMs_);
  // Start 1000, paused at 5000, resumed at 8000: the start becomes 4000, so the set still reads
  // 4000 ms.
  startTicks_ = static_cast<int>(std::min<long long>(startTicks_ + open, nowMs));
  pausedAtMs_.reset();
}

double SetClock::Seconds(int nowMs) const {
  return SetSeconds(startTicks_, pausedAtMs_.value_or(nowMs));
}

}  // namespace kubrix
