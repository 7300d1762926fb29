// Every text a player sees, by ID, in the current language. The texts live in catalogue/kubrix.pot
// (Japanese, the source and the default) and catalogue/<language>.po, compiled in at build time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/text_ids.h"

namespace kubrix {

// The text of ID in the current language (UTF-8); one that a language leaves untranslated
// comes in Japanese. The reference stays valid for the whole run; a later SetLanguage does not
// change the text it names.
const std::string& Text(TextId id);

// The text of ID in the language CODE (one of Languages()), whatever the current one: each
// language names itself in its own words. Japanese for an unknown code.
const std::string& TextIn(std::string_view code, TextId id);

// The codes of the compiled languages, "ja" first.
std::vector<std::string_view> Languages();

// Makes CODE (one of Languages()) the current language; false, and nothing changed, otherwise.
bool SetLanguage(std::string_view code);

std::string_view CurrentLanguage();

}  // namespace kubrix
