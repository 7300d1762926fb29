// The lock that keeps a player's record to one running game.
#include "records/record_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/records/record_fixtures.h"

namespace kubrix {
namespace {

class RecordLockTest : public FreshFolder {};

TEST_F(RecordLockTest, OneHolderPerRecordUntilReleased) {
  RecordLock first;
  RecordLock second;
  EXPECT_EQ(first.Acquire("alice.box"), LockResult::Held);
  EXPECT_TRUE(first.Holds("alice.box"));
  EXPECT_FALSE(first.Holds("bob.box"));
  // Two locks in one process must exclude each other. Classic fcntl record locks belong to the
  // process as a whole and would let the second one in.
  EXPECT_EQ(second.Acquire("alice.box"), LockResult::InUse);
  EXPECT_FALSE(second.Holds("alice.box"));
  EXPECT_EQ(second.Acquire("bob.box"), LockResult::Held);

  RecordLock moved = std::move(first);
  EXPECT_TRUE(moved.Holds("alice.box"));
  // A moved-from lock holds nothing but can be used again, as the next calls show.
  EXPECT_FALSE(first.Holds("alice.box"));
  EXPECT_EQ(first.Acquire("alice.box"), LockResult::InUse);
  moved.Release();
  EXPECT_EQ(first.Acquire("alice.box"), LockResult::Held);
  { RecordLock scoped = std::move(first); }
  EXPECT_EQ(second.Acquire("alice.box"), LockResult::Held);  // and drops bob's
  // The temporary gets bob's lock because second gave it up, and frees it again at the end of the
  // statement.
  EXPECT_EQ(RecordLock().Acquire("bob.box"), LockResult::Held);

  // The lock files stay; no record is made.
  EXPECT_EQ(FilesHere(), (std::vector<std::string>{"alice.box.lock", "bob.box.lock"}));
}

TEST_F(RecordLockTest, AKilledHolderLeavesTheRecordFree) {
  // The child reports through the pipe once it has tried the lock, so the parent waits for exactly
  // that and needs no sleep.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Taken after the fork, so the child alone holds it.
    RecordLock held;
    const char result = held.Acquire("alice.box") == LockResult::Held ? 'y' : 'n';
    if (write(ready[1], &result, 1) != 1)
      _exit(1);
    for (;;)
      pause();
  }
  // With the parent's write end closed, a child that dies early makes read return 0 instead of
  // blocking forever.
  close(ready[1]);
  char result = 0;
  ASSERT_EQ(read(ready[0], &result, 1), 1);
  close(ready[0]);
  EXPECT_EQ(result, 'y');
  RecordLock mine;
  EXPECT_EQ(mine.Acquire("alice.box"), LockResult::InUse);
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child has really ended; before that its lock may still be held and the next
  // Acquire could fail.
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(mine.Acquire("alice.box"), LockResult::Held);
}

// What stands at the lock's name is never followed, opened as a device or waited on, and is
// told apart, since it refuses the login: it never turns the lock off.
TEST_F(RecordLockTest, SomethingElseAtTheLocksNameBlocksTheLock) {
  std::filesystem::create_directory("folder.box.lock");
  std::filesystem::create_directory("elsewhere");
  std::ofstream("elsewhere/file").put('x');
  symlink("elsewhere/file", "link.box.lock");
  // The target does not exist: opening through this link with permission to create would make it,
  // which the check at the end rules out.
  symlink("elsewhere/made", "dangling.box.lock");
  symlink("/dev/null", "device-link.box.lock");
  ASSERT_EQ(mkfifo("fifo.box.lock", 0600), 0);
  // The link to a device is reported as a link, not as a device, because the entry at the name
  // itself decides.
  const std::pair<const char*, LockResult> cases[] = {
      {"folder.box", LockResult::BlockedByFolder},
      {"link.box", LockResult::BlockedByLink},
      {"dangling.box", LockResult::BlockedByDanglingLink},
      {"device-link.box", LockResult::BlockedByLink},
      {"fifo.box", LockResult::BlockedByFifo},
  };
  for (const auto& [record, expected] : cases) {
    SCOPED_TRACE(record);
    RecordLock lock;
    EXPECT_EQ(lock.Acquire(record), expected);
    EXPECT_FALSE(lock.Holds(record));
  }
  EXPECT_EQ(std::filesystem::directory_iterator("elsewhere")->path().filename(), "file");
  EXPECT_FALSE(std::filesystem::exists("elsewhere/made"));
  EXPECT_TRUE(std::filesystem::is_directory("folder.box.lock"));
}

}  // namespace
}  // namespace kubrix
