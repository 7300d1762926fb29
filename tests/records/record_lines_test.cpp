/*
 * Tests the stored text of a UserRecord from both sides. Save encodes a record with numbers from
 * the shared draws, ReadFile fetches the text, and LoadText decodes it into a record or an error
 * code. Between the two, SplitLines and JoinLines let a test change, swap or drop stored lines:
 * fourteen lines of fields, then the check code. The last test skips Save and encodes hand-written
 * lines with EncodeLine, so that it can store values a record would not produce.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "records/user_record.h"
#include "scramble/line_codec.h"
#include "scramble/shared_random.h"
#include "tests/records/record_fixtures.h"

namespace kubrix {
namespace {

// A final line end adds no empty entry, while an empty line in the middle is kept: "a\n\nb\n"
// gives "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// Puts the end after the last line too, so it undoes SplitLines for a text that closes with a line
// end.
std::string JoinLines(const std::vector<std::string>& lines, const std::string& end = "\n") {
  std::string text;
  for (const std::string& line : lines)
    text += line + end;
  return text;
}

// Load's result, or the code it threw.
int LoadText(const std::string& text, UserRecord& into) {
  std::istringstream in(text);
  try {
    // Return value and thrown code share one int. That works because NoTagError differs from 0 and
    // 1, or the switch in AsLoadResult would not compile.
    return into.Load(in);
  } catch (int code) {
    return code;
  }
}

int LoadText(const std::string& text) {
  UserRecord scratch;
  return LoadText(text, scratch);
}

// What UserRecord::LoadText answers for Load's result or code.
LoadResult AsLoadResult(int loadOrCode) {
  switch (loadOrCode) {
    case 0:
      return LoadResult::Loaded;
    case 1:
      return LoadResult::WrongCheckCode;
    case NoTagError:
      return LoadResult::NoTag;
    // BadCharacterError lands here, as would a code that has no case of its own.
    default:
      return LoadResult::BadCharacter;
  }
}

class RecordFileTest : public FreshFolder {
 protected:
  void SetUp() override {
    // The override hides the base version, so it has to be called for the test to get its folder.
    FreshFolder::SetUp();
    // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
    draws.Seed(20261220);
  }

  // Successive saves in one test go on from the same state, which is why they encode the same
  // record differently.
  SharedRandom draws;

  // A record whose every field differs from the new-user values.
  static UserRecord Played() {
    UserRecord r;
    r.InitNew("alice", "pw", "2026/12/20 09:08:07");
    r.Assign("alice", "pw", 7, 12, 345, 1234.5678915, 0.98765, 31, 2, 3, "2026/12/21 10:11:12",
             37.6, 12.4, 4, 5, 10, 201);
    return r;
  }

  // The file text that Save writes for r.
  std::string Saved(const UserRecord& r) {
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
    EXPECT_EQ(r.Save(draws), SaveResult::Written);
    return ReadFile(r.userId + ".box");
  }
};

TEST_F(RecordFileTest, RoundTripKeepsEveryFieldWithTheFileRounding) {
  UserRecord played = Played();
  UserRecord playedBack = played;
  playedBack.totalTime = 1234.567892;  // "%f"
  playedBack.bestPractice = 0.988;     // "%.3f"
  playedBack.faviTheta = 38.0;         // "%.0f"
  playedBack.faviPhi = 12.0;

  UserRecord fresh;
  fresh.InitNew("山田 太郎", "", "2026/01/02 03:04:05");
  UserRecord freshBack = fresh;  // -1.0 comes back exactly

  // The limits of int have to survive unchanged, as does an id made of blanks.
  UserRecord extreme;
  extreme.InitNew("   ", "パス", "");
  extreme.Assign("   ", "パス", INT_MAX, INT_MIN, INT_MAX, -0.5, 1e-4, INT_MIN, INT_MAX, INT_MIN,
                 "", -10.5, 80.49, -1, INT_MAX, 20, INT_MIN);
  UserRecord extremeBack = extreme;
  // 0.0001 with three decimals is written as 0.000.
  extremeBack.bestPractice = 0.0;
  extremeBack.faviTheta = -10.0;  // half-way rounds to even
  extremeBack.faviPhi = 80.0;

  // The pairs are copied, not bound by reference: elements of an initializer list are const, and
  // expected is edited below.
  for (auto [saved, expected] : {std::pair{played, playedBack}, std::pair{fresh, freshBack},
                                 std::pair{extreme, extremeBack}}) {
    SCOPED_TRACE(saved.userId);
    const std::string text = Saved(saved);
    EXPECT_EQ(SplitLines(text).size(), 15u);
    UserRecord loaded;
    ASSERT_EQ(LoadText(text, loaded), 0);
    // Load leaves the two texts that the file does not hold; lastLogin keeps its key.
    expected.userId = "";
    expected.passwordText = "";
    expected.lastLogin = "last login:" + expected.lastLogin;
    EXPECT_EQ(loaded, expected);
    // The digest covers the password followed by the id. Both come from saved, since loaded has
    // neither text, and 0 means a match.
    EXPECT_EQ(loaded.CheckPassword(saved.passwordText + saved.userId), 0);
  }
}

TEST_F(RecordFileTest, AnyChangedCharacterOfTheStoredLinesIsCaught) {
  const std::vector<std::string> lines = SplitLines(Saved(Played()));
  // The untouched text has to load first, or the failures below would prove nothing about the
  // changes.
  ASSERT_EQ(LoadText(JoinLines(lines)), 0);
  int changes = 0;
  // Stops before the fifteenth line, which holds the check code itself.
  for (std::size_t i = 0; i < 14; ++i) {
    for (std::size_t at = 0; at < lines[i].size(); ++at) {
      // Another character of the encoder's own alphabet, found in the same line.
      const char other = lines[i][(at + 1) % lines[i].size()] != lines[i][at]
                             ? lines[i][(at + 1) % lines[i].size()]
                             : lines[i][(at + 2) % lines[i].size()];
      // Happens when the next two characters are the same as this one, as in "aaa": the line
      // offers no replacement nearby.
      if (other == lines[i][at])
        continue;
      std::vector<std::string> changed = lines;
      changed[i][at] = other;
      // A changed character may break the decoding, which gives one of the two thrown codes, or
      // decode to different text, which the check code then reports as 1.
      const int result = LoadText(JoinLines(changed));
      ASSERT_TRUE(result == 1 || result == BadCharacterError || result == NoTagError)
          << "line " << i + 1 << " character " << at << " gave " << result;
      UserRecord typed;
      // Runs the member LoadText on the same text, so its enum answers stay in step with Load's
      // codes.
      EXPECT_EQ(typed.LoadText(JoinLines(changed)), AsLoadResult(result));
      ++changes;
    }
  }
  // Guards against a loop that skipped nearly everything: at least 281 changes must have been
  // tried.
  EXPECT_GT(changes, 14 * 20);
}

TEST_F(RecordFileTest, ReorderedLinesFailTheCheckCode) {
  const std::vector<std::string> lines = SplitLines(Saved(Played()));
  // The + 1 below counts the line end as part of the checked text: lines of 10 and 20 characters
  // give the starts 0, 11 and 32.
  std::vector<std::size_t> start = {0};  // of each line in the checked text
  for (const std::string& line : lines)
    start.push_back(start.back() + line.size() + 1);
  int seen = 0;
  for (std::size_t i = 0; i < 14; ++i) {
    // The skip needs both conditions: starts a multiple of 16 apart keep the two swapped lines in
    // their lanes, and equal lengths modulo 16 keep the lines between them there. The size
    // difference may wrap below zero, but 16 divides the range of size_t, so the remainder still
    // tells whether it is a multiple.
    for (std::size_t j = i + 1; j < 14; ++j) {
      // The digest adds every byte into lane (position mod 16): a swap that keeps every byte in
      // its lane leaves the sums, and so the check code, as they were.
      if ((start[j] - start[i]) % 16 == 0 && (lines[i].size() - lines[j].size()) % 16 == 0)
        continue;
      std::vector<std::string> swapped = lines;
      std::swap(swapped[i], swapped[j]);
      // Each moved line still decodes by itself, so the result is a wrong check code and not a
      // thrown one.
      EXPECT_EQ(LoadText(JoinLines(swapped)), 1) << "lines " << i + 1 << " and " << j + 1;
      ++seen;
    }
  }
  // Fourteen lines make 14 * 13 / 2 = 91 pairs, so this leaves room for up to 30 skipped ones.
  EXPECT_GT(seen, 60);
}

TEST_F(RecordFileTest, MissingLinesAreBadCharacters) {
  const std::vector<std::string> lines = SplitLines(Saved(Played()));
  // Runs from an empty text to one that lacks just the check code line.
  for (std::size_t kept = 0; kept < 15; ++kept) {
    const std::vector<std::string> head(lines.begin(), lines.begin() + kept);
    EXPECT_EQ(LoadText(JoinLines(head)), BadCharacterError) << kept << " lines kept";
  }
}

TEST_F(RecordFileTest, LineEndsAndExtraLinesDoNotMatter) {
  const std::string text = Saved(Played());
  const std::vector<std::string> lines = SplitLines(text);
  UserRecord expected;
  // Loaded from the same text and not taken from Played(), because the file rounds some fields and
  // drops others.
  ASSERT_EQ(LoadText(text, expected), 0);
  // Loading ends with the fifteenth line, so whatever follows is not decoded, whether garbage or a
  // valid stored line.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"CRLF", JoinLines(lines, "\r\n")},
      {"no final line end", text.substr(0, text.size() - 1)},
      {"extra lines", text + "garbage\n\n" + lines[0] + "\n"},
      {"extra CRLF lines", JoinLines(lines, "\r\n") + "x\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserRecord loaded;
    EXPECT_EQ(LoadText(c.text, loaded), 0);
    EXPECT_EQ(loaded, expected);
  }
}

TEST_F(RecordFileTest, NoRecordSaveTouchesNothing) {
  UserRecord none;
  none.InitNew("", NoRecordMarker, "2026/12/20 09:08:07");
  // A separate answer from Failed, so a caller can tell that there was nothing to write.
  EXPECT_EQ(none.Save(draws), SaveResult::NothingToSave);
  EXPECT_TRUE(FilesHere().empty());
}

TEST_F(RecordFileTest, AnIdWithoutAFileNameCannotBeSaved) {
  for (const char* id : {"../alice", "a/b", "tab\there"}) {
    SCOPED_TRACE(id);
    UserRecord r;
    r.InitNew(id, "pw", "");
    // Load is not involved here: the id is refused when saving, and the empty folder shows that no
    // temporary file stays behind either.
    EXPECT_EQ(r.Save(draws), SaveResult::Failed);
    EXPECT_TRUE(FilesHere().empty());
  }
}

TEST_F(RecordFileTest, SavingTwiceScramblesAnew) {
  const UserRecord r = Played();
  const std::string first = Saved(r);
  // The draws have moved on since the first save, so the text differs while the record does not;
  // the new text replaces the old under the same name.
  const std::string second = Saved(r);
  EXPECT_NE(first, second);
  EXPECT_EQ(LoadText(second), 0);
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"alice.box"});
}

// Saved once in this format. A change that fails this test makes every saved record unreadable.
TEST(RecordFormat, ARecordSavedEarlierStillLoads) {
#if defined(KUBRIX_RECORD_SALT) || defined(KUBRIX_PASSWORD_DIGEST_INITIAL) || \
    defined(KUBRIX_CHECK_CODE_INITIAL)
  GTEST_SKIP() << "this build sets its own salt or initial words, and reads only its own records";
#endif
  // The literal opens directly on the first stored line and closes on a line of its own, which
  // gives the last stored line its line end. Indenting the lines would add blanks to the stored
  // text.
  const std::string saved =
      R"(EaZpyINvfNaXU_ZfHfenNK_xE+EfTdzwBLqPtRx+5SPU0_zYl+f=g_f.yMqaCaM5xnDxTdj=Pe2xwpO1Rm6vMP1yMzCNQm0v-FCtvP_7H4sl@IkVEP.X.2vsjkiTPS.SPUUh_I4iUAPDG.P19dvaLIM1RoZuM.5vLvKFX
tk2L6tfBGwaMoYB+aD2z4YZu0aP3_w+uFFFhZ
6eOlQSRhfC44U_xMspEayxA1MBa0w4NE5
U_c9tu2-ioCApRiRMNBPYwFYPeia_3GDYMdzGMpY2C+yiM+L6GiB+NMY7D.R6YdMB
BaTpRa0-TtXI-lx7gBPH.xlufdpA2yFlnIU3KnBkc@XvR
Y4+P.6z6PPGnK9iBI_5C2UxMil_iCv_2CpYPC.a1xnBB6w23M26TpcMQI
@@cNAM.n+vCu.VCBz_SN.6yPYUwN3B_1iYnPHpIPwuPLYDx@lD+w@tM6gYYQggFXZ
PiwpLHggtN4.P6Gn4Pt_-+usoCi+OMctHtXRBBPzaa_1BoxLRC2txGRW2PK6HGGOSwPH5Y41oOXD1_x@H
emA9pDtYt2vCiP34inc_api23O3K_.CoYwHHGBfOPCK+3B6MgRBN_+-Moz2o_u06.MVt-GD-FT3e-
fMUT_@DP1u3PE6OiLRxcFxCCOMLEjRo62YxN+PPvV1dPG_yCd1sRfHSNt@-2GgFas
yKGBOF-aV6FvWGdzP_PBT0xRvaQ_UvWytWHYijUvtE1PmMHKFmlae
6RjN=UASot23itHDC6DDw.2uMvaOqB.g.MlsxM4w1sNCa_x_+PV44GGxOqKZDig2opGMto_cCtDRozHC40nx+6x.xC+PwgtCGdKRKchm_GxBiwHKF
NXAHvi_CHC.i3qoNR0Y+RxC2P4t0__auuC2KRCHWDol+xpMv+hPGFF6Am
Cj-9XnCGg.ao09.YdYw0vyoaCcfKw2L13tDx6+zWDtn2PDzxvE4ggFXZn
GiYUjF2B.YkCKl69xYYqY34Y2g_GxPOP7tRpqtDj_n_9Tp+xEpnw9MaBFCw4witYg+j6ZmFFX
)";
  UserRecord expected;
  expected.Assign("", "", 12, 30, 700, 1234.5, 0.75, 31, 1, 2, "last login:2026/12/21 10:00:00",
                  20.0, 70.0, 3, 4, 10, 200);
  // Set by hand: the digest comes from the file, and the password and id it was made from are not
  // in there.
  expected.passwordDigest = {0xB9BB66B4, 0x14F4EE5F, 0x1B4D24FD, 0x69E95E6C};
  UserRecord loaded;
  EXPECT_EQ(LoadText(saved, loaded), 0);
  EXPECT_EQ(loaded, expected);
  EXPECT_EQ(loaded.CheckPassword("secretbob"), 0);
}

// A line that is not the program's own: fields take what their conversions make of it.
TEST_F(RecordFileTest, HostileNumbersStayWithinTheirTypes) {
  // Loads a record in which one line, counted from 0 in file order, is replaced by plain. The
  // other fourteen keep valid defaults, so an odd field can be traced to the replaced line.
  const auto loadWith = [this](std::size_t index, const std::string& plain) {
    std::vector<std::string> plainLines = {
        "password:00000000-00000000-00000000-00000000",
        "login:1",
        "game:0",
        "level:1 (0-0)",
        "mode:100",
        "reserve:200",
        "total box:0",
        "total time:0.000000",
        "best practice:-1.000",
        "skip count:0",
        "error count:0",
        "last login:2026/12/20 09:08:07",
        "favi-theta:45",
        "favi-phi:45",
        "check code:00000000",
    };
    plainLines[index] = plain;
    std::vector<std::string> stored;
    for (const std::string& line : plainLines)
      stored.push_back(EncodeLine(line, draws));
    UserRecord r;
    LoadText(JoinLines(stored), r);  // the check code is wrong: the fields are what matters
    return r;
  };
  // Numbers outside the range of int stop at its ends: 99999999999 becomes 2147483647.
  EXPECT_EQ(loadWith(1, "login:99999999999").login, INT_MAX);
  EXPECT_EQ(loadWith(2, "game:-99999999999").game, INT_MIN);
  // Leading blanks are skipped and reading stops at the first character that is not part of the
  // number.
  EXPECT_EQ(loadWith(6, "total box:  42 boxes").totalBox, 42);
  EXPECT_EQ(loadWith(4, "mode:").mode, 0);
  // A value that is not finite is replaced by a fixed one for its field: 0 for the total time, -1
  // for the best practice, 45 for the angles. 1e999 belongs here because it overflows a double to
  // infinity.
  EXPECT_EQ(loadWith(7, "total time:nan").totalTime, 0.0);
  EXPECT_EQ(loadWith(7, "total time:-inf").totalTime, 0.0);
  EXPECT_EQ(loadWith(8, "best practice:1e999").bestPractice, -1.0);
  EXPECT_EQ(loadWith(12, "favi-theta:inf").faviTheta, 45.0);
  EXPECT_EQ(loadWith(13, "favi-phi:-nan").faviPhi, 45.0);
  // Large but finite, so it is kept; loading puts no limit on the angles.
  EXPECT_EQ(loadWith(13, "favi-phi:1e300").faviPhi, 1e300);
  // One group of digits fills the first word, and the absent groups count as zero.
  EXPECT_EQ(loadWith(0, "password:12").passwordDigest,
            (std::array<std::uint32_t, 4>{0x12, 0, 0, 0}));
  EXPECT_EQ(loadWith(0, "").passwordDigest, (std::array<std::uint32_t, 4>{}));

  // The line is cut at the blank, the brackets and the first "-", and each piece is then read as a
  // number, with 0 for an empty piece. In "(-3--4)" nothing stands before the first "-", so the
  // quantity is 0, and "3--4" reads as 3.
  const struct {
    std::string line;
    int level;
    int quantitySteps;
    int speedSteps;
  } levels[] = {
      {"level:12 (3-4)", 12, 3, 4},
      {"level:0 (0-0)", 0, 0, 0},
      {"level:-5 (1-2)", -5, 1, 2},
      {"level:7", 0, 0, 0},  // no blank: no level text
      {"level:", 0, 0, 0},
      {"", 0, 0, 0},
      {"level:3 (5)", 3, 0, 5},  // no "-": no quantity text, the speed text from the start
      {"level:99999999999 (99999999999-99999999999)", INT_MAX, INT_MAX, INT_MAX},
      {"level:2 (-3--4)", 2, 0, 3},  // the first "-" ends the quantity text
  };
  for (const auto& c : levels) {
    SCOPED_TRACE(c.line);
    const UserRecord r = loadWith(3, c.line);
    EXPECT_EQ(r.level, c.level);
    EXPECT_EQ(r.quantitySteps, c.quantitySteps);
    EXPECT_EQ(r.speedSteps, c.speedSteps);
  }
}

}  // namespace
}  // namespace kubrix
