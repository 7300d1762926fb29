/*
 * Checks the record digest, four 32-bit words that Update changes in place, and the tag digest
 * chained over the same state. Tests that hold fixed digests skip when the build sets its own
 * constants, while tests of properties run in every build. FromMixedLanes works the first mixing
 * step backwards, so that a test can choose the byte lanes Update starts from.
 */
#include "scramble/record_hash.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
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
  // Running downwards puts the higher lanes in first, so lanes 0x03, 0x14, 0x25, 0x36 give m[0] =
  // 0x36251403.
  for (int i = 15; i >= 0; --i)
    m[i / 4] = m[i / 4] << 8 | lane[i];
  RecordHash hash;
  // Solves m0 = w0 + w1, m1 = w1 + w2, m2 = w2 + w3 and m3 = w3 + m0 for the state. The order is
  // fixed: w3 needs only mixed words, and each later line needs the word just found. Unsigned
  // subtraction wraps, so every choice of lanes has a state.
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
      {{0, 0, 0, 0}, "", 1, {0x785F7187, 0x966C67A0, 0x8B6E7F6B, 0x62B97675}},
      {{0, 0, 0, 0}, "\x82\xA0\x93\xFA\xFF", 1, {0x5F6B7596, 0x0C76712B, 0x8767627A, 0x6EEEA0BA}},
      {{kPasswordDigestInitial, kPasswordDigestInitial, kPasswordDigestInitial,
        kPasswordDigestInitial},
       "secrettaro",
       6,
       {0x3BFF9280, 0x5BE2EC72, 0x67B6E48F, 0xEC89E0CB}},
      {kCheckCodeInitial,
       "line one\nline two\n",
       3,
       {0x9944E477, 0x76362AB6, 0x27977A23, 0x5A036477}},
  };
  for (const auto& c : cases) {
    RecordHash hash = FromWords(c.initial);
    // Each update feeds the whole text into the words the last one left, so six updates form one
    // chain, not six separate digests.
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
  // At i = 15 the sum 258 wraps to 2. No lane that receives a carry below holds 255, so the
  // increment in carried never wraps: for p = 14, lane 15 goes from 2 to 3.
  for (int i = 0; i < 16; ++i)
    lanes[i] = static_cast<std::uint8_t>(17 * i + 3);
  for (const int p : {0, 6, 14, 15}) {
    std::array<std::uint8_t, 16> full = lanes;
    full[p] = 255;
    std::array<std::uint8_t, 16> carried = lanes;
    carried[p] = 0;
    ++carried[(p + 1) % 16];
    // Both updates get a text of the same length, zero except for its last byte, so only lane p
    // can make a difference: 255 + 1 leaves 0 and carries 1.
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

// The check code digests a record three times and keeps one word: an edit anywhere must reach
// it. Fixed draws, since a rare change is absorbed by chance.
TEST(RecordHashTest, ThreeUpdatesCarryAChangeOfAnyOneByteIntoEveryWord) {
  std::mt19937 random(11);
  for (int lane = 0; lane < 16; ++lane) {
    for (int sample = 0; sample < 40; ++sample) {
      std::string text(32 + random() % 64, '\0');
      for (char& c : text)
        c = static_cast<char>(random());
      // size / 16 counts the full blocks, 2 to 5 here, so the position stays inside the text: at
      // length 47 the largest is 15 + 16 = 31.
      const std::size_t at = lane + 16 * (random() % (text.size() / 16));
      std::string edited = text;
      // Adding 1 to 255 modulo 256 never gives the old byte back, so each sample has a real edit.
      edited[at] = static_cast<char>(edited[at] + 1 + random() % 255);
      RecordHash original;
      for (std::uint32_t* w : {&original.w0, &original.w1, &original.w2, &original.w3})
        *w = static_cast<std::uint32_t>(random());
      RecordHash changed = original;
      for (int i = 0; i < 3; ++i) {
        original.Update(text);
        changed.Update(edited);
      }
      const Words before = WordsOf(original);
      const Words after = WordsOf(changed);
      for (int j = 0; j < 4; ++j)
        ASSERT_NE(after[j], before[j]) << "byte " << at << " of " << HexBytes(text) << ", w" << j;
    }
  }
}

// From these words the last carry leaves a lane at 256.
TEST(RecordHashTest, FinalLaneOf256LiftsTheNextByteOfItsWord) {
  if (!BuiltInRecordKey())
    GTEST_SKIP() << "this build sets its own salt";
  // The 256 must be added into its word whole. In the low byte it turns the 0x98 above it into
  // 0x99; in the top byte it is worth 2^32 and vanishes.
  const struct {
    const char* where;
    Words initial;
    std::string text;
    Words digest;
  } cases[] = {
      {"lane 3 in the low byte of w2 lifts its next byte (masking: w2 = 0x8CE09800)",
       {0x6C28F618, 0x284387EE, 0x962E3C84, 0xEBAC31FB},
       "",
       {0x28DF4B45, 0x03EEE71E, 0x8CE09900, 0xD0BFE839}},
      {"lane 9 in the top byte of w3: the 1 falls out of the word",
       {0x142530FB, 0x05CF183B, 0xD007EA68, 0xAF22AA22},
       std::string(6, '\0'),
       {0x7A219876, 0x7FF42BB5, 0xCE227692, 0x00A8906A}},
  };
  for (const auto& c : cases) {
    RecordHash hash = FromWords(c.initial);
    hash.Update(c.text);
    EXPECT_EQ(WordsOf(hash), c.digest) << c.where;
  }
}

TEST(TagDigestTest, EachPassContinuesFromTheWordsThePreviousPassLeft) {
  for (const std::string& text : {std::string(TagSeedText), std::string("\x82\xA0")}) {
    // TagDigest(text, k) must equal k + 1 passes, each over the eight characters of the pass
    // before. The chain lives outside the loop because its words carry over as well.
    RecordHash chain{kTagInitial, kTagInitial, kTagInitial, kTagInitial};
    std::string digits = text;
    for (int k = 0; k < 15; ++k) {
      const std::array<char, 8> pass = TagDigestPass(chain, digits);
      digits.assign(pass.begin(), pass.end());
      EXPECT_EQ(TagDigest(text, k), digits) << "k = " << k;
    }
  }
  // Fresh words given the digits of k = 0 must miss the digest of k = 1: the digits alone do not
  // determine the next pass.
  RecordHash fresh{kTagInitial, kTagInitial, kTagInitial, kTagInitial};
  const std::string seed(TagSeedText);
  const std::array<char, 8> restarted = TagDigestPass(fresh, TagDigest(seed, 0));
  EXPECT_NE(std::string(restarted.begin(), restarted.end()), TagDigest(seed, 1));
}

TEST(TagDigestTest, KnownDigestsIncludingZeroLowBytes) {
  if (!BuiltInRecordKey())
    GTEST_SKIP() << "this build sets its own salt";
  // Zero bytes keep both their digits, at the front as well as inside the digest.
  EXPECT_EQ(TagDigest(std::string(TagSeedText), 4), "002E494F");
  EXPECT_EQ(TagDigest("\x01\x05", 0), "FF00D0FC");
  EXPECT_EQ(TagDigest("", 0), "0934E2C6");
  EXPECT_EQ(TagDigest("", 2), "0E689687");
}

}  // namespace
}  // namespace kubrix
