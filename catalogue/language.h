// Which catalogue a player gets: the first of the player's languages that has one, else
// Japanese. The desktop's languages come from the environment in gettext's order, the page's
// from the browser; both are lists of locale names or language tags, most wanted first.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kubrix {

// The player's languages from the environment as gettext reads it: the locale of messages is
// the first non-empty of LC_ALL, LC_MESSAGES and LANG; when it is unset, C or POSIX (with any
// codeset) there is none, and LANGUAGE is ignored too; otherwise LANGUAGE's colon-separated
// list, when set, comes before it. variable answers a variable's value, nullopt when unset.
std::vector<std::string> EnvironmentLanguages(
    const std::function<std::optional<std::string>(const char*)>& variable);

// The non-empty entries of a list of languages, "en-US,en,ja" or LANGUAGE's "en_GB:de".
std::vector<std::string> SplitLanguages(std::string_view list, char separator);

// EnvironmentLanguages of this process's own environment.
std::vector<std::string> ProcessLanguages();

// The code (one of Languages()) of the first entry that has a catalogue. An entry is a locale
// name ("en_US.UTF-8@euro") or a language tag ("en-US"): its country is tried, then its
// language alone. "ja" when none has one.
std::string_view ChooseLanguage(const std::vector<std::string>& wanted);

// The language of a run: a kept choice that names a catalogue wins; else the wanted list.
std::string_view StartLanguage(std::string_view keptChoice, const std::vector<std::string>& wanted);

}  // namespace kubrix
