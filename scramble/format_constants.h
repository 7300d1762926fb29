// The constants the record file depends on. Changing any of them makes every saved record
// unreadable. The digest's salt and initial words act as a built-in key: a build may set its own
// through the CMake cache (KUBRIX_RECORD_SALT, KUBRIX_PASSWORD_DIGEST_INITIAL,
// KUBRIX_CHECK_CODE_INITIAL) and then reads only its own records. The build refuses a salt of
// the wrong form and one whose tags would let a line decode with the wrong key.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kubrix {

// Appended by RecordHash::Update to every text: four groups of eight upper-case hexadecimal
// digits joined by "-".
#ifdef KUBRIX_RECORD_SALT
inline constexpr std::string_view RecordSalt = KUBRIX_RECORD_SALT;
#else
inline constexpr std::string_view RecordSalt = "3B067D2E-0D3EDF5B-2571DB22-9F492D14";
#endif

// Initial value of all four words of the password digest.
#ifdef KUBRIX_PASSWORD_DIGEST_INITIAL
inline constexpr std::uint32_t kPasswordDigestInitial{KUBRIX_PASSWORD_DIGEST_INITIAL};
#else
inline constexpr std::uint32_t kPasswordDigestInitial = 0x4A83FC49;
#endif

// Initial w0, w1, w2, w3 of the check code.
#ifdef KUBRIX_CHECK_CODE_INITIAL
inline constexpr std::array<std::uint32_t, 4> kCheckCodeInitial = {KUBRIX_CHECK_CODE_INITIAL};
#else
inline constexpr std::array<std::uint32_t, 4> kCheckCodeInitial = {0xAAD250DF, 0xE5A875D1,
                                                                   0x6ECD5016, 0x765D1EDE};
#endif

// Where Update rebuilds its words from: entry 4 * j + q is the lane that stands in place q of
// word j, place 0 being the most significant byte. Every lane moves to another word and to
// another byte position than the one it was spread from; three Updates carry a change of any
// one byte of the text into every word, which the check code (three Updates, one word) needs;
// and the low bytes, which the tags are made of, come from lanes the first bytes of a text reach.
inline constexpr std::array<int, 16> kLanePermutation = {13, 8, 10, 7, 2, 11, 15, 1,
                                                         12, 4, 14, 3, 9, 0,  6,  5};

// TagDigest: the initial value of all four words, and the words whose low bytes form each
// pass's eight digits, in that order.
inline constexpr std::uint32_t kTagInitial = 0xADAB49D1;
inline constexpr std::array<int, 4> kTagWordOrder = {3, 1, 0, 2};

// The fifteen tags of the line scrambler are derived from this text.
inline constexpr std::string_view TagSeedText = "6855";

// The digits, the letters and six punctuation characters, in an order of our own. None of them
// is a noise character ("*", "/"), a blank, a colon, "%", a backslash or a quote.
inline constexpr std::string_view ScrambleAlphabet =
    "GlEFMZ=dUufD6+CSB1Iyahk-spvRz_P42xt.qWc7@j9NnHKV0QmeAO3woiYJ8brLXTg5";

// ScrambleRandom: state := state * multiplier + increment (mod 2^32). The multiplier is 5 mod 8
// and the increment odd, so every state recurs only after 2^32 steps.
inline constexpr std::uint32_t kScrambleMultiplier = 0x4C957F2D;
inline constexpr std::uint32_t kScrambleIncrement = 0x9E3779B9;

}  // namespace kubrix
