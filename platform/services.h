// What the game asks of the system beside the screen: the timer, the clocks, the kept display
// choices, durable files and the exit.
#pragma once

#include <string>

namespace kubrix {

class Services {
 public:
  virtual ~Services() = default;

  // A repeating timer of the main window that calls its OnTimer every intervalMs; starting it
  // again restarts it with the new interval.
  virtual void StartTimer(int intervalMs) = 0;
  virtual void StopTimer() = 0;

  // The player's display choices, kept between runs in the user's configuration, never in the
  // record file. "" when the key was never stored.
  virtual std::string LoadSetting(const std::string& key) = 0;
  virtual void StoreSetting(const std::string& key, const std::string& value) = 0;

  // Makes the files written so far durable where the platform keeps them apart from the file
  // calls (the browser's IndexedDB), and waits until that is done; false when it failed.
  virtual bool PersistFiles() = 0;

  // Milliseconds of real time since the program started (monotonic).
  virtual int ClockMs() = 0;
  // Seconds since the epoch, for seeding the generator at start-up.
  virtual long long CalendarTime() = 0;
  // The current local time as "%Y/%m/%d %H:%M:%S".
  virtual std::string LocalTimeText() = 0;
  // Ends the process with this exit code. Does not return.
  [[noreturn]] virtual void Exit(int code) = 0;
};

}  // namespace kubrix
