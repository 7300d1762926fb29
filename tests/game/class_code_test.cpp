// Class codes: their text, the refusal of mistyped ones, and the piles they stand for.
#include <gtest/gtest.h>

#include "game/class_code.h"
#include "game/pile.h"

namespace kubrix {
namespace {

TEST(ClassCode, TextReadsBackAsTheSameCode) {
  // The first two codes pair the smallest and the largest highest count, 5 and 300, with the
  // lowest and the highest seed.
  const ClassCode codes[] = {{5, 10, false, 0},
                             {300, 40, true, kClassCodeSeeds - 1},
                             {42, 20, true, 123456},
                             {150, 30, false, 7}};
  for (const ClassCode& code : codes) {
    const std::string text = ClassCodeText(code);
    // An ASSERT, because the indexing and the substr calls below need the nine characters: four, a
    // hyphen, four.
    ASSERT_EQ(text.size(), 9u) << text;
    EXPECT_EQ(text[4], '-');
    EXPECT_EQ(text.find_first_of("01IO"), std::string::npos) << text;
    const ClassCodeRead read = ReadClassCode(text);
    EXPECT_EQ(read.error, ClassCodeError::None) << text;
    EXPECT_EQ(read.code, code) << text;
    // Typed in lower case, without the hyphen or with blanks.
    std::string typed = text;
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // where char is signed.
    for (char& c : typed)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(ReadClassCode(typed).code, code) << typed;
    EXPECT_EQ(ReadClassCode(" " + text.substr(0, 4) + text.substr(5) + " ").code, code);
  }
}

TEST(ClassCode, EveryMistypedCharacterIsRefusedByTheCheck) {
  const std::string text = ClassCodeText({42, 20, true, 123456});
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Position 4 is the hyphen, which belongs to the form of the text and not to its checked
    // characters.
    if (at == 4)
      continue;
    for (char c : kClassCodeAlphabet) {
      if (c == text[at])
        continue;
      std::string typo = text;
      typo[at] = c;
      EXPECT_EQ(ReadClassCode(typo).error, ClassCodeError::Check) << typo;
    }
  }
  // Neighbours swapped: Luhn misses only a few pairs, as a check character may.
  int swapsCaught = 0;
  int swaps = 0;
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    const std::string code = ClassCodeText({100, 40, false, seed * 997});
    for (std::size_t at = 0; at + 1 < code.size(); ++at) {
      // Swaps at 3 and 4 would move the hyphen, and swapping equal characters gives the same text,
      // so neither is a typo for the check to catch.
      if (at == 3 || at == 4 || code[at] == code[at + 1])
        continue;
      std::string typo = code;
      std::swap(typo[at], typo[at + 1]);
      ++swaps;
      swapsCaught += ReadClassCode(typo).error == ClassCodeError::Check;
    }
  }
  // Six pairs of a code can be swapped, so 200 codes give at most 1200 swaps; more than nine
  // tenths of those made must be caught.
  EXPECT_GT(swapsCaught, swaps * 9 / 10);
}

TEST(ClassCode, TextsOfAnotherFormAreRefused) {
  // In turn: empty, one character short, one too long, the excluded 0, O, 1 and I, an underscore
  // for the hyphen, and a full-width first letter.
  for (const char* text : {"", "K7Q2-9XM", "K7Q2-9XMA2", "K7Q2-9XM0", "K7Q2-9XMO", "K7Q1-9XMA",
                           "K7QI-9XMA", "K7Q2_9XMA", "Ｋ7Q2-9XMA"}) {
    const ClassCodeRead read = ReadClassCode(text);
    EXPECT_EQ(read.error, ClassCodeError::Form) << text;
    EXPECT_EQ(read.code, std::nullopt) << text;
  }
}

TEST(ClassCode, ValidityFollowsTheFreeModeDialog) {
  // The valid code sits on the lower bound of the highest count; each refused one breaks a single
  // field: 4 and 301 lie just outside 5 to 300, 25 is no button count, and the seed is one past
  // the last.
  EXPECT_TRUE(IsValidClassCode({5, 10, false, 0}));
  EXPECT_FALSE(IsValidClassCode({4, 10, false, 0}));
  EXPECT_FALSE(IsValidClassCode({301, 10, false, 0}));
  EXPECT_FALSE(IsValidClassCode({50, 25, false, 0}));
  EXPECT_FALSE(IsValidClassCode({50, 10, false, kClassCodeSeeds}));
  const GameSettings settings = ClassCodeSettings({120, 30, true, 9});
  EXPECT_EQ(settings.freeMode, kFreeModeComplex);
  EXPECT_EQ(settings.buttonCount, 30);
  EXPECT_EQ(settings.maxCount, 120);
  // Thirty buttons ending at 120 begin at 120 - 30 + 1 = 91.
  EXPECT_EQ(settings.minCount, 91);
  EXPECT_EQ(ClassCodeSettings({120, 30, false, 9}).freeMode, kFreeModePlain);
}

// One generator runs through the whole series, so each pile depends on the draws of those before
// it and the order of the piles matters.
std::vector<Problem> Piles(const ClassCode& code, int count) {
  ClassCodeRandom random(code);
  std::vector<Problem> piles;
  for (int i = 0; i < count; ++i)
    piles.push_back(MakeProblem(ClassCodeSettings(code), [&] { return random.Next(); }));
  return piles;
}

// The length of a sets the loop, so b must hold at least as many piles.
bool SamePiles(const std::vector<Problem>& a, const std::vector<Problem>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].answer != b[i].answer || a[i].grid != b[i].grid)
      return false;
  }
  return true;
}

TEST(ClassCode, ACodeStandsForItsPilesAndAnotherForOthers) {
  const ClassCode code{60, 20, true, 4242};
  EXPECT_TRUE(SamePiles(Piles(code, 30), Piles(code, 30)));
  // Each of these differs from the code in one field: the seed, the placement or the highest
  // count.
  for (const ClassCode& other : {ClassCode{60, 20, true, 4243}, ClassCode{60, 20, false, 4242},
                                 ClassCode{61, 20, true, 4242}}) {
    EXPECT_FALSE(SamePiles(Piles(code, 30), Piles(other, 30))) << ClassCodeText(other);
  }
}

}  // namespace
}  // namespace kubrix
