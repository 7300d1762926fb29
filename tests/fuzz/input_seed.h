// Fuzz targets whose code draws random numbers seed their generator from their input, so that a
// saved input replays exactly.
#pragma once

#include <cstdint>
#include <string>

#include "scramble/shared_random.h"

namespace kubrix {

// Seeded with the FNV-1a of the input's bytes.
inline SharedRandom RandomFromInput(const std::string& input) {
  std::uint32_t seed = 2166136261u;
  for (const char c : input)
    seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  SharedRandom random;
  random.Seed(seed);
  return random;
}

}  // namespace kubrix
