#include "scramble/record_hash.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "scramble/format_constants.h"

namespace kubrix {
namespace {

using Words = std::array<std::uint32_t, 4>;

Words WordsOf(const RecordHash& hash) {
  return {hash.w0, hash.w1, hash.w2, hash.w3};
}

RecordHash FromWords(const Words& w) {
  return {w[0], w[1], w[2], w[3]};
}

// The state whose words Update mixes into these lanes (lane 4j + b is byte b of word j).
RecordHash FromMixedLanes(const std::array<std::uint8_t, 16>& lane) {
  Words m{};
  for (int i = 15; i >= 0; --i)
    m[i / 4] = m[i / 4] << 8 | lane[i];
  RecordHash hash;
  hash.w3 = m[3] - m[0];
  hash.w2 = m[2] - hash.w3;
  hash.w1 = m[1] - hash.w2;
  hash.w0 = m[0] - hash.w1;
  return hash;
}

bool BuiltInRecordKey() {
#if defined(KUBRIX_RECORD_SALT) || defined(KUBRIX_PASSWORD_DIGEST_INITIAL) || \
    defined(KUBRIX_CHECK_CODE_INITIAL)
  return false;
#else
  return true;
#endif
}

TEST(HexBytesTest, RendersEveryByteAsTwoUpperCaseDigits) {
  const struct {
    std::string text;
    std::string hex;
  } cases[] = {
      {"", ""},
      {std::string("\x00\x0A\xFF", 3), "000AFF"},
      {"kubrix", "6B7562726978"},
      {"\x82\xA0\x93\xFA", "82A093FA"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HexBytes(c.text), c.hex) << c.hex;
}

// Saved records verify only with these digests: a change here makes every record unreadable.
TEST(RecordHashTest, KnownDigestsOfTheBuiltInConstants) {
  if (!BuiltInRecordKey())
    GTEST_SKIP() << "this build sets its own salt or initial words";
  const struct {
    Words initial;
    std::string text;
    int updates;
    Words digest;
  } cases[] = {
      {{0, 0, 0, 0}, "", 1, {0x6E787F76, 0x8B5FB96B, 0x75679687, 0x626C71A0}},
      {{0, 0, 0, 0}, "\x82\xA0\x93\xFA\xFF", 1, {0x675F62A0, 0x876BEE7A, 0xBA710C96, 0x6E76752B}},
      {{kPasswordDigestInitial, kPasswordDigestInitial, kPasswordDigestInitial,
        kPasswordDigestInitial},
       "secrettaro",
       6,
       {0x39BC17C3, 0x4C604B7A, 0xD41C22D6, 0x591493D3}},
      {kCheckCodeInitial,
       "line one\nline two\n",
       3,
       {0xA2E28784, 0xE51FADE2, 0x2D56DBC2, 0x79E1F3BB}},
  };
  for (const auto& c : cases) {
    RecordHash hash = FromWords(c.initial);
    for (int i = 0; i < c.updates; ++i)
      hash.Update(c.text);
    EXPECT_EQ(WordsOf(hash), c.digest) << HexBytes(c.text);
  }
}

TEST(RecordHashTest, EveryCallChangesEveryWordEvenForTheEmptyText) {
  RecordHash hash;
  for (int call = 0; call < 7; ++call) {
    const Words before = WordsOf(hash);
    hash.Update("");
    for (int j = 0; j < 4; ++j)
      EXPECT_NE(WordsOf(hash)[j], before[j]) << "call " << call << ", word " << j;
  }
}

// A byte of 1 at position p on a lane of 255 must give the same words as a lane of 0 whose
// successor already holds the carry: the carry lands in lane (p + 1) mod 16.
TEST(RecordHashTest, CarryGoesToTheNextLaneAndFromLane15ToLane0) {
  std::array<std::uint8_t, 16> lanes{};
  for (int i = 0; i < 16; ++i)
    lanes[i] = static_cast<std::uint8_t>(17 * i + 3);
  for (const int p : {0, 6, 14, 15}) {
    std::array<std::uint8_t, 16> full = lanes;
    full[p] = 255;
    std::array<std::uint8_t, 16> carried = lanes;
    carried[p] = 0;
    ++carried[(p + 1) % 16];
    std::string text(p + 1, '\0');
    RecordHash withCarry = FromMixedLanes(full);
    text[p] = 1;
    withCarry.Update(text);
    RecordHash expected = FromMixedLanes(carried);
    text[p] = 0;
    expected.Update(text);
    EXPECT_EQ(WordsOf(withCarry), WordsOf(expected)) << "byte position " << p;
  }
}

// From these words the last carry leaves a lane at 256.
TEST(RecordHashTest, FinalLaneOf256LiftsTheNextByteOfItsWord) {
  if (!BuiltInRecordKey())
    GTEST_SKIP() << "this build sets its own salt";
  const struct {
    const char* where;
    Words initial;
    std::string text;
    Words digest;
  } cases[] = {
      {"lane 3 in the low byte of w1 lifts its next byte (masking: w1 = 0x8CDFBF00)",
       {0x6C28F618, 0x284387EE, 0x962E3C84, 0xEBAC31FB},
       "",
       {0xE02898E8, 0x8CDFC000, 0x39E70345, 0xD0EE4B1E}},
      {"lane 4 in the top byte of w0: the 1 falls out of the word",
       {0x460F19C8, 0x4952D8C5, 0x0E768ECF, 0x03E3C01B},
       std::string(1, '\0'),
       {0x003EBE3E, 0x1471F526, 0xD51202CE, 0xAE83BCAB}},
  };
  for (const auto& c : cases) {
    RecordHash hash = FromWords(c.initial);
    hash.Update(c.text);
    EXPECT_EQ(WordsOf(hash), c.digest) << c.where;
  }
}

TEST(TagDigestTest, EachPassContinuesFromTheWordsThePreviousPassLeft) {
  for (const std::string& text : {std::string(TagSeedText), std::string("\x01\x05")}) {
    RecordHash chain{kTagInitial, kTagInitial, kTagInitial, kTagInitial};
    std::string digits = text;
    for (int k = 0; k < 15; ++k) {
      const std::array<char, 8> pass = TagDigestPass(chain, digits);
      digits.assign(pass.begin(), pass.end());
      EXPECT_EQ(TagDigest(text, k), digits) << "k = " << k;
    }
  }
  RecordHash fresh{kTagInitial, kTagInitial, kTagInitial, kTagInitial};
  const std::string seed(TagSeedText);
  const std::array<char, 8> restarted = TagDigestPass(fresh, TagDigest(seed, 0));
  EXPECT_NE(std::string(restarted.begin(), restarted.end()), TagDigest(seed, 1));
}

TEST(TagDigestTest, KnownDigestsIncludingAZeroLowByte) {
  if (!BuiltInRecordKey())
    GTEST_SKIP() << "this build sets its own salt";
  EXPECT_EQ(TagDigest("\x01\x05", 0), "00FCC4D0");
  EXPECT_EQ(TagDigest("", 0), "34C6CDE2");
  EXPECT_EQ(TagDigest("", 2), "51491BD5");
}

}  // namespace
}  // namespace kubrix
