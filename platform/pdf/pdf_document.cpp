/*
 * Writes drawn pages as PDF page content and puts the whole file together on request. Canvas calls
 * append operators to the current page's string and note in the document which glyphs the text
 * used. The font parts wait until Bytes, because the embedded subset, the widths and the character
 * mapping all come from those noted glyphs. Bytes changes neither pages nor glyphs, so it covers
 * whatever has been drawn up to the call.
 */
#include "platform/pdf/pdf_document.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace kubrix {
namespace {

// Locale-free decimals: thousandths as "0.392".
std::string Thousandths(int value) {
  // The sign is taken apart first, because -5 / 1000 is 0 and would lose it: -5 gives "-0.005".
  const std::string sign = value < 0 ? "-" : "";
  const int magnitude = value < 0 ? -value : value;
  std::string fraction = std::to_string(magnitude % 1000);
  // Leading zeros keep the place value: 1005 leaves "5", which must become "005".
  fraction.insert(0, 3 - fraction.size(), '0');
  return sign + std::to_string(magnitude / 1000) + "." + fraction;
}

// Scales 0..255 to the 0..1 that PDF colours use, rounding down: 100 gives 392 and so "0.392", 255
// gives "1.000".
std::string Channels(Color color) {
  return Thousandths(color.red * 1000 / 255) + " " + Thousandths(color.green * 1000 / 255) + " " +
         Thousandths(color.blue * 1000 / 255);
}

// Moves to the first corner, draws lines to the others and closes the outline with h. The trailing
// space lets the caller append the painting operator directly.
std::string Path(const std::array<Point, 4>& corners) {
  std::string path;
  for (std::size_t k = 0; k < corners.size(); ++k) {
    path += std::to_string(corners[k].x) + " " + std::to_string(corners[k].y) +
            (k == 0 ? " m " : " l ");
  }
  return path + "h ";
}

std::string Hex4(unsigned value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(4, '0');
  // Filled from the last digit backwards; only the low 16 bits fit, so larger characters must go
  // through Utf16Hex.
  for (int k = 3; k >= 0; --k, value >>= 4)
    text[static_cast<std::size_t>(k)] = kDigits[value & 15];
  return text;
}

// The next character of UTF-8 text; a malformed sequence gives U+FFFD for its first byte.
char32_t NextCharacter(const std::string& text, std::size_t& at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned lead = byte(at);
  // The lead byte's top bits tell the length: 110 two bytes, 1110 three, 11110 four. A
  // continuation byte standing first matches none and gives 0.
  const int length = lead < 0x80       ? 1
                     : lead >> 5 == 6  ? 2
                     : lead >> 4 == 14 ? 3
                     : lead >> 3 == 30 ? 4
                                       : 0;
  if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return U'\uFFFD';
  }
  // Keeps the lead byte's payload bits only: for three bytes 0x7F >> 3 is 0x0F, the low four bits.
  char32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned next = byte(at + static_cast<std::size_t>(k));
    if (next >> 6 != 2) {
      // Only the lead byte is skipped, so the byte that broke the sequence is read afresh as a
      // possible start.
      ++at;
      return U'\uFFFD';
    }
    value = value << 6 | (next & 0x3F);
  }
  at += static_cast<std::size_t>(length);
  return value;
}

std::string Utf16Hex(char32_t character) {
  if (character < 0x10000)
    return Hex4(character);
  // Beyond 16 bits a character becomes a surrogate pair: U+1F600 has offset 0xF600, which gives
  // D83D and DE00.
  const char32_t offset = character - 0x10000;
  return Hex4(0xD800 + (offset >> 10)) + Hex4(0xDC00 + (offset & 0x3FF));
}

}  // namespace

// Holds references to the document and to one page's string, so both must outlive it and the
// string must stay in place while the canvas draws.
class PdfDocument::PageCanvas final : public Canvas {
 public:
  PageCanvas(PdfDocument& document, std::string& content)
      : document_(document), content_(content) {}

  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override {
    // B fills by the winding rule and then strokes, as Canvas asks; 0 0 0 RG is the black pen.
    content_ += Channels(fill) + " rg 0 0 0 RG " + Path(corners) + "B\n";
  }
  void FillPolygonOutlined(Color fill, Color outline,
                           const std::array<Point, 4>& corners) override {
    content_ += Channels(fill) + " rg " + Channels(outline) + " RG " + Path(corners) + "B\n";
  }
  // A page has no window to stand for.
  void DrawIcon(int, int) override {}
  Size IconSize() const override { return {}; }

  void DrawText(int x, int y, int size, Color color, const std::string& text) override {
    const TrueTypeFont& font = document_.font_;
    // The line box holds the ascent and the descent; the baseline lies below the ascent.
    const int em = font.Ascent() - font.Descent();
    // With ascent 880, descent -120 and size 20 the baseline lies 20 * 880 / 1000 = 17 below y. A
    // font without a positive em height puts it a full size below.
    const long long baseline =
        y + (em > 0 ? static_cast<long long>(size) * font.Ascent() / em : size);
    std::string glyphs;
    for (std::size_t at = 0; at < text.size();) {
      const char32_t character = NextCharacter(text, at);
      const std::uint16_t glyph = font.Glyph(character);
      // Bytes embeds and maps only what is noted here; a glyph written to the page without it
      // would be left out of the set passed to Subset.
      document_.glyphs_.emplace(glyph, character);
      glyphs += Hex4(glyph);
    }
    // The page's y axis points down; the text matrix turns the glyphs upright again.
    content_ += "BT /F1 " + std::to_string(size) + " Tf " + Channels(color) + " rg 1 0 0 -1 " +
                std::to_string(x) + " " + std::to_string(baseline) + " Tm <" + glyphs + "> Tj ET\n";
  }

 private:
  PdfDocument& document_;
  std::string& content_;
};

PdfDocument::PdfDocument(TrueTypeFont font) : font_(std::move(font)) {}

PdfDocument::~PdfDocument() = default;

Canvas& PdfDocument::NewPage() {
  // Tenths of a point, y down from the top edge, as a window's client area; outlines 0.3 pt.
  pages_.push_back("0.1 0 0 -0.1 0 841.9 cm 3 w 1 j\n");
  // Replacing the canvas destroys the one before, so a reference from an earlier call must not be
  // used again.
  canvas_ = std::make_unique<PageCanvas>(*this, pages_.back());
  return *canvas_;
}

// Objects are numbered by their place in the list: 1 catalogue, 2 page tree, 3 to 5 font, 6 font
// file, 7 character mapping, then the pages. The references are written as fixed numbers, so the
// order of the push_back calls must not change.
std::string PdfDocument::Bytes() const {
  std::vector<std::string> objects;
  const auto reference = [](std::size_t number) { return std::to_string(number) + " 0 R"; };
  // The length counts the data alone, not the line break before endstream.
  const auto stream = [](const std::string& dictionary, const std::string& data) {
    return "<< " + dictionary + "/Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
  };
  // Each page takes two objects, itself and its content: the second page is object 10 and its
  // content 11.
  constexpr std::size_t kFirstPage = 8;
  std::string kids;
  for (std::size_t k = 0; k < pages_.size(); ++k)
    kids += reference(kFirstPage + 2 * k) + " ";
  // Sorted and free of repeats, so the same glyphs give the same tag whatever order they were
  // drawn in.
  std::set<std::uint16_t> used;
  for (const auto& entry : glyphs_)
    used.insert(entry.first);
  const std::string fontFile = font_.Subset(used);
  // A subset's name starts with a tag of six capitals, here taken from the glyphs it holds.
  std::uint32_t hash = 2166136261u;
  for (const std::uint16_t glyph : used)
    hash = (hash ^ glyph) * 16777619u;
  std::string name = "AAAAAA+";
  // Writes the hash's base-26 digits over the six letters and leaves the plus sign in place.
  for (std::size_t k = 0; k < 6; ++k, hash /= 26)
    name[k] = static_cast<char>('A' + hash % 26);
  name += font_.Name().empty() ? "Font" : font_.Name();

  std::string widths;
  std::string bfchars;
  std::string block;
  std::size_t count = 0;
  for (const auto& [glyph, character] : glyphs_) {
    widths += std::to_string(glyph) + " [" + std::to_string(font_.Advance(glyph)) + "] ";
    block += "<" + Hex4(glyph) + "> <" + Utf16Hex(character) + ">\n";
    // At most 100 entries a block.
    if (++count % 100 == 0 || count == glyphs_.size()) {
      // The block's own size comes first: with 250 entries the last block closes at count 250 and
      // says 50.
      bfchars += std::to_string((count - 1) % 100 + 1) + " beginbfchar\n" + block + "endbfchar\n";
      block.clear();
    }
  }
  const std::string toUnicode =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
      bfchars + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";

  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages_.size()) +
                    " >>");
  // Identity-H, with the identity glyph map below, makes each four-digit code in a page's text a
  // glyph number, so the font file must use the same numbers as DrawText.
  objects.push_back("<< /Type /Font /Subtype /Type0 /BaseFont /" + name +
                    " /Encoding /Identity-H /DescendantFonts [4 0 R] /ToUnicode 7 0 R >>");
  objects.push_back("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                    " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                    " /FontDescriptor 5 0 R /CIDToGIDMap /Identity /DW 1000 /W [" +
                    widths + "] >>");
  objects.push_back("<< /Type /FontDescriptor /FontName /" + name + " /Flags 4 /FontBBox [" +
                    std::to_string(font_.Box(0)) + " " + std::to_string(font_.Box(1)) + " " +
                    std::to_string(font_.Box(2)) + " " + std::to_string(font_.Box(3)) +
                    "] /ItalicAngle 0 /Ascent " + std::to_string(font_.Ascent()) + " /Descent " +
                    std::to_string(font_.Descent()) + " /CapHeight " +
                    std::to_string(font_.Ascent()) + " /StemV 80 /FontFile2 6 0 R >>");
  objects.push_back(stream("/Length1 " + std::to_string(fontFile.size()) + " ", fontFile));
  objects.push_back(stream("", toUnicode));
  for (std::size_t k = 0; k < pages_.size(); ++k) {
    objects.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.3 841.9] /Resources "
        "<< /Font << /F1 3 0 R >> >> /Contents " +
        reference(kFirstPage + 2 * k + 1) + " >>");
    objects.push_back(stream("", pages_[k]));
  }

  // The bytes above 127 in the second line mark the file as binary for programs that move it.
  std::string file = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t k = 0; k < objects.size(); ++k) {
    // Taken before the object is appended, since the table must point at its first byte.
    offsets.push_back(file.size());
    file += std::to_string(k + 1) + " 0 obj\n" + objects[k] + "\nendobj\n";
  }
  const std::size_t xref = file.size();
  // Entry 0 is the head of the free list, hence one entry more than there are objects.
  file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    std::string digits = std::to_string(offset);
    // Readers find an entry by its position, so each is exactly 20 bytes: offset 17 is written
    // 0000000017.
    file += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
  }
  file += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
          " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return file;
}

// Tries the paths in order and returns the first font that parses; a file that opens but does not
// parse still lets the next path have its turn.
std::optional<TrueTypeFont> LoadWorksheetFont() {
  for (const char* path : {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                           "/usr/share/fonts/truetype/ipafont-gothic/ipagp.ttf"}) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
      continue;
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (auto font = TrueTypeFont::Parse(std::move(bytes)))
      return font;
  }
  return std::nullopt;
}

}  // namespace kubrix
