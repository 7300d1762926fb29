// Scrambling and unscrambling of one record line.
#pragma once

#include <string>

#include "scramble/shared_random.h"

namespace kubrix {

// Thrown as plain ints by the decoders.
inline constexpr int BadCharacterError = -1;
inline constexpr int NoTagError = -2;

// Draws its free choices from random.
std::string EncodeLine(std::string line, SharedRandom& random);
// Throws BadCharacterError or NoTagError for a line that is not an encoding.
std::string DecodeLine(std::string line);

}  // namespace kubrix
