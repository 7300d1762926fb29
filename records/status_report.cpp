// The status texts that describe a record to its player.
#include "base/number_text.h"
#include "records/user_record.h"

namespace kubrix {
namespace {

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
  std::string text = FormatText("ゲーム数： %d\n", game);
  text += FormatText("延べ箱数： %d\n", totalBox);
  text += "延べプレイ時間： " + PlayTime(totalTime);
  if (totalTime != 0.0)
    text += FormatText("平均 s/box： %.5fs\n", totalTime / totalBox);
  if (bestPractice != -1.0)
    text += FormatText("最小 s/box： %.5fs\n", bestPractice);
  text += FormatText("スキップ回数： %d\n", skipCount);
  text += FormatText("間違い回数： %d\n", errorCount);
  return text;
}

}  // namespace kubrix
