// Placeholder until the record module lands.
#include "records/user_record.h"

namespace kubrix {

void UserRecord::Assign(std::string, std::string, int, int, int, double, double, int, int, int,
                        std::string, double, double, int, int, int, int) {}
bool UserRecord::IsNoRecord() const {
  return passwordText == NoRecordMarker;
}
void UserRecord::InitNew(std::string, std::string, std::string) {}
int UserRecord::CheckPassword(const std::string&) const {
  return 1;
}
void UserRecord::Save(Platform&) const {}
int UserRecord::Load(std::istream&) {
  return 1;
}
std::string UserRecord::StatusReport() const {
  return {};
}
std::string UserRecord::ShortStatusReport() const {
  return {};
}

}  // namespace kubrix
