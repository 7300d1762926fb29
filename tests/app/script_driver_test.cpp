// The script driver's commands: what it refuses, and what its state line reports.
#include "app/script/script_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/app/shell_fixture.h"

namespace kubrix {
namespace {

using Lines = std::vector<std::string>;

// Feeds command text to a ScriptDriver and compares the lines it hands to its callback, and the
// values it returns, with what is expected. RunScript runs a whole text at once; the later tests
// keep the driver and call RunLine, where an empty optional lets the script go on and a value ends
// it. Replies to the login and free-mode dialogs are queued ahead of `start`, which opens both.
struct Script {
  Lines trace;
  int status;
};

// The driver is declared after the result its callback writes to, so it is destroyed first and the
// captured reference stays valid for the driver's life.
Script RunScript(const std::string& text) {
  Script result{{}, 0};
  ScriptDriver driver([&](const std::string& line) { result.trace.push_back(line); });
  std::istringstream in(text);
  result.status = driver.Run(in);
  return result;
}

class ScriptDriverTest : public ShellTest {};

TEST_F(ScriptDriverTest, RefusesBadLinesWithStatus2) {
  const std::string started = "reply login cancel\nreply freemode cancel\nstart\n";
  struct Case {
    std::string before;  // lines run first
    const char* line;
    const char* error;
  };
  // A limit in a message can depend on earlier lines: with the clock at 2147483000, tick may add
  // at most 2147483647 - 2147483000 = 647. `answer` is in the state line, yet `set` does not know
  // it.
  const Case cases[] = {
      {"", "bogus", "unknown command \"bogus\""},
      {"", "seed", "usage: seed N"},
      {"", "seed -1", "bad number \"-1\" for seed (0..4294967295)"},
      {"", "seed 12x", "bad number \"12x\" for seed (0..4294967295)"},
      {"", "draws", "usage: draws N N ..."},
      {"", "draws 1 32768", "bad number \"32768\" for draws (0..32767)"},
      {"", "clock -5", "bad number \"-5\" for clock (0..2147483647)"},
      {"", "tick", "usage: tick MS"},
      {"clock 2147483000\n", "tick 1000", "bad number \"1000\" for tick (0..647)"},
      {"", "setting playScreen", "usage: setting KEY VALUE"},
      {"", "size 800", "usage: size CX CY"},
      {"", "click 1001", "click before start"},
      {"", "sys 16", "sys before start"},
      {"", "paint", "paint before start"},
      {"", "set level 5", "set before start"},
      {"", "key 5", "key before start"},
      {"", "reply course maybe",
       "usage: reply login ID PASSWORD | reply login cancel | reply freemode MAXTEXT BUTTONS "
       "COMPLEX | reply freemode cancel | reply course quantity|speed|cancel | reply about "
       "ok|cancel | reply ask yes|no | reply language CODE|cancel"},
      {"", "reply msgbox later", "usage: reply msgbox paint"},
      {"", "reply freemode 50 25 0", "buttons must be 10, 20, 30 or 40, not \"25\""},
      {"", "reply freemode 50 20 2", "complex must be 0 or 1, not \"2\""},
      {"", "now \"2026/12/20", "unterminated quote or bad escape"},
      {"", "start now", "usage: start"},
      {started, "start", "start twice"},
      {started, "set level high", "bad integer \"high\" for level"},
      {started, "set theta 4x", "bad number \"4x\" for theta"},
      {started, "set colour 1", "unknown field \"colour\""},
      {started, "click 1001", "control 1001 is hidden"},
      {started, "click 999", "no control 999"},
      {started, "key", "usage: key NAME"},
      {started, "state some", "usage: state | state all"},
      {started, "set answer 3", "unknown field \"answer\""},
      {started, "set setMissCount 1.5", "bad integer \"1.5\" for setMissCount"},
      {started, "key F1", "unknown key \"F1\""},
      {started, "key 12", "unknown key \"12\""},
      {started, "key \"\"", "unknown key \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // An open quote must pass in a comment, though in a command it is an error. The closing
    // `state` would put its lines after the error if the run went on.
    const Script script =
        RunScript("# a comment, \"unquoted\n\n" + c.before + c.line + "\nstate\n");
    // The comment and the blank line count too: the refused line is 3 with nothing before it, 4
    // after the clock line and 6 after the three lines of `started`.
    const auto number = 3 + std::count(c.before.begin(), c.before.end(), '\n');
    EXPECT_EQ(script.status, kScriptErrorStatus);
    ASSERT_FALSE(script.trace.empty());
    EXPECT_EQ(script.trace.back(), "error line " + std::to_string(number) + ": " + c.error);
  }
}

TEST_F(ScriptDriverTest, StateReportsTheFieldsThatWereSet) {
  // At level 1 the first draw picks the count, 1 + 1 mod 4 = 2, and the two zeros place the two
  // boxes. `set level 12` changes only the record's field: maxCount stays at the 5 that level 1
  // gave at the start.
  const Script script = RunScript(
      "reply login cancel\nreply freemode cancel\nseed 3\ndraws 1 0 0\nstart\n"
      "set level 12\nset mode 20\nset theta 12.5\nset bestPractice -1\nstate\n");
  ASSERT_EQ(script.status, 0);
  ASSERT_GE(script.trace.size(), 2u);
  const std::string& state = script.trace[script.trace.size() - 2];
  // The spaces on both sides make the match exact, so that " mode=20 " is not found in a longer
  // number; they also require that none of these pairs ends the line.
  for (const char* pair : {" level=12 ", " mode=20 ", " theta=12.5 ", " bestPractice=-1 ",
                           " answer=2 ", " minCount=1 ", " maxCount=5 "}) {
    EXPECT_NE(state.find(pair), std::string::npos) << pair << " in " << state;
  }
  EXPECT_EQ(script.trace.back(), "cells 0,0,0 1,0,0");
}

TEST_F(ScriptDriverTest, TickAdvancesTheClockAndSettingPresetsAValue) {
  ScriptDriver driver([](const std::string&) {});
  // These commands work before `start`. A tick of 0 is accepted, and the quoted value arrives as
  // one argument without its quotes.
  for (const char* line : {"clock 1000", "tick 250", "tick 0", "setting playScreen \"0 1\""})
    ASSERT_FALSE(driver.RunLine(line).has_value()) << line;
  EXPECT_EQ(driver.Platform().ClockMs(), 1250);
  EXPECT_EQ(driver.Platform().LoadSetting("playScreen"), "0 1");
}

// The state line keeps its fields; later fields show only in the fields line of `state all`.
// A set counts its own misses and skips and starts them again when it ends.
TEST_F(ScriptDriverTest, StateAllAddsTheSetsMissesAndSkips) {
  Lines trace;
  ScriptDriver driver([&](const std::string& line) { trace.push_back(line); });
  for (const char* line : {"reply login cancel", "reply freemode cancel", "start"})
    ASSERT_FALSE(driver.RunLine(line).has_value()) << line;
  // Clears the trace first, so that it holds this command's lines alone, and returns a copy that
  // outlives the next clear. The checks are EXPECT because ASSERT needs a function returning void.
  const auto stateAll = [&] {
    trace.clear();
    EXPECT_FALSE(driver.RunLine("state all").has_value());
    EXPECT_EQ(trace.size(), 3u);
    return trace;
  };
  const std::vector<int> wrong =
      AnswerButtons(driver.Platform(), driver.Window().state.answer, false);
  ASSERT_FALSE(wrong.empty());
  ASSERT_FALSE(driver.RunLine("click " + std::to_string(wrong.front())).has_value());
  ASSERT_FALSE(driver.RunLine("click " + std::to_string(kNextProblemButton)).has_value());
  const Lines during = stateAll();
  trace.clear();
  ASSERT_FALSE(driver.RunLine("state").has_value());
  EXPECT_EQ(trace, Lines(during.begin(), during.begin() + 2));
  EXPECT_EQ(trace[0].find("setMissCount"), std::string::npos);
  EXPECT_EQ(during[2], "fields setMissCount=1 setSkipCount=1");

  // Counts in k instead of rereading problemsDone, so the end of the set cannot prolong the loop.
  // The answer changes with each problem, so the right button is looked up anew each time.
  for (int k = driver.Window().state.problemsDone;
       k < driver.Window().state.settings.problemsPerSet; ++k) {
    const std::vector<int> right =
        AnswerButtons(driver.Platform(), driver.Window().state.answer, true);
    ASSERT_FALSE(right.empty());
    ASSERT_FALSE(driver.RunLine("click " + std::to_string(right.front())).has_value());
  }
  EXPECT_EQ(stateAll()[2], "fields setMissCount=0 setSkipCount=0");
  ASSERT_FALSE(driver.RunLine("set setSkipCount 4").has_value());
  EXPECT_EQ(stateAll()[2], "fields setMissCount=0 setSkipCount=4");
}

TEST_F(ScriptDriverTest, ProgramExitEndsTheRunWithItsCode) {
  Lines trace;
  ScriptDriver driver([&](const std::string& line) { trace.push_back(line); });
  for (const char* line : {"reply login cancel", "reply freemode cancel", "start", "set level 30",
                           "reply course cancel", "reply course cancel"}) {
    ASSERT_FALSE(driver.RunLine(line).has_value()) << line;
  }
  // A ten-problem set answered with the clock standing still leaves checkpoint 30 upward, and the
  // course choice is refused twice.
  std::optional<int> status;
  // Ten is an upper bound: the loop stops at the first click that returns a value. If none does,
  // the empty status differs from -3 and the test fails.
  for (int k = 0; k < 10 && !status; ++k) {
    const std::vector<int> right =
        AnswerButtons(driver.Platform(), driver.Window().state.answer, true);
    ASSERT_FALSE(right.empty());
    status = driver.RunLine("click " + std::to_string(right.front()));
  }
  EXPECT_EQ(status, -3);
  EXPECT_EQ(trace.back(), "exit -3");
}

}  // namespace
}  // namespace kubrix
