// The record file name of any user ID: whatever it accepts names a file of the current folder,
// and so do the names of its lock and of a save's temporary file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/file_replace.h"
#include "records/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string userId(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> name = kubrix::RecordFileName(userId);
  if (!name)
    return 0;
  if (*name != userId + ".box" || kubrix::RecordLockName(*name).size() > 255 ||
      name->size() + kubrix::kTemporarySuffixBytes > 255 || *name == "." || *name == "..")
    std::abort();
  for (const char c : *name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '/' || c == '\\')
      std::abort();
  }
  return 0;
}
