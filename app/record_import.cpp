/*
 * Takes a record file handed over as a name and its bytes, and stores it only after two checks.
 * StoredRecordName first settles the name, ImportRecordFile then tests the user ID in it and
 * decodes the content, and only after both does it write, so a refused file leaves the folder as
 * it was.
 */
#include "app/record_import.h"

#include <filesystem>
#include <system_error>

#include "app/login_dialog.h"
#include "app/record_save.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "platform/platform.h"
#include "records/file_replace.h"
#include "records/record_file.h"
#include "records/user_record.h"

namespace kubrix {
namespace {

const std::string kExtension = ".box";
// What OpenRecordForReading reads of a file at most; the rest is never looked at.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

void ShowError(Platform& platform, const std::string& text) {
  platform.ShowMessage(MessageIcon::Error, Text(TextId::CaptionError), text);
}

}  // namespace

std::string StoredRecordName(const std::string& fileName, bool nameIsHere) {
  if (nameIsHere)
    return fileName;
  // " (N).box": the digits, then the brackets and the extension, from the end.
  const std::string tail = ")" + kExtension;
  // The name must be longer than ")" and the extension together; this also keeps the subtraction
  // in compare from wrapping below zero.
  if (fileName.size() <= tail.size() ||
      fileName.compare(fileName.size() - tail.size(), tail.size(), tail) != 0)
    return fileName;
  std::size_t open = fileName.size() - tail.size();
  std::size_t digits = 0;
  while (open > 0 && fileName[open - 1] >= '0' && fileName[open - 1] <= '9') {
    --open;
    ++digits;
  }
  // At least one digit, " (" before it and one character of name before that are required. For
  // "hanako (1).box" open goes from 9 to 8, and the first 6 characters remain.
  if (digits == 0 || open < 3 || fileName[open - 1] != '(' || fileName[open - 2] != ' ')
    return fileName;
  return fileName.substr(0, open - 2) + kExtension;
}

bool ImportRecordFile(Platform& platform, const std::string& loadedName,
                      const std::string& content) {
  std::error_code error;
  // With the error code, exists does not throw; a failed look-up counts as no such record.
  const std::string fileName =
      StoredRecordName(loadedName, std::filesystem::exists(loadedName, error));
  const bool hasExtension =
      fileName.size() > kExtension.size() &&
      fileName.compare(fileName.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
  const std::string userId =
      hasExtension ? fileName.substr(0, fileName.size() - kExtension.size()) : std::string();
  // The ID must give back exactly this file name. A missing extension is tested on its own, as
  // userId is then merely empty.
  if (!hasExtension || RecordFileName(userId) != fileName) {
    ShowError(platform, Text(TextId::RefusedUserId));
    return false;
  }
  UserRecord record;
  const LoadResult loaded = record.LoadText(content.substr(0, kMaxRecordBytes));
  if (loaded != LoadResult::Loaded) {
    ShowError(platform, RecordLoadErrorText(loaded));
    return false;
  }
  // No lock is held here, so leftovers of other saves are left alone.
  const bool replaced = ReplaceFile(fileName, content, SystemFileCalls(), false);
  // FinishSave has already told the player about a failure, so no second message follows.
  if (!FinishSave(platform, replaced ? SaveResult::Written : SaveResult::Failed))
    return false;
  platform.ShowMessage(MessageIcon::Information, "kubrix",
                       fileName == loadedName
                           ? FormatText(Text(TextId::RecordImported).c_str(), fileName.c_str())
                           : FormatText(Text(TextId::RecordImportedAs).c_str(), loadedName.c_str(),
                                        fileName.c_str()));
  return true;
}

}  // namespace kubrix
