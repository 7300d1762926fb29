/*
 * Checks a TrueType file held in memory, maps characters to glyphs and widths, and writes a copy
 * of the file with chosen outlines only. Parse keeps the bytes and the offsets of the tables in
 * them, and the other methods read through a Reader made anew over those bytes, so a moved or
 * copied font stays usable. A glyph number from Glyph serves Advance and Subset alike, since
 * Subset empties outlines without renumbering.
 */
#include "platform/pdf/true_type_font.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace kubrix {
namespace {

// Reads past the end give 0, so that a damaged table yields glyph 0, never a stray read.
struct Reader {
  const std::string& bytes;
  bool Has(std::size_t at, std::size_t count) const {
    // Subtracting after the first test avoids a sum that could wrap. With 10 bytes, at 8 and count
    // 2 pass, count 3 fails.
    return at <= bytes.size() && count <= bytes.size() - at;
  }
  std::uint32_t Unsigned(std::size_t at, int count) const {
    if (!Has(at, static_cast<std::size_t>(count)))
      return 0;
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k)
      value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return value;
  }
  std::uint16_t U16(std::size_t at) const { return static_cast<std::uint16_t>(Unsigned(at, 2)); }
  std::uint32_t U32(std::size_t at) const { return Unsigned(at, 4); }
  int S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
};

struct Table {
  std::size_t offset = 0;
  std::size_t length = 0;
};

// Records of 16 bytes follow a 12-byte header: tag, checksum, offset, length. The first record
// with the tag decides, even when its range is bad and a later one would fit.
std::optional<Table> FindTable(const Reader& read, const char* tag) {
  const int count = read.U16(4);
  for (int k = 0; k < count; ++k) {
    const std::size_t record = 12 + 16 * static_cast<std::size_t>(k);
    if (!read.Has(record, 16))
      return std::nullopt;
    if (read.bytes.compare(record, 4, tag) != 0)
      continue;
    const Table table{read.U32(record + 8), read.U32(record + 12)};
    if (!read.Has(table.offset, table.length))
      return std::nullopt;
    return table;
  }
  return std::nullopt;
}

// The PostScript name (ID 6), kept to the characters a PDF name takes without escapes.
std::string PostScriptName(const Reader& read, const Table& name) {
  const int count = read.U16(name.offset + 2);
  // Both the storage offset here and each record's string offset are relative, the first to the
  // table, the second to the storage.
  const std::size_t strings = name.offset + read.U16(name.offset + 4);
  for (int k = 0; k < count; ++k) {
    const std::size_t record = name.offset + 6 + 12 * static_cast<std::size_t>(k);
    const int platform = read.U16(record);
    if (read.U16(record + 6) != 6 || (platform != 1 && platform != 3))
      continue;
    const std::size_t length = read.U16(record + 8);
    const std::size_t at = strings + read.U16(record + 10);
    if (!read.Has(at, length))
      continue;
    // Platform 3 is UTF-16BE: its ASCII lies in the low bytes.
    const std::size_t step = platform == 3 ? 2 : 1;
    std::string text;
    // For the UTF-16BE bytes 00 41 00 42, i takes 1 and 3 and the text becomes "AB".
    for (std::size_t i = step - 1; i < length; i += step) {
      const char c = read.bytes[at + i];
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '-')
        text += c;
    }
    if (!text.empty())
      return text;
  }
  return {};
}

// Big-endian, as the whole font file is: value 0x1234 with count 2 appends 12 34, and higher bits
// are dropped.
void Append(std::string& out, std::uint32_t value, int count) {
  for (int k = count - 1; k >= 0; --k)
    out += static_cast<char>(value >> (8 * k) & 0xFF);
}

// Sums big-endian 32-bit words modulo 2^32, a short last word filled with zeros. The bytes 00 00
// 00 01 02 give 1 + 0x02000000.
std::uint32_t Checksum(const std::string& data) {
  std::uint32_t sum = 0;
  for (std::size_t at = 0; at < data.size(); at += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k)
      word = word << 8 | (at + k < data.size() ? static_cast<unsigned char>(data[at + k]) : 0u);
    sum += word;
  }
  return sum;
}

// Composite glyph flags.
constexpr int kArgsAreWords = 0x1;
constexpr int kScale = 0x8;
constexpr int kMoreComponents = 0x20;
constexpr int kXYScale = 0x40;
constexpr int kTwoByTwo = 0x80;

}  // namespace

std::optional<TrueTypeFont> TrueTypeFont::Parse(std::string bytes) {
  TrueTypeFont font;
  font.bytes_ = std::move(bytes);
  // The reader holds a reference, so the bytes must already have been moved into the font.
  const Reader read{font.bytes_};
  const auto head = FindTable(read, "head");
  const auto hhea = FindTable(read, "hhea");
  const auto hmtx = FindTable(read, "hmtx");
  const auto maxp = FindTable(read, "maxp");
  const auto cmap = FindTable(read, "cmap");
  // The lengths cover the fixed offsets read below: the last field of hhea ends at 34 + 2 = 36,
  // that of maxp at 4 + 2 = 6.
  if (!head || !hhea || !hmtx || !maxp || !cmap || head->length < 54 || hhea->length < 36 ||
      maxp->length < 6)
    return std::nullopt;
  font.unitsPerEm_ = read.U16(head->offset + 18);
  // This also keeps Scaled from dividing by zero.
  if (font.unitsPerEm_ < 16)
    return std::nullopt;
  for (int k = 0; k < 4; ++k)
    font.box_[k] = read.S16(head->offset + 36 + 2 * static_cast<std::size_t>(k));
  font.ascender_ = read.S16(hhea->offset + 4);
  font.descender_ = read.S16(hhea->offset + 6);
  font.metricCount_ = read.U16(hhea->offset + 34);
  font.glyphCount_ = read.U16(maxp->offset + 4);
  font.hmtx_ = hmtx->offset;
  // Each full metric takes 4 bytes, an advance and a side bearing. Advance needs at least one to
  // fall back on.
  if (font.metricCount_ == 0 || hmtx->length < 4 * std::size_t{font.metricCount_})
    return std::nullopt;
  // The Windows Unicode subtables: format 12 reaches beyond the BMP, format 4 is the usual one.
  const int subtables = read.U16(cmap->offset + 2);
  // A later matching subtable replaces an earlier one. The length is 16 bits at 2 in format 4, but
  // 32 bits at 4 in format 12.
  for (int k = 0; k < subtables; ++k) {
    const std::size_t record = cmap->offset + 4 + 8 * static_cast<std::size_t>(k);
    const int platform = read.U16(record);
    const int encoding = read.U16(record + 2);
    const std::size_t at = cmap->offset + read.U32(record + 4);
    const int format = read.U16(at);
    if (platform == 3 && encoding == 1 && format == 4 && read.Has(at, read.U16(at + 2)))
      font.cmap4_ = at;
    if (platform == 3 && encoding == 10 && format == 12 && read.Has(at, read.U32(at + 4)))
      font.cmap12_ = at;
  }
  if (font.cmap4_ == 0 && font.cmap12_ == 0)
    return std::nullopt;
  if (const auto name = FindTable(read, "name"))
    font.name_ = PostScriptName(read, *name);
  font.longLoca_ = read.S16(head->offset + 50) != 0;
  const auto glyf = FindTable(read, "glyf");
  const auto loca = FindTable(read, "loca");
  // A font without these two still parses, but glyf_ stays 0 and Subset then returns the whole
  // file.
  if (glyf && loca) {
    font.glyf_ = glyf->offset;
    font.glyfLength_ = glyf->length;
    font.loca_ = loca->offset;
    font.locaLength_ = loca->length;
  }
  return font;
}

// Format12Glyph falls back on format 4 by itself. A number outside the font becomes 0, the glyph
// for missing characters.
std::uint16_t TrueTypeFont::Glyph(char32_t character) const {
  const std::uint16_t glyph = cmap12_ != 0 ? Format12Glyph(character) : Format4Glyph(character);
  return glyph < glyphCount_ ? glyph : 0;
}

std::uint16_t TrueTypeFont::Format4Glyph(char32_t character) const {
  if (cmap4_ == 0 || character > 0xFFFF)
    return 0;
  const Reader read{bytes_};
  const std::size_t segments = read.U16(cmap4_ + 6) / 2;
  const std::size_t ends = cmap4_ + 14;
  // The arrays lie one after another, 2 bytes per segment; the extra 2 skips a padding word after
  // the end codes.
  const std::size_t starts = ends + 2 * segments + 2;
  const std::size_t deltas = starts + 2 * segments;
  const std::size_t ranges = deltas + 2 * segments;
  for (std::size_t s = 0; s < segments; ++s) {
    if (read.U16(ends + 2 * s) < character)
      continue;
    const std::uint16_t start = read.U16(starts + 2 * s);
    // Segments ascend by end code, so the first that ends at or after the character is the only
    // one that can hold it.
    if (start > character)
      return 0;
    const std::uint16_t delta = read.U16(deltas + 2 * s);
    const std::uint16_t range = read.U16(ranges + 2 * s);
    // The sum wraps at 65536, which lets a delta act as negative: 0xFFE3 (-29) takes 'A' (65) to
    // glyph 36.
    if (range == 0)
      return static_cast<std::uint16_t>(character + delta);
    // The range offset counts from its own position. If that is byte 100, range is 8 and the
    // character is 2 past start, the glyph is read at 112. A stored 0 means no glyph and takes no
    // delta.
    const std::uint16_t glyph = read.U16(ranges + 2 * s + range + 2 * (character - start));
    return glyph == 0 ? 0 : static_cast<std::uint16_t>(glyph + delta);
  }
  return 0;
}

std::uint16_t TrueTypeFont::Format12Glyph(char32_t character) const {
  const Reader read{bytes_};
  const std::uint32_t groups = read.U32(cmap12_ + 12);
  for (std::uint32_t g = 0; g < groups; ++g) {
    const std::size_t group = cmap12_ + 16 + 12 * std::size_t{g};
    // Stops a false group count from running on past the end of the file.
    if (!read.Has(group, 12))
      return 0;
    const std::uint32_t first = read.U32(group);
    if (character >= first && character <= read.U32(group + 4)) {
      // A group from 0x20000 with first glyph 500 gives 503 for 0x20003.
      const std::uint32_t glyph = read.U32(group + 8) + (character - first);
      return glyph <= 0xFFFF ? static_cast<std::uint16_t>(glyph) : 0;
    }
  }
  return Format4Glyph(character);
}

// With 10 metrics, glyph 25 reads metric 9, at hmtx_ + 36. A stored 1024 at 2048 units per em
// gives 500.
int TrueTypeFont::Advance(std::uint16_t glyph) const {
  // Glyphs past the last metric share its advance.
  const std::uint16_t metric = std::min<std::uint16_t>(glyph, metricCount_ - 1);
  return Scaled(Reader{bytes_}.U16(hmtx_ + 4 * std::size_t{metric}));
}

// Gathers the glyphs to keep, rebuilds glyf and loca from them, then writes a new table directory
// and the tables.
std::string TrueTypeFont::Subset(const std::set<std::uint16_t>& glyphs) const {
  const Reader read{bytes_};
  const auto entry = [&](std::size_t glyph) -> std::size_t {
    // Short entries hold half the offset: a stored 50 means byte 100.
    return longLoca_ ? read.U32(loca_ + 4 * glyph) : 2 * std::size_t{read.U16(loca_ + 2 * glyph)};
  };
  // A glyph ends where the next one begins, so loca needs one entry more than there are glyphs.
  const std::size_t entries = locaLength_ / (longLoca_ ? 4 : 2);
  if (glyf_ == 0 || entries < std::size_t{glyphCount_} + 1)
    return bytes_;
  // A glyph's outline, or nothing when its range is damaged.
  const auto outline = [&](std::uint16_t glyph) -> std::pair<std::size_t, std::size_t> {
    const std::size_t begin = entry(glyph);
    const std::size_t end = entry(glyph + std::size_t{1});
    if (begin >= end || end > glyfLength_)
      return {0, 0};
    return {glyf_ + begin, end - begin};
  };
  std::set<std::uint16_t> kept = glyphs;
  // Glyph 0 stands in for characters the font lacks, so its outline is kept even when not asked
  // for.
  kept.insert(0);
  // The parts of composite glyphs, and theirs in turn.
  std::vector<std::uint16_t> pending(kept.begin(), kept.end());
  while (!pending.empty()) {
    const std::uint16_t glyph = pending.back();
    pending.pop_back();
    const auto [at, length] = outline(glyph);
    // A negative contour count marks a composite glyph; its parts follow the 10-byte header.
    if (length < 10 || read.S16(at) >= 0)
      continue;
    for (std::size_t part = at + 10; part + 4 <= at + length;) {
      const int flags = read.U16(part);
      const std::uint16_t component = read.U16(part + 2);
      // Only a newly inserted part is queued, so composites that refer to each other cannot loop
      // for ever.
      if (component < glyphCount_ && kept.insert(component).second)
        pending.push_back(component);
      // Steps over flags, glyph number, arguments and scale: word arguments with a single scale
      // take 4 + 4 + 2 = 10 bytes.
      part += 4 + ((flags & kArgsAreWords) != 0 ? 4 : 2) +
              ((flags & kTwoByTwo) != 0  ? 8
               : (flags & kXYScale) != 0 ? 4
               : (flags & kScale) != 0   ? 2
                                         : 0);
      if ((flags & kMoreComponents) == 0)
        break;
    }
  }
  std::string glyf;
  std::string loca;
  for (std::size_t glyph = 0; glyph < glyphCount_; ++glyph) {
    // Written before the outline, so a dropped glyph has the same offset as the next and is empty.
    // If glyph 0 takes 20 bytes and 1 is dropped, the entries run 0, 20, 20.
    Append(loca, static_cast<std::uint32_t>(glyf.size()), 4);
    if (kept.count(static_cast<std::uint16_t>(glyph)) == 0)
      continue;
    const auto [at, length] = outline(static_cast<std::uint16_t>(glyph));
    glyf.append(bytes_, at, length);
    glyf.append((4 - glyf.size() % 4) % 4, '\0');
  }
  Append(loca, static_cast<std::uint32_t>(glyf.size()), 4);

  // The tables in their order, glyf and loca new, head with long offsets and no file checksum.
  struct Out {
    std::string tag;
    std::string data;
  };
  std::vector<Out> tables;
  for (int k = 0; k < read.U16(4); ++k) {
    const std::size_t record = 12 + 16 * static_cast<std::size_t>(k);
    const std::string tag = bytes_.substr(record, 4);
    const std::size_t at = read.U32(record + 8);
    const std::size_t length = read.U32(record + 12);
    // A table past the file's end is left out.
    if (tag != "glyf" && tag != "loca" && !read.Has(at, length))
      continue;
    std::string data = tag == "glyf" ? glyf : tag == "loca" ? loca : bytes_.substr(at, length);
    if (tag == "head" && data.size() >= 54) {
      data.replace(8, 4, std::string(4, '\0'));
      // The value 1 must match the 4-byte loca entries written above, whatever format the source
      // font had.
      data[50] = '\0';
      data[51] = '\1';
    }
    tables.push_back({tag, std::move(data)});
  }
  const int count = static_cast<int>(tables.size());
  std::string file = bytes_.substr(0, 4);
  int power = 1, log = 0;
  // Finds the largest power of two not above count, for the directory's search fields: 9 tables
  // give 8 and log 3, so 128, 3 and 16 are written.
  while (power * 2 <= count) {
    power *= 2;
    ++log;
  }
  Append(file, static_cast<std::uint32_t>(count), 2);
  Append(file, static_cast<std::uint32_t>(power * 16), 2);
  Append(file, static_cast<std::uint32_t>(log), 2);
  Append(file, static_cast<std::uint32_t>(count * 16 - power * 16), 2);
  std::size_t offset = 12 + 16 * tables.size();
  for (const Out& table : tables) {
    file += table.tag;
    Append(file, Checksum(table.data), 4);
    Append(file, static_cast<std::uint32_t>(offset), 4);
    Append(file, static_cast<std::uint32_t>(table.data.size()), 4);
    // This rounding must match the padding in the last loop, or later offsets would be wrong: 10
    // bytes of data move the offset by 12, while the recorded length stays 10.
    offset += (table.data.size() + 3) / 4 * 4;
  }
  for (const Out& table : tables) {
    file += table.data;
    file.append((4 - table.data.size() % 4) % 4, '\0');
  }
  return file;
}

// Multiplies in long long to avoid overflow and cuts towards zero: -300 at 2048 units per em gives
// -146.
int TrueTypeFont::Scaled(int fontUnits) const {
  return static_cast<int>(static_cast<long long>(fontUnits) * 1000 / unitsPerEm_);
}

}  // namespace kubrix
