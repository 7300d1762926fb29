// The number the player types on the keyboard before answering it with Enter.
#pragma once

#include <string>

namespace kubrix {

class TypedNumber {
 public:
  // Counts stay below 1000, so three digits hold every answer.
  static constexpr std::size_t kMaxDigits = 3;

  // Appends a digit; false when c is no digit or the number is full.
  bool Add(char c);
  // Deletes the last digit; false when there is none.
  bool Erase();
  void Clear() { digits_.clear(); }

  bool Empty() const { return digits_.empty(); }
  const std::string& Text() const { return digits_; }
  // The typed value; 0 when nothing is typed.
  int Value() const;

 private:
  std::string digits_;
};

}  // namespace kubrix
