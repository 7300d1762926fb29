/*
 * Pins down the values a new record starts with, how play without a record is recognised, and what
 * the password check accepts. The last two depend on the password text handed to InitNew.
 */
#include "records/user_record.h"

#include <gtest/gtest.h>

#include <string>

namespace kubrix {
namespace {

TEST(InitNew, GivesTheNewUserValues) {
  UserRecord r;
  r.InitNew("alice", "secret", "2026/12/20 09:08:07");
  EXPECT_EQ(r.userId, "alice");
  EXPECT_EQ(r.passwordText, "secret");
  EXPECT_EQ(r.login, 1);
  EXPECT_EQ(r.game, 0);
  EXPECT_EQ(r.totalBox, 0);
  EXPECT_EQ(r.totalTime, 0.0);
  // Negative, so it cannot be mistaken for a measured time.
  EXPECT_EQ(r.bestPractice, -1.0);
  EXPECT_EQ(r.level, 1);
  EXPECT_EQ(r.quantitySteps, 0);
  EXPECT_EQ(r.speedSteps, 0);
  EXPECT_EQ(r.lastLogin, "2026/12/20 09:08:07");
  EXPECT_EQ(r.faviTheta, 45.0);
  EXPECT_EQ(r.faviPhi, 45.0);
  EXPECT_EQ(r.skipCount, 0);
  EXPECT_EQ(r.errorCount, 0);
  EXPECT_EQ(r.mode, 100);
  EXPECT_EQ(r.reserve, 200);
  EXPECT_FALSE(r.IsNoRecord());
}

TEST(InitNew, NoRecordRecordIsTheOnlyOneThatIsNoRecord) {
  UserRecord none;
  none.InitNew("", NoRecordMarker, "2026/12/20 09:08:07");
  EXPECT_TRUE(none.IsNoRecord());
  EXPECT_EQ(none.userId, "");
  EXPECT_EQ(none.CheckPassword(NoRecordMarker), 0);  // the digest of the marker alone

  UserRecord loaded;  // a returning user's record has an empty passwordText
  EXPECT_FALSE(loaded.IsNoRecord());
  // One added space or a different text makes an ordinary record: the marker has to match in full.
  UserRecord almost;
  almost.InitNew("", NoRecordMarker + " ", "");
  EXPECT_FALSE(almost.IsNoRecord());
  almost.InitNew("", "無記録モード", "");
  EXPECT_FALSE(almost.IsNoRecord());
}

// A result of 0 means a match. The joined text is compared, so pw and alice need pwalice, and an
// empty password leaves just bob. The table holds references, so both records must be declared
// before it.
TEST(CheckPassword, MatchesOnlyThePasswordFollowedByTheUserId) {
  UserRecord r;
  r.InitNew("alice", "pw", "");
  UserRecord empty;
  empty.InitNew("bob", "", "");
  const struct {
    const UserRecord& record;
    std::string text;
    int result;
  } cases[] = {
      {r, "pwalice", 0},  {r, "alicepw", 1}, {r, "pw", 1},      {r, "Pwalice", 1},
      {r, "pwalice ", 1}, {r, "", 1},        {empty, "bob", 0}, {empty, "bobx", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.record.CheckPassword(c.text), c.result);
  }
}

}  // namespace
}  // namespace kubrix
