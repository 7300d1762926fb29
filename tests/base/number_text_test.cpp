/*
 * Checks the conversions between numbers and text: integers and reals read from strings, doubles
 * cut to int, and printf-style formatting. The reading and cutting tests run tables of inputs and
 * expected results, with the edge cases among the rows. The last test switches the whole process
 * to a locale with a decimal comma, so it collects its results first and restores the locale
 * before it checks them.
 */
#include "base/number_text.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

// Leading blanks and a single sign are accepted, and reading stops at the first character that is
// no digit. "+-3" has a second sign where a digit is due and gives 0. Values beyond int stop at
// its limits, however many digits they have.
TEST(ReadInt, FollowsAtoiAndSaturates) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"42", 42},
      {"  \t\n-17", -17},
      {"+8", 8},
      {"12abc", 12},
      {"1 2", 1},
      {"", 0},
      {"abc", 0},
      {"-", 0},
      {"+-3", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-2147483649", INT_MIN},
      {"99999999999999999999999999", INT_MAX},
      {"-99999999999999999999999999", INT_MIN},
      {"0000000000000000000000000007", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadInt(c.text), c.value);
  }
}

TEST(ReadReal, FollowsAtofAndReplacesWhatIsNotFinite) {
  // No finite row has this value, so a fallback cannot pass for a number that was read. Text
  // without a number gives 0.0, not the fallback.
  const double fallback = 45.0;
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12.500000", 12.5}, {"  -1.000", -1.0},   {"3e2", 300.0},    {"7.5s", 7.5},
      {"", 0.0},           {"x1", 0.0},          {"1e-400", 0.0},  // underflow is a finite zero
      {"nan", fallback},   {"-nan", fallback},   {"inf", fallback}, {"-infinity", fallback},
      {"1e400", fallback}, {"-1e400", fallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadReal(c.text, fallback), c.value);
  }
}

// Casting a double outside int's range is undefined in C++, so the limits have to be applied
// before the cast. 2147483647.9 still truncates to INT_MAX itself, and NaN becomes 0.
TEST(SaturatedInt, TruncatesTowardZeroWithinTheIntRange) {
  const struct {
    double value;
    int result;
  } cases[] = {
      {90061.9, 90061},        {-2.7, -2},
      {2147483647.9, INT_MAX}, {1e300, INT_MAX},
      {INFINITY, INT_MAX},     {-2147483648.9, INT_MIN},
      {-1e300, INT_MIN},       {NAN, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(SaturatedInt(c.value), c.result);
  }
}

TEST(FormatText, PrintsLikePrintfWhateverItsLength) {
  EXPECT_EQ(FormatText("level:%d (%d-%d)", 3, 0, -1), "level:3 (0--1)");
  EXPECT_EQ(FormatText("%08X", 0xABCu), "00000ABC");
  EXPECT_EQ(FormatText("%.0f|%.0f", 44.5, 45.5), "44|46");  // to even, as printf rounds
  // 1e300 has 301 digits before the point, then come the point and six decimals: 308 characters in
  // all.
  EXPECT_EQ(FormatText("%f", 1e300).size(), 301u + 7u);
  EXPECT_EQ(FormatText("%s", ""), "");
}

class DecimalCommaLocale : public FreshFolder {};

// The window system sets the process locale from the environment; records and status texts
// must not take a decimal comma from it.
// A locale of its own with a decimal comma and nothing else compiles in milliseconds, where a
// whole one such as de_DE takes seconds.
TEST_F(DecimalCommaLocale, NumbersKeepTheDecimalPoint) {
  const std::string source = (folder_ / "comma.def").string();
  const std::string made = (folder_ / "comma").string();
  std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\n"
                           "grouping 3;3\nEND LC_NUMERIC\n";
  const std::string command = "localedef -c -i " + source + " " + made + " >/dev/null 2>&1";
  // The compiled file is looked for instead of trusting localedef's exit status; only a failure to
  // launch a shell is read from the result.
  if (std::system(command.c_str()) == -1 || !std::filesystem::exists(made + "/LC_NUMERIC"))
    GTEST_SKIP() << "localedef could not make a decimal-comma locale";
  // This makes setlocale look for "comma" in the test's folder.
  setenv("LOCPATH", folder_.c_str(), 1);
  if (setlocale(LC_ALL, "comma") == nullptr)
    GTEST_SKIP() << "the decimal-comma locale cannot be used";
  char probe[16];
  // Plain snprintf proves that the comma is in force; otherwise the checks below would pass
  // without testing anything.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  const std::string processText = probe;
  const std::string ours = FormatText("%.1f", 1.5);
  const double read = ReadReal("2.25", 0.0);
  setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  ASSERT_EQ(processText, "1,5") << "the locale made has no decimal comma";
  EXPECT_EQ(ours, "1.5");
  EXPECT_EQ(read, 2.25);
}

}  // namespace
}  // namespace kubrix
