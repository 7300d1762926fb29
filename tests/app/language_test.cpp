// Through the script driver: a whole session in English shows no Japanese, the language chosen
// in the window menu is kept for the next run, and records and histories do not depend on the
// language they were written in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/script/script_driver.h"
#include "catalogue/language.h"
#include "catalogue/text.h"
#include "tests/support/first_cjk.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

using Lines = std::vector<std::string>;

const std::vector<std::string> kEnglishSystem = {"en_US.UTF-8"};

TEST(FirstCjk, FindsKanaIdeographsAndFullWidthFormsOnly) {
  EXPECT_EQ(FirstCjk("Level up at 1.400 s/box ← → ↑ ↓ • — é"), 0u);
  EXPECT_EQ(FirstCjk("a・b"), U'・');
  EXPECT_EQ(FirstCjk("0～9"), U'～');
  EXPECT_EQ(FirstCjk("レベル"), U'レ');
  EXPECT_EQ(FirstCjk("x 正解"), U'正');
  EXPECT_EQ(FirstCjk("%02d：%02d"), U'：');
}

class LanguageTest : public FreshFolder {
 protected:
  void TearDown() override {
    SetLanguage("ja");
    FreshFolder::TearDown();
  }

  // Runs the script's lines in a new driver for a player of these languages; the trace.
  static Lines Run(const std::string& script, const std::vector<std::string>& wanted) {
    Lines trace;
    ScriptDriver driver([&](const std::string& line) { trace.push_back(line); }, wanted);
    std::istringstream in(script);
    EXPECT_EQ(driver.Run(in), 0) << (trace.empty() ? "" : trace.back());
    return trace;
  }

  // The trace lines that show Japanese, but for the language item, which is in both languages,
  // and the language dialog, which names every language in its own words.
  static Lines JapaneseLines(const Lines& trace) {
    Lines japanese;
    for (const std::string& line : trace) {
      if (line.starts_with("menu 160 ") || line.starts_with("dialog 133 open "))
        continue;
      if (FirstCjk(line) != 0)
        japanese.push_back(line);
    }
    return japanese;
  }
};

TEST_F(LanguageTest, AnEnglishSessionShowsNoJapanese) {
  std::ifstream file(std::string(KUBRIX_SCRIPTS_DIR) + "/english_session.script");
  ASSERT_TRUE(file.is_open());
  std::ostringstream script;
  script << file.rdbuf();
  const Lines trace = Run(script.str(), kEnglishSystem);
  EXPECT_EQ(JapaneseLines(trace), Lines());
  // The session reached what it is meant to show.
  for (const char* shown : {"msgbox warning \"Miss\" \"The answer was 8.", "msgbox info \"Status\"",
                            "dialog 100 open", "progress open", "dialog 133 open"}) {
    EXPECT_NE(std::find_if(trace.begin(), trace.end(),
                           [&](const std::string& line) { return line.starts_with(shown); }),
              trace.end())
        << shown;
  }
}

// Free mode brings its own dialog, the settings and the explanation on demand.
TEST_F(LanguageTest, AnEnglishFreeModeShowsNoJapanese) {
  const Lines trace =
      Run("seed 3\nreply login cancel\nreply freemode 120 30 1\nstart\nsize 800 600\npaint\n"
          "reply freemode 50 20 0\nsys 48\nsys 128\npaint\nkey 9\nkey 9\nkey Return\nreply ask no\n"
          "key Escape\nkey Escape\n",
          kEnglishSystem);
  EXPECT_EQ(JapaneseLines(trace), Lines());
  EXPECT_NE(std::find(trace.begin(), trace.end(),
                      "dialog 131 open \"Starting in free mode\" 1003=\"10\" 1005=\"10\" 1006=0"),
            trace.end());
}

TEST_F(LanguageTest, TheChosenLanguageIsKeptAndTheNextRunStartsInIt) {
  const Lines first =
      Run("reply login cancel\nreply freemode 50 10 0\nstart\nreply language ja\n"
          "sys 160\n",
          kEnglishSystem);
  const Lines expected = {"dialog 133 open \"言語 / Language\" 1008=\"English\"", "dialog 133 ok",
                          "setting language \"ja\"",
                          "msgbox info \"kubrix\" \"次回の起動から、この言語で表示します\""};
  ASSERT_GE(first.size(), expected.size());
  EXPECT_EQ(Lines(first.end() - 4, first.end()), expected);
  // The first run goes on in English.
  EXPECT_EQ(CurrentLanguage(), "en");

  const Lines second = Run(
      "setting language ja\nreply login cancel\nreply freemode 50 10 0\nstart\n", kEnglishSystem);
  EXPECT_EQ(second.at(1), "menu 16 \"kubrix のバージョン情報(&A)...\"");
  // A choice kept by a build with another language set falls back to the player's.
  const Lines third = Run(
      "setting language xx\nreply login cancel\nreply freemode 50 10 0\nstart\n", kEnglishSystem);
  EXPECT_EQ(third.at(1), "menu 16 \"&About kubrix...\"");
}

TEST_F(LanguageTest, ACancelledChoiceKeepsNothing) {
  const Lines trace = Run(
      "reply login cancel\nreply freemode 50 10 0\nstart\nreply language cancel\nsys 160\n", {});
  EXPECT_EQ(trace.back(), "dialog 133 cancel");
}

// A set played in one language leaves a record and a history that the other reads as its own.
TEST_F(LanguageTest, RecordsAndHistoriesReadTheSameInEitherLanguage) {
  const std::string aSet =
      "seed 5\nreply login %s secret\nstart\ndraws 0 0 0 0 0 0 0 0\nclick 1033\nclick 1031\n"
      "click 1031\nclick 1031\nclick 1031\n";
  const std::string again = "reply login %s secret\nstart\nsys 32\nsys 112\n";
  const auto with = [](std::string script, const std::string& id) {
    for (std::size_t at; (at = script.find("%s")) != std::string::npos;)
      script.replace(at, 2, id);
    return script;
  };
  const struct {
    const char* id;
    std::vector<std::string> writer, reader;
  } cases[] = {{"eve", kEnglishSystem, {"ja_JP.UTF-8"}}, {"kim", {"ja_JP.UTF-8"}, kEnglishSystem}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Run(with(aSet, c.id), c.writer);
    std::ifstream history(std::string(c.id) + ".history.csv");
    std::string header;
    std::getline(history, header);
    EXPECT_EQ(header,
              "finished_at,mode,level_before,level_after,problems,boxes,seconds,seconds_per_box,"
              "misses,skips,course");
    const Lines trace = Run(with(again, c.id), c.reader);
    const bool english = c.reader == kEnglishSystem;
    const std::string status = english ? "msgbox info \"Status\" \"User name: " + std::string(c.id)
                                       : "msgbox info \"status\" \"ユーザ名： " + std::string(c.id);
    const std::string logins = english ? "\\nLevel: 16\\nLogins: 2\\nSets played: 1\\n"
                                       : "\\nレベル： 16\\nログイン回数： 2\\nゲーム数： 1\\n";
    const auto box = std::find_if(trace.begin(), trace.end(), [&](const std::string& line) {
      return line.starts_with(status);
    });
    ASSERT_NE(box, trace.end());
    EXPECT_NE(box->find(logins), std::string::npos) << *box;
    const std::string sets = english ? "progress figure \"Sets overall\" \"1\""
                                     : "progress figure \"通算のセット数\" \"1\"";
    EXPECT_NE(std::find(trace.begin(), trace.end(), sets), trace.end());
    EXPECT_EQ(
        std::count_if(trace.begin(), trace.end(),
                      [](const std::string& line) { return line.starts_with("progress set "); }),
        1);
  }
}

}  // namespace
}  // namespace kubrix
