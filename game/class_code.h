// Class codes: a short text such as "K7Q2-9XMA" that stands for free-mode settings and a seed, so
// that every player of a code gets the same piles in the same order. Seven characters of payload
// and a check character, from 32 letters and digits without look-alikes (no 0, 1, I, O).
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "game/game_settings.h"

namespace kubrix {

inline constexpr std::string_view kClassCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
// Seeds a code can carry: the payload's 35 bits less the settings' 12.
inline constexpr std::uint32_t kClassCodeSeeds = 1u << 23;

struct ClassCode {
  int maxCount = 0;     // 5..300, as the free-mode dialog allows
  int buttonCount = 0;  // 10, 20, 30 or 40
  bool complex = false;
  std::uint32_t seed = 0;  // below kClassCodeSeeds

  bool operator==(const ClassCode&) const = default;
};

// Whether the settings are those of the free-mode dialog and the seed fits.
bool IsValidClassCode(const ClassCode& code);

// "XXXX-XXXX"; the code must be valid.
std::string ClassCodeText(const ClassCode& code);

enum class ClassCodeError {
  None,
  Form,   // not eight characters of the alphabet (blanks and hyphens aside)
  Check,  // the check character does not match: a mistyped code
};

struct ClassCodeRead {
  std::optional<ClassCode> code;
  ClassCodeError error = ClassCodeError::None;
};

// Lower case is read as upper case; blanks and hyphens are ignored.
ClassCodeRead ReadClassCode(std::string_view text);

// The free-mode settings of the code's sets.
GameSettings ClassCodeSettings(const ClassCode& code);

// The generator of a code's piles: its own sequence, fixed by the code, so that neither the
// program's shared generator nor the record's scrambling moves it. Draws are 0..32767.
class ClassCodeRandom {
 public:
  explicit ClassCodeRandom(const ClassCode& code);
  int Next();

 private:
  std::mt19937 engine_;
};

}  // namespace kubrix
