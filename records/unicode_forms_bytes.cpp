/*
 * Returns the bytes unchanged for both forms, without normalising or validating.
 */
#include "records/unicode_forms.h"

namespace kubrix {

std::string ToNfc(const std::string& text) {
  return text;
}

std::string ToNfd(const std::string& text) {
  return text;
}

}  // namespace kubrix
