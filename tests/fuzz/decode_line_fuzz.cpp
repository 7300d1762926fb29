// Arbitrary bytes as a stored line: decoding either returns or throws one of its two codes,
// and whatever has no zero byte survives an encoding and decoding.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scramble/line_codec.h"
#include "tests/fuzz/input_seed.h"

namespace {

void ExpectRoundTrip(const std::string& line, kubrix::SharedRandom& draws) {
  if (line.find('\0') == std::string::npos &&
      kubrix::DecodeLine(kubrix::EncodeLine(line, draws)) != line)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  kubrix::SharedRandom draws = kubrix::RandomFromInput(input);

  try {
    ExpectRoundTrip(kubrix::DecodeLine(input), draws);
  } catch (int code) {
    if (code != kubrix::BadCharacterError && code != kubrix::NoTagError)
      std::abort();
  }
  ExpectRoundTrip(input, draws);
  return 0;
}
