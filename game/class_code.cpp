/*
 * Packs free-mode settings and a seed into 35 bits and writes them as seven base-32 digits plus a
 * check digit; reading reverses the steps and refuses what does not fit. The same packed number
 * seeds ClassCodeRandom, so the bit layout in Payload fixes both the text of a code and its draws.
 * Changing the layout, the alphabet's order or the check would give existing codes another
 * meaning.
 */
#include "game/class_code.h"

#include "game/level_settings.h"

namespace kubrix {
namespace {

constexpr int kRadix = static_cast<int>(kClassCodeAlphabet.size());
constexpr std::size_t kPayloadCharacters = 7;

// 10, 20, 30 and 40 become 0 to 3, which fit the two bits Payload gives them.
int ButtonIndex(int buttonCount) {
  return buttonCount / 10 - 1;
}

// From the lowest bit: complex 1 bit, buttons 2, maxCount - 5 in 9, then the seed. maxCount 30, 20
// buttons, complex and seed 1 give 4096 + 200 + 2 + 1 = 4299. An invalid code would spill into
// neighbouring fields.
std::uint64_t Payload(const ClassCode& code) {
  return (static_cast<std::uint64_t>(code.seed) << 12) |
         (static_cast<std::uint64_t>(code.maxCount - 5) << 3) |
         (static_cast<std::uint64_t>(ButtonIndex(code.buttonCount)) << 1) |
         (code.complex ? 1u : 0u);
}

// Luhn mod 32: catches every single mistyped character and most swaps of neighbours.
int CheckValue(const int* digits, std::size_t count, bool withCheck) {
  int sum = 0;
  // Every second digit is doubled, counted from the right. The check digit itself is not, so
  // without it the doubling starts at the last payload digit; either way the same digits are
  // doubled.
  bool twice = !withCheck;
  for (std::size_t i = count; i-- > 0;) {
    int addend = digits[i] * (twice ? 2 : 1);
    // Adds the two base-32 digits of the product: 20 doubled is 40, which counts as 1 + 8 = 9.
    addend = addend / kRadix + addend % kRadix;
    sum += addend;
    twice = !twice;
  }
  // The outer remainder turns 32 into 0 when the sum is already a multiple of 32.
  return withCheck ? sum % kRadix : (kRadix - sum % kRadix) % kRadix;
}

}  // namespace

bool IsValidClassCode(const ClassCode& code) {
  return code.maxCount >= 5 && code.maxCount <= 300 &&
         (code.buttonCount == 10 || code.buttonCount == 20 || code.buttonCount == 30 ||
          code.buttonCount == 40) &&
         code.seed < kClassCodeSeeds;
}

std::string ClassCodeText(const ClassCode& code) {
  int digits[kPayloadCharacters + 1];
  std::uint64_t payload = Payload(code);
  // Filled from the right, so small payloads keep their leading zeros: 4299 becomes 0 0 0 0 4 6
  // 11, with check digit 28, and the text 2222-68DW.
  for (std::size_t i = kPayloadCharacters; i-- > 0;) {
    digits[i] = static_cast<int>(payload % kRadix);
    payload /= kRadix;
  }
  digits[kPayloadCharacters] = CheckValue(digits, kPayloadCharacters, false);
  std::string text;
  for (std::size_t i = 0; i <= kPayloadCharacters; ++i) {
    if (i == 4)
      text += '-';
    text += kClassCodeAlphabet[static_cast<std::size_t>(digits[i])];
  }
  return text;
}

ClassCodeRead ReadClassCode(std::string_view text) {
  int digits[kPayloadCharacters + 1];
  std::size_t count = 0;
  for (char c : text) {
    if (c == '-' || c == ' ')
      continue;
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
    const std::size_t at = kClassCodeAlphabet.find(c);
    // A ninth character is refused here, before it could be written past the end of digits.
    if (at == std::string_view::npos || count > kPayloadCharacters)
      return {std::nullopt, ClassCodeError::Form};
    digits[count++] = static_cast<int>(at);
  }
  if (count != kPayloadCharacters + 1)
    return {std::nullopt, ClassCodeError::Form};
  // With the check digit included, the sum of an intact code is a multiple of 32; for 2222-68DW it
  // is 64.
  if (CheckValue(digits, count, true) != 0)
    return {std::nullopt, ClassCodeError::Check};
  std::uint64_t payload = 0;
  for (std::size_t i = 0; i < kPayloadCharacters; ++i)
    payload = payload * kRadix + static_cast<std::uint64_t>(digits[i]);
  ClassCode code;
  code.complex = (payload & 1) != 0;
  code.buttonCount = static_cast<int>((payload >> 1) & 3) * 10 + 10;
  code.maxCount = static_cast<int>((payload >> 3) & 511) + 5;
  code.seed = static_cast<std::uint32_t>(payload >> 12);
  // Nine bits reach beyond 300: such a code was never made, so it was mistyped.
  if (!IsValidClassCode(code))
    return {std::nullopt, ClassCodeError::Check};
  return {code, ClassCodeError::None};
}

GameSettings ClassCodeSettings(const ClassCode& code) {
  GameSettings chosen;
  chosen.freeMode = code.complex ? kFreeModeComplex : kFreeModePlain;
  chosen.buttonCount = code.buttonCount;
  chosen.maxCount = code.maxCount;
  // Fills in what the code does not carry: lowest count, pile size, problems per set and the
  // complex limits.
  return FreeModeSettings(chosen);
}

ClassCodeRandom::ClassCodeRandom(const ClassCode& code) {
  // The whole payload, so that no two codes share a sequence.
  const std::uint64_t payload = Payload(code);
  // The payload is wider than 32 bits, so its top three bits go into a second word.
  std::seed_seq words{static_cast<std::uint32_t>(payload),
                      static_cast<std::uint32_t>(payload >> 32)};
  engine_.seed(words);
}

int ClassCodeRandom::Next() {
  // Keeps the top 15 of the engine's 32 bits, so a draw is never negative and can be used with %.
  return static_cast<int>(engine_() >> 17);
}

}  // namespace kubrix
