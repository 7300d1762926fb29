// The constants the record file depends on. Changing any of them makes every saved record
// unreadable. The digest's salt and initial words act as a built-in key: a build may set its own
// through the CMake cache (KUBRIX_RECORD_SALT, KUBRIX_PASSWORD_DIGEST_INITIAL,
// KUBRIX_CHECK_CODE_INITIAL) and then reads only its own records.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kubrix {

// Placeholder values until the scramble module lands.
inline constexpr std::string_view kRecordSalt = "00000000-00000000-00000000-00000000";
inline constexpr std::uint32_t kPasswordDigestInitial = 0;
inline constexpr std::array<std::uint32_t, 4> kCheckCodeInitial = {0, 0, 0, 0};

}  // namespace kubrix
