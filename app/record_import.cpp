#include "app/record_import.h"

#include <sstream>

#include "base/number_text.h"
#include "catalogue/text.h"

#include "records/file_replace.h"
#include "records/login_dialog.h"
#include "records/record_file.h"
#include "records/user_record.h"

namespace kubrix {
namespace {

const std::string kExtension = ".box";
// What OpenRecordForReading reads of a file at most; the rest is never looked at.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

void ShowError(Platform& platform, const std::string& text) {
  platform.ShowMessage(MessageIcon::Error, "error", text);
}

}  // namespace

bool ImportRecordFile(Platform& platform, const std::string& fileName, const std::string& content) {
  const bool hasExtension =
      fileName.size() > kExtension.size() &&
      fileName.compare(fileName.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
  const std::string userId =
      hasExtension ? fileName.substr(0, fileName.size() - kExtension.size()) : std::string();
  if (!hasExtension || RecordFileName(userId) != fileName) {
    ShowError(platform, kRefusedUserIdText);
    return false;
  }
  std::istringstream file(content.substr(0, kMaxRecordBytes));
  UserRecord record;
  int loaded = 1;
  try {
    loaded = record.Load(file);
  } catch (int code) {
    ShowError(platform, FormatText(Text(TextId::RecordDamagedWithCode).c_str(), code));
    return false;
  }
  if (loaded != 0) {
    ShowError(platform, Text(TextId::RecordDamaged));
    return false;
  }
  // No lock is held here, so leftovers of other saves are left alone.
  if (!ReplaceFile(fileName, content, SystemFileCalls(), false) || !platform.PersistFiles()) {
    platform.ShowAppMessage(Text(TextId::SaveFailed));
    return false;
  }
  platform.ShowMessage(MessageIcon::Information, "kubrix", fileName + " を読み込みました");
  return true;
}

}  // namespace kubrix
