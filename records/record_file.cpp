// Placeholder until the record module lands.
#include "records/record_file.h"

namespace kubrix {

std::optional<std::string> RecordFileName(const std::string&) {
  return std::nullopt;
}
RecordOpenResult OpenRecordForReading(const std::string&) {
  return {RecordOpenStatus::Unreadable, {}};
}
std::uint32_t ParseHex(const std::string&) {
  return 0;
}

}  // namespace kubrix
