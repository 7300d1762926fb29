// Load of arbitrary bytes: it returns 0 or 1 or throws one of the two decoder codes, and the
// record it leaves can be described without undefined behaviour.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "records/user_record.h"
#include "scramble/line_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  kubrix::UserRecord record;
  try {
    const int result = record.Load(in);
    if (result != 0 && result != 1)
      std::abort();
  } catch (int code) {
    if (code != kubrix::BadCharacterError && code != kubrix::NoTagError)
      std::abort();
  }
  record.StatusReport();
  return 0;
}
