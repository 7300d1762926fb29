// What the player is told of a named mistake.
#pragma once

#include <string>

#include "game/mistake.h"

namespace kubrix {

// The miss box's line; "" for Mistake::None.
std::string MistakeLine(Mistake mistake);

// The line of a mistake word of the per-problem log; "" for a word this program does not know.
std::string MistakeLineOfCode(const std::string& code);

}  // namespace kubrix
