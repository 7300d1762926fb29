// The set's clock through the events of a set: boxes opened and closed, the set's end, and a
// clock at the ends of its range or stepping back.
#include "game/set_clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace kubrix {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

enum class Step { Start, Pause, Resume };

struct Event {
  Step step;
  int ms;
};

TEST(SetClock, LeavesOutTheTimeBoxesWereOpen) {
  struct Case {
    const char* name;
    std::vector<Event> events;
    int startTicks;  // afterwards
    bool paused;
    int nowMs;  // the set's time is read here
    double seconds;
  };
  const Case cases[] = {
      {"a box opened and closed",
       {{Step::Start, 1000}, {Step::Pause, 3000}, {Step::Resume, 9000}},
       7000,
       false,
       10000,
       3.0},
      {"the time stands still while a box is open",
       {{Step::Start, 1000}, {Step::Pause, 3000}},
       1000,
       true,
       9000,
       2.0},
      {"a box that keeps the pile, then another",
       {{Step::Start, 0},
        {Step::Pause, 2000},
        {Step::Resume, 62000},
        {Step::Pause, 63000},
        {Step::Resume, 64500}},
       61500,
       false,
       65000,
       3.5},
      {"a second pause keeps the first",
       {{Step::Start, 0}, {Step::Pause, 1000}, {Step::Pause, 5000}, {Step::Resume, 6000}},
       5000,
       false,
       6000,
       1.0},
      {"a resume without a pause leaves the set alone",
       {{Step::Start, 500}, {Step::Resume, 9000}},
       500,
       false,
       2500,
       2.0},
      // The result box holds the time of the set that ended; the next set runs from its start.
      {"a set completed while paused",
       {{Step::Start, 1000}, {Step::Pause, 13345}, {Step::Start, 20000}},
       20000,
       false,
       21500,
       1.5},
      {"the clock near its largest value",
       {{Step::Start, kMaxInt - 10}, {Step::Pause, kMaxInt - 5}, {Step::Resume, kMaxInt}},
       kMaxInt - 5,
       false,
       kMaxInt,
       0.005},
      {"a box open over the whole range",
       {{Step::Start, kMinInt}, {Step::Pause, kMinInt}, {Step::Resume, kMaxInt}},
       kMaxInt,
       false,
       kMaxInt,
       0.0},
      {"the whole range without a box",
       {{Step::Start, kMinInt}},
       kMinInt,
       false,
       kMaxInt,
       4294967.295},
      {"the clock going backwards while a box is open",
       {{Step::Start, 5000}, {Step::Pause, 6000}, {Step::Resume, 5500}},
       5000,
       false,
       5500,
       0.5},
      // Never a start after now, so never a negative time.
      {"the clock going back behind the set's start",
       {{Step::Start, 5000}, {Step::Pause, 6000}, {Step::Resume, 4000}},
       4000,
       false,
       4000,
       0.0},
      {"a clock below zero pauses as any other",
       {{Step::Start, -3000}, {Step::Pause, -1}},
       -3000,
       true,
       5000,
       2.999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetClock clock;
    for (const Event& e : c.events) {
      switch (e.step) {
        case Step::Start:
          clock.Start(e.ms);
          break;
        case Step::Pause:
          clock.Pause(e.ms);
          break;
        case Step::Resume:
          clock.Resume(e.ms);
          break;
      }
    }
    EXPECT_EQ(clock.StartTicks(), c.startTicks);
    EXPECT_EQ(clock.Paused(), c.paused);
    EXPECT_DOUBLE_EQ(clock.Seconds(c.nowMs), c.seconds);
  }
}

}  // namespace
}  // namespace kubrix
