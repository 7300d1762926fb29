/*
 * Picks the catalogue language: the kept choice if the catalogue has it, else the first wanted
 * language it has, else Japanese. The wanted list comes from the environment's locale variables or
 * from a separated text, in order of preference.
 */
#include "catalogue/language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "catalogue/text.h"

namespace kubrix {
namespace {

bool IsCLocale(std::string_view locale) {
  // "C.UTF-8" is cut to "C" and so counts as the C locale too.
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  return name.empty() || name == "C" || name == "POSIX";
}

std::optional<std::string_view> Catalogue(std::string_view code) {
  // Returns the catalogue's own entry, not the argument: ChooseLanguage passes a view of a local
  // string that is gone after its return.
  for (const std::string_view known : Languages()) {
    if (known == code)
      return known;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> SplitLanguages(std::string_view list, char separator) {
  std::vector<std::string> entries;
  for (std::size_t start = 0; start <= list.size();) {
    // A missing separator gives the end of the list, and start then passes it and ends the loop.
    // Empty entries are dropped: "en,,ja" gives two.
    const std::size_t end = std::min(list.find(separator, start), list.size());
    if (end > start)
      entries.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::vector<std::string> EnvironmentLanguages(
    const std::function<std::optional<std::string>(const char*)>& variable) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = variable(name);
    // An empty variable counts as unset, so the next one is asked.
    if (value && !value->empty()) {
      locale = *value;
      break;
    }
  }
  // This check comes before LANGUAGE is read, so in the C locale that list has no effect.
  if (IsCLocale(locale))
    return {};
  std::vector<std::string> wanted = SplitLanguages(variable("LANGUAGE").value_or(""), ':');
  wanted.push_back(locale);
  return wanted;
}

std::vector<std::string> ProcessLanguages() {
  return EnvironmentLanguages([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  });
}

std::string_view ChooseLanguage(const std::vector<std::string>& wanted) {
  for (const std::string& entry : wanted) {
    // Codeset and modifier say nothing about the language; a tag's "-" is a locale's "_", and
    // tags are written in any case ("en-us", "EN").
    std::string name = entry.substr(0, entry.find_first_of(".@"));
    const std::size_t country = std::min(name.find_first_of("_-"), name.size());
    // "en-us.UTF-8" becomes "en_US" here, since Catalogue compares exactly.
    for (std::size_t k = 0; k < name.size(); ++k) {
      const auto c = static_cast<unsigned char>(name[k]);
      name[k] = static_cast<char>(k < country ? std::tolower(c) : std::toupper(c));
    }
    if (country < name.size()) {
      name[country] = '_';
      // The form with the country goes first, then the bare language, and only then the next
      // entry: a wanted "en-GB" finds "en" before a later "ja" is tried.
      if (const auto code = Catalogue(name))
        return *code;
    }
    if (const auto code = Catalogue(std::string_view(name).substr(0, country)))
      return *code;
  }
  return "ja";
}

std::string_view StartLanguage(std::string_view keptChoice,
                               const std::vector<std::string>& wanted) {
  // The kept choice must match a catalogue code exactly; an empty or unknown one falls through to
  // the wanted languages.
  if (const auto code = Catalogue(keptChoice))
    return *code;
  return ChooseLanguage(wanted);
}

}  // namespace kubrix
