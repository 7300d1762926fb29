/*
 * Guards the translated texts against format mistakes and checks how the current language is
 * switched. A small parser pulls the printf conversions out of a text and has a test of its own,
 * since the table checks are only as good as it is. Those checks take the first table, Japanese,
 * as the reference for the others. The current language is state shared by the process, so the
 * last test ends by setting Japanese again.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/text.h"
#include "catalogue/text_tables.h"

namespace kubrix {
namespace {

// The printf conversions of a text in order, flags, width and precision included; "%%" is none.
// A conversion cut short counts as far as it goes, so that it differs from any whole one.
std::vector<std::string> Conversions(const std::string& text) {
  std::vector<std::string> found;
  std::size_t i = 0;
  // Moves i over a run of the given characters and stops at the end of the text. The calls below
  // follow printf's order: flags, width, precision, length.
  const auto skip = [&](std::string_view chars) {
    while (i < text.size() && chars.find(text[i]) != std::string_view::npos)
      ++i;
  };
  while ((i = text.find('%', i)) != std::string::npos) {
    const std::size_t start = i++;
    if (i < text.size() && text[i] == '%') {
      // Both signs are stepped over, so the second cannot start a conversion: "100%% %s" yields
      // only "%s".
      ++i;
      continue;
    }
    skip("-+ #0");
    skip("0123456789*");
    if (i < text.size() && text[i] == '.') {
      ++i;
      skip("0123456789*");
    }
    skip("hlLzjt");
    if (i < text.size() &&
        std::string_view("diouxXeEfFgGaAcspn").find(text[i]) != std::string_view::npos)
      ++i;
    // A letter that printf does not know is left out, and a lone "%" at the end is kept as "%".
    // "%-5.2lfx" gives "%-5.2lf", because the conversion ends at the f.
    found.push_back(text.substr(start, i - start));
  }
  return found;
}

TEST(Conversions, ReadsWhatPrintfWouldRead) {
  const struct {
    const char* text;
    std::vector<std::string> expected;
  } cases[] = {
      {"%d 問で %2.3f s (%d)  [ %.3f s/box ]\n", {"%d", "%2.3f", "%d", "%.3f"}},
      {"%lld / %lld", {"%lld", "%lld"}},
      {"100%% %s", {"%s"}},
      {"%02d：%02d", {"%02d", "%02d"}},
      {"save失敗", {}},
      {"100%", {"%"}},
      {"%-5.2lfx", {"%-5.2lf"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Conversions(c.text), c.expected) << c.text;
}

// A translation that changed, dropped or reordered a conversion would make printf read the
// wrong argument.
TEST(Catalogue, EveryLanguageKeepsTheConversionsOfTheJapanese) {
  ASSERT_GE(kLanguageCount, 1u);
  ASSERT_STREQ(kLanguageTables[0].code, "ja");
  for (std::size_t language = 1; language < kLanguageCount; ++language) {
    for (std::size_t id = 0; id < kTextCount; ++id) {
      const std::string source = kLanguageTables[0].texts[id];
      const std::string text = kLanguageTables[language].texts[id];
      // The lists are compared whole, so swapping "%d" and "%s" fails even though both are still
      // there.
      EXPECT_EQ(Conversions(text), Conversions(source))
          << kLanguageTables[language].code << " of \"" << source << "\"";
    }
  }
}

TEST(Catalogue, OnlyFormatEntriesHoldConversions) {
  for (std::size_t id = 0; id < kTextCount; ++id) {
    if (!kFormatTexts[id]) {
      // Only Japanese needs checking here, since the test above holds the other languages to the
      // same conversions.
      EXPECT_EQ(Conversions(kLanguageTables[0].texts[id]), std::vector<std::string>())
          << kLanguageTables[0].texts[id];
    }
  }
}

TEST(Catalogue, JapaneseIsTheDefaultAndAnUnknownLanguageChangesNothing) {
  ASSERT_EQ(CurrentLanguage(), "ja");
  EXPECT_EQ(Text(TextId::SaveFailed), "save失敗");
  EXPECT_EQ(Languages().front(), "ja");
  // A refused language must leave the current one alone, which the two checks below confirm.
  EXPECT_FALSE(SetLanguage("xx"));
  EXPECT_FALSE(SetLanguage(""));
  EXPECT_EQ(CurrentLanguage(), "ja");
  EXPECT_EQ(Text(TextId::SaveFailed), "save失敗");
  for (const std::string_view code : Languages()) {
    EXPECT_TRUE(SetLanguage(code));
    EXPECT_EQ(CurrentLanguage(), code);
  }
  // The loop ends on whichever language is listed last, so Japanese is set again for the tests
  // that follow.
  EXPECT_TRUE(SetLanguage("ja"));
  EXPECT_EQ(Text(TextId::SaveFailed), "save失敗");
}

}  // namespace
}  // namespace kubrix
