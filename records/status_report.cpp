// The status texts that describe a record to its player.
#include <algorithm>
#include <climits>

#include "base/number_text.h"
#include "catalogue/text.h"
#include "records/user_record.h"

namespace kubrix {
namespace {

// Totals come from a file and may be forged: a negative one means nothing and shows as 0.
double ShownTotalTime(double totalTime) {
  return std::max(totalTime, 0.0);
}

int ShownTotalBox(int totalBox) {
  return std::max(totalBox, 0);
}

// Seconds per box are shown within the range of the play time (INT_MAX seconds), so that a
// forged 1e308 does not print three hundred digits.
double ShownSecondsPerBox(double seconds) {
  return std::clamp(seconds, -double{INT_MAX}, double{INT_MAX});
}

std::string PlayTime(double totalTime) {
  constexpr int kYear = 31536000;  // 365 days
  constexpr int kDay = 86400;
  const int seconds = SaturatedInt(totalTime);
  std::string text;
  if (const int years = seconds / kYear; years != 0)
    text += FormatText(Text(TextId::StatusYears).c_str(), years);
  int rest = seconds % kYear;
  if (const int days = rest / kDay; days != 0)
    text += FormatText(Text(TextId::StatusDays).c_str(), days);
  rest %= kDay;
  text += FormatText(Text(TextId::StatusHours).c_str(), rest / 3600);
  rest %= 3600;
  text += FormatText(Text(TextId::StatusMinutesSeconds).c_str(), rest / 60, rest % 60);
  return text;
}

}  // namespace

std::string UserRecord::StatusReport() const {
  std::string text;
  if (!IsNoRecord())
    text += FormatText(Text(TextId::StatusUserName).c_str(), userId.c_str());
  text += FormatText(Text(TextId::StatusLevel).c_str(), level);
  if (!IsNoRecord())
    text += FormatText(Text(TextId::StatusLogins).c_str(), login);
  return text + ShortStatusReport();
}

std::string UserRecord::ShortStatusReport() const {
  const double time = ShownTotalTime(totalTime);
  const int boxes = ShownTotalBox(totalBox);
  std::string text = FormatText(Text(TextId::StatusGames).c_str(), game);
  text += FormatText(Text(TextId::StatusBoxes).c_str(), boxes);
  text += FormatText(Text(TextId::StatusPlayTime).c_str(), PlayTime(time).c_str());
  // Time without boxes has no average (only a damaged record holds it): the line is left out,
  // as for a player who has played nothing.
  if (time != 0.0 && boxes != 0)
    text += FormatText(Text(TextId::StatusAverage).c_str(), ShownSecondsPerBox(time / boxes));
  if (bestPractice != -1.0)
    text += FormatText(Text(TextId::StatusBest).c_str(), ShownSecondsPerBox(bestPractice));
  text += FormatText(Text(TextId::StatusSkips).c_str(), skipCount);
  text += FormatText(Text(TextId::StatusMisses).c_str(), errorCount);
  return text;
}

}  // namespace kubrix
