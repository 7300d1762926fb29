// Two kubrix-script processes in one folder: while one game is logged in, a second login with
// the same ID is refused; once the first game has ended, however it ended, the ID is free.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/login_dialog.h"
#include "catalogue/text.h"
#include "platform/scripted/trace_text.h"
#include "records/record_file.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

// A kubrix-script process reading its script from a pipe that stays open until Finish.
class ScriptProcess {
 public:
  explicit ScriptProcess(const std::string& script) {
    signal(SIGPIPE, SIG_IGN);  // a process that died early fails the test, not the test program
    int input[2];
    int output[2];
    if (pipe(input) != 0 || pipe(output) != 0)
      return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(input[0], STDIN_FILENO);
      dup2(output[1], STDOUT_FILENO);
      close(input[0]);
      close(input[1]);
      close(output[0]);
      close(output[1]);
      execl(KUBRIX_SCRIPT_PATH, KUBRIX_SCRIPT_PATH, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(input[0]);
    close(output[1]);
    input_ = input[1];
    output_ = output[0];
    if (write(input_, script.data(), script.size()) != static_cast<ssize_t>(script.size()))
      ADD_FAILURE() << "script not written";
  }
  ~ScriptProcess() {
    if (pid_ > 0)
      Kill();
  }

  // Ends the input and returns the trace lines.
  std::vector<std::string> Finish() {
    close(input_);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(output_, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(got));
    close(output_);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1)
      lines.push_back(text.substr(start, end - start));
    return lines;
  }

  void Kill() {
    kill(pid_, SIGKILL);
    close(input_);
    close(output_);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
  }

  int Status() const { return status_; }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  int status_ = 0;
};

// Whether some process holds an flock on the file, as the kernel lists it; asking by trying the
// lock would, for a moment, take it from a game that is logging in.
bool IsFlocked(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0)
    return false;
  std::ifstream locks("/proc/locks");
  const std::string inode = ":" + std::to_string(info.st_ino);
  for (std::string line; std::getline(locks, line);) {
    std::istringstream fields(line);
    std::string number, kind, advisory, access, pid, file;
    fields >> number >> kind >> advisory >> access >> pid >> file;
    if (kind == "FLOCK" && file.ends_with(inode))
      return true;
  }
  return false;
}

bool BecomesHeld(const std::string& recordFileName) {
  for (int i = 0; i < 1000; ++i) {
    if (IsFlocked(RecordLockName(recordFileName)))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

const std::string kInUse = "msgbox error \"error\" " + QuoteText(Text(TextId::RecordInUse));
const std::string kLoggedIn = "reply login alice pw\nreply freemode cancel\nstart\n";

class ScriptLockTest : public FreshFolder {};

TEST_F(ScriptLockTest, ASecondGameOfTheSameIdIsRefusedWhileTheFirstRuns) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "first game killed" : "first game ended");
    ScriptProcess first(kLoggedIn);
    ASSERT_TRUE(BecomesHeld("alice.box"));

    ScriptProcess second("reply login alice pw\nreply login bob pw\nstart\n");
    const std::vector<std::string> refused = second.Finish();
    EXPECT_EQ(second.Status(), 0);
    EXPECT_TRUE(Contains(refused, kInUse));
    EXPECT_TRUE(Contains(refused, "dialog 129 ok"));  // as bob

    if (killed) {
      first.Kill();
    } else {
      const std::vector<std::string> trace = first.Finish();
      EXPECT_FALSE(Contains(trace, kInUse));
    }
    EXPECT_FALSE(IsFlocked("alice.box.lock"));
    ScriptProcess third(kLoggedIn);
    const std::vector<std::string> trace = third.Finish();
    EXPECT_FALSE(Contains(trace, kInUse));
    EXPECT_TRUE(Contains(trace, "dialog 129 ok"));
  }
}

}  // namespace
}  // namespace kubrix
