/*
 * Looks texts up by language and ID over the compiled tables. SetLanguage moves one shared index,
 * which Text and CurrentLanguage read at each call; TextIn searches by code and leaves that index
 * alone.
 */
#include "catalogue/text.h"

#include <array>
#include <cstddef>

#include "catalogue/text_tables.h"

namespace kubrix {

namespace {

// Index into kLanguageTables. SetLanguage writes it only after a match, so it stays in range.
std::size_t currentLanguage = 0;

// Every language's texts as strings, made on first use, so that Text can hand out references.
const std::vector<std::array<std::string, kTextCount>>& Strings() {
  // Built once, by the first call, and not altered afterwards: references from Text survive a
  // change of language.
  static const std::vector<std::array<std::string, kTextCount>> strings = [] {
    std::vector<std::array<std::string, kTextCount>> made(kLanguageCount);
    for (std::size_t language = 0; language < kLanguageCount; ++language) {
      for (std::size_t i = 0; i < kTextCount; ++i)
        made[language][i] = kLanguageTables[language].texts[i];
    }
    return made;
  }();
  return strings;
}

}  // namespace

const std::string& Text(TextId id) {
  return Strings()[currentLanguage][static_cast<std::size_t>(id)];
}

const std::string& TextIn(std::string_view code, TextId id) {
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    if (code == kLanguageTables[i].code)
      return Strings()[i][static_cast<std::size_t>(id)];
  }
  // No table has this code, so the first language answers.
  return Strings()[0][static_cast<std::size_t>(id)];
}

std::vector<std::string_view> Languages() {
  std::vector<std::string_view> codes;
  for (std::size_t i = 0; i < kLanguageCount; ++i)
    codes.emplace_back(kLanguageTables[i].code);
  return codes;
}

bool SetLanguage(std::string_view code) {
  for (std::size_t i = 0; i < kLanguageCount; ++i) {
    // An exact comparison of the characters: "JA" does not find "ja".
    if (code == kLanguageTables[i].code) {
      currentLanguage = i;
      return true;
    }
  }
  return false;
}

std::string_view CurrentLanguage() {
  return kLanguageTables[currentLanguage].code;
}

}  // namespace kubrix
