// The set's clock: when the set started, whether an open box holds it, and the time boxes were
// open, which the set's time leaves out. Times are the platform's milliseconds; the clock may
// stand anywhere in int's range and may even step back, and nothing here overflows for it.
#pragma once

#include <optional>

namespace kubrix {

class SetClock {
 public:
  // A new set starts at nowMs, with the clock running.
  void Start(int nowMs);
  // A box opens: the set's time stands still at nowMs until Resume. A second Pause keeps the
  // first.
  void Pause(int nowMs);
  // The box closed: the time since Pause is left out of the set by moving its start later. A
  // clock that stepped back leaves nothing out, and the start never passes nowMs. Nothing
  // happens while the clock runs.
  void Resume(int nowMs);

  // The set's time in seconds at nowMs, or where a pause holds it.
  double Seconds(int nowMs) const;
  // The set's start, moved by the time left out so far.
  int StartTicks() const { return startTicks_; }
  bool Paused() const { return pausedAtMs_.has_value(); }

 private:
  int startTicks_ = 0;
  std::optional<int> pausedAtMs_;
};

}  // namespace kubrix
