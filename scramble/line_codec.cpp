/*
 * Runs the scramble stages in sequence and their inverses in the opposite order, so a stage added
 * on one side needs its inverse at the mirrored place.
 */
#include "scramble/line_codec.h"

#include "scramble/stages.h"

namespace kubrix {

std::string EncodeLine(std::string line, SharedRandom& random) {
  std::string text = PackBytes(std::move(line), random);
  // RemoveNoise can undo this because packed text contains neither "*" nor "/".
  text = InsertNoise(std::move(text), 1, random);
  text = InsertNoise(std::move(text), 1, random);
  return ChunkReverse(PackHex(KeyedHexEncode(std::move(text), random), random));
}

// One RemoveNoise undoes both noise passes.
std::string DecodeLine(std::string line) {
  const std::string hex = UnpackHex(ChunkReverse(std::move(line)));
  return UnpackBytes(RemoveNoise(KeyedHexDecode(hex)));
}

}  // namespace kubrix
