// One player's persistent state: a plain value type.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>

#include "records/record_lock.h"

namespace kubrix {

class FileCalls;
class SharedRandom;

// The password text of the no-record record; no typed password can hold a line feed. It is
// "\n無記録モード" in UTF-8, written out so that it stays the same in every language: it is a
// marker that the program compares, never a text that it shows.
inline const std::string NoRecordMarker = "\n\u7121\u8a18\u9332\u30e2\u30fc\u30c9";

// What a save did; the caller tells the player.
enum class SaveResult {
  NothingToSave,  // the no-record record
  Written,        // the file is replaced (a platform that keeps files apart must persist it)
  Failed,         // the old file stays as it was
};

// What reading a record file found. The decoder's codes -1 and -2 become BadCharacter and NoTag.
enum class LoadResult { Loaded, WrongCheckCode, BadCharacter, NoTag };

struct UserRecord {
  std::string userId;
  std::string passwordText;
  int login = 0;
  int game = 0;
  int totalBox = 0;
  double totalTime = 0.0;
  double bestPractice = 0.0;  // exactly -1.0: no set finished yet
  int level = 0;
  int quantitySteps = 0;
  int speedSteps = 0;
  std::string lastLogin;
  double faviTheta = 0.0;
  double faviPhi = 0.0;
  int skipCount = 0;
  int errorCount = 0;
  int mode = 0;  // kCourseNone, kCourseQuantity or kCourseSpeed
  int reserve = 0;
  std::array<std::uint32_t, 4> passwordDigest{};

  bool operator==(const UserRecord&) const = default;

  // Sets fields 1..17; passwordDigest is untouched.
  void Assign(std::string userId, std::string passwordText, int login, int game, int totalBox,
              double totalTime, double bestPractice, int level, int quantitySteps, int speedSteps,
              std::string lastLogin, double faviTheta, double faviPhi, int skipCount,
              int errorCount, int mode, int reserve);
  bool IsNoRecord() const;

  // New-user values, lastLogin := localTime ("%Y/%m/%d %H:%M:%S"), and the digest of
  // passwordText followed by userId.
  void InitNew(std::string userId, std::string passwordText, std::string localTime);
  // 0 when the password digest of text equals passwordDigest, 1 otherwise.
  int CheckPassword(const std::string& text) const;

  // Writes "<userId>.box" in the current folder, replacing the old file atomically (see
  // ReplaceFile: a symbolic link is followed, mode and owner are kept). Does nothing for the
  // no-record record; on any failure (an ID that RecordFileName refuses included) the old file
  // stays as it was. The scrambling draws from random. While lock holds the record, temporary
  // files that killed saves of it left behind are removed.
  SaveResult Save(SharedRandom& random, const RecordLock& lock = {}) const;
  // The same through the given system calls.
  SaveResult Save(FileCalls& calls, SharedRandom& random, const RecordLock& lock = {}) const;

  // Reads fifteen lines (LF or CRLF); 0 when the check code matches, 1 when not. Throws the int
  // codes of DecodeLine (-1, -2) for a line it cannot decode. Fields are stored as their lines
  // are decoded, so a failed Load leaves a partly filled record; userId and passwordText are not
  // touched. The file is outside input: integers follow the atoi rule saturated to the int range
  // (so level, a count or a course code can hold any int, a level below 1 included: code that
  // indexes or increments by them must cope), and a real that is NaN, infinite or out of range
  // reads as its new-user value (totalTime 0, bestPractice -1, the angles 45).
  int Load(std::istream& file);
  // Load of a file's content, with the decoder's codes as results: the login and an imported
  // file read records through this.
  LoadResult LoadText(const std::string& content);

  std::string StatusReport() const;
  std::string ShortStatusReport() const;
};

}  // namespace kubrix
