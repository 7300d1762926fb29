// The compiled catalogue, written by generate_catalogue.cmake: text.cpp and the tests read it.
#pragma once

#include <cstddef>

#include "catalogue/text_ids.h"

namespace kubrix {

struct LanguageTable {
  const char* code;
  const char* const* texts;  // kTextCount texts, in the order of TextId
};

extern const LanguageTable kLanguageTables[];  // Japanese first
extern const std::size_t kLanguageCount;
extern const bool kFormatTexts[kTextCount];  // the entries marked c-format

}  // namespace kubrix
