/*
 * Turns text into upper-case hexadecimal digits, either byte by byte or as a chained digest, and
 * checks the digest's constants while compiling. A salt of the wrong form, or a permutation that
 * leaves a lane in its word or byte position, stops the build.
 */
#include "scramble/record_hash.h"

namespace kubrix {
namespace {

constexpr bool IsSaltForm(std::string_view salt) {
  if (salt.size() != 35)
    return false;
  for (std::size_t i = 0; i < salt.size(); ++i) {
    const char c = salt[i];
    // The dashes sit at indices 8, 17 and 26 of the 35.
    const bool ok = i % 9 == 8 ? c == '-' : (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    if (!ok)
      return false;
  }
  return true;
}
static_assert(IsSaltForm(RecordSalt),
              "the record salt must be four groups of eight upper-case hexadecimal digits joined "
              "by \"-\"");

// A permutation that keeps no lane in the word or the byte position it was spread from, so
// that bytes move between words and between positions.
constexpr bool MovesEveryLane(const std::array<int, 16>& places) {
  std::array<bool, 16> used{};
  for (int place = 0; place < 16; ++place) {
    const int lane = places[place];
    if (lane < 0 || lane > 15 || used[lane])
      return false;
    used[lane] = true;
    const int word = place / 4;
    // UpdateBytes builds each word from its top byte down, so place 0 is byte 3 of word 0.
    const int byte = 3 - place % 4;
    if (lane / 4 == word || lane % 4 == byte)
      return false;
  }
  return true;
}
static_assert(MovesEveryLane(kLanePermutation));

}  // namespace

std::string HexBytes(std::string text) {
  std::string hex;
  hex.reserve(2 * text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    hex += HexDigitChar(byte >> 4);
    hex += HexDigitChar(byte);
  }
  return hex;
}

std::string TagDigest(std::string text, int k) {
  RecordHash hash{kTagInitial, kTagInitial, kTagInitial, kTagInitial};
  // The words carry over from pass to pass, and k is tested after the pass, so k = 2 gives three
  // passes.
  for (int pass = 0;; ++pass) {
    const std::array<char, 8> digits = TagDigestPass(hash, text);
    text.assign(digits.begin(), digits.end());
    if (pass >= k)
      return text;
  }
}

}  // namespace kubrix
