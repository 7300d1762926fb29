/*
 * Checks how the language is chosen at the start. Lists are split into entries, environment
 * variables are turned into an ordered list of wishes, and the first wish with a catalogue wins,
 * with Japanese as the last resort. A kept choice goes before all wishes if it names a catalogue.
 * The variables come from a map through a lookup function, so the process's real environment plays
 * no part.
 */
#include "catalogue/language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "catalogue/text.h"

namespace kubrix {
namespace {

using Environment = std::map<std::string, std::string>;

// A missing name gives nullopt and an empty value gives an empty string, so the cases can tell
// unset from empty.
std::vector<std::string> FromEnvironment(const Environment& environment) {
  return EnvironmentLanguages([&](const char* name) -> std::optional<std::string> {
    const auto it = environment.find(name);
    if (it == environment.end())
      return std::nullopt;
    return it->second;
  });
}

TEST(SplitLanguages, KeepsTheNonEmptyEntriesInOrder) {
  using List = std::vector<std::string>;
  EXPECT_EQ(SplitLanguages("en-US,en,ja", ','), (List{"en-US", "en", "ja"}));
  EXPECT_EQ(SplitLanguages(",en_GB,,de,", ','), (List{"en_GB", "de"}));
  // Only the given separator splits; a colon is an ordinary character here.
  EXPECT_EQ(SplitLanguages("en_GB:de", ','), (List{"en_GB:de"}));
  EXPECT_EQ(SplitLanguages("", ','), List{});
  EXPECT_EQ(SplitLanguages(",", ','), List{});
}

// LC_ALL goes before LC_MESSAGES, and that before LANG. The entries of LANGUAGE are put in front
// of the locale found this way, which stays as the last wish. With LC_ALL at POSIX the list is
// empty, although LANG names English.
TEST(EnvironmentLanguages, FollowGettextsOrder) {
  const struct {
    Environment environment;
    std::vector<std::string> expected;
  } cases[] = {
      {{}, {}},
      {{{"LANG", "en_US.UTF-8"}}, {"en_US.UTF-8"}},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, {"en_GB.UTF-8"}},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}},
       {"en_US.UTF-8"}},
      // An empty variable counts as unset.
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}, {"en_US.UTF-8"}},
      // LANGUAGE comes first, entry by entry, and empty entries are skipped.
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "fr:en_GB::de"}},
       {"fr", "en_GB", "de", "ja_JP.UTF-8"}},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ""}}, {"de_DE.UTF-8"}},
      // A C locale, or none, ignores LANGUAGE: the program's own texts.
      {{{"LANGUAGE", "en"}}, {}},
      {{{"LANG", "C"}, {"LANGUAGE", "en"}}, {}},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, {}},
      {{{"LC_ALL", "POSIX"}, {"LANG", "en_US.UTF-8"}}, {}},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& [name, value] : c.environment)
      shown += name + "=" + value + " ";
    EXPECT_EQ(FromEnvironment(c.environment), c.expected) << shown;
  }
}

// Only the part before the region, encoding or modifier is matched, in any case:
// "en_GB.ISO-8859-1@euro" gives "en". An entry without a catalogue is passed over, so
// "fr_FR.UTF-8" gives way to the English entry behind it.
TEST(ChooseLanguage, TheFirstWithACatalogueWinsElseJapanese) {
  const struct {
    std::vector<std::string> wanted;
    std::string_view expected;
  } cases[] = {
      {{}, "ja"},
      {{"en_US.UTF-8"}, "en"},
      {{"en_GB.ISO-8859-1@euro"}, "en"},
      {{"en"}, "en"},
      {{"ja_JP.UTF-8"}, "ja"},
      {{"ja"}, "ja"},
      {{"fr_FR.UTF-8", "en_US.UTF-8"}, "en"},
      {{"fr", "de"}, "ja"},
      {{"C"}, "ja"},
      {{"POSIX"}, "ja"},
      {{""}, "ja"},
      // The browser's tags, in any case.
      {{"en-US"}, "en"},
      {{"EN-us"}, "en"},
      {{"ja", "en-US"}, "ja"},
      {{"zh-Hant-TW", "en"}, "en"},
      // Only a whole language code names a catalogue.
      {{"eng"}, "ja"},
      {{"e"}, "ja"},
      {{"_US"}, "ja"},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const std::string& entry : c.wanted)
      shown += "\"" + entry + "\" ";
    EXPECT_EQ(ChooseLanguage(c.wanted), c.expected) << shown;
  }
}

TEST(StartLanguage, AKeptChoiceWinsOnlyWhenItNamesACatalogue) {
  EXPECT_EQ(StartLanguage("ja", {"en_US.UTF-8"}), "ja");
  EXPECT_EQ(StartLanguage("en", {}), "en");
  EXPECT_EQ(StartLanguage("", {"en_US.UTF-8"}), "en");
  EXPECT_EQ(StartLanguage("fr", {"en_US.UTF-8"}), "en");
  // A kept choice must be the exact code. "en_US" is not cut down to "en" as a wish would be, and
  // with no wishes left the result is Japanese.
  EXPECT_EQ(StartLanguage("en_US", {}), "ja");
}

}  // namespace
}  // namespace kubrix
