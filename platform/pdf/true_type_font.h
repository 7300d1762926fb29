// What a PDF needs of a TrueType font: the glyph of a character, its advance and the font's
// vertical metrics. The file is outside input: a table that is missing or runs past the end
// refuses the font, and a character the font lacks gives glyph 0.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace kubrix {

class TrueTypeFont {
 public:
  static std::optional<TrueTypeFont> Parse(std::string bytes);

  std::uint16_t Glyph(char32_t character) const;
  // In thousandths of the text size, as PDF widths are given.
  int Advance(std::uint16_t glyph) const;

  // Thousandths of the text size, ascent above and descent below the baseline (negative).
  int Ascent() const { return Scaled(ascender_); }
  int Descent() const { return Scaled(descender_); }
  // xMin, yMin, xMax, yMax in thousandths.
  int Box(int k) const { return Scaled(box_[k]); }
  // The PostScript name, or "" when the font has none in ASCII.
  const std::string& Name() const { return name_; }
  const std::string& Bytes() const { return bytes_; }

  // The font file with the outlines of these glyphs only (and of .notdef and the parts of
  // composite glyphs); every other glyph keeps its number and metrics but draws nothing.
  std::string Subset(const std::set<std::uint16_t>& glyphs) const;

 private:
  TrueTypeFont() = default;
  int Scaled(int fontUnits) const;
  std::uint16_t Format4Glyph(char32_t character) const;
  std::uint16_t Format12Glyph(char32_t character) const;

  std::string bytes_;
  int unitsPerEm_ = 1000;
  int ascender_ = 0;
  int descender_ = 0;
  int box_[4] = {};
  std::uint16_t glyphCount_ = 0;
  std::uint16_t metricCount_ = 0;
  std::size_t hmtx_ = 0;
  std::size_t glyf_ = 0;
  std::size_t glyfLength_ = 0;
  std::size_t loca_ = 0;
  std::size_t locaLength_ = 0;
  bool longLoca_ = false;
  std::size_t cmap4_ = 0;   // offset of a format 4 subtable, 0 for none
  std::size_t cmap12_ = 0;  // offset of a format 12 subtable, 0 for none
  std::string name_;
};

}  // namespace kubrix
