// Records whose fields are arbitrary but whose check code is valid: the fuzzer's bytes, split at
// line feeds, become the values of the fourteen plain lines, which are encoded and closed by
// their check code as Save does. Load must then accept the file, and no line of the status
// report the record gives may run past a status box's width or show a negative total.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "base/number_text.h"
#include "records/record_file.h"
#include "records/user_record.h"
#include "scramble/line_codec.h"
#include "tests/fuzz/input_seed.h"

namespace {

constexpr const char* kKeys[14] = {
    "password:",    "login:",      "game:",       "level:",         "mode:",
    "reserve:",     "total box:",  "total time:", "best practice:", "skip count:",
    "error count:", "last login:", "favi-theta:", "favi-phi:",
};
constexpr std::size_t kMaxStatusLineBytes = 100;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  kubrix::SharedRandom draws = kubrix::RandomFromInput(input);

  std::string stored;
  std::size_t start = 0;
  for (const char* key : kKeys) {
    const std::size_t end = std::min(input.find('\n', start), input.size());
    const std::string value = start < input.size() ? input.substr(start, end - start) : "";
    start = end + 1;
    stored += kubrix::EncodeLine(key + value, draws) + "\n";
  }
  stored +=
      kubrix::EncodeLine(kubrix::FormatText("check code:%08X", kubrix::CheckCode(stored)), draws);

  std::istringstream in(stored);
  kubrix::UserRecord record;
  record.userId = "fuzz";
  // Every encoded line decodes; only a zero byte may keep a line from coming back as it was.
  try {
    if (record.Load(in) != 0)
      std::abort();
  } catch (int code) {
    if (input.find('\0') == std::string::npos ||
        (code != kubrix::BadCharacterError && code != kubrix::NoTagError))
      std::abort();
    return 0;
  }
  std::istringstream report(record.StatusReport());
  for (std::string line; std::getline(report, line);) {
    if (line.size() > kMaxStatusLineBytes ||
        (line.starts_with("延べ") && line.find('-') != std::string::npos))
      std::abort();
  }
  return 0;
}
