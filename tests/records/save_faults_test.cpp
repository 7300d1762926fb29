// A save that fails at any step leaves the old record file as it was.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "records/file_replace.h"
#include "records/user_record.h"
#include "scramble/shared_random.h"
#include "tests/records/record_fixtures.h"

namespace kubrix {
namespace {

enum class Fault {
  Error,        // the Nth call fails: a write with ENOSPC, any other call with EIO
  ShortWrites,  // every write writes half of what it is given, and the Nth finds the disk full
};

// The real calls, with one fault at the Nth call that the fault applies to.
class FaultyCalls : public FileCalls {
 public:
  FaultyCalls(int faultAt, Fault fault) : faultAt_(faultAt), fault_(fault) {}

  int Open(const char* path, int flags, mode_t mode) override {
    return Hit("open", false) ? Fail(EIO) : real_.Open(path, flags, mode);
  }
  int Fchown(int fd, uid_t owner, gid_t group) override {
    return Hit("fchown", false) ? Fail(EPERM) : real_.Fchown(fd, owner, group);
  }
  int Fchmod(int fd, mode_t mode) override {
    return Hit("fchmod", false) ? Fail(EIO) : real_.Fchmod(fd, mode);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (Hit("write", true))
      return Fail(ENOSPC);
    return real_.Write(fd, data, fault_ == Fault::ShortWrites ? (size + 1) / 2 : size);
  }
  int Fsync(int fd) override { return Hit("fsync", false) ? Fail(EIO) : real_.Fsync(fd); }
  int Close(int fd) override {
    const int result = real_.Close(fd);  // Linux frees the descriptor even when close fails
    return Hit("close", false) ? Fail(EIO) : result;
  }
  int Rename(const char* from, const char* to) override {
    return Hit("rename", false) ? Fail(EIO) : real_.Rename(from, to);
  }
  int Unlink(const char* path) override {
    return Hit("unlink", false) ? Fail(EIO) : real_.Unlink(path);
  }

  // The call that took the fault, empty when none did.
  const std::string& FaultedCall() const { return faulted_; }

 private:
  bool Hit(const char* call, bool isWrite) {
    if (fault_ != Fault::Error && !isWrite)
      return false;
    if (++count_ != faultAt_)
      return false;
    faulted_ = call;
    return true;
  }
  static int Fail(int error) {
    errno = error;
    return -1;
  }

  FileCalls& real_ = SystemFileCalls();
  int faultAt_;
  Fault fault_;
  int count_ = 0;
  std::string faulted_;
};

class SaveFaultsTest : public FreshFolder {
 protected:
  SharedRandom draws;

  void SetUp() override {
    FreshFolder::SetUp();
    draws.Seed(7);
    before.InitNew("alice", "pw", "2026/12/20 09:08:07");
    before.Save(draws);
    oldBytes = ReadFile("alice.box");
    after = before;
    after.game = 5;
  }

  // Either a failure and the old bytes, or the new record; never a stray file.
  void ExpectOldOrNew(SaveResult result, bool failed) {
    EXPECT_EQ(result, failed ? SaveResult::Failed : SaveResult::Written);
    EXPECT_EQ(FilesHere(), std::vector<std::string>{"alice.box"});
    const std::string bytes = ReadFile("alice.box");
    if (failed) {
      EXPECT_EQ(bytes, oldBytes);
    } else {
      std::istringstream in(bytes);
      UserRecord loaded;
      EXPECT_EQ(loaded.Load(in), 0);
      EXPECT_EQ(loaded.game, 5);
    }
  }

  UserRecord before;
  UserRecord after;
  std::string oldBytes;
};

TEST_F(SaveFaultsTest, EveryFailingCallKeepsTheOldFile) {
  // What a fault at each call in turn does: only the removal of a leftover temporary file,
  // before anything is written, taking over the old file's owner, which needs a privilege, and
  // the folder's sync, after the rename, may fail unnoticed.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"unlink", false}, {"open", true},   {"fchown", false}, {"fchmod", true},
      {"write", true},   {"fsync", true},  {"close", true},   {"rename", true},
      {"open", false},   {"fsync", false}, {"close", false},
  };
  std::vector<std::pair<std::string, bool>> seen;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    WriteFile("alice.box", oldBytes);
    FaultyCalls calls(n, Fault::Error);
    const SaveResult result = after.Save(calls, draws);
    if (calls.FaultedCall().empty())
      break;
    const bool failed = result == SaveResult::Failed;
    seen.emplace_back(calls.FaultedCall(), failed);
    ExpectOldOrNew(result, failed);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(SaveFaultsTest, ShortWritesGoOnUntilTheDiskIsFull) {
  int writes = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    WriteFile("alice.box", oldBytes);
    FaultyCalls calls(n, Fault::ShortWrites);
    const SaveResult result = after.Save(calls, draws);
    const bool full = !calls.FaultedCall().empty();
    ExpectOldOrNew(result, full);
    if (!full)
      break;  // every write was short, and the remainders were written until the end
    ++writes;
  }
  EXPECT_GT(writes, 5);
}

TEST_F(SaveFaultsTest, AFolderInTheWayIsNotReplaced) {
  std::filesystem::remove("alice.box");
  std::filesystem::create_directory("alice.box");
  EXPECT_EQ(after.Save(draws), SaveResult::Failed);
  EXPECT_TRUE(std::filesystem::is_directory("alice.box"));
  EXPECT_EQ(FilesHere(), std::vector<std::string>{"alice.box"});
}

// The real calls without a fault, keeping the folders that were opened to be synced.
class FolderSyncCalls : public FaultyCalls {
 public:
  FolderSyncCalls() : FaultyCalls(0, Fault::Error) {}
  int Open(const char* path, int flags, mode_t mode) override {
    if ((flags & O_DIRECTORY) != 0)
      synced.emplace_back(path);
    return FaultyCalls::Open(path, flags, mode);
  }

  std::vector<std::string> synced;
};

TEST_F(SaveFaultsTest, AFileInAnotherFolderIsReplacedAndSyncedThere) {
  std::filesystem::create_directory("out");
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists);
    // A leftover of a killed replacement of the same file, removed after a successful one.
    WriteFile("out/sheet.pdf.1.tmp", "left");
    FolderSyncCalls calls;
    EXPECT_TRUE(ReplaceFile("out/sheet.pdf", exists ? "second" : "first", calls, true));
    EXPECT_EQ(calls.synced, std::vector<std::string>{"out"});
    EXPECT_EQ(ReadFile("out/sheet.pdf"), exists ? "second" : "first");
    EXPECT_FALSE(std::filesystem::exists("out/sheet.pdf.1.tmp"));
  }
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"alice.box", "out"}));
}

TEST_F(SaveFaultsTest, AFullFileSystemKeepsTheOldFile) {
  if (geteuid() != 0)
    GTEST_SKIP() << "mounting a small tmpfs needs root";
  std::filesystem::create_directory("small");
  if (mount("tmpfs", "small", "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  // However the test ends, the mount goes, or the next run could not clear this folder.
  struct Unmount {
    std::filesystem::path outside;
    std::filesystem::path small;
    ~Unmount() {
      std::error_code ignored;
      std::filesystem::current_path(outside, ignored);
      umount2(small.c_str(), MNT_DETACH);
    }
  } unmount{std::filesystem::current_path(), std::filesystem::absolute("small")};
  std::filesystem::current_path("small");
  WriteFile("alice.box", oldBytes);
  {
    // Fill what is left.
    const int fd = open("filler", O_WRONLY | O_CREAT, 0600);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
  }
  const SaveResult resultWhenFull = after.Save(draws);
  const std::string bytesWhenFull = ReadFile("alice.box");
  const std::vector<std::string> entriesWhenFull = FilesHere();

  std::filesystem::remove("filler");
  // The record stayed in memory: the next save goes through.
  const SaveResult resultWithRoom = after.Save(draws);
  std::istringstream saved(ReadFile("alice.box"));
  UserRecord loaded;
  const int loadResult = loaded.Load(saved);

  EXPECT_EQ(resultWhenFull, SaveResult::Failed);
  EXPECT_EQ(bytesWhenFull, oldBytes);
  EXPECT_EQ(entriesWhenFull, (std::vector<std::string>{"alice.box", "filler"}));
  EXPECT_EQ(resultWithRoom, SaveResult::Written);
  EXPECT_EQ(loadResult, 0);
  EXPECT_EQ(loaded.game, 5);
}

}  // namespace
}  // namespace kubrix
