// Class codes through the script driver: the same piles for every player of a code, whatever
// the shared generator does, and the code in the history.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/class_code_dialog.h"
#include "app/script/script_driver.h"
#include "records/history_file.h"
#include "tests/app/shell_fixture.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

// Its answers lie in 21..40. The tests change 777 to 778 to get a code with other piles.
const ClassCode kCode{40, 20, true, 777};

// Compared as a whole, so two piles with the same answer but different grids count as different.
struct Pile {
  int answer;
  PileGrid grid;
  bool operator==(const Pile&) const = default;
};

// Every driver of a test writes to the same trace, so a test that wants the lines of one command
// notes trace.size() before running it.
class ClassCodeScriptTest : public FreshFolder {
 protected:
  // RunLine returns nullopt for a line it accepts. A failed ASSERT here leaves this helper, not
  // the test that called it, so the following commands still run.
  void Run(ScriptDriver& driver, const std::string& line) {
    ASSERT_EQ(driver.RunLine(line), std::nullopt) << line << "\n" << trace.back();
  }
  // The first piles of a run: its first, then one after each "次".
  std::vector<Pile> Piles(const std::optional<ClassCode>& code, int seed,
                          const std::string& login) {
    // Each call builds its own driver, so no window state passes from one run to the next; the
    // code, if there is one, is set before "start".
    ScriptDriver driver([this](const std::string& line) { trace.push_back(line); });
    if (code)
      driver.Window().PlayClassCode(*code);
    Run(driver, "seed " + std::to_string(seed));
    Run(driver, "reply login " + login);
    Run(driver, "start");
    std::vector<Pile> piles;
    for (int k = 0; k < 8; ++k) {
      // The pile is noted before the click, so the first entry is the one "start" brings, and the
      // pile after the eighth click is not kept.
      piles.push_back({driver.Window().state.answer, driver.Window().state.grid});
      Run(driver, "click 105");
    }
    return piles;
  }

  std::vector<std::string> trace;
};

TEST_F(ClassCodeScriptTest, EveryPlayerOfACodeGetsTheSamePiles) {
  // The reference run. The next two change the seed, and the second of them the login as well,
  // while the code stays the same.
  const std::vector<Pile> piles = Piles(kCode, 1, "cancel");
  EXPECT_EQ(Piles(kCode, 2, "cancel"), piles) << "another seed";
  EXPECT_EQ(Piles(kCode, 3, "alice secret"), piles) << "a logged-in player";
  // Seed and login are those of the reference, so the code alone can account for the difference.
  EXPECT_NE(Piles(ClassCode{40, 20, true, 778}, 1, "cancel"), piles) << "another code";
  EXPECT_NE(Piles(std::nullopt, 1, "carol secret").front(), piles.front()) << "no code";
  for (const Pile& pile : piles) {
    EXPECT_GE(pile.answer, 21);  // the code's 20 buttons end at 40
    EXPECT_LE(pile.answer, 40);
  }
}

TEST_F(ClassCodeScriptTest, TheWindowMenuTakesACodeAndRefusesAMistypedOne) {
  const std::string code = ClassCodeText(kCode);
  std::string mistyped = code;
  // Picks a letter other than the one in place, so the text is wrong even when the code itself
  // begins with "A".
  mistyped[0] = mistyped[0] == 'A' ? 'B' : 'A';
  ScriptDriver driver([this](const std::string& line) { trace.push_back(line); });
  Run(driver, "seed 9");
  Run(driver, "reply login carol secret");
  Run(driver, "start");
  Run(driver, "click 105");  // a skip of the level set, dropped with it
  // Replies are given ahead of the command that asks for them. The one menu command below uses up
  // all three: two refused entries, each with its message box, then the valid code.
  Run(driver, "reply code " + mistyped);
  Run(driver, "reply code K7Q2");
  Run(driver, "reply code " + code);
  // Taken after the replies, so that lines holds what the menu command alone brings.
  const std::size_t before = trace.size();
  Run(driver, "sys 144");
  const std::vector<std::string> lines(trace.begin() + static_cast<long>(before), trace.end());
  std::vector<std::string> boxes;
  for (const std::string& line : lines) {
    if (line.starts_with("msgbox "))
      boxes.push_back(line);
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "dialog 132 open \"課題コード\" 1007=\"\"");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(
      boxes[0].starts_with("msgbox error \"error\" \"課題コード " + mistyped + " は打ち間違い"))
      << boxes[0];
  EXPECT_NE(boxes[1].find("8 文字"), std::string::npos) << boxes[1];
  EXPECT_EQ(driver.Window().state.setSkipCount, 0);
  EXPECT_EQ(driver.Window().state.settings.freeMode, kFreeModeComplex);
  // The code's piles from its first on, as --code gives them.
  std::vector<Pile> piles;
  for (int k = 0; k < 8; ++k) {
    piles.push_back({driver.Window().state.answer, driver.Window().state.grid});
    Run(driver, "click 105");
  }
  // This run has seed 4 and a cancelled login, the one above seed 9 and carol, so equal piles must
  // come from the code they share.
  EXPECT_EQ(piles, Piles(kCode, 4, "cancel"));
  // Cancelled, the dialog changes nothing.
  Run(driver, "reply code cancel");
  Run(driver, "sys 144");
  EXPECT_EQ(driver.Window().state.settings.freeMode, kFreeModeComplex);
}

TEST_F(ClassCodeScriptTest, ACodeRefusedBeforeStartIsToldAndPlayIsWithoutIt) {
  ScriptDriver driver([this](const std::string& line) { trace.push_back(line); });
  driver.Window().RefuseClassCode(ClassCodeRefusal("K7Q2-9XMB", ClassCodeError::Check));
  Run(driver, "reply login dora secret");
  Run(driver, "start");
  // Positions are stored as k + 1 so that 0 can mean "not found". A box above 0 then shows that
  // the refusal was told, and login above box that the login dialog opened after it. A later match
  // replaces an earlier one.
  std::size_t box = 0;
  std::size_t login = 0;
  for (std::size_t k = 0; k < trace.size(); ++k) {
    if (trace[k].starts_with("msgbox error \"error\" \"課題コード K7Q2-9XMB は打ち間違いです"))
      box = k + 1;
    if (trace[k].starts_with("dialog 129 open"))
      login = k + 1;
  }
  EXPECT_GT(box, 0u);
  EXPECT_GT(login, box);
  EXPECT_EQ(driver.Window().state.settings.freeMode, kFreeModeOff);
}

TEST_F(ClassCodeScriptTest, ASetOfACodeKeepsTheLevelAndNamesTheCodeInTheHistory) {
  ScriptDriver driver([this](const std::string& line) { trace.push_back(line); });
  driver.Window().PlayClassCode(kCode);
  Run(driver, "seed 5");
  Run(driver, "reply login bob secret");
  Run(driver, "start");
  // Read before the set is played, to be compared with the level after it.
  const int level = driver.Window().state.record.level;
  EXPECT_EQ(driver.Window().state.settings.freeMode, kFreeModeComplex);
  for (int k = 0, clock = 0; k < driver.Window().state.settings.problemsPerSet; ++k) {
    // The clock moves on before each answer: 9000 for the first, 18000 for the second.
    clock += 9000;
    Run(driver, "clock " + std::to_string(clock));
    Run(driver,
        "click " +
            std::to_string(
                AnswerButtons(driver.Platform(), driver.Window().state.answer, true).front()));
  }
  EXPECT_EQ(driver.Window().state.record.level, level);
  EXPECT_EQ(driver.Window().state.record.game, 1);
  // The file bears the login's name. Its first line is the header and its second the set just
  // played.
  std::ifstream file("bob.history.csv");
  std::string header, row;
  std::getline(file, header);
  std::getline(file, row);
  EXPECT_EQ(header, kHistoryHeader);
  const std::string levels = std::to_string(level) + "," + std::to_string(level);
  // The slice skips the row's first 19 characters; 6 is the length of ",free," and 4 that of
  // ",10,", so at level 5 it is 6 + 3 + 4 = 13 long. A row shorter than 19 would make substr throw
  // and so fail the test.
  EXPECT_EQ(row.substr(19, 6 + levels.size() + 4), ",free," + levels + ",10,") << row;
  EXPECT_TRUE(row.ends_with("," + ClassCodeText(kCode))) << row;
  // Reading the row back must give the same code, not just a row that ends in it.
  EXPECT_EQ(ParseHistoryRow(row)->code, ClassCodeText(kCode));
  // The settings command cannot move a player off the teacher's code.
  const std::size_t before = trace.size();
  Run(driver, "sys 48");
  // Joins everything printed since before, so the refusal is found in whichever line carries it.
  const std::string after = [&] {
    std::string all;
    for (std::size_t k = before; k < trace.size(); ++k)
      all += trace[k] + "\n";
    return all;
  }();
  EXPECT_NE(after.find("設定できないモードです"), std::string::npos) << after;
}

}  // namespace
}  // namespace kubrix
