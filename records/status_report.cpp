// The status texts that describe a record to its player.
#include <algorithm>
#include <climits>

#include "base/number_text.h"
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
    text += FormatText("%d年と ", years);
  int rest = seconds % kYear;
  if (const int days = rest / kDay; days != 0)
    text += FormatText("%d日と ", days);
  rest %= kDay;
  text += FormatText("%02d：", rest / 3600);
  rest %= 3600;
  text += FormatText("%02d：%02d               \n", rest / 60, rest % 60);
  return text;
}

}  // namespace

std::string UserRecord::StatusReport() const {
  std::string text;
  if (!IsNoRecord())
    text += "ユーザ名： " + userId + "                               \n";
  text += FormatText("レベル： %d\n", level);
  if (!IsNoRecord())
    text += FormatText("ログイン回数： %d\n", login);
  return text + ShortStatusReport();
}

std::string UserRecord::ShortStatusReport() const {
  const double time = ShownTotalTime(totalTime);
  const int boxes = ShownTotalBox(totalBox);
  std::string text = FormatText("ゲーム数： %d\n", game);
  text += FormatText("延べ箱数： %d\n", boxes);
  text += "延べプレイ時間： " + PlayTime(time);
  // Time without boxes has no average (only a damaged record holds it): the line is left out,
  // as for a player who has played nothing.
  if (time != 0.0 && boxes != 0)
    text += FormatText("平均 s/box： %.5fs\n", ShownSecondsPerBox(time / boxes));
  if (bestPractice != -1.0)
    text += FormatText("最小 s/box： %.5fs\n", ShownSecondsPerBox(bestPractice));
  text += FormatText("スキップ回数： %d\n", skipCount);
  text += FormatText("間違い回数： %d\n", errorCount);
  return text;
}

}  // namespace kubrix
