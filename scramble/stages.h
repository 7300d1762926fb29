// The scramble stages of the line codec, each with its inverse. They work on bytes and never
// interpret a code page. The encoders draw their free choices from the shared generator they are
// given; every choice the decoder must repeat comes from a ScrambleRandom seeded with the data
// itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "scramble/format_constants.h"
#include "scramble/record_hash.h"
#include "scramble/shared_random.h"

namespace kubrix {

// The stages' deterministic generator. Each stage seeds its own right before its first draw.
class ScrambleRandom {
 public:
  constexpr void Seed(std::uint32_t value) { state_ = value; }
  constexpr std::uint32_t Next() {
    state_ = state_ * kScrambleMultiplier + kScrambleIncrement;
    return state_;
  }

 private:
  std::uint32_t state_ = 0;
};

// 0..9 for the digits, 10..15 for a..f and A..F, -1 for every other character.
int HexDigitValue(char c);

// 2 * ceil(n / 2) upper-case hexadecimal digits of random bytes.
std::string RandomHex(int n, SharedRandom& random);

// The fifteen keys of KeyedHexEncode; key k is named by a tag of TagLength (k) digits.
inline constexpr int kKeyCount = 15;
constexpr int TagLength(int k) {
  return k % 3 + 5;
}

// The first TagLength (k) digits of TagDigest (TagSeedText, k); no tag ends another.
std::string Tag(int k);  // k in 0..14

// Random key k: TagLength (k) random digits, two keystream-shifted digits per byte, the tag.
std::string KeyedHexEncode(std::string text, SharedRandom& random);
// Throws NoTagError when the text ends with no tag. Zero bytes are dropped.
std::string KeyedHexDecode(std::string text);

// After each character, "*" with chance 1 / (5m), then "/" with chance 1 / (7m); m below 1
// counts as 1.
std::string InsertNoise(std::string text, int m, SharedRandom& random);
// Deletes every "*" and "/".
std::string RemoveNoise(std::string text);

std::string ReverseText(std::string text);
// Reverses consecutive chunks of 1..10 characters whose lengths follow from the text's length
// alone, so it is its own inverse.
std::string ChunkReverse(std::string text);

// ChunkReverse (ScrambleAlphabet): the table the packing stages use.
const std::string& PermutedAlphabet();
// The position of c in PermutedAlphabet; throws BadCharacterError when c is not in it.
int AlphabetIndex(char c);

// One header character carrying the digit count mod 6, then four characters per six digits.
std::string PackHex(std::string text, SharedRandom& random);
// Throws BadCharacterError for a character outside PermutedAlphabet or a short last group.
std::string UnpackHex(std::string text);
// One header character carrying the byte count mod 3, then four characters per three bytes.
std::string PackBytes(std::string text, SharedRandom& random);
// Throws BadCharacterError like UnpackHex. A zero value ends its group's output.
std::string UnpackBytes(std::string text);

}  // namespace kubrix
