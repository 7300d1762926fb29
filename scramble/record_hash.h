// The record digest: four 32-bit words mixed with a salted, carried byte-lane sum of a text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "scramble/format_constants.h"

namespace kubrix {

struct RecordHash {
  std::uint32_t w0 = 0;
  std::uint32_t w1 = 0;
  std::uint32_t w2 = 0;
  std::uint32_t w3 = 0;

  // Digests text followed by RecordSalt into the words. Every call changes them, the empty text
  // included, so callers repeat it a fixed number of times.
  void Update(std::string text) { UpdateBytes(text); }
  // Update on a view of the bytes, usable in constant expressions.
  constexpr void UpdateBytes(std::string_view text);
};

// Every byte as two upper-case hexadecimal digits.
std::string HexBytes(std::string text);

// k + 1 chained digest passes over text (one when k < 0); always eight upper-case hexadecimal
// digits.
std::string TagDigest(std::string text, int k);

// One pass of TagDigest: Update (text), then the low bytes of the words in kTagWordOrder as
// eight digits.
constexpr std::array<char, 8> TagDigestPass(RecordHash& hash, std::string_view text);

// The upper-case hexadecimal digit of the low four bits of value.
constexpr char HexDigitChar(unsigned value) {
  return "0123456789ABCDEF"[value & 0xF];
}

constexpr void RecordHash::UpdateBytes(std::string_view text) {
  w0 += w1;
  w1 += w2;
  w2 += w3;
  w3 += w0;

  // Each lane holds at most 511 while the bytes are added, so a carry is 0 or 1.
  std::array<unsigned, 16> lane{};
  const std::array<std::uint32_t, 4> mixed = {w0, w1, w2, w3};
  for (int i = 0; i < 16; ++i)
    lane[i] = (mixed[i / 4] >> (8 * (i % 4))) & 0xFF;

  const std::size_t n = text.size() + RecordSalt.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char byte = i < text.size() ? text[i] : RecordSalt[i - text.size()];
    const std::size_t p = i % 16;
    lane[p] += static_cast<unsigned char>(byte);
    if (lane[p] >= 256) {
      lane[(p + 1) % 16] += lane[p] / 256;
      lane[p] %= 256;
    }
  }

  // The lane that took the last carry may hold 256: built by multiplying and adding, it lifts
  // the next byte of its word, or falls out of a top byte.
  std::array<std::uint32_t, 4> word{};
  for (int j = 0; j < 4; ++j) {
    for (int q = 0; q < 4; ++q)
      word[j] = word[j] * 256 + lane[kLanePermutation[4 * j + q]];
  }
  w0 = word[0];
  w1 = word[1];
  w2 = word[2];
  w3 = word[3];
}

constexpr std::array<char, 8> TagDigestPass(RecordHash& hash, std::string_view text) {
  hash.UpdateBytes(text);
  const std::array<std::uint32_t, 4> words = {hash.w0, hash.w1, hash.w2, hash.w3};
  std::array<char, 8> digits{};
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t low = words[kTagWordOrder[i]] & 0xFF;
    digits[2 * i] = HexDigitChar(low >> 4);
    digits[2 * i + 1] = HexDigitChar(low);
  }
  return digits;
}

}  // namespace kubrix
