// Whether a text shows Japanese: for the checks that a text of another language holds none.
#pragma once

#include <cstddef>
#include <string>

namespace kubrix {

// The first CJK character of a UTF-8 text (kana, ideographs, CJK and full-width punctuation),
// or 0.
inline char32_t FirstCjk(const std::string& text) {
  for (std::size_t k = 0; k < text.size();) {
    const auto lead = static_cast<unsigned char>(text[k]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length && k + i < text.size(); ++i)
      point = (point << 6) | (static_cast<unsigned char>(text[k + i]) & 0x3F);
    if ((point >= 0x2E80 && point <= 0x9FFF) || (point >= 0xF900 && point <= 0xFAFF) ||
        (point >= 0xFF00 && point <= 0xFFEF) || point >= 0x20000)
      return point;
    k += static_cast<std::size_t>(length);
  }
  return 0;
}

}  // namespace kubrix
