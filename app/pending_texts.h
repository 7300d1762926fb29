// The player's new texts until they move to the catalogue.
#pragma once

namespace kubrix {

// One line each in the miss box, in the words of the explained answer.
inline constexpr const char* MistakeColumns = "上から見た列の数だけ数えていませんか";
inline constexpr const char* MistakeBottomLayer = "1段目だけ数えていませんか";
inline constexpr const char* MistakeSeenOnly = "見えている箱だけ数えていませんか";
inline constexpr const char* MistakeBoundingBox = "外枠の大きさで数えていませんか";

// The play screen's line after a set, its parts joined by two blanks.
inline constexpr const char* SetResultPersonalBest = "自己ベスト";
inline constexpr const char* SetResultNoMissStreak = "ミスなし %lld セット連続";
inline constexpr const char* SetResultToLevelUp = "あと %.3f s/box";

// The progress window.
inline constexpr const char* ProgressMostFrequentMistake = "いちばん多い間違い";
inline constexpr const char* ProgressCurrentStreak = "続けて練習した日数";
inline constexpr const char* ProgressLongestStreak = "最長の連続日数";
inline constexpr const char* ProgressStreakDays = "%d 日";
inline constexpr const char* ProgressBandSpeed = "%d〜%d 箱の平均";
inline constexpr const char* ProgressBandSpeedFrom = "%d 箱以上の平均";
inline constexpr const char* ProgressSecondsPerBox = "%.3f s/box";

}  // namespace kubrix
