/*
 * Implements the reversible text stages. What a decoder can recompute from the key number or the
 * text's length comes from a ScrambleRandom; what it cannot travels in the output, as the closing
 * tag that names the key or the header character that holds a count's remainder. Both packing
 * pairs turn three bytes into four characters of PermutedAlphabet and back. Decoding stops with a
 * thrown int at a character outside that table, a short group or a missing tag.
 */
#include "scramble/stages.h"

#include "scramble/line_codec.h"
#include "scramble/shared_random.h"

namespace kubrix {
namespace {

using TagArray = std::array<std::array<char, 8>, kKeyCount>;

// One chain serves all keys: hash and text run on from key to key, so pass k gives what TagDigest
// (TagSeedText, k) gives, without starting over for each key.
constexpr TagArray TagTable() {
  TagArray tags{};
  RecordHash hash{kTagInitial, kTagInitial, kTagInitial, kTagInitial};
  std::string_view text = TagSeedText;
  for (int k = 0; k < kKeyCount; ++k) {
    tags[k] = TagDigestPass(hash, text);
    text = std::string_view(tags[k].data(), tags[k].size());
  }
  return tags;
}
constexpr TagArray kTags = TagTable();

constexpr std::string_view TagView(int k) {
  // Keeps 5, 6 or 7 of the eight digits: key 4 has 4 % 3 + 5 = 6.
  return std::string_view(kTags[k].data(), TagLength(k));
}

// KeyedHexDecode tries the keys in order, so a tag that ended another one would make every text
// of the other key decode with the wrong key, whatever their lengths.
constexpr bool NoTagEndsAnother() {
  for (int k = 0; k < kKeyCount; ++k) {
    for (int other = 0; other < kKeyCount; ++other) {
      if (other != k && TagView(k).ends_with(TagView(other)))
        return false;
    }
  }
  return true;
}
static_assert(NoTagEndsAnother(),
              "with this salt one tag ends another, so some lines would not decode: choose "
              "another salt");

constexpr bool IsAlphabet(std::string_view table) {
  int digits = 0, letters = 0, others = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const char c = table[i];
    // find returns the first position, so a repeated character fails here; with one in the table,
    // AlphabetIndex could not tell its two positions apart.
    if (table.find(c) != i || c <= ' ' || c > '~')
      return false;
    if (c >= '0' && c <= '9')
      ++digits;
    else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
      ++letters;
    else if (std::string_view("*/:%\\\"'`").find(c) == std::string_view::npos)
      ++others;
    else
      return false;
  }
  // That makes 68 characters, while the packers use positions 0..63; the last four can still turn
  // up in a text given to the decoders.
  return digits == 10 && letters == 52 && others == 6;
}
static_assert(IsAlphabet(ScrambleAlphabet));

int RandomRemainder(SharedRandom& random, int divisor) {
  return random.Next() % divisor;
}

// The value as "%02X" would print it: two digits, three from 256 on.
void AppendHexValue(std::string& out, unsigned value) {
  // Reached from UnpackHex when a group holds a character at position 64..67: 67 + 64 * 3 = 259
  // becomes "103". KeyedHexEncode stays below 256.
  if (value >= 256)
    out += HexDigitChar(value >> 8);
  out += HexDigitChar(value >> 4);
  out += HexDigitChar(value);
}

// Of the last `window` characters of out (all of them when fewer), keeps only the first `keep`.
void CutLastGroup(std::string& out, std::size_t window, std::size_t keep) {
  // A remainder of 0 means that the last group was full. For four packed bytes the remainder is 1:
  // six bytes come back, start is 3, and cutting at 3 + 1 leaves four.
  if (keep == 0)
    return;
  const std::size_t start = out.size() > window ? out.size() - window : 0;
  if (start + keep < out.size())
    out.resize(start + keep);
}

// The four characters of three bytes: their low six bits, then their top two bits together.
void AppendGroup(std::string& out, int b0, int b1, int b2) {
  const std::string& table = PermutedAlphabet();
  out += table[b0 & 0x3F];
  out += table[b1 & 0x3F];
  out += table[b2 & 0x3F];
  // The three pairs of top bits form one position in 0..63: bytes 200, 100 and 50 have 3, 1 and 0,
  // so 48 + 4 + 0 = 52.
  out += table[16 * ((b0 >> 6) & 3) + 4 * ((b1 >> 6) & 3) + ((b2 >> 6) & 3)];
}

// The three values of the group at text[i..i + 3]; a missing character counts as one that is
// not in the table.
std::array<unsigned, 3> ReadGroup(const std::string& text, std::size_t i) {
  if (i + 3 >= text.size())
    throw BadCharacterError;
  const unsigned top = AlphabetIndex(text[i + 3]);
  const unsigned b0 = AlphabetIndex(text[i]);
  const unsigned b1 = AlphabetIndex(text[i + 1]);
  const unsigned b2 = AlphabetIndex(text[i + 2]);
  // Takes AppendGroup's fourth character apart again: position 52 gives 3, 1 and 0, so a first
  // character at position 8 becomes 8 + 64 * 3 = 200.
  return {b0 + 64 * ((top >> 4) & 3), b1 + 64 * ((top >> 2) & 3), b2 + 64 * (top & 3)};
}

// The header's count modulo `period`; the header is then dropped from text.
std::size_t TakeHeader(std::string& text, std::size_t period) {
  if (text.empty())
    throw BadCharacterError;
  // The encoders add the remainder to a random multiple of period, which the modulo removes: a
  // draw of 4 and eight digits give PackHex position 4 * 6 + 2 = 26, and 26 % 6 is 2.
  const std::size_t count = AlphabetIndex(text[0]) % period;
  text.erase(0, 1);
  return count;
}

}  // namespace

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

std::string RandomHex(int n, SharedRandom& random) {
  std::string bytes;
  for (int i = 0; i < n; i += 2)
    bytes += static_cast<char>(random.Next() & 0xFF);
  return HexBytes(bytes);
}

std::string Tag(int k) {
  return std::string(TagView(k));
}

std::string KeyedHexEncode(std::string text, SharedRandom& shared) {
  const int k = RandomRemainder(shared, kKeyCount);
  const int length = TagLength(k);
  // Eight digits are made and then cut to the tag's length, so the key does not change how many
  // values the shared generator gives up.
  std::string out = RandomHex(8, shared).substr(0, length);
  ScrambleRandom random;
  random.Seed(k);
  for (const char c : text) {
    // Moves the byte up by 0..63, wrapping at 256: 250 with a step of 10 becomes 4.
    const unsigned shifted = (static_cast<unsigned char>(c) + (random.Next() & 0x3F)) % 256;
    AppendHexValue(out, shifted);
  }
  return out + Tag(k);
}

std::string KeyedHexDecode(std::string text) {
  int k = 0;
  while (k < kKeyCount && !std::string_view(text).ends_with(TagView(k)))
    ++k;
  if (k == kKeyCount)
    throw NoTagError;
  const std::size_t length = TagLength(k);
  // The random prefix is as long as the tag, so the length comes off twice. Without the size test
  // the unsigned difference would wrap for a text too short to hold both.
  const std::string body =
      text.size() >= 2 * length ? text.substr(length, text.size() - 2 * length) : std::string();

  ScrambleRandom random;
  random.Seed(k);
  std::string out;
  for (std::size_t j = 0; j < body.size(); j += 2) {
    // An odd digit at the end gets -1 for its missing partner, the value a character that is no
    // hexadecimal digit gets too.
    const int low = j + 1 < body.size() ? HexDigitValue(body[j + 1]) : -1;
    const int value = HexDigitValue(body[j]) * 16 + low;
    // In C++ the remainder of a negative number is not positive, so 256 is added: 4 - 10 = -6
    // comes back as 250. The draw is made even for a byte that is then dropped, which keeps the
    // keystream in step.
    const int byte = ((value - static_cast<int>(random.Next() & 0x3F)) % 256 + 256) % 256;
    if (byte != 0)
      out += static_cast<char>(byte);
  }
  return out;
}

std::string InsertNoise(std::string text, int m, SharedRandom& random) {
  const int rarity = m < 1 ? 1 : m;
  std::string out;
  for (const char c : text) {
    out += c;
    // Both draws are made for every character, whatever they bring, so the number of draws follows
    // from the text's length.
    if (RandomRemainder(random, 5 * rarity) == 0)
      out += '*';
    if (RandomRemainder(random, 7 * rarity) == 0)
      out += '/';
  }
  return out;
}

std::string RemoveNoise(std::string text) {
  std::erase_if(text, [](char c) { return c == '*' || c == '/'; });
  return text;
}

std::string ReverseText(std::string text) {
  return std::string(text.rbegin(), text.rend());
}

std::string ChunkReverse(std::string text) {
  const std::size_t n = text.size();
  ScrambleRandom random;
  random.Seed(static_cast<std::uint32_t>(n));
  std::string out;
  out.reserve(n);
  for (std::size_t pos = 0; pos < n;) {
    std::size_t length = (random.Next() & 0xFFFF) % 10 + 1;
    // The last chunk shrinks to what is left: at position 8 of 12, a length of 7 becomes 4.
    if (pos + length >= n)
      length = n - pos;
    out += ReverseText(text.substr(pos, length));
    pos += length;
  }
  return out;
}

const std::string& PermutedAlphabet() {
  static const std::string table = ChunkReverse(std::string(ScrambleAlphabet));
  return table;
}

int AlphabetIndex(char c) {
  const std::size_t index = PermutedAlphabet().find(c);
  if (index == std::string::npos)
    throw BadCharacterError;
  return static_cast<int>(index);
}

std::string PackHex(std::string text, SharedRandom& random) {
  const std::size_t n = text.size();
  // At most 9 * 6 + 5 = 59, which is inside the table.
  std::string out(1, PermutedAlphabet()[RandomRemainder(random, 10) * 6 + n % 6]);
  // Lets the last group be read in full. n was taken before, so the zeros never start a group of
  // their own, and UnpackHex cuts them off by the header's count.
  text += "000000";
  const auto byte = [&text](std::size_t i) {
    return HexDigitValue(text[i]) * 16 + HexDigitValue(text[i + 1]);
  };
  for (std::size_t g = 0; g < n; g += 6)
    AppendGroup(out, byte(g), byte(g + 2), byte(g + 4));
  return out;
}

std::string UnpackHex(std::string text) {
  const std::size_t digits = TakeHeader(text, 6);
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    for (const unsigned value : ReadGroup(text, i))
      AppendHexValue(out, value);
  }
  CutLastGroup(out, 6, digits);
  return out;
}

std::string PackBytes(std::string text, SharedRandom& random) {
  const std::size_t n = text.size();
  std::string out(1, PermutedAlphabet()[RandomRemainder(random, 21) * 3 + n % 3]);
  // The padding is the character "0", not a zero byte, at which UnpackBytes would end the group.
  // For four bytes just four would then come back, and CutLastGroup would cut at 1 + 1 instead of
  // 3 + 1.
  text += "000";
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t g = 0; g < n; g += 3)
    AppendGroup(out, byte(g), byte(g + 1), byte(g + 2));
  return out;
}

std::string UnpackBytes(std::string text) {
  const std::size_t bytes = TakeHeader(text, 3);
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    for (const unsigned value : ReadGroup(text, i)) {
      // Leaves this group alone; the next one is still read. The modulo makes 256, from position
      // 64 with top bits 3, count as zero too.
      if (value % 256 == 0)
        break;
      out += static_cast<char>(value % 256);
    }
  }
  CutLastGroup(out, 3, bytes);
  return out;
}

}  // namespace kubrix
