/*
 * Turns a player's history into a progress report: points for each set, labelled figures and an
 * export text. One counter does the arithmetic for both entry points, either over rows already in
 * memory or while the file streams through it. That is why figures travel apart from the rows: a
 * streamed read counts the whole file but keeps only the latest rows. Both ways end in the same
 * report builder, which answers a failed or empty read with a notice instead of figures.
 */
#include "records/progress_report.h"

#include <algorithm>

#include "base/number_text.h"
#include "catalogue/text.h"

namespace kubrix {
namespace {

// The running seconds and boxes belong to the caller, one pair for each set of figures, and must
// be passed with the same figures each time.
void AddRow(SpeedFigures& figures, const HistoryRow& row, double& seconds, long long& boxes) {
  figures.sets += 1;
  figures.problems += row.problems;
  // Each problem counts as one answer besides its misses: 10 problems with 2 misses make 12
  // answers. The cast widens before the addition, so the sum cannot overflow an int.
  figures.answers += static_cast<long long>(row.problems) + row.misses;
  // The first row stands in for the absent best, so no artificial starting value can show up.
  figures.best = std::min(figures.best.value_or(row.secondsPerBox), row.secondsPerBox);
  seconds += row.seconds;
  boxes += row.boxes;
  // The average is weighted by boxes: 10 boxes in 20 s and 90 in 90 s give 110 / 100 = 1.1, not
  // the 1.5 between the two speeds. It needs a row with boxes, which the history parser demands.
  figures.average = seconds / static_cast<double>(boxes);
}

std::string SpeedText(const std::optional<double>& value) {
  return value ? FormatText("%.3f s/box", *value) : Text(TextId::ProgressNoFigure);
}

// The catalogue texts serve as format strings with when as their string argument, so a changed
// text must keep that placeholder.
void AddFigures(std::vector<ProgressFigure>& out, const char* when, const SpeedFigures& f) {
  out.push_back({FormatText(Text(TextId::ProgressSets).c_str(), when), FormatText("%lld", f.sets)});
  out.push_back(
      {FormatText(Text(TextId::ProgressProblems).c_str(), when), FormatText("%lld", f.problems)});
  out.push_back({FormatText(Text(TextId::ProgressRightOfAnswers).c_str(), when),
                 FormatText("%lld / %lld", f.problems, f.answers)});
  out.push_back({FormatText(Text(TextId::ProgressBest).c_str(), when), SpeedText(f.best)});
  out.push_back({FormatText(Text(TextId::ProgressAverage).c_str(), when), SpeedText(f.average)});
}

}  // namespace

void FigureCounter::Count(const HistoryRow& row) {
  AddRow(figures_.allTime, row, secondsAll_, boxesAll_);
  // The length test keeps an empty or cut date from matching a row whose time is just as short.
  if (row.finishedAt.compare(0, 10, today_) == 0 && today_.size() == 10)
    AddRow(figures_.today, row, secondsToday_, boxesToday_);
  // This streak counts sets without a miss, not days, and a single miss resets it. It therefore
  // depends on rows arriving oldest first.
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
  report.caption = Text(TextId::ProgressCaption);
  report.notice = notice;
  return report;
}

namespace {

std::string Today(const std::string& localTime) {
  return IsoLocalTime(localTime).substr(0, 10);
}

ProgressReport ReportOf(const std::string& fileName, const HistoryRead& history,
                        const ProgressFigures& figures, const std::string& localTime,
                        double levelUpSecondsPerBox) {
  switch (history.status) {
    case HistoryStatus::Ok:
      break;
    case HistoryStatus::Missing:
      return NoHistoryReport(Text(TextId::ProgressNoSets));
    case HistoryStatus::TooLarge:
      return NoHistoryReport(
          FormatText(Text(TextId::ProgressHistoryTooLarge).c_str(), fileName.c_str()));
    case HistoryStatus::OtherForm:
      return NoHistoryReport(
          FormatText(Text(TextId::ProgressHistoryOtherForm).c_str(), fileName.c_str()));
    // Every other status, Refused and Failed included, is reported as unreadable.
    default:
      return NoHistoryReport(
          FormatText(Text(TextId::ProgressHistoryUnreadable).c_str(), fileName.c_str()));
  }
  // A history may be read well and still hold no usable row; it gets the same notice as a missing
  // one.
  if (history.rows.empty())
    return NoHistoryReport(Text(TextId::ProgressNoSets));

  ProgressReport report;
  report.caption = Text(TextId::ProgressCaption);
  for (const HistoryRow& row : history.rows)
    report.sets.push_back({row.finishedAt, row.secondsPerBox, row.levelAfter});
  // A limit of 0 or less means there is none to show, so both the value and its label stay unset.
  if (levelUpSecondsPerBox > 0.0) {
    report.levelUpSecondsPerBox = levelUpSecondsPerBox;
    report.levelUpLabel = FormatText(Text(TextId::LevelUpCondition).c_str(), levelUpSecondsPerBox);
  }
  AddFigures(report.figures, Text(TextId::ProgressToday).c_str(), figures.today);
  AddFigures(report.figures, Text(TextId::ProgressAllTime).c_str(), figures.allTime);
  report.figures.push_back({Text(TextId::ProgressStreak), FormatText("%lld", figures.streak)});
  if (history.skippedRows > 0)
    report.figures.push_back(
        {Text(TextId::ProgressSkippedRows), FormatText("%d", history.skippedRows)});
  // The export holds the kept rows only, so for a very long history it can cover fewer sets than
  // the all-time figures.
  report.exportText = HistoryCsvText(history.rows);
  // A name of its own, never the live history beside the record: saving over it would lose
  // the sets played after the export.
  const std::string day = Today(localTime);
  // The day goes in before the extension: "p1.history.csv" becomes "p1.history-2024-05-01.csv".
  report.exportName = fileName.ends_with(".csv")
                          ? fileName.substr(0, fileName.size() - 4) + "-" + day + ".csv"
                          : fileName + "-" + day + ".csv";
  return report;
}

}  // namespace

ProgressReport BuildProgressReport(const std::string& fileName, const HistoryRead& history,
                                   const std::string& localTime, double levelUpSecondsPerBox) {
  return ReportOf(fileName, history, ComputeProgressFigures(history.rows, Today(localTime)),
                  localTime, levelUpSecondsPerBox);
}

ProgressReport ReadProgressReport(const std::string& fileName, const std::string& localTime,
                                  double levelUpSecondsPerBox, HistoryRead& history) {
  FigureCounter counter(Today(localTime));
  // The callback refers to the local counter, which is complete only once ReadHistory returns; its
  // figures are taken after that.
  history = ReadHistory(fileName, [&counter](const HistoryRow& row) { counter.Count(row); });
  return ReportOf(fileName, history, counter.Figures(), localTime, levelUpSecondsPerBox);
}

}  // namespace kubrix
