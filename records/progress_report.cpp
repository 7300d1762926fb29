#include "records/progress_report.h"

#include <algorithm>

#include "base/number_text.h"

namespace kubrix {
namespace {

constexpr char kCaption[] = "成績グラフ";

void AddRow(SpeedFigures& figures, const HistoryRow& row, double& seconds, long long& boxes) {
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

void FigureCounter::Count(const HistoryRow& row) {
  AddRow(figures_.allTime, row, secondsAll_, boxesAll_);
  if (row.finishedAt.compare(0, 10, today_) == 0 && today_.size() == 10)
    AddRow(figures_.today, row, secondsToday_, boxesToday_);
  figures_.streak = row.misses == 0 ? figures_.streak + 1 : 0;
}

ProgressFigures ComputeProgressFigures(const std::vector<HistoryRow>& rows,
                                       const std::string& today) {
  FigureCounter counter(today);
  for (const HistoryRow& row : rows)
    counter.Count(row);
  return counter.Figures();
}

ProgressReport NoHistoryReport(const std::string& notice) {
  ProgressReport report;
  report.caption = kCaption;
  report.notice = notice;
  return report;
}

namespace {

std::string Today(const std::string& localTime) {
  return IsoLocalTime(localTime).substr(0, 10);
}

ProgressReport ReportOf(const std::string& fileName, const HistoryRead& history,
                        const ProgressFigures& figures, double levelUpSecondsPerBox) {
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
  AddFigures(report.figures, "今日", figures.today);
  AddFigures(report.figures, "通算", figures.allTime);
  report.figures.push_back({"ミスなしの連続セット", FormatText("%lld", figures.streak)});
  if (history.skippedRows > 0)
    report.figures.push_back({"読み飛ばした壊れた行", FormatText("%d", history.skippedRows)});
  report.exportText = HistoryCsvText(history.rows);
  report.exportName = fileName;
  return report;
}

}  // namespace

ProgressReport BuildProgressReport(const std::string& fileName, const HistoryRead& history,
                                   const std::string& localTime, double levelUpSecondsPerBox) {
  return ReportOf(fileName, history, ComputeProgressFigures(history.rows, Today(localTime)),
                  levelUpSecondsPerBox);
}

ProgressReport ReadProgressReport(const std::string& fileName, const std::string& localTime,
                                  double levelUpSecondsPerBox) {
  FigureCounter counter(Today(localTime));
  const HistoryRead history =
      ReadHistory(fileName, [&counter](const HistoryRow& row) { counter.Count(row); });
  return ReportOf(fileName, history, counter.Figures(), levelUpSecondsPerBox);
}

}  // namespace kubrix
