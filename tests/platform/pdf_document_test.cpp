// The PDF document and its font: a file whose cross-reference table points at its objects, texts
// that map back to their characters, and a font file that is outside input.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/pdf/pdf_document.h"

namespace kubrix {
namespace {

const std::optional<TrueTypeFont>& Font() {
  static const std::optional<TrueTypeFont> font = LoadWorksheetFont();
  return font;
}

#define REQUIRE_FONT() \
  if (!Font())         \
  GTEST_SKIP() << "IPAPGothic (fonts-ipafont-gothic) is not installed"

TEST(TrueTypeFont, TheGothicGivesGlyphsAdvancesAndItsName) {
  REQUIRE_FONT();
  const TrueTypeFont& font = *Font();
  EXPECT_EQ(font.Name(), "IPAPGothic");
  EXPECT_NE(font.Glyph(U'A'), 0);
  EXPECT_NE(font.Glyph(U'解'), 0);
  EXPECT_NE(font.Glyph(U'A'), font.Glyph(U'B'));
  EXPECT_EQ(font.Glyph(U'\U0010FFFD'), 0) << "a character the font lacks";
  // Proportional: a Latin letter is narrower than a kanji, which fills the em.
  EXPECT_LT(font.Advance(font.Glyph(U'i')), font.Advance(font.Glyph(U'解')));
  EXPECT_EQ(font.Advance(font.Glyph(U'解')), 1000);
  EXPECT_GT(font.Ascent(), 0);
  EXPECT_LT(font.Descent(), 0);
}

TEST(TrueTypeFont, ADamagedFileIsRefusedOrReadWithinItsBytes) {
  REQUIRE_FONT();
  const std::string& whole = Font()->Bytes();
  EXPECT_FALSE(TrueTypeFont::Parse(""));
  EXPECT_FALSE(TrueTypeFont::Parse("not a font at all"));
  // Cut anywhere, or with a byte of the tables' directory changed, the font is refused or it
  // answers and cuts a subset without reading past its end (the sanitizer build checks the
  // reads).
  for (const std::size_t size :
       {std::size_t{12}, std::size_t{200}, std::size_t{4000}, whole.size() / 3, whole.size() - 1}) {
    const auto cut = TrueTypeFont::Parse(whole.substr(0, size));
    if (cut) {
      EXPECT_FALSE(cut->Subset({cut->Glyph(U'解'), cut->Glyph(U'A')}).empty());
    }
  }
  for (std::size_t at = 4; at < 12 + 16 * 20; at += 7) {
    std::string changed = whole;
    changed[at] = static_cast<char>(changed[at] ^ 0x5A);
    if (const auto font = TrueTypeFont::Parse(std::move(changed))) {
      std::set<std::uint16_t> glyphs;
      for (const char32_t c : {U'A', U'解', U'\uFFFF', U'\U0001F600'}) {
        font->Advance(font->Glyph(c));
        glyphs.insert(font->Glyph(c));
      }
      EXPECT_FALSE(font->Subset(glyphs).empty());
    }
  }
}

TEST(PdfDocument, ItsCrossReferencesPointAtItsObjects) {
  REQUIRE_FONT();
  PdfDocument document(*Font());
  for (int page = 0; page < 3; ++page) {
    Canvas& canvas = document.NewPage();
    canvas.FillPolygon({255, 0, 0}, {Point{10, 10}, Point{100, 10}, Point{100, 90}, Point{10, 90}});
    canvas.DrawText(50, 50, 120, {0, 0, 0}, "問題 1");
  }
  EXPECT_EQ(document.PageCount(), 3);
  const std::string pdf = document.Bytes();
  ASSERT_TRUE(pdf.starts_with("%PDF-1.4\n"));
  ASSERT_TRUE(pdf.ends_with("%%EOF\n"));
  const std::size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  // After "xref", "0 N" and the free entry: one line of 20 bytes an object.
  const std::size_t first = pdf.find("65535 f \n", xref) + 9;
  int object = 0;
  for (std::size_t line = first; pdf.compare(line + 10, 9, " 00000 n ") == 0; line += 20) {
    ++object;
    const std::string head = std::to_string(object) + " 0 obj\n";
    EXPECT_EQ(pdf.compare(std::stoul(pdf.substr(line, 10)), head.size(), head), 0)
        << "object " << object;
  }
  // The catalogue, the page tree, four of the font, and a page and its content for each page.
  EXPECT_EQ(object, 7 + 2 * 3);
  EXPECT_NE(pdf.find("/Count 3"), std::string::npos);
}

TEST(PdfDocument, ATextMapsBackToItsCharacters) {
  REQUIRE_FONT();
  const TrueTypeFont& font = *Font();
  PdfDocument document(font);
  // The last byte is not UTF-8: it shows as the replacement character.
  document.NewPage().DrawText(0, 0, 100, {0, 0, 0}, "A解\xff");
  const std::string pdf = document.Bytes();
  char glyphs[32];
  std::snprintf(glyphs, sizeof glyphs, "<%04X%04X%04X> Tj", font.Glyph(U'A'), font.Glyph(U'解'),
                font.Glyph(U'\uFFFD'));
  EXPECT_NE(pdf.find(glyphs), std::string::npos);
  char map[32];
  std::snprintf(map, sizeof map, "<%04X> <89E3>\n", font.Glyph(U'解'));
  EXPECT_NE(pdf.find(map), std::string::npos);
  std::snprintf(map, sizeof map, "<%04X> <0041>\n", font.Glyph(U'A'));
  EXPECT_NE(pdf.find(map), std::string::npos);
  // The font file embedded holds the glyphs drawn, with their numbers and widths.
  const std::size_t length = pdf.find("/Length1 ");
  ASSERT_NE(length, std::string::npos);
  const std::size_t data = pdf.find(">>\nstream\n", length) + 10;
  const auto embedded = TrueTypeFont::Parse(pdf.substr(data, std::stoul(pdf.substr(length + 9))));
  ASSERT_TRUE(embedded);
  EXPECT_LT(embedded->Bytes().size(), font.Bytes().size() / 4);
  for (const char32_t c : {U'A', U'解'}) {
    EXPECT_EQ(embedded->Glyph(c), font.Glyph(c));
    EXPECT_EQ(embedded->Advance(embedded->Glyph(c)), font.Advance(font.Glyph(c)));
  }
  // A subset's name: a tag of six capitals and a plus sign before the font's own.
  const std::size_t name = pdf.find("/BaseFont /") + 11;
  EXPECT_EQ(pdf.compare(name + 6, 12, "+IPAPGothic "), 0);
  for (std::size_t k = 0; k < 6; ++k)
    EXPECT_TRUE(pdf[name + k] >= 'A' && pdf[name + k] <= 'Z');
}

}  // namespace
}  // namespace kubrix
