/*
 * Checks that DecodeLine gives back exactly what EncodeLine scrambled, and that it throws an int
 * code for a line it cannot accept. EncodeLine takes its random draws from a SharedRandom that the
 * test seeds first, while DecodeLine needs only the line. One helper makes random lines shaped
 * like those of a record, and another turns the thrown code into a value that a table of cases can
 * compare.
 */
#include "scramble/line_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "scramble/record_hash.h"
#include "scramble/shared_random.h"
#include "scramble/stages.h"

namespace kubrix {
namespace {

// 0 stands for a line that was decoded without an exception. Exceptions of other types are not
// caught and fail the test.
int ThrownCode(const std::string& line) {
  try {
    DecodeLine(line);
  } catch (int code) {
    return code;
  }
  return 0;
}

// A key of the record file and a value of digits and signs or of any bytes but zero.
std::string RecordShapedLine(std::mt19937& random) {
  static const char* const keys[] = {
      "password:",    "login:",      "game:",       "level:",         "mode:",
      "reserve:",     "total box:",  "total time:", "best practice:", "skip count:",
      "error count:", "last login:", "favi-theta:", "favi-phi:",      "check code:",
  };
  static const std::string anyByte = [] {
    std::string bytes;
    // The counter is an int, since a char could never reach 256. Zero is left out.
    for (int b = 1; b < 256; ++b)
      bytes += static_cast<char>(b);
    return bytes;
  }();
  const std::string numeric = "0123456789ABCDEF-. ()/:";
  // About half of the lines get values like those of real records, the others get arbitrary bytes.
  const std::string& pool = random() % 2 ? numeric : anyByte;
  std::string line = keys[random() % std::size(keys)];
  // The value has 0 to 40 characters, so a bare key occurs too.
  for (std::size_t n = random() % 41; n > 0; --n)
    line += pool[random() % pool.size()];
  return line;
}

// A line written by this program must decode with every build of the same constants.
TEST(LineCodecTest, DecodesALineSavedEarlier) {
#ifdef KUBRIX_RECORD_SALT
  GTEST_SKIP() << "this build sets its own salt, and with it its own tags";
#endif
  EXPECT_EQ(DecodeLine("Y-+qDO_HV+IzD+4aoPM_a2tMzdYPn_+i4T3gX"), "login:3");
}

TEST(LineCodecTest, RoundTripOfRandomRecordLines) {
  SharedRandom draws;
  // New lines on every run. The seed is part of each failure message, so a failing run can be
  // repeated.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  draws.Seed(seed);
  for (int i = 0; i < 100000; ++i) {
    const std::string line = RecordShapedLine(random);
    const std::string scrambled = EncodeLine(line, draws);
    // The scrambled text may use only characters of the alphabet. The line is shown in hex because
    // it may contain unprintable bytes.
    ASSERT_EQ(scrambled.find_first_not_of(PermutedAlphabet()), std::string::npos) << HexBytes(line);
    ASSERT_EQ(DecodeLine(scrambled), line) << HexBytes(line);
  }
}

TEST(LineCodecTest, EmptyLineAndRepeatedEncodings) {
  SharedRandom draws;
  draws.Seed(1);
  // Even an empty line gives some text, so it can be told from "", which is refused below.
  const std::string empty = EncodeLine("", draws);
  EXPECT_FALSE(empty.empty());
  EXPECT_EQ(DecodeLine(empty), "");
  const std::string first = EncodeLine("game:12", draws);
  // Not seeded again, so the draws have moved on and the same line gets another text.
  const std::string second = EncodeLine("game:12", draws);
  EXPECT_NE(first, second);
  EXPECT_EQ(DecodeLine(first), "game:12");
  EXPECT_EQ(DecodeLine(second), "game:12");
}

TEST(LineCodecTest, DamagedLinesAreRejected) {
  SharedRandom draws;
  draws.Seed(2);
  const std::string scrambled = EncodeLine("total time:123.456000", draws);
  // Packed and reversed by the same stages but without a tag, so its characters pass and the tag
  // check has to refuse it.
  const std::string noTag = ChunkReverse(PackHex("0123456789", draws));
  const struct {
    const char* damage;
    std::string line;
    int code;
  } cases[] = {
      {"empty", "", BadCharacterError},
      {"one character deleted", scrambled.substr(1), BadCharacterError},
      {"one character added", scrambled + scrambled[0], BadCharacterError},
      {"a blank", " " + scrambled.substr(1), BadCharacterError},
      {"a tab", scrambled.substr(0, 5) + "\t" + scrambled.substr(6), BadCharacterError},
      {"a noise character", "*" + scrambled.substr(1), BadCharacterError},
      {"a non-ASCII byte", scrambled.substr(0, 5) + "\x82" + scrambled.substr(6),
       BadCharacterError},
      {"digits without a tag", noTag, NoTagError},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ThrownCode(c.line), c.code) << c.damage;
}

}  // namespace
}  // namespace kubrix
