#include "records/progress_report.h"

#include <algorithm>

#include "base/number_text.h"

namespace kubrix {
namespace {

constexpr char kCaption[] = "成績グラフ";

void Count(SpeedFigures& figures, const HistoryRow& row, double& seconds, long long& boxes) {
  figures.sets += 1;
  figures.problems += row.problems;
  figures.answers += static_cast<long long>(row.problems) + row.misses;
  figures.best = std::min(figures.best.value_or(row.secondsPerBox), row.secondsPerBox);
  seconds += row.seconds;
  boxes += row.boxes;
  figures.average = seconds / static_cast<double>(boxes);
}

std::string SpeedText(const std::optional<double>& value) {
  return value ? FormatText("%.3f s/box", *value) : "—";
}

void AddFigures(std::vector<ProgressFigure>& out, const char* when, const SpeedFigures& f) {
  out.push_back({FormatText("%sのセット数", when), FormatText("%lld", f.sets)});
  out.push_back({FormatText("%sの問題数", when), FormatText("%lld", f.problems)});
  out.push_back(
      {FormatText("%sの正解 / 解答", when), FormatText("%lld / %lld", f.problems, f.answers)});
  out.push_back({FormatText("%sの最高", when), SpeedText(f.best)});
  out.push_back({FormatText("%sの平均", when), SpeedText(f.average)});
}

}  // namespace

ProgressFigures ComputeProgressFigures(const std::vector<HistoryRow>& rows,
                                       const std::string& today) {
  ProgressFigures figures;
  double secondsToday = 0.0;
  double secondsAll = 0.0;
  long long boxesToday = 0;
  long long boxesAll = 0;
  for (const HistoryRow& row : rows) {
    Count(figures.allTime, row, secondsAll, boxesAll);
    if (row.finishedAt.compare(0, 10, today) == 0 && today.size() == 10)
      Count(figures.today, row, secondsToday, boxesToday);
    figures.streak = row.misses == 0 ? figures.streak + 1 : 0;
  }
  return figures;
}

ProgressReport NoHistoryReport(const std::string& notice) {
  ProgressReport report;
  report.caption = kCaption;
  report.notice = notice;
  return report;
}

ProgressReport BuildProgressReport(const std::string& fileName, const HistoryRead& history,
                                   const std::string& localTime, double levelUpSecondsPerBox) {
  switch (history.status) {
    case HistoryStatus::Ok:
      break;
    case HistoryStatus::Missing:
      return NoHistoryReport("まだ記録されたセットがありません");
    case HistoryStatus::TooLarge:
      return NoHistoryReport("履歴ファイルが大きすぎるため読みません: " + fileName);
    case HistoryStatus::OtherForm:
      return NoHistoryReport("履歴ファイルの形式が違うため読みません: " + fileName);
    default:
      return NoHistoryReport("履歴ファイルを読めません: " + fileName);
  }
  if (history.rows.empty())
    return NoHistoryReport("まだ記録されたセットがありません");

  ProgressReport report;
  report.caption = kCaption;
  for (const HistoryRow& row : history.rows)
    report.sets.push_back({row.finishedAt, row.secondsPerBox, row.levelAfter});
  if (levelUpSecondsPerBox > 0.0) {
    report.levelUpSecondsPerBox = levelUpSecondsPerBox;
    report.levelUpLabel = FormatText("%.3f s/box 以下でレベルアップ", levelUpSecondsPerBox);
  }
  const ProgressFigures figures =
      ComputeProgressFigures(history.rows, IsoLocalTime(localTime).substr(0, 10));
  AddFigures(report.figures, "今日", figures.today);
  AddFigures(report.figures, "通算", figures.allTime);
  report.figures.push_back({"ミスなしの連続セット", FormatText("%lld", figures.streak)});
  if (history.skippedRows > 0)
    report.figures.push_back({"読み飛ばした壊れた行", FormatText("%d", history.skippedRows)});
  report.exportText = HistoryCsvText(history.rows);
  // A name of its own, never the live history beside the record: saving over it would lose
  // the sets played after the export.
  const std::string day = IsoLocalTime(localTime).substr(0, 10);
  report.exportName = fileName.ends_with(".csv")
                          ? fileName.substr(0, fileName.size() - 4) + "-" + day + ".csv"
                          : fileName + "-" + day + ".csv";
  return report;
}

}  // namespace kubrix
