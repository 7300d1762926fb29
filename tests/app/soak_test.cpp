// A long, seeded random game through the script driver: right and wrong answers, skips, view
// commands, resizes, paints, window-menu commands and level changes between sets, in a logged-in
// run, a no-record run and a free-mode run. The game's invariants are checked after every line.
// The script of each run is kept in the test's folder (soak-N.script), so that a failure can be
// replayed with kubrix-script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "app/script/script_driver.h"
#include "tests/app/shell_fixture.h"

namespace kubrix {
namespace {

// Problems played in all runs together.
constexpr int kProblems = 10000;

class Soak {
 public:
  Soak(unsigned seed, const std::string& scriptName)
      : rng_(seed),
        script_(scriptName),
        driver_([this](const std::string& line) { Trace(line); }) {}

  // Runs a line and checks the game afterwards; false once the run has ended.
  bool Run(const std::string& line) {
    script_ << line << '\n';
    const std::optional<int> status = driver_.RunLine(line);
    EXPECT_FALSE(status.has_value()) << line << " ended the run with " << *status;
    if (status)
      return false;
    if (driver_.Started())
      CheckInvariants(line);
    return !::testing::Test::HasFailure();
  }

  // Plays until `problems` problems have been answered right, replaced after three misses or
  // skipped.
  void Play(int problems, bool freeMode) {
    while (played_ < problems && !::testing::Test::HasFailure()) {
      if (!Step(freeMode))
        return;
    }
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  ScriptDriver& Driver() { return driver_; }

 private:
  void Trace(const std::string& line) { EXPECT_FALSE(line.starts_with("error")) << line; }

  bool Step(bool freeMode) {
    MainDialog& w = driver_.Window();
    ScriptedPlatform& platform = driver_.Platform();
    if (platform.PendingReplies(kCourseTemplate) == 0) {
      if (Below(8) == 0 && !Run("reply course cancel"))
        return false;
      if (!Run(Below(2) == 0 ? "reply course quantity" : "reply course speed"))
        return false;
    }
    const int roll = Below(100);
    if (roll < 70) {
      // Seconds per box from fast to slow, so that levels move both ways.
      clockMs_ += std::min(w.state.answer, 40) * (50 + Below(1500));
      if (!Run("clock " + std::to_string(clockMs_)))
        return false;
      const bool right = Below(4) != 0;
      const int missesBefore = w.state.missCount;
      const std::vector<int> ids = AnswerButtons(platform, w.state.answer, right);
      const int id =
          ids.empty() ? 0 : ids[static_cast<std::size_t>(Below(static_cast<int>(ids.size())))];
      if (!Run("click " + std::to_string(id)))
        return false;
      if (right || missesBefore == 2)
        ++played_;
      return true;
    }
    if (roll < 75) {
      ++played_;
      return Run("click 105");
    }
    if (roll < 85) {
      static constexpr int kViewButtons[] = {kRotateLeftButton, kRotateRightButton,
                                             kTiltUpButton,     kTiltDownButton,
                                             kResetViewButton,  kNextColorButton};
      return Run("click " + std::to_string(kViewButtons[Below(6)]));
    }
    if (roll < 88) {
      const int cx = Below(5) == 0 ? 0 : Below(1600);
      const int cy = cx == 0 ? 0 : Below(1200);
      return Run("window 0 0 " + std::to_string(cx + 16) + " " + std::to_string(cy + 39)) &&
             Run("size " + std::to_string(cx) + " " + std::to_string(cy));
    }
    if (roll < 93)
      return Run("paint");
    if (roll < 95) {
      const int command = 16 * (1 + Below(3));
      if (command == 16 && !Run("reply about ok"))
        return false;
      if (command == 48 && freeMode &&
          !Run("reply freemode " + std::to_string(5 + Below(296)) + " " +
               std::to_string(10 * (1 + Below(4))) + " " + std::to_string(Below(2))))
        return false;
      return Run("sys " + std::to_string(command));
    }
    if (roll < 97 && w.state.problemsDone == 0 && !freeMode) {
      // Between sets: another level, course and stage count.
      // A third of the time a checkpoint, so that fast sets lead to the course choice.
      const int level = Below(3) == 0 ? 10 * (3 + Below(9)) : 1 + Below(120);
      return Run("set level " + std::to_string(level)) &&
             Run("set mode " + std::to_string(Below(3) == 0 ? 100 : 10 * (1 + Below(2)))) &&
             Run("set quantitySteps " + std::to_string(Below(9))) &&
             Run("set speedSteps " + std::to_string(Below(7)));
    }
    return Run("state");
  }

  void CheckInvariants(const std::string& line) {
    const MainDialog& w = driver_.Window();
    const GameSettings& s = w.state.settings;
    const ScriptedPlatform& platform = driver_.Platform();
    SCOPED_TRACE(line);
    ASSERT_GE(s.minCount, 1);
    ASSERT_GE(s.maxCount - s.minCount, 1);
    ASSERT_GE(w.state.answer, s.minCount);
    ASSERT_LT(w.state.answer, s.maxCount);
    ASSERT_GE(s.pileSize, 3);
    ASSERT_LE(s.pileSize, 8);
    ASSERT_TRUE(s.buttonCount == 10 || s.buttonCount == 20 || s.buttonCount == 30 ||
                s.buttonCount == 40);
    const int first = kLastAnswerButton + 1 - s.buttonCount;
    for (int id = kFirstAnswerButton; id <= kLastAnswerButton; ++id) {
      ASSERT_EQ(platform.IsControlVisible(id), id >= first) << id;
      if (id >= first) {
        ASSERT_EQ(platform.GetControlText(id), std::to_string(s.minCount + id - first)) << id;
      }
    }
    ASSERT_GE(s.minCount + s.buttonCount - 1, s.maxCount - 1);
    int boxes = 0;
    for (const int cell : w.state.grid) {
      ASSERT_TRUE(cell == 0 || cell == 1);
      boxes += cell;
    }
    ASSERT_EQ(boxes, w.state.answer);
  }

  std::mt19937 rng_;
  std::ofstream script_;
  ScriptDriver driver_;
  int clockMs_ = 0;
  int played_ = 0;
};

TEST(Soak, TenThousandProblemsKeepTheInvariants) {
  const char* seedText = std::getenv("KUBRIX_SOAK_SEED");
  const unsigned seed =
      seedText != nullptr ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261220;
  std::cout << "soak seed " << seed << " (KUBRIX_SOAK_SEED)\n";
  struct SoakRun {
    const char* login;     // the reply to the login dialog
    const char* freeMode;  // the reply to the free-mode dialog, or null when none opens
    int problems;
  };
  const SoakRun runs[] = {
      {"reply login soaker pw", nullptr, kProblems / 2},
      {"reply login cancel", "reply freemode cancel", kProblems / 4},
      {"reply login \"\" \"\"", "reply freemode 40 20 1", kProblems / 4},
  };
  for (unsigned index = 0; index < std::size(runs); ++index) {
    const SoakRun& run = runs[index];
    SCOPED_TRACE(run.login);
    std::remove("soaker.box");
    Soak soak(seed + index, "soak-" + std::to_string(index) + ".script");
    const bool freeMode =
        run.freeMode != nullptr && std::string(run.freeMode) != "reply freemode cancel";
    ASSERT_TRUE(soak.Run("seed " + std::to_string(seed + index)));
    ASSERT_TRUE(soak.Run(run.login));
    if (run.freeMode != nullptr) {
      ASSERT_TRUE(soak.Run(run.freeMode));
    }
    ASSERT_TRUE(soak.Run("start"));
    ASSERT_TRUE(soak.Run("size 800 600"));
    soak.Play(run.problems, freeMode);
  }
}

}  // namespace
}  // namespace kubrix
