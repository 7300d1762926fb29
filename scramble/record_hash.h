// The record digest: four 32-bit words mixed with a salted, carried byte-lane sum of a text.
#pragma once

#include <cstdint>
#include <string>

namespace kubrix {

struct RecordHash {
  std::uint32_t w0 = 0;
  std::uint32_t w1 = 0;
  std::uint32_t w2 = 0;
  std::uint32_t w3 = 0;

  void Update(std::string text);
};

// Every byte as two upper-case hexadecimal digits.
std::string HexBytes(std::string text);

// k + 1 chained digest passes over text; always eight upper-case hexadecimal digits.
std::string TagDigest(std::string text, int k);

}  // namespace kubrix
