// The record file name of any user ID: whatever it accepts names a file of the current folder,
// and so do the names of its lock, of a save's temporary file, of its history and of the
// history's temporary file and pending note; none holds a control character, C1's included.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "records/file_replace.h"
#include "records/history_file.h"
#include "records/record_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string userId(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> name = kubrix::RecordFileName(userId);
  if (!name)
    return 0;
  if (*name != userId + ".box" || kubrix::RecordLockName(*name).size() > 255 ||
      name->size() + kubrix::kTemporarySuffixBytes > 255 || *name == "." || *name == "..")
    std::abort();
  const std::optional<std::string> history = kubrix::HistoryFileName(userId);
  if (!history || *history != userId + ".history.csv" || history->size() > 255 ||
      kubrix::HistoryCompanionName(*history, ".pending").size() > 255)
    std::abort();
  for (std::size_t i = 0; i < name->size(); ++i) {
    const auto byte = static_cast<unsigned char>((*name)[i]);
    const bool c1 = byte == 0xC2 && i + 1 < name->size() &&
                    static_cast<unsigned char>((*name)[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>((*name)[i + 1]) <= 0x9F;
    if (byte < 0x20 || byte == 0x7F || byte == '/' || byte == '\\' || c1)
      std::abort();
  }
  return 0;
}
