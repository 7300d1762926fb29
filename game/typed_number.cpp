/*
 * Keeps the typed digits as text and works out their value on request.
 */
#include "game/typed_number.h"

namespace kubrix {

bool TypedNumber::Add(char c) {
  if (c < '0' || c > '9' || digits_.size() >= kMaxDigits)
    return false;
  digits_ += c;
  return true;
}

bool TypedNumber::Erase() {
  if (digits_.empty())
    return false;
  digits_.pop_back();
  return true;
}

int TypedNumber::Value() const {
  // Typed 0, 4, 2 runs through 0, 4, 42.
  int value = 0;
  for (char c : digits_)
    value = value * 10 + (c - '0');
  return value;
}

}  // namespace kubrix
