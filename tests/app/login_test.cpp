// The login dialog: new, returning and no-record users, and every refused attempt followed by a
// successful one in the same dialog run.
#include "app/login_dialog.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "base/number_text.h"
#include "catalogue/text.h"
#include "platform/scripted/trace_text.h"
#include "records/record_file.h"
#include "records/record_lock.h"
#include "scramble/line_codec.h"
#include "tests/app/shell_fixture.h"

namespace kubrix {
namespace {

using Lines = std::vector<std::string>;

// Gives the exact trace line expected for an error box with the caption "error", so one comparison
// covers the kind, the caption and the text.
std::string ErrorLine(const std::string& text) {
  return "msgbox error \"error\" " + QuoteText(text);
}

// A record file for id with password "pw", written as the program writes it.
void WriteRecord(const std::string& id, const std::function<void(UserRecord&)>& change = {}) {
  // A generator of its own leaves the fixture's draws where they were.
  SharedRandom draws;
  UserRecord record;
  record.InitNew(id, "pw", "2026/01/01 00:00:00");
  // An empty function tests false here; calling it would throw std::bad_function_call. The change
  // runs before Save, so it reaches the file.
  if (change)
    change(record);
  record.Save(draws);
}

Lines ReadLines(const std::string& fileName) {
  std::ifstream in(fileName);
  Lines lines;
  // getline drops the line ends. A file that can't be opened gives an empty list, not an error.
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

void WriteLines(const std::string& fileName, const Lines& lines) {
  // The old content goes first, so an empty list leaves an empty file. The "empty file" case of
  // the damage test relies on that.
  std::ofstream out(fileName, std::ios::trunc);
  for (const std::string& line : lines)
    out << line << '\n';
}

// A line of table characters whose hexadecimal digits end in no tag.
std::string LineWithoutTag() {
  // Tries 21 copies of one character after another until DecodeLine throws NoTagError. A character
  // that decodes, or that throws another int, is passed over. If none fits, the result is empty,
  // which the caller has to check.
  for (const char c :
       std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) {
    const std::string line(21, c);
    try {
      DecodeLine(line);
    } catch (int code) {
      if (code == NoTagError)
        return line;
    }
  }
  return {};
}

// Login and Cancel queue replies, and one Run uses up as many as the dialog needs: a refused
// attempt leaves it open for the next reply. The login member keeps its record and lock between
// runs of one test, so tests that loop build a fresh dialog for each pass.
class LoginTest : public ShellTest {
 protected:
  // Runs the dialog with the queued replies; returns its result.
  int Run() {
    // Without this, boxes from an earlier run in the same test would be counted again by
    // TraceLines.
    platform.ClearTrace();
    return platform.RunModalDialog(kLoginTemplate, login);
  }
  SharedRandom draws;
  // Stands after draws because members are initialised in order of declaration and the constructor
  // is handed draws.
  LoginDialog login{platform, draws};
};

TEST_F(LoginTest, NewUserGetsASavedRecordAndNoMessage) {
  Login("dave", "secret");
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_TRUE(TraceLines("msgbox").empty());
  // A first login saves the record at once; the lock file beside it belongs to the lock that the
  // dialog still holds.
  EXPECT_EQ(FilesHere(), (Lines{"dave.box", "dave.box.lock"}));
  EXPECT_EQ(login.record.userId, "dave");
  EXPECT_EQ(login.record.passwordText, "secret");
  EXPECT_EQ(login.record.login, 1);
  // The check takes the password followed by the user ID, here "secret" + "dave", and 0 means a
  // match.
  EXPECT_EQ(login.record.CheckPassword("secretdave"), 0);
}

TEST_F(LoginTest, EmptyUserIdIsTheNoRecordRecordWhateverThePassword) {
  Login("", "typed anyway");
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_TRUE(login.record.IsNoRecord());
  EXPECT_TRUE(TraceLines("msgbox").empty());
  EXPECT_TRUE(FilesHere().empty());
}

TEST_F(LoginTest, BlankUserIdIsAnOrdinaryUser) {
  // Two spaces are neither trimmed nor taken as empty, so they end up in the file name as typed.
  Login("  ", "pw");
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_FALSE(login.record.IsNoRecord());
  EXPECT_EQ(FilesHere(), (Lines{"  .box", "  .box.lock"}));
}

TEST_F(LoginTest, CancelEndsWithCancel) {
  Cancel(kLoginTemplate);
  EXPECT_EQ(Run(), kDialogCancel);
  EXPECT_TRUE(FilesHere().empty());
}

TEST_F(LoginTest, WrongPasswordThenTheRightOne) {
  // Starts at 6 so that the 7 expected below shows one count for the successful login and none for
  // the refused one.
  WriteRecord("erin", [](UserRecord& r) { r.login = 6; });
  const Lines before = ReadLines("erin.box");
  Login("erin", "wrong");
  Login("erin", "pw");
  platform.SetLocalTime("2026/12/24 08:00:00");
  EXPECT_EQ(Run(), kDialogOk);
  const Lines messages = TraceLines("msgbox");
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], ErrorLine("file はあったけど、パスワードが違うようです"));
  // A returning user gets the status box, unlike a new one. The report is built again after the
  // run, so it also shows that the record did not change once the box was up.
  EXPECT_EQ(messages[1], "msgbox info \"status\" " + QuoteText(login.record.StatusReport()));
  EXPECT_EQ(login.record.login, 7);
  EXPECT_EQ(login.record.userId, "erin");
  // A returning user's typed password is not kept in the record, while a new user's is.
  EXPECT_EQ(login.record.passwordText, "");
  EXPECT_EQ(login.record.lastLogin, "2026/12/24 08:00:00");
  // Logging in to an existing record writes nothing: the count of 7 and the new time are only in
  // memory until a save.
  EXPECT_EQ(ReadLines("erin.box"), before);
}

// Each kind of damage has its message; the user then logs in under another ID in the same run.
TEST_F(LoginTest, DamagedFilesAreReportedAndTheDialogStaysOpen) {
  const std::string noTag = LineWithoutTag();
  // An empty line would still be damage, but not the kind that the "no tag" case is about.
  ASSERT_FALSE(noTag.empty());
  struct Case {
    const char* name;
    std::function<void(Lines&)> damage;
    std::string message;
  };
  const Case cases[] = {
      {"lost lines", [](Lines& l) { l.resize(9); }, "file はあったけど、なんか壊れています(-1)"},
      {"empty file", [](Lines& l) { l.clear(); }, "file はあったけど、なんか壊れています(-1)"},
      {"character outside the table", [](Lines& l) { l[3][5] = '*'; },
       "file はあったけど、なんか壊れています(-1)"},
      {"no tag", [&](Lines& l) { l[2] = noTag; }, "file はあったけど、なんか壊れています(-2)"},
      {"lines swapped", [](Lines& l) { std::swap(l[1], l[2]); },
       "file はあったけど、なんか壊れています"},
      {"check code of another save",
       [](Lines& l) {
         // Saves the same user, password and date under another seed, then takes only the last of
         // the 15 lines, index 14. That line was made for different scrambled text, so it no
         // longer fits the other 14. This save overwrites frank.box, but the loop then writes its
         // changed lines over it.
         SharedRandom draws;
         draws.Seed(1);  // scrambled unlike WriteRecord's save
         UserRecord other;
         other.InitNew("frank", "pw", "2026/01/01 00:00:00");
         other.Save(draws);
         l[14] = ReadLines("frank.box")[14];
       },
       "file はあったけど、なんか壊れています"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written anew for each case, because the previous pass left its damaged file behind.
    WriteRecord("frank");
    Lines lines = ReadLines("frank.box");
    ASSERT_EQ(lines.size(), 15u);
    c.damage(lines);
    WriteLines("frank.box", lines);
    Login("frank", "pw");
    Login("gina", "pw");
    LoginDialog fresh(platform, draws);
    platform.ClearTrace();
    EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, fresh), kDialogOk);
    // Comparing the whole list also shows that gina's login, as a new user, adds no box.
    EXPECT_EQ(TraceLines("msgbox"), Lines{ErrorLine(c.message)});
    EXPECT_EQ(fresh.record.userId, "gina");
    // The refused file stays exactly as damaged; it is neither repaired nor replaced by a new
    // record.
    EXPECT_EQ(ReadLines("frank.box"), lines);
    // If her record stayed, gina would be a returning user in the next pass and her status box
    // would break the comparison of messages.
    std::filesystem::remove("gina.box");
  }
}

TEST_F(LoginTest, RefusedUserIdsCreateNothing) {
  // Covers both slashes, a tab, names that are too long (240 bytes already are) and the C1
  // controls, with U+0080 and U+009F as the two ends of their range.
  for (const std::string& id : Lines{"a/b", "x\\y", "tab\there", std::string(300, 'n'),
                                     std::string(240, 'n'), "c1\u0085", "c1\u009F", "\u0080"}) {
    SCOPED_TRACE(id);
    Login(id, "pw");
    // The empty ID ends the run without making a file, so any file found afterwards would come
    // from the refused ID.
    Login("", "");
    LoginDialog fresh(platform, draws);
    platform.ClearTrace();
    EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, fresh), kDialogOk);
    EXPECT_EQ(TraceLines("msgbox"), Lines{ErrorLine(kRefusedUserIdText)});
    EXPECT_TRUE(fresh.record.IsNoRecord());
    EXPECT_TRUE(FilesHere().empty());
  }
}

TEST_F(LoginTest, UnreadableFileIsReportedAndLeftAlone) {
  // A directory can't be read as a file even by root, so this case needs no skip, unlike the one
  // with permissions.
  std::filesystem::create_directory("x.box");
  Login("x", "pw");
  Login("y", "pw");
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_EQ(TraceLines("msgbox"), Lines{ErrorLine(kUnreadableRecordText)});
  EXPECT_TRUE(std::filesystem::is_directory("x.box"));
  EXPECT_EQ(login.record.userId, "y");
}

TEST_F(LoginTest, FileWithoutReadPermissionIsReportedAndLeftAlone) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root reads every file";
  WriteRecord("z");
  const Lines before = ReadLines("z.box");
  std::filesystem::permissions("z.box", std::filesystem::perms::none);
  Login("z", "pw");
  Login("", "");
  EXPECT_EQ(Run(), kDialogOk);
  // Read permission has to be back before the comparison below, or ReadLines would return an empty
  // list.
  std::filesystem::permissions(
      "z.box", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(TraceLines("msgbox"), Lines{ErrorLine(kUnreadableRecordText)});
  EXPECT_EQ(ReadLines("z.box"), before);
}

TEST_F(LoginTest, PasswordsWithControlCharactersAreRefused) {
  // The length 4 keeps the NUL in the string; built from the literal alone, it would end at "nul".
  for (const std::string& password : Lines{NoRecordMarker, "line\nfeed", "tab\t", "\r", "del\x7f",
                                           std::string("nul\0", 4), "c1\u0085", "\u009F"}) {
    SCOPED_TRACE(QuoteText(password));
    Login("ken", password);
    Login("ken", "");  // an empty password stays allowed
    LoginDialog fresh(platform, draws);
    platform.ClearTrace();
    EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, fresh), kDialogOk);
    EXPECT_EQ(TraceLines("msgbox"), Lines{ErrorLine(kRefusedPasswordText)});
    EXPECT_FALSE(fresh.record.IsNoRecord());
    EXPECT_EQ(fresh.record.CheckPassword("ken"), 0);
    // Makes ken a new user again, so that the next pass shows no status box.
    std::filesystem::remove("ken.box");
  }
  // Without a user ID the password box is not read.
  Login("", NoRecordMarker);
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_TRUE(TraceLines("msgbox").empty());
  EXPECT_TRUE(login.record.IsNoRecord());
}

// The lock is held from a successful login on, and by nobody after a refused attempt.
TEST_F(LoginTest, AnIdInUseElsewhereIsRefusedUntilItIsFree) {
  WriteRecord("erin");
  const Lines before = ReadLines("erin.box");
  // A lock held by one RecordLock object is in use for any other, even in the same process, so
  // plain objects can stand for other games.
  RecordLock otherGame;
  ASSERT_EQ(otherGame.Acquire("erin.box"), LockResult::Held);
  RecordLock otherNewUser;  // a new user's first game, still running
  // A lock can be taken before its record exists, which is how two first games under one new ID
  // are kept apart.
  ASSERT_EQ(otherNewUser.Acquire("nina.box"), LockResult::Held);
  Login("erin", "pw");
  Login("nina", "pw");
  Login("", "");
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_EQ(TraceLines("msgbox"), Lines(2, ErrorLine(kRecordInUseText)));
  EXPECT_TRUE(login.record.IsNoRecord());
  EXPECT_EQ(ReadLines("erin.box"), before);
  EXPECT_FALSE(std::filesystem::exists("nina.box"));

  Login("erin", "wrong");
  Login("", "");
  otherGame.Release();
  EXPECT_EQ(Run(), kDialogOk);
  // The refused attempt has let go of the lock. The temporary gives it back at the end of this
  // statement; if it were kept, the login below would be refused.
  EXPECT_EQ(RecordLock().Acquire("erin.box"), LockResult::Held);

  Login("erin", "pw");
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_EQ(login.record.userId, "erin");
  EXPECT_TRUE(login.lock.Holds("erin.box"));
  // The lock outlives the dialog run: it belongs to the dialog object, not to the time the dialog
  // is open.
  EXPECT_EQ(RecordLock().Acquire("erin.box"), LockResult::InUse);
}

// Two IDs that look the same would be two players.
TEST_F(LoginTest, BidirectionalAndZeroWidthCharactersInIdsAreRefused) {
  // Tries U+200B to U+200F one by one, and U+202A to U+202E and U+2066 to U+2069 at their ends.
  for (const std::string& id :
       Lines{"ali\u202Ece", "\u061Cbob", "a\u200Eb", "a\u200Fb", "a\u202Ab", "a\u2066b", "a\u2069b",
             "zero\u200Bwidth", "jo\u200Diner", "a\u200Cb", "a\u2060b", "\uFEFFbom"}) {
    SCOPED_TRACE(QuoteText(id));
    Login(id, "pw");
    Login("", "");
    LoginDialog fresh(platform, draws);
    platform.ClearTrace();
    EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, fresh), kDialogOk);
    EXPECT_EQ(TraceLines("msgbox"), Lines{ErrorLine(Text(TextId::RefusedInvisibleUserId))});
    EXPECT_TRUE(FilesHere().empty());
  }
  // Neighbours of those characters stay usable.
  Login("\u2010\u202F\u2065", "pw");
  // U+2010 follows U+200F, U+202F follows U+202E and U+2065 precedes U+2066, so a range one
  // character too wide there would bring up a box.
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_TRUE(TraceLines("msgbox").empty());
}

// "がくせい" composed (NFC) and decomposed (NFD): one visible name, one player.
const std::string kComposed = "\u304C\u304F\u305B\u3044";
// Only the first letter differs: U+304B with the combining mark U+3099 composes to U+304C, so five
// code points become four.
const std::string kDecomposed = "\u304B\u3099\u304F\u305B\u3044";

TEST_F(LoginTest, ComposedAndDecomposedFormsOfAnIdAreOnePlayer) {
  Login(kDecomposed, "pw");
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_EQ(login.record.userId, kComposed);
  EXPECT_EQ(FilesHere(), (Lines{kComposed + ".box", kComposed + ".box.lock"}));
  // The fixture's dialog would otherwise still hold the lock and the second one would be refused.
  login.lock.Release();
  {
    LoginDialog second(platform, draws);
    Login(kComposed, "pw");
    platform.ClearTrace();
    EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, second), kDialogOk);
    // The first login was saved as 1 under the composed name, and this one loads that record and
    // counts to 2.
    EXPECT_EQ(second.record.login, 2);
    // A game of the other form is the same player: its lock is taken.
    LoginDialog third(platform, draws);
    // The second dialog is still alive and holds the lock while the other form is typed.
    Login(kDecomposed, "pw");
    Login("", "");
    platform.ClearTrace();
    EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, third), kDialogOk);
    EXPECT_EQ(TraceLines("msgbox"), Lines{ErrorLine(kRecordInUseText)});
  }
  EXPECT_EQ(FilesHere().size(), 2u);
}

// Before IDs were compared in NFC, a decomposed ID made its record under that form.
TEST_F(LoginTest, ARecordSavedUnderTheDecomposedFormStillLoads) {
  WriteRecord(kDecomposed, [](UserRecord& r) { r.login = 4; });
  for (const std::string& typed : {kComposed, kDecomposed}) {
    SCOPED_TRACE(QuoteText(typed));
    LoginDialog fresh(platform, draws);
    Login(typed, "wrong");
    Login(typed, "pw");
    platform.ClearTrace();
    EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, fresh), kDialogOk);
    // The longer prefix leaves out the status box that follows the successful login.
    EXPECT_EQ(TraceLines("msgbox error").size(), 1u);
    // The record keeps the ID it was saved under, whichever form was typed, so the save below goes
    // back to the same file.
    EXPECT_EQ(fresh.record.userId, kDecomposed);
    // Stores the raised count for the next pass: 4 becomes 5 with the composed form, then 6 with
    // the decomposed one.
    fresh.record.Save(draws, fresh.lock);
  }
  // The record keeps its old name but the lock is named by the composed form, so both ways of
  // typing the ID compete for one lock.
  EXPECT_EQ(FilesHere(), (Lines{kDecomposed + ".box", kComposed + ".box.lock"}));
  std::ifstream file(kDecomposed + ".box");
  UserRecord saved;
  ASSERT_EQ(saved.Load(file), 0);
  EXPECT_EQ(saved.login, 6);
}

// Whatever stands at the lock's name refuses the login, says what it is, and is left there; two
// games of one player never both log in.
TEST_F(LoginTest, SomethingPlantedAtTheLockRefusesTheLogin) {
  WriteRecord("alice");
  const Lines before = ReadLines("alice.box");
  std::filesystem::create_directory("elsewhere");
  std::ofstream("elsewhere/file") << "x";
  // Pairs a function that puts something at the lock's name with the words the message must use
  // for it.
  const std::vector<std::pair<std::function<void()>, std::string>> plants = {
      {[] { std::filesystem::create_directory("alice.box.lock"); },
       Text(TextId::LockBlockerFolder)},
      {[] { symlink("elsewhere/file", "alice.box.lock"); }, Text(TextId::LockBlockerLink)},
      {[] { symlink("elsewhere/none", "alice.box.lock"); }, Text(TextId::LockBlockerDanglingLink)},
      {[] { mkfifo("alice.box.lock", 0600); }, Text(TextId::LockBlockerFifo)},
  };
  for (const auto& [plant, what] : plants) {
    SCOPED_TRACE(what);
    plant();
    LoginDialog first(platform, draws);
    Login("alice", "pw");
    Login("", "");
    platform.ClearTrace();
    EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, first), kDialogOk);
    EXPECT_EQ(TraceLines("msgbox"), Lines{ErrorLine(FormatText(Text(TextId::LockBlocked).c_str(),
                                                               "alice.box.lock", what.c_str()))});
    EXPECT_TRUE(first.record.IsNoRecord());
    EXPECT_EQ(ReadLines("alice.box"), before);
    // Removes the link itself, not its target, so elsewhere/file is still there for the later
    // cases.
    std::filesystem::remove("alice.box.lock");
  }
  // Opening the lock did not follow the dangling link, which would have created its target.
  EXPECT_FALSE(std::filesystem::exists("elsewhere/none"));
  // With the name free again the same login works, so the refusals came from the obstacles alone.
  Login("alice", "pw");
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_TRUE(login.lock.Holds("alice.box"));
}

// A folder where no lock file can be made: the player is told, once, before playing unlocked.
TEST_F(LoginTest, ALockThatCannotBeMadeIsToldBeforePlayingUnlocked) {
  std::filesystem::create_directory("shelf");
  std::filesystem::current_path("shelf");
  WriteRecord("erin");
  // Leaves the folder before it is mounted over: a working directory entered earlier would still
  // be the one underneath, so the test enters it again afterwards.
  std::filesystem::current_path(folder_);
  // Root writes everywhere: a read-only bind mount stops it too.
  const bool mounted = geteuid() == 0 && mount("shelf", "shelf", nullptr, MS_BIND, nullptr) == 0;
  // A bind mount takes the read-only flag only in a second, remounting call. Other users drop the
  // write permission instead. If root could not mount, this is false and the test is skipped.
  const bool readOnly =
      mounted ? mount(nullptr, "shelf", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0
              : geteuid() != 0 && chmod("shelf", 0555) == 0;
  std::filesystem::current_path("shelf");
  if (readOnly) {
    Login("erin", "pw");
    EXPECT_EQ(Run(), kDialogOk);
    const Lines messages = TraceLines("msgbox");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0],
              "msgbox warning \"warning\" " + QuoteText(Text(TextId::PlayingUnlocked)));
    EXPECT_TRUE(messages[1].starts_with("msgbox info \"status\""));
    EXPECT_EQ(login.record.userId, "erin");
    EXPECT_FALSE(std::filesystem::exists("erin.box.lock"));
  }
  // The test steps out before undoing the mount or the permissions, whichever was used.
  std::filesystem::current_path(folder_);
  if (mounted)
    umount2("shelf", MNT_DETACH);
  else
    chmod("shelf", 0755);
  // GTEST_SKIP returns from the test, so it comes after the clean-up.
  if (!readOnly)
    GTEST_SKIP() << "cannot make a read-only folder here";
}

TEST_F(LoginTest, LoginCountAtTheTopStaysThere) {
  // One more than INT_MAX would overflow a signed int, which is undefined, so the count has to
  // stop there.
  WriteRecord("max", [](UserRecord& r) { r.login = INT_MAX; });
  Login("max", "pw");
  EXPECT_EQ(Run(), kDialogOk);
  EXPECT_EQ(login.record.login, INT_MAX);
}

}  // namespace
}  // namespace kubrix
