// The texts of the class report and of class codes until they move into the catalogue, named as
// their catalogue IDs will be.
#pragma once

namespace kubrix::pending {

inline constexpr const char* ReportTitle = "kubrix クラスの記録";
inline constexpr const char* ReportClassHeading = "クラス全体";
// Six long long arguments, in this order: students, sets, problems, right answers, answers, stuck
// students. A plain int passed for %lld is undefined behaviour, so cast narrower counts.
inline constexpr const char* ReportClassSummary =
    "生徒 %lld 人 / セット %lld / 問題 %lld / 正解 %lld / 解答 %lld / 停滞 %lld 人";
// Takes the number of skipped rows as a long long.
inline constexpr const char* ReportSkippedRows = "壊れた行 %lld 行を飛ばしました";
// %s needs a C string: pass c_str(), not the std::string itself.
inline constexpr const char* ReportUnreadableRecord = "読めない記録: %s";
inline constexpr const char* ReportUnreadableHistory = "読めない履歴: %s";
inline constexpr const char* ReportColumnUserId = "ユーザID";
inline constexpr const char* ReportColumnCode = "課題コード";
inline constexpr const char* ReportColumnSets = "セット";
inline constexpr const char* ReportColumnProblems = "問題";
inline constexpr const char* ReportColumnFirstDay = "最初の日";
inline constexpr const char* ReportColumnLastDay = "最後の日";
inline constexpr const char* ReportColumnDays = "日数";
inline constexpr const char* ReportColumnLevel = "レベル";
// The caption states five sets, as does the next one; both must change together with the number of
// sets behind the figure.
inline constexpr const char* ReportColumnFirstMedian = "最初の5セット s/box";
inline constexpr const char* ReportColumnLastMedian = "最近の5セット s/box";
inline constexpr const char* ReportColumnBest = "最高 s/box";
inline constexpr const char* ReportColumnRightAnswers = "正解/解答";
inline constexpr const char* ReportColumnRight = "正解";
inline constexpr const char* ReportColumnAnswers = "解答";
inline constexpr const char* ReportColumnMissesPerSet = "ミス/セット";
inline constexpr const char* ReportColumnSkipsPerSet = "スキップ/セット";
inline constexpr const char* ReportColumnStuck = "停滞";
inline constexpr const char* ReportColumnSpeedLine = "s/box の推移";
inline constexpr const char* ReportStuckMark = "停滞";
inline constexpr const char* ReportNoFigure = "-";

// In a Windows menu the & is not shown but makes C the item's access key.
inline constexpr const char* ClassCodeMenuItem = "課題コード(&C)";
// The wording for ClassCodeError::Check; %s takes the code as a C string.
inline constexpr const char* ClassCodeMistyped =
    "課題コード %s は打ち間違いです (確かめの文字が合いません)。もう一度入力してください";
// The wording for ClassCodeError::Form. It has no conversions, so it takes no arguments.
inline constexpr const char* ClassCodeOtherForm =
    "課題コードは K7Q2-9XMA のような 8 文字の英数字です";

}  // namespace kubrix::pending
