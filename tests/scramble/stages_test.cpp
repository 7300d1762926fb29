/*
 * Checks the steps that scramble record text and undo it: keyed hex ending in a tag, noise
 * characters, reversals, and packing into the permuted alphabet. The encoders take their choices
 * from a SharedRandom, so a test queues draws when it needs an exact result and seeds the
 * generator for round trips. Decoders report bad input by throwing an int, which ThrownCode turns
 * into a value to compare.
 */
#include "scramble/stages.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scramble/line_codec.h"
#include "scramble/shared_random.h"

namespace kubrix {
namespace {

// The code a decoder throws, or 0 when it returns.
template <typename Decoder>
int ThrownCode(Decoder decode, const std::string& text) {
  // Only int is caught, so an exception of another type leaves the helper and fails the test.
  try {
    decode(text);
  } catch (int code) {
    return code;
  }
  return 0;
}

// The size of characters is the divisor, so it must not be empty.
std::string RandomText(std::mt19937& random, std::size_t length, std::string_view characters) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i)
    text += characters[random() % characters.size()];
  return text;
}

// Every byte but zero.
std::string AnyBytes() {
  // The order matters: the byte at index i has the value i + 1, and ChunkReverseTest reads
  // positions from it.
  std::string bytes;
  for (int b = 1; b < 256; ++b)
    bytes += static_cast<char>(b);
  return bytes;
}

// Lets expected packed texts be written as numbers instead of characters of the alphabet.
char At(int index) {
  return PermutedAlphabet()[index];
}

// Saved records decode only with these: a change here makes every record unreadable.
TEST(ScrambleConstantsTest, KnownPermutedAlphabetAndGenerator) {
  EXPECT_EQ(PermutedAlphabet(),
            "FElGMC+6DfuUd=ZSyI1BaP_zRvps-kh7cWq.tx24HnN9j@AemQ0VKYiow3O5gTXLrb8J");
  ScrambleRandom random;
  random.Seed(1);
  EXPECT_EQ(random.Next(), 0xEACCF8E6u);
  EXPECT_EQ(random.Next(), 0xB9975427u);
  EXPECT_EQ(random.Next(), 0xDF439D94u);
}

TEST(ScrambleConstantsTest, KnownTags) {
#ifdef KUBRIX_RECORD_SALT
  GTEST_SKIP() << "this build sets its own salt, and with it its own tags";
#endif
  // The lengths repeat 5, 6, 7. The loop indexes this list without a check, so it needs an entry
  // for each k below kKeyCount.
  const std::vector<std::string> tags = {
      "3444C",   "98D97E", "67CCEFE", "C79FD",   "002E49", "D7184A0", "A8A1E",   "83DBD4",
      "583F05E", "02C91",  "2FC270",  "6032E07", "E0E35",  "93BB81",  "27E3AB7",
  };
  for (int k = 0; k < kKeyCount; ++k)
    EXPECT_EQ(Tag(k), tags[k]) << "k = " << k;
}

TEST(ScrambleConstantsTest, TagsArePrefixesOfTheTagDigestChain) {
  for (int k = 0; k < kKeyCount; ++k) {
    EXPECT_EQ(Tag(k), TagDigest(std::string(TagSeedText), k).substr(0, TagLength(k)))
        << "k = " << k;
  }
}

TEST(HexDigitValueTest, DigitsAndBothCasesOfAToF) {
  // The characters next to each valid range, such as / and : around the digits, catch a bound that
  // is off by one.
  const struct {
    char c;
    int value;
  } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10},
               {'F', 15}, {'G', -1}, {'g', -1}, {' ', -1}, {'\0', -1},
               {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {'\xFF', -1}};
  for (const auto& c : cases)
    EXPECT_EQ(HexDigitValue(c.c), c.value) << static_cast<int>(c.c);
}

TEST(RandomHexTest, LowByteOfEachDrawAsTwoDigits) {
  SharedRandom draws;
  // Each draw gives two digits, so 0x1AB keeps only AB, and an odd count of 3 rounds up to two
  // draws and four digits.
  draws.Queue({0x1AB, 0xFF, 0x00, 0x7F});
  EXPECT_EQ(RandomHex(8, draws), "ABFF007F");
  draws.Queue({0x0C, 0x3D});
  EXPECT_EQ(RandomHex(3, draws), "0C3D");
}

TEST(KeyedHexTest, EveryKeyFramesTheBodyBetweenPrefixAndTagAndDecodes) {
  SharedRandom draws;
  const std::string text = "Az*/" + AnyBytes();
  for (int k = 0; k < kKeyCount; ++k) {
    const std::size_t length = TagLength(k);
    for (const std::string& input : {std::string(), text}) {
      // The first draw selects the key modulo 15: for k = 4 it is 109, which leaves 4. The others
      // supply the prefix, cut to the length of the tag: 12345, 123456 or 1234567.
      draws.Queue({k + 15 * 7, 0x12, 0x34, 0x56, 0x78});
      const std::string encoded = KeyedHexEncode(input, draws);
      EXPECT_EQ(encoded.size(), 2 * input.size() + 2 * length);
      EXPECT_EQ(encoded.substr(0, length), std::string("12345678").substr(0, length));
      EXPECT_TRUE(encoded.ends_with(Tag(k))) << "k = " << k;
      EXPECT_EQ(encoded.find_first_not_of("0123456789ABCDEF"), std::string::npos);
      EXPECT_EQ(KeyedHexDecode(encoded), input) << "k = " << k;
    }
  }
}

TEST(KeyedHexTest, DecodingWithoutAMatchingTag) {
  const std::string tag = Tag(4);
  // A tag short of its first digit does not match, and neither does a whole tag with a digit after
  // it: the tag counts only at the very end.
  for (const std::string& text : {std::string(), std::string("0"), tag.substr(1),
                                  std::string("0123456789ABCDEF"), tag + "0"}) {
    EXPECT_EQ(ThrownCode(KeyedHexDecode, text), NoTagError) << text;
  }
  // A tag alone is accepted even though the prefix digits are absent.
  for (int k = 0; k < kKeyCount; ++k)
    EXPECT_EQ(KeyedHexDecode(Tag(k)), "") << "k = " << k;
}

TEST(KeyedHexTest, OddBodyPairsItsLastDigitWithMinusOne) {
  // The key number is the keystream seed. Decoding subtracts six keystream bits from each byte, so
  // 41 gives 0x41 - first, while the lone 5 counts as 5 * 16 - 1 = 79 before second is taken off.
  ScrambleRandom keystream;
  keystream.Seed(0);
  const int first = keystream.Next() & 0x3F;
  const int second = keystream.Next() & 0x3F;
  const std::string expected = {static_cast<char>(0x41 - first),
                                static_cast<char>(5 * 16 - 1 - second)};
  EXPECT_EQ(KeyedHexDecode(std::string(TagLength(0), '0') + "41" + "5" + Tag(0)), expected);
}

TEST(NoiseTest, InsertsAsteriskThenSlashWhereTheDrawsSay) {
  SharedRandom draws;
  // Each character takes two draws, first for the asterisk, then for the slash, both placed after
  // it. With m = 1 the draws 5 and 7 insert; with m = 2 they do not, but 10 and 14 do, so nothing
  // follows the a of abc. With m = 0, 5 and 7 insert again.
  const struct {
    std::string text;
    int m;
    std::vector<int> draws;
    std::string noisy;
  } cases[] = {
      {"", 1, {}, ""},
      {"ab", 1, {5, 7, 1, 1}, "a*/b"},
      {"ab", 1, {1, 14, 10, 1}, "a/b*"},
      {"abc", 2, {5, 7, 10, 14, 20, 1}, "ab*/c*"},
      {"a", 0, {5, 7}, "a*/"},
  };
  for (const auto& c : cases) {
    draws.Queue(c.draws);
    EXPECT_EQ(InsertNoise(c.text, c.m, draws), c.noisy) << c.text << " m = " << c.m;
  }
}

TEST(NoiseTest, RemoveNoiseUndoesInsertNoise) {
  SharedRandom draws;
  EXPECT_EQ(RemoveNoise("*a/b**c//*"), "abc");
  std::string text = AnyBytes();
  // RemoveNoise drops these two characters wherever they stand, so a text holding them could not
  // come back whole.
  std::erase_if(text, [](char c) { return c == '*' || c == '/'; });
  draws.Seed(3);
  for (int m = 1; m <= 3; ++m)
    EXPECT_EQ(RemoveNoise(InsertNoise(InsertNoise(text, m, draws), m, draws)), text) << "m = " << m;
}

TEST(ReverseTest, ReverseText) {
  EXPECT_EQ(ReverseText(""), "");
  EXPECT_EQ(ReverseText("a"), "a");
  EXPECT_EQ(ReverseText("ab\x82\xA0"),
            "\xA0\x82"
            "ba");
}

// Positions tell where each character went: the text must fall into consecutive reversed chunks
// of 1..10, the same for any content of that length, and undo itself.
TEST(ChunkReverseTest, ReversesChunksThatFollowFromTheLengthAlone) {
  const std::string bytes = AnyBytes();
  for (std::size_t n = 0; n <= bytes.size(); ++n) {
    const std::string text = bytes.substr(0, n);
    const std::string reversed = ChunkReverse(text);
    ASSERT_EQ(reversed.size(), n);
    for (std::size_t start = 0; start < n;) {
      // A reversed chunk starts with its last character, whose value is its old index plus one: a
      // first chunk of four arrives as 4, 3, 2, 1 and ends at 4. The assertion below also keeps
      // the loop moving, since an end at or before start would repeat it forever.
      const std::size_t end = static_cast<unsigned char>(reversed[start]);  // the chunk's end
      ASSERT_TRUE(end > start && end - start <= 10) << "n = " << n << ", chunk at " << start;
      EXPECT_EQ(reversed.substr(start, end - start), ReverseText(text.substr(start, end - start)));
      start = end;
    }
    EXPECT_EQ(ChunkReverse(reversed), text) << "n = " << n;
  }
}

TEST(AlphabetIndexTest, PositionInThePermutedAlphabetOrBadCharacter) {
  ASSERT_EQ(PermutedAlphabet().size(), 68u);
  for (int i = 0; i < 68; ++i)
    EXPECT_EQ(AlphabetIndex(At(i)), i);
  for (const char c : {' ', '*', '/', ':', '\n', '\r', '\t', '\0', '%', '\x80', '\xFF'}) {
    EXPECT_EQ(
        ThrownCode([](const std::string& t) { return AlphabetIndex(t[0]); }, std::string(1, c)),
        BadCharacterError)
        << static_cast<int>(c);
  }
}

TEST(PackHexTest, HeaderCarriesTheCountAndGroupsCarryTheBits) {
  SharedRandom draws;
  // Three bytes become four characters: the low six bits of each, then their high bit pairs
  // together. 123456 gives 18, 52, 0x56 & 63 = 22, and 1 for the high pair of 0x56. The header
  // leaves the digit count modulo 6: draw 3 with no digits gives 3 * 6 + 0 = 18. A seventh digit 7
  // is filled up to 700000, giving 48, 0, 0, 16.
  const struct {
    std::string hex;
    int draw;
    std::string packed;
  } cases[] = {
      {"", 3, {At(18)}},
      {"FFFFFF", 0, {At(0), At(63), At(63), At(63), At(63)}},
      {"123456", 0, {At(0), At(18), At(52), At(22), At(1)}},
      {"1234567", 11, {At(7), At(18), At(52), At(22), At(1), At(48), At(0), At(0), At(16)}},
  };
  for (const auto& c : cases) {
    draws.Queue({c.draw});
    EXPECT_EQ(PackHex(c.hex, draws), c.packed) << c.hex;
    EXPECT_EQ(UnpackHex(c.packed), c.hex);
  }
}

TEST(PackHexTest, RoundTripOfEveryLength) {
  SharedRandom draws;
  std::mt19937 random(5);
  draws.Seed(5);
  for (std::size_t n = 0; n <= 60; ++n) {
    const std::string hex = RandomText(random, n, "0123456789ABCDEF");
    const std::string packed = PackHex(hex, draws);
    EXPECT_EQ(packed.size(), 1 + 4 * ((n + 5) / 6));
    EXPECT_EQ(AlphabetIndex(packed[0]) % 6, static_cast<int>(n % 6));
    EXPECT_EQ(UnpackHex(packed), hex);
  }
}

TEST(PackBytesTest, HeaderCarriesTheCountAndTheFillerIsZeroDigits) {
  SharedRandom draws;
  draws.Queue({20});
  const std::string packed = PackBytes("ABCD", draws);
  ASSERT_EQ(packed.size(), 9u);
  // 20 * 3 + 1 = 61, the 1 being 4 modulo 3. A header with remainder 0 keeps the whole last group,
  // so the two filler characters show.
  EXPECT_EQ(AlphabetIndex(packed[0]), 61);
  EXPECT_EQ(UnpackBytes(packed), "ABCD");
  EXPECT_EQ(UnpackBytes(At(0) + packed.substr(1)), "ABCD00");
}

TEST(PackBytesTest, RoundTripOfEveryLengthAndByte) {
  SharedRandom draws;
  std::mt19937 random(6);
  draws.Seed(6);
  // Zero bytes are left out because UnpackBytes ends its result at the first one.
  const std::string bytes = AnyBytes();
  for (std::size_t n = 0; n <= 60; ++n) {
    const std::string text = RandomText(random, n, bytes);
    const std::string packed = PackBytes(text, draws);
    EXPECT_EQ(packed.size(), 1 + 4 * ((n + 2) / 3));
    EXPECT_EQ(AlphabetIndex(packed[0]) % 3, static_cast<int>(n % 3));
    EXPECT_EQ(UnpackBytes(packed), text);
  }
}

// Positions 64..67 never come from the encoders; their values exceed 255.
TEST(UnpackTest, ValuesTheEncodersNeverWrite) {
  SharedRandom draws;
  // The low bits of 67 add 192 to the third value: 66 + 192 = 258 is written as three hex digits,
  // 102, while UnpackBytes keeps only its low byte, 2.
  const std::string high = {At(0), At(64), At(65), At(66), At(67)};
  EXPECT_EQ(UnpackHex(high), "4041102");
  EXPECT_EQ(UnpackBytes(high), "@A\x02");
  draws.Queue({0});
  EXPECT_EQ(UnpackBytes(PackBytes(std::string("A\0B", 3), draws)), "A");
}

TEST(UnpackTest, BadCharacterOrShortGroup) {
  const std::string header(1, At(0));
  const std::string group = {At(1), At(2), At(3), At(4)};
  // A valid text is a header followed by whole groups of four, so even one more character of the
  // alphabet fails.
  for (const std::string& text :
       {std::string(), header + group.substr(0, 3), header + group + At(5),
        std::string(" ") + group, header + "*" + group.substr(1), header + group + "\n"}) {
    EXPECT_EQ(ThrownCode(UnpackHex, text), BadCharacterError) << text;
    EXPECT_EQ(ThrownCode(UnpackBytes, text), BadCharacterError) << text;
  }
}

}  // namespace
}  // namespace kubrix
