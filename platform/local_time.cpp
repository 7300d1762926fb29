#include "platform/local_time.h"

#include <chrono>
#include <ctime>

namespace kubrix {
namespace {

// Taken when the program is loaded, so that the clock counts from the program's start.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

}  // namespace

int MillisecondsSinceStart() {
  const auto elapsed = std::chrono::steady_clock::now() - programStart;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

long long CalendarSeconds() {
  return static_cast<long long>(std::time(nullptr));
}

std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = {};
  if (localtime_r(&now, &local) == nullptr ||
      std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local) == 0) {
    return {};
  }
  return text;
}

}  // namespace kubrix
