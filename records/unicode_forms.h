// The Unicode normal forms of a user ID, so that one visible name is one player whatever its
// keyboard composed. Text that is not valid UTF-8 comes back unchanged: such an ID is compared
// byte for byte, as it always was. The desktop normalises with utf8proc; the page, which cannot
// link Debian's native library, compares bytes (both functions return their input).
#pragma once

#include <string>

namespace kubrix {

std::string ToNfc(const std::string& text);
std::string ToNfd(const std::string& text);

}  // namespace kubrix
