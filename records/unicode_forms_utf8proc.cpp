/*
 * Normalises text with utf8proc; ToNfc and ToNfd differ only in the option they pass, so "e" plus
 * U+0301 becomes U+00E9 in the first and stays two characters in the second.
 */
#include <utf8proc.h>

#include <cstdlib>

#include "records/unicode_forms.h"

namespace kubrix {
namespace {

std::string Normalised(const std::string& text, utf8proc_option_t form) {
  utf8proc_uint8_t* result = nullptr;
  const utf8proc_ssize_t size =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                   static_cast<utf8proc_ssize_t>(text.size()), &result,
                   static_cast<utf8proc_option_t>(form | UTF8PROC_STABLE));
  if (size < 0)
    return text;  // not UTF-8 (or out of memory): the bytes as they are
  std::string normalised(reinterpret_cast<const char*>(result), static_cast<std::size_t>(size));
  // utf8proc_map allocates its result with malloc, so it is freed here, once the copy is made.
  std::free(result);
  return normalised;
}

}  // namespace

std::string ToNfc(const std::string& text) {
  return Normalised(text, UTF8PROC_COMPOSE);
}

std::string ToNfd(const std::string& text) {
  return Normalised(text, UTF8PROC_DECOMPOSE);
}

}  // namespace kubrix
