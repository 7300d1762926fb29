// Save and Load: the fifteen scrambled lines of a record file and their check code.
#include <sstream>
#include <string_view>
#include <vector>

#include "base/number_text.h"
#include "records/file_replace.h"
#include "records/record_file.h"
#include "records/user_record.h"
#include "scramble/line_codec.h"

namespace kubrix {
namespace {

constexpr int kStoredLines = 14;  // the check code's line follows them

// The order here is the file's line order, and ReadPlainLine finds each value by its line index
// and the length of its label, so a changed label, order or count must be matched there and in
// kStoredLines. Reals are rounded on the way out: a best of 12.3456 is saved as 12.346, while the
// marker -1.0 becomes -1.000 and reads back exactly.
std::vector<std::string> PlainLines(const UserRecord& r) {
  const auto& d = r.passwordDigest;
  return {
      FormatText("password:%08X-%08X-%08X-%08X", d[0], d[1], d[2], d[3]),
      FormatText("login:%d", r.login),
      FormatText("game:%d", r.game),
      FormatText("level:%d (%d-%d)", r.level, r.quantitySteps, r.speedSteps),
      FormatText("mode:%d", r.mode),
      FormatText("reserve:%d", r.reserve),
      FormatText("total box:%d", r.totalBox),
      FormatText("total time:%f", r.totalTime),
      FormatText("best practice:%.3f", r.bestPractice),
      FormatText("skip count:%d", r.skipCount),
      FormatText("error count:%d", r.errorCount),
      "last login:" + r.lastLogin,
      FormatText("favi-theta:%.0f", r.faviTheta),
      FormatText("favi-phi:%.0f", r.faviPhi),
  };
}

// At most count characters of text from start; empty where the range leaves the text.
std::string_view Piece(std::string_view text, long long start, long long count) {
  // Signed arithmetic lets a start or count worked out from a failed search (-1) arrive here and
  // give empty text; cast unchecked, it would become a huge size_t, and substr throws for a start
  // past the end. A count that is too long needs no check, since substr cuts it.
  const long long size = static_cast<long long>(text.size());
  if (start < 0 || start >= size || count <= 0)
    return {};
  return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

std::string_view After(std::string_view text, long long skip) {
  return Piece(text, skip, static_cast<long long>(text.size()));
}

// Index of the first c in text, -1 when there is none.
long long IndexOf(std::string_view text, char c) {
  const std::size_t at = text.find(c);
  return at == std::string_view::npos ? -1 : static_cast<long long>(at);
}

// For "level:12 (3-4)" the rest is "12 (3-4)" and blank is 2, so the steps start at 6 + 2 + 2 =
// 10, past the blank and the bracket, as "3-4)". With the dash at 1, the pieces are "3" and "4)",
// and the closing bracket ends the second number.
void ReadLevelLine(std::string_view line, UserRecord& r) {
  const std::string_view rest = After(line, 6);
  const long long blank = IndexOf(rest, ' ');
  r.level = ReadInt(Piece(rest, 0, blank));
  const std::string_view steps = After(line, blank + 8);
  const long long dash = IndexOf(steps, '-');
  r.quantitySteps = ReadInt(Piece(steps, 0, dash));
  r.speedSteps = ReadInt(Piece(steps, dash + 1, static_cast<long long>(steps.size()) - 1));
}

void ReadPlainLine(int index, std::string_view line, UserRecord& r) {
  switch (index) {
    case 0:
      // The label takes 9 characters and each word 8 digits plus a dash, so the words start at 9,
      // 18, 27 and 36.
      for (int k = 0; k < 4; ++k)
        r.passwordDigest[static_cast<std::size_t>(k)] =
            ParseHex(std::string(Piece(line, 9 + 9 * k, 8)));
      break;
    case 1:
      r.login = ReadInt(After(line, 6));
      break;
    case 2:
      r.game = ReadInt(After(line, 5));
      break;
    case 3:
      ReadLevelLine(line, r);
      break;
    case 4:
      r.mode = ReadInt(After(line, 5));
      break;
    case 5:
      r.reserve = ReadInt(After(line, 8));
      break;
    case 6:
      r.totalBox = ReadInt(After(line, 10));
      break;
    case 7:
      r.totalTime = ReadReal(After(line, 11), 0.0);
      break;
    case 8:
      r.bestPractice = ReadReal(After(line, 14), -1.0);
      break;
    case 9:
      r.skipCount = ReadInt(After(line, 11));
      break;
    case 10:
      r.errorCount = ReadInt(After(line, 12));
      break;
    case 11:
      r.lastLogin = std::string(line);
      break;
    case 12:
      r.faviTheta = ReadReal(After(line, 11), 45.0);
      break;
    case 13:
      r.faviPhi = ReadReal(After(line, 9), 45.0);
      break;
  }
}

// The next line without its line end (LF or CRLF); empty text past the end.
std::string NextLine(std::istream& file) {
  std::string line;
  std::getline(file, line);
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return line;
}

}  // namespace

SaveResult UserRecord::Save(SharedRandom& random, const RecordLock& lock) const {
  return Save(SystemFileCalls(), random, lock);
}

SaveResult UserRecord::Save(FileCalls& calls, SharedRandom& random, const RecordLock& lock) const {
  if (IsNoRecord())
    return SaveResult::NothingToSave;
  const std::optional<std::string> fileName = RecordFileName(userId);
  if (!fileName)
    return SaveResult::Failed;
  std::string text;
  for (const std::string& line : PlainLines(*this))
    text += EncodeLine(line, random) + "\n";
  // CheckCode runs over the fourteen encoded lines before this one is appended; the code's own
  // line is scrambled too but not covered by it.
  text += EncodeLine(FormatText("check code:%08X", CheckCode(text)), random) + "\n";
  return ReplaceFile(*fileName, text, calls, lock.Holds(*fileName)) ? SaveResult::Written
                                                                    : SaveResult::Failed;
}

int UserRecord::Load(std::istream& file) {
  std::string stored;
  for (int i = 0; i < kStoredLines; ++i) {
    const std::string line = NextLine(file);
    // The check code covers the lines as stored, still scrambled, so they are gathered undecoded;
    // adding a plain LF after each gives a CRLF copy of the file the same code.
    stored += line + "\n";
    ReadPlainLine(i, DecodeLine(line), *this);
  }
  const std::uint32_t savedCode = ParseHex(std::string(After(DecodeLine(NextLine(file)), 11)));
  return CheckCode(stored) == savedCode ? 0 : 1;
}

LoadResult UserRecord::LoadText(const std::string& content) {
  std::istringstream file(content);
  try {
    return Load(file) == 0 ? LoadResult::Loaded : LoadResult::WrongCheckCode;
  } catch (int code) {
    return code == NoTagError ? LoadResult::NoTag : LoadResult::BadCharacter;
  }
}

}  // namespace kubrix
