// A save replaces the record's content and nothing else about it: mode, owner and symbolic
// links stay, a record that may not be written stays as it was, and the temporary files of
// killed saves go at the next save that holds the record's lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "records/file_replace.h"
#include "records/record_lock.h"
#include "records/user_record.h"
#include "scramble/shared_random.h"
#include "tests/records/record_fixtures.h"

namespace kubrix {
namespace {

std::set<std::string> EntriesOf(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// The game count of the record file at path; -1 when it does not load.
int GameIn(const std::string& path) {
  std::istringstream in(ReadFile(path));
  UserRecord loaded;
  return loaded.Load(in) == 0 ? loaded.game : -1;
}

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info;
}

class SaveIdentityTest : public FreshFolder {
 protected:
  void SetUp() override {
    FreshFolder::SetUp();
    draws.Seed(11);
    record.InitNew("alice", "pw", "2026/12/20 09:08:07");
  }

  // One save of the record with this game count.
  SaveResult SaveGame(int game, const RecordLock& lock = {}) {
    record.game = game;
    return record.Save(draws, lock);
  }

  SharedRandom draws;
  UserRecord record;
};

TEST_F(SaveIdentityTest, TheNewFileKeepsTheOldMode) {
  const mode_t previousMask = umask(077);  // a mask that would change a new file's mode
  for (const mode_t mode : {0600, 0640, 0644, 0664, 0200}) {
    SCOPED_TRACE(mode);
    std::filesystem::remove("alice.box");
    SaveGame(0);
    ASSERT_EQ(chmod("alice.box", mode), 0);
    EXPECT_EQ(SaveGame(static_cast<int>(mode)), SaveResult::Written);
    EXPECT_EQ(StatOf("alice.box").st_mode & 07777, mode);
    chmod("alice.box", 0600);
    EXPECT_EQ(GameIn("alice.box"), static_cast<int>(mode));
  }
  umask(previousMask);
}

TEST_F(SaveIdentityTest, TheOwnerIsKeptWherePermitted) {
  if (geteuid() != 0)
    GTEST_SKIP() << "only root may give a file to another user";
  SaveGame(0);
  ASSERT_EQ(chown("alice.box", 4321, 8765), 0);
  EXPECT_EQ(SaveGame(1), SaveResult::Written);
  EXPECT_EQ(StatOf("alice.box").st_uid, 4321u);
  EXPECT_EQ(StatOf("alice.box").st_gid, 8765u);
}

TEST_F(SaveIdentityTest, ALinkedRecordIsReplacedWhereItLives) {
  std::filesystem::create_directories("synced/deeper");
  SaveGame(0);
  std::filesystem::rename("alice.box", "synced/deeper/kept.box");
  chmod("synced/deeper/kept.box", 0600);
  // A link to a link, the first relative, the second absolute.
  symlink((folder_ / "synced/deeper/kept.box").c_str(), "synced/hop.box");
  symlink("synced/hop.box", "alice.box");
  EXPECT_EQ(SaveGame(7), SaveResult::Written);
  EXPECT_EQ(std::filesystem::read_symlink("alice.box"), "synced/hop.box");
  EXPECT_TRUE(std::filesystem::is_symlink("synced/hop.box"));
  EXPECT_EQ(GameIn("synced/deeper/kept.box"), 7);
  EXPECT_EQ(StatOf("synced/deeper/kept.box").st_mode & 07777, 0600u);
  EXPECT_EQ(EntriesOf("synced/deeper"), std::set<std::string>{"kept.box"});
  EXPECT_EQ(EntriesOf("."), (std::set<std::string>{"alice.box", "synced"}));
}

// A linked record's leftovers lie beside its target: they go there, and a file of their bare name
// in the records folder is not theirs.
TEST_F(SaveIdentityTest, LeftoversOfALinkedRecordGoInItsTargetsFolder) {
  std::filesystem::create_directories("kept");
  SaveGame(1);
  std::filesystem::rename("alice.box", "kept/mine.box");
  symlink("kept/mine.box", "alice.box");
  WriteFile("kept/mine.box.4194303.tmp", "");
  WriteFile("mine.box.4194303.tmp", "");
  RecordLock lock;
  ASSERT_EQ(lock.Acquire("alice.box"), LockResult::Held);
  EXPECT_EQ(SaveGame(2, lock), SaveResult::Written);
  EXPECT_EQ(GameIn("kept/mine.box"), 2);
  EXPECT_EQ(EntriesOf("kept"), std::set<std::string>{"mine.box"});
  EXPECT_EQ(EntriesOf("."),
            (std::set<std::string>{"alice.box", "alice.box.lock", "kept", "mine.box.4194303.tmp"}));
}

TEST_F(SaveIdentityTest, ARecordThatMayNotBeWrittenStaysAsItWas) {
  const struct {
    const char* name;
    void (*prepare)();
  } cases[] = {
      {"read-only for its owner", [] { chmod("alice.box", 0444); }},
      {"no write permission at all", [] { chmod("alice.box", 0044); }},
      {"link to a record that is gone",
       [] {
         std::filesystem::rename("alice.box", "moved.box");
         symlink("gone/alice.box", "alice.box");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : std::filesystem::directory_iterator("."))
      std::filesystem::remove(entry.path());
    SaveGame(0);
    c.prepare();
    const std::set<std::string> entries = EntriesOf(".");
    const std::string bytes = ReadFile("alice.box");
    EXPECT_EQ(SaveGame(1), SaveResult::Failed);
    EXPECT_EQ(EntriesOf("."), entries);
    EXPECT_EQ(ReadFile("alice.box"), bytes);
    chmod("alice.box", 0600);
  }
  EXPECT_TRUE(std::filesystem::is_symlink("alice.box"));
}

TEST_F(SaveIdentityTest, AHardLinkKeepsTheOldContent) {
  SaveGame(1);
  std::filesystem::create_hard_link("alice.box", "copy.box");
  EXPECT_EQ(SaveGame(2), SaveResult::Written);
  EXPECT_EQ(GameIn("alice.box"), 2);
  EXPECT_EQ(GameIn("copy.box"), 1);
}

// The real calls, except that the process is killed where the rename would be.
class KilledBeforeRename : public FileCalls {
 public:
  int Open(const char* path, int flags, mode_t mode) override {
    return real_.Open(path, flags, mode);
  }
  int Fchown(int fd, uid_t owner, gid_t group) override { return real_.Fchown(fd, owner, group); }
  int Fchmod(int fd, mode_t mode) override { return real_.Fchmod(fd, mode); }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    return real_.Write(fd, data, size);
  }
  int Fsync(int fd) override { return real_.Fsync(fd); }
  int Close(int fd) override { return real_.Close(fd); }
  int Rename(const char*, const char*) override {
    raise(SIGKILL);
    return -1;
  }
  int Unlink(const char* path) override { return real_.Unlink(path); }

 private:
  FileCalls& real_ = SystemFileCalls();
};

TEST_F(SaveIdentityTest, LeftoversOfKilledSavesGoAtTheNextSaveUnderTheLock) {
  SaveGame(1);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KilledBeforeRename calls;
    record.game = 2;
    record.Save(calls, draws);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string killedSave = "alice.box." + std::to_string(child) + ".tmp";
  EXPECT_EQ(GameIn(killedSave), 2);  // complete, but never renamed
  EXPECT_EQ(GameIn("alice.box"), 1);

  const std::set<std::string> others = {"alice.box",        "alice.box.lock", "bob.box.12.tmp",
                                        "alice.box.x.tmp",  "alice.box..tmp", "alice.box.12.tmp~",
                                        "xalice.box.12.tmp"};
  WriteFile("alice.box.4194303.tmp", "");  // an empty leftover
  for (const std::string& name : others)
    WriteFile(name, "");
  std::set<std::string> all = others;
  all.insert({killedSave, "alice.box.4194303.tmp"});

  EXPECT_EQ(SaveGame(3), SaveResult::Written);  // without the lock another game might be saving
  EXPECT_EQ(EntriesOf("."), all);
  RecordLock lock;
  ASSERT_EQ(lock.Acquire("alice.box"), LockResult::Held);
  RecordLock another;
  ASSERT_EQ(another.Acquire("other.box"), LockResult::Held);
  EXPECT_EQ(SaveGame(4, another), SaveResult::Written);  // a lock of another record is no licence
  EXPECT_EQ(EntriesOf("."), [&] {
    std::set<std::string> withOther = all;
    withOther.insert("other.box.lock");
    return withOther;
  }());
  EXPECT_EQ(SaveGame(5, lock), SaveResult::Written);
  std::set<std::string> remaining = others;
  remaining.insert("other.box.lock");
  EXPECT_EQ(EntriesOf("."), remaining);
  EXPECT_EQ(GameIn("alice.box"), 5);
}

}  // namespace
}  // namespace kubrix
