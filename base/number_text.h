// Numbers as record and status texts: the C rules of atoi, atof and printf, always in the "C"
// locale (the window system may switch the process to one with a decimal comma) and safe for any
// input.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace kubrix {

// The atoi rule (leading white space, an optional sign, decimal digits up to the first other
// character, 0 for no digits), saturated to the int range instead of overflowing.
int ReadInt(std::string_view text);

// The atof rule; a value that is not a finite double (NaN, an infinity, a number too large for a
// double) gives fallback instead.
double ReadReal(std::string_view text, double fallback);

// Truncates toward zero, saturated to the int range; NaN gives 0.
int SaturatedInt(double value);

// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string FormatText(const char* format, ...);

// The whole text as a number of that kind (no blanks, no sign but "-"); nullopt otherwise: the
// strict reading of texts the program wrote itself. (Not every C++ library has the floating-point
// form.)
template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc() || result.ptr != end)
    return std::nullopt;
  return value;
}

}  // namespace kubrix
