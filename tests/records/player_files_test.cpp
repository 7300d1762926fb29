// The names of a player's files: no player's file is ever made, removed, locked or written
// through another player's name, and a history or a per-problem log that is a link never leads
// out of the folder where the record lives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "records/file_replace.h"
#include "records/history_file.h"
#include "records/problem_log.h"
#include "records/record_file.h"
#include "records/record_lock.h"
#include "tests/records/record_fixtures.h"

namespace kubrix {
namespace {

using Files = std::map<std::string, std::string>;

const HistoryRow kRow{"2026-12-20T12:00:00", "level", 1, 2, 5, 17, 12.345, 0.726, 2, 1, 100};
const ProblemRow kProblem{"2026-12-20T12:00:00", 7, 1, 6, 1, 3.5, "seen_only"};
const std::string kHeader = std::string(kHistoryHeader) + "\n";
const std::string kLogHeader = std::string(kProblemLogHeader) + "\n";

// The regular files of the current folder with their content.
Files FilesHere() {
  Files files;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

// What a game does with its player's files: takes the lock, starts the history and the
// per-problem log and adds a row to each, and saves the record twice, the second time clearing
// leftovers under the lock.
void Play(const std::string& id, RecordLock& lock) {
  const std::string record = *RecordFileName(id);
  ASSERT_EQ(lock.Acquire(record), LockResult::Held);
  for (int set = 0; set < 2; ++set) {
    ASSERT_EQ(AppendProblemRow(*ProblemLogFileName(id), kProblem), HistoryStatus::Ok);
    ASSERT_EQ(AppendHistoryRow(*HistoryFileName(id), kRow), HistoryStatus::Ok);
    ASSERT_TRUE(ReplaceFile(record, "record of " + id + "\n", SystemFileCalls(), true));
  }
}

class PlayerFilesTest : public FreshFolder {};

TEST_F(PlayerFilesTest, NoPlayerTouchesAnotherPlayersFiles) {
  const std::vector<std::string> ids = {"a",
                                        ".a",
                                        "..",
                                        ".",
                                        "a.box",
                                        "a.history",
                                        "a.box.lock",
                                        "a.tmp",
                                        "a.csv",
                                        "a.new",
                                        "a.box.1",
                                        ".a.history",
                                        "a.history.csv",
                                        "a.problems",
                                        ".a.problems",
                                        "a.problems.csv"};
  int pair = 0;
  for (const std::string& first : ids) {
    for (const std::string& second : ids) {
      if (first == second)
        continue;
      SCOPED_TRACE("'" + first + "' then '" + second + "'");
      const std::filesystem::path folder = folder_ / std::to_string(pair++);
      std::filesystem::create_directory(folder);
      std::filesystem::current_path(folder);
      RecordLock firstLock;
      Play(first, firstLock);
      const Files before = FilesHere();
      RecordLock secondLock;
      Play(second, secondLock);
      Files after = FilesHere();
      for (const auto& [name, content] : before) {
        EXPECT_EQ(after[name], content) << name;
        after.erase(name);
      }
      // Only the second player's own files are new; no temporary file stays.
      EXPECT_EQ(after.size(), 4u);
      for (const std::string& name :
           {*RecordFileName(second), RecordLockName(*RecordFileName(second)),
            *HistoryFileName(second), *ProblemLogFileName(second)})
        EXPECT_EQ(after.count(name), 1u) << name;
      // Each still holds only its own lock.
      EXPECT_TRUE(firstLock.Holds(*RecordFileName(first)));
      EXPECT_EQ(RecordLock().Acquire(*RecordFileName(first)), LockResult::InUse);
      std::filesystem::current_path(folder_);
    }
  }
}

// The victim outside is left as it was, whether it is empty or looks like a history.
TEST_F(PlayerFilesTest, AHistoryLinkOutOfTheRecordsFolderIsRefused) {
  std::filesystem::create_directories("outside");
  std::filesystem::create_directories("records");
  std::filesystem::current_path("records");
  for (const std::string& victim : {std::string(), kHeader, kHeader + HistoryRowText(kRow)}) {
    SCOPED_TRACE(victim);
    WriteFile("../outside/victim", victim);
    ASSERT_EQ(symlink("../outside/victim", "alice.history.csv"), 0);
    EXPECT_EQ(AppendHistoryRow("alice.history.csv", kRow), HistoryStatus::Unreadable);
    EXPECT_EQ(ReadHistory("alice.history.csv").status, HistoryStatus::Unreadable);
    EXPECT_EQ(ReadFile("../outside/victim"), victim);
    std::filesystem::remove("alice.history.csv");
  }
  // Nor is another player's history in the records folder.
  WriteFile("alice.box", "record");
  WriteFile("bob.history.csv", kHeader);
  ASSERT_EQ(symlink("bob.history.csv", "alice.history.csv"), 0);
  EXPECT_EQ(AppendHistoryRow("alice.history.csv", kRow), HistoryStatus::Unreadable);
  EXPECT_EQ(ReadFile("bob.history.csv"), kHeader);
}

// Read from another folder (the class report's), a history without its record is measured
// against its own folder, not the current one.
TEST_F(PlayerFilesTest, AHistoryReadFromAnotherFolderStaysInItsOwn) {
  std::filesystem::create_directories("class");
  WriteFile("alice.history.csv", kHeader + HistoryRowText(kRow));
  ASSERT_EQ(symlink("../alice.history.csv", "class/alice.history.csv"), 0);
  EXPECT_EQ(ReadHistory("class/alice.history.csv").status, HistoryStatus::Unreadable);
  WriteFile("class/bob.history.csv", kHeader + HistoryRowText(kRow));
  EXPECT_EQ(ReadHistory("class/bob.history.csv").rows.size(), 1u);
}

// The per-problem log keeps the history's rule: the victim outside is left as it was.
TEST_F(PlayerFilesTest, AProblemLogLinkOutOfTheRecordsFolderIsRefused) {
  std::filesystem::create_directories("outside");
  std::filesystem::create_directories("records");
  std::filesystem::current_path("records");
  for (const std::string& victim :
       {std::string(), kLogHeader, kLogHeader + ProblemRowText(kProblem)}) {
    SCOPED_TRACE(victim);
    WriteFile("../outside/victim", victim);
    ASSERT_EQ(symlink("../outside/victim", "alice.problems.csv"), 0);
    EXPECT_EQ(AppendProblemRow("alice.problems.csv", kProblem), HistoryStatus::Unreadable);
    EXPECT_EQ(ReadProblemLog("alice.problems.csv").status, HistoryStatus::Unreadable);
    EXPECT_EQ(ReadFile("../outside/victim"), victim);
    std::filesystem::remove("alice.problems.csv");
  }
  // A log beside a linked record's target is the player's own.
  std::filesystem::create_directories("../mine");
  WriteFile("../mine/alice.box", "record");
  WriteFile("../mine/alice.problems.csv", "");
  ASSERT_EQ(symlink("../mine/alice.box", "alice.box"), 0);
  ASSERT_EQ(symlink("../mine/alice.problems.csv", "alice.problems.csv"), 0);
  EXPECT_EQ(AppendProblemRow("alice.problems.csv", kProblem), HistoryStatus::Ok);
  EXPECT_EQ(ReadFile("../mine/alice.problems.csv"), kLogHeader + ProblemRowText(kProblem));
  // A new log is made through the record's name plus a suffix, never ".alice.problems.csv".
  WriteFile(".bob.problems.csv", kLogHeader + ProblemRowText(kProblem));
  EXPECT_EQ(AppendProblemRow("bob.problems.csv", kProblem), HistoryStatus::Ok);
  EXPECT_EQ(ReadFile(".bob.problems.csv"), kLogHeader + ProblemRowText(kProblem));
}

// A player who keeps the record elsewhere through a link keeps the history beside it.
TEST_F(PlayerFilesTest, AHistoryLinkBesideALinkedRecordsTargetIsFollowed) {
  std::filesystem::create_directories("mine");
  std::filesystem::create_directories("records");
  WriteFile("mine/alice.box", "record");
  WriteFile("mine/alice.history.csv", "");
  std::filesystem::current_path("records");
  ASSERT_EQ(symlink("../mine/alice.box", "alice.box"), 0);
  ASSERT_EQ(symlink("../mine/alice.history.csv", "alice.history.csv"), 0);
  EXPECT_EQ(AppendHistoryRow("alice.history.csv", kRow), HistoryStatus::Ok);
  EXPECT_EQ(ReadFile("../mine/alice.history.csv"), kHeader + HistoryRowText(kRow));
  EXPECT_EQ(ReadHistory("alice.history.csv").rows.size(), 1u);
}

}  // namespace
}  // namespace kubrix
