/*
 * Checks the text a UserRecord reports about its play, matching whole Japanese lines with their
 * trailing spaces. The tests start from a record made by InitNew, overwrite the totals they are
 * about and read StatusReport or ShortStatusReport. For a named user the full report is the short
 * one with name, level and login count in front, so a change to a shared line shows up in both.
 */
#include <gtest/gtest.h>

#include <string>

#include "records/user_record.h"

namespace kubrix {
namespace {

UserRecord NewRecord(const std::string& userId, const std::string& password) {
  UserRecord r;
  r.InitNew(userId, password, "2026/12/20 09:08:07");
  return r;
}

TEST(StatusReport, NewAndNoRecordRecords) {
  EXPECT_EQ(NewRecord("alice", "pw").StatusReport(),
            "ユーザ名： alice                               \n"
            "レベル： 1\n"
            "ログイン回数： 1\n"
            "ゲーム数： 0\n"
            "延べ箱数： 0\n"
            "延べプレイ時間： 00：00：00               \n"
            "スキップ回数： 0\n"
            "間違い回数： 0\n");
  // With the marker as password and no user id, the name and login lines are gone, but the level
  // stays.
  EXPECT_EQ(NewRecord("", NoRecordMarker).StatusReport(),
            "レベル： 1\n"
            "ゲーム数： 0\n"
            "延べ箱数： 0\n"
            "延べプレイ時間： 00：00：00               \n"
            "スキップ回数： 0\n"
            "間違い回数： 0\n");
}

// Fractions of a second are cut off, not rounded: 0.999 shows zero, and 90061.9 splits into 86400
// + 3600 + 60 + 1. A year counts 365 days, and a year or day part of zero is left out. The last
// total is held to 2147483647 seconds: 68 years leave 3035647, 35 days leave 11647, and that is
// 03:14:07.
TEST(StatusReport, PlayTimeInYearsDaysAndClockTime) {
  const struct {
    double totalTime;
    const char* shown;
  } cases[] = {
      {0.999, "00：00：00"},
      {59.0, "00：00：59"},
      {90061.9, "1日と 01：01：01"},  // a day, an hour, a minute and a second
      {86399.0, "23：59：59"},
      {31536000.0, "1年と 00：00：00"},  // 365 days: a year and no day part
      {31536000.0 + 86400.0 * 364 + 3599, "1年と 364日と 00：59：59"},
      {1e300, "68年と 35日と 03：14：07"},  // saturated at the largest int of seconds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.totalTime);
    UserRecord r = NewRecord("bob", "");
    r.totalTime = c.totalTime;
    r.totalBox = 1;
    const std::string report = r.ShortStatusReport();
    // The label and the line's end belong to the search, so an unexpected year or day part makes
    // it fail.
    const std::string line = std::string("延べプレイ時間： ") + c.shown + "               \n";
    EXPECT_NE(report.find(line), std::string::npos) << report;
  }
}

TEST(StatusReport, AverageAndBestLinesOnceASetIsDone) {
  UserRecord r = NewRecord("bob", "");
  // The arguments go by position: 3 logins, 2 games, 40 boxes, total time, best time, level 12.
  // The average is 90061.9 / 40 = 2251.5475, and 0.123456 rounds to 0.12346.
  r.Assign("bob", "", 3, 2, 40, 90061.9, 0.123456, 12, 1, 0, "", 45.0, 45.0, 6, 7, 10, 200);
  const std::string shortReport =
      "ゲーム数： 2\n"
      "延べ箱数： 40\n"
      "延べプレイ時間： 1日と 01：01：01               \n"
      "平均 s/box： 2251.54750s\n"
      "最小 s/box： 0.12346s\n"
      "スキップ回数： 6\n"
      "間違い回数： 7\n";
  EXPECT_EQ(r.ShortStatusReport(), shortReport);
  EXPECT_EQ(r.StatusReport(),
            "ユーザ名： bob                               \n"
            "レベル： 12\n"
            "ログイン回数： 3\n" +
                shortReport);
}

// Totals read from a damaged file: no division by zero, no negative clock, no endless digits.
TEST(StatusReport, DamagedTotalsShowSoundFigures) {
  const struct {
    const char* name;
    int totalBox;
    double totalTime;
    double bestPractice;
    const char* shown;  // from the boxes line to the skip line
  } cases[] = {
      {"time without boxes", 0, 12.5, -1.0,
       "延べ箱数： 0\n延べプレイ時間： 00：00：12               \n"},
      {"negative time", 10, -2e9, -1.0,
       "延べ箱数： 10\n延べプレイ時間： 00：00：00               \n"},
      {"negative boxes", -5, 30.0, -1.0,
       "延べ箱数： 0\n延べプレイ時間： 00：00：30               \n"},
      {"huge time", 1, 1e308, 1e308,
       "延べ箱数： 1\n延べプレイ時間： 68年と 35日と 03：14：07               \n"
       "平均 s/box： 2147483647.00000s\n最小 s/box： 2147483647.00000s\n"},
      {"huge negative best", 2, 3.0, -1e308,
       "延べ箱数： 2\n延べプレイ時間： 00：00：03               \n"
       "平均 s/box： 1.50000s\n最小 s/box： -2147483647.00000s\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserRecord r = NewRecord("bob", "");
    r.totalBox = c.totalBox;
    r.totalTime = c.totalTime;
    r.bestPractice = c.bestPractice;
    // A best time of -1.0 goes with no s/box lines, even with ten boxes; the other negative best
    // is shown, held to -2147483647.
    EXPECT_EQ(r.ShortStatusReport(),
              std::string("ゲーム数： 0\n") + c.shown + "スキップ回数： 0\n間違い回数： 0\n");
  }
}

}  // namespace
}  // namespace kubrix
