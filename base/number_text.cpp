/*
 * Reads and formats numbers by the C rules whatever locale the process has set. ReadReal and
 * FormatText hold a CLocaleScope while the C library works, and ReadInt scans the digits itself.
 * Values outside a type's range are saturated or replaced.
 */
#include "base/number_text.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace kubrix {
namespace {

// Switches the calling thread to the "C" locale for the scope's life.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  // A copy would restore the previous locale a second time, perhaps in the middle of another
  // scope.
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  static locale_t CLocale() {
    // Null when it cannot be made; uselocale(null) then leaves the locale as it is.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
  }
  locale_t previous_;
};

bool IsCSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

int ReadInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i]))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  constexpr long long kMax = std::numeric_limits<int>::max();
  constexpr long long kMin = std::numeric_limits<int>::min();
  long long value = 0;  // kept within [kMin, kMax]
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    // Clamping at each digit keeps the product far inside long long, however many digits follow:
    // 2147483648 stops at 2147483647. Negative numbers are built downward, so -2147483648 is
    // reached exactly.
    value = negative ? std::max(kMin, value * 10 - digit) : std::min(kMax, value * 10 + digit);
  }
  return static_cast<int>(value);
}

double ReadReal(std::string_view text, double fallback) {
  // strtod reads up to a terminating null, which a string_view need not have.
  const std::string terminated(text);
  double value = 0.0;
  {
    CLocaleScope scope;
    value = std::strtod(terminated.c_str(), nullptr);
  }
  return std::isfinite(value) ? value : fallback;
}

int SaturatedInt(double value) {
  if (std::isnan(value))
    return 0;
  // The bounds allow for truncation: 2147483647.9 and -2147483648.9 still fit an int once the
  // fraction is dropped.
  if (value >= 2147483648.0)
    return std::numeric_limits<int>::max();
  if (value <= -2147483649.0)
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

std::string FormatText(const char* format, ...) {
  CLocaleScope scope;
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (size > 0) {
    // vsnprintf also writes a terminating null; the extra character holds it and is then cut off.
    text.resize(static_cast<std::size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(size));
  }
  va_end(again);
  return text;
}

}  // namespace kubrix
