/*
 * Checks how ParseCommandLine turns arguments into one action with its folder, code or message,
 * and how EnterRecordsFolder makes a folder the current one. The parser tests hand over the data
 * and home folders as plain strings, so they do not depend on the environment they run in. The
 * folder tests change the current folder of the whole process; each begins in the fixture's
 * folder_, and the refusals must leave it there.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ChoosesTheRecordsFolderOrATextToPrint) {
  // The rows also fix what wins: a later --records replaces an earlier one, --help beats a
  // --version before it, and an unknown option is refused even after --help.
  const struct {
    std::vector<std::string> args;
    std::string xdgDataHome, home;
    Action action;
    std::string recordsFolder;
  } cases[] = {
      {{}, "", "", Action::Play, ""},
      {{"--records", "my records"}, "", "", Action::Play, "my records"},
      {{"--records=/srv/kubrix"}, "", "", Action::Play, "/srv/kubrix"},
      {{"--records", "a", "--records", "b"}, "", "", Action::Play, "b"},
      {{"--xdg-records"}, "/data", "/home/u", Action::Play, "/data/kubrix"},
      {{"--xdg-records"}, "", "/home/u", Action::Play, "/home/u/.local/share/kubrix"},
      // A relative XDG_DATA_HOME is no folder by the XDG rule.
      {{"--xdg-records"}, "data", "/home/u", Action::Play, "/home/u/.local/share/kubrix"},
      {{"--xdg-records"}, "", "", Action::Refuse, ""},
      {{"--records"}, "", "", Action::Refuse, ""},
      {{"--records="}, "", "", Action::Refuse, ""},
      {{"--records", ""}, "", "", Action::Refuse, ""},
      {{"--help"}, "", "", Action::ShowHelp, ""},
      {{"--records", "r", "--version"}, "", "", Action::ShowVersion, ""},
      {{"--version", "--help"}, "", "", Action::ShowHelp, ""},
      {{"--help", "--bogus"}, "", "", Action::Refuse, ""},
      {{"-records", "r"}, "", "", Action::Refuse, ""},
      {{"alice.box"}, "", "", Action::Refuse, ""},
  };
  for (const auto& c : cases) {
    std::string shown;
    // The brackets keep an empty argument visible in a failure: --records with "" shows as
    // [--records][].
    for (const std::string& arg : c.args)
      shown += "[" + arg + "]";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.args, c.xdgDataHome, c.home);
    EXPECT_EQ(line.action, c.action);
    // Outside Play the folder must stay empty, even in the row that gives --records r before
    // --version.
    EXPECT_EQ(line.recordsFolder, c.action == Action::Play ? c.recordsFolder : "");
    // Help, version and refusal each bring a text; Play brings none.
    EXPECT_EQ(line.message.empty(), c.action == Action::Play);
  }
}

TEST(CommandLine, ACodeIsPlayedOrPrintedOrRefusedWithItsReason) {
  const ClassCode code{120, 30, true, 99};
  const CommandLine line =
      ParseCommandLine({"--code", ClassCodeText(code), "--records", "r"}, "", "");
  EXPECT_EQ(line.action, CommandLine::Action::Play);
  EXPECT_EQ(line.classCode, code);
  EXPECT_EQ(line.recordsFolder, "r");
  EXPECT_EQ(ParseCommandLine({}, "", "").classCode, std::nullopt);

  const std::string text = ClassCodeText(code);
  std::string mistyped = text;
  // Changes exactly one character, whatever the code has there, so the length stays right and the
  // refusal must come from the code's own check.
  mistyped[2] = mistyped[2] == 'A' ? 'B' : 'A';
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } refused[] = {
      {{"--code"}, "kubrix: --code needs a class code\n"},
      {{"--code", mistyped}, "kubrix: the class code "},
      {{"--code", "K7Q2"}, "kubrix: --code: K7Q2 is not a class code"},
      {{"--worksheet"}, "kubrix: --worksheet needs a class code\n"},
      {{"--worksheet", text}, "kubrix: --worksheet needs --pdf FILE\n"},
      {{"--pdf", "s.pdf"}, "kubrix: --pdf needs --worksheet CODE\n"},
      {{"--worksheet", text, "--pdf"}, "kubrix: --pdf needs a file\n"},
      {{"--worksheet", text, "--pdf", ""}, "kubrix: --pdf needs a file\n"},
      {{"--worksheet", mistyped, "--pdf", "s.pdf"}, "kubrix: the class code "},
      {{"--worksheet", "K7Q2", "--pdf", "s.pdf"}, "kubrix: --worksheet: K7Q2 is not a class code"},
  };
  // args.back() below needs at least one argument in each row.
  for (const auto& c : refused) {
    const CommandLine refusal = ParseCommandLine(c.args, "", "");
    EXPECT_EQ(refusal.action, CommandLine::Action::Refuse) << c.args.back();
    // Compared as a beginning: a reason that ends in a newline fixes the whole first line, the
    // others leave the rest of it open.
    EXPECT_TRUE(refusal.message.starts_with(c.reason)) << refusal.message;
  }
  // The table fixes just the start of this message, so the part that explains the mistake is
  // looked for here.
  EXPECT_NE(ParseCommandLine({"--code", mistyped}, "", "").message.find("check character"),
            std::string::npos);
}

TEST(CommandLine, AWorksheetIsWrittenInsteadOfPlaying) {
  const ClassCode code{40, 20, true, 777};
  // The file comes before the code here, so the parser may not demand that --worksheet is seen
  // first.
  const CommandLine line =
      ParseCommandLine({"--pdf", "sheet.pdf", "--worksheet", ClassCodeText(code)}, "", "");
  EXPECT_EQ(line.action, CommandLine::Action::WriteWorksheet);
  EXPECT_EQ(line.classCode, code);
  EXPECT_EQ(line.worksheetFile, "sheet.pdf");
  // A complete worksheet request still gives way to --help.
  EXPECT_EQ(
      ParseCommandLine({"--worksheet", ClassCodeText(code), "--pdf", "s.pdf", "--help"}, "", "")
          .action,
      CommandLine::Action::ShowHelp);
}

TEST(CommandLine, TextsNameTheProgramAndTheReason) {
  // KUBRIX_VERSION has to be a string literal, since it is joined with its neighbours while
  // compiling.
  EXPECT_EQ(ParseCommandLine({"--version"}, "", "").message, "kubrix " KUBRIX_VERSION "\n");
  EXPECT_TRUE(ParseCommandLine({"--help"}, "", "").message.starts_with("Usage: kubrix "));
  EXPECT_EQ(ParseCommandLine({"--bogus"}, "", "").message,
            "kubrix: unknown option --bogus\nTry 'kubrix --help'.\n");
}

// Adds nothing to the fixture; TEST_F takes the suite's name from the class.
class EnterRecordsFolderTest : public FreshFolder {};

TEST_F(EnterRecordsFolderTest, CreatesAMissingFolderWithItsParentsAndEntersIt) {
  // An empty result means that the folder was entered; otherwise the result is the message to
  // show. ASSERT ends the test at a failure, because the rest relies on the folder.
  ASSERT_EQ(EnterRecordsFolder("data/kubrix"), "");
  EXPECT_EQ(std::filesystem::current_path(), folder_ / "data/kubrix");
  // Steps back out, so that the second call has to enter the folder again and does not merely find
  // itself there.
  std::filesystem::current_path(folder_);
  // An existing folder is entered as it is.
  std::ofstream(folder_ / "data/kubrix/alice.box") << "kept";
  ASSERT_EQ(EnterRecordsFolder(folder_ / "data/kubrix"), "");
  // The relative name checks two things at once: the file survived, and its folder is the current
  // one.
  EXPECT_TRUE(std::filesystem::exists("alice.box"));
}

TEST_F(EnterRecordsFolderTest, RefusesWhatCannotHoldRecordsAndStaysWhereItWas) {
  std::ofstream("plain") << "a file";
  struct Case {
    const char* folder;
    const char* reason;
  };
  // The two rows fail in different ways: "plain" exists but is a file, while "plain/sub" would
  // have to be created beneath a file, for which the system's own error text is expected.
  for (const Case& c :
       {Case{"plain", "it is not a folder"}, Case{"plain/sub", "Not a directory"}}) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(EnterRecordsFolder(c.folder),
              std::string("kubrix: cannot keep the records in ") + c.folder + ": " + c.reason);
    EXPECT_EQ(std::filesystem::current_path(), folder_);
  }
}

TEST_F(EnterRecordsFolderTest, RefusesAFolderItCannotWriteIn) {
  if (geteuid() == 0)
    GTEST_SKIP() << "root writes in every folder";
  std::filesystem::create_directory("locked");
  // 0500 lets the owner list and enter the folder but not write in it, so "locked" exists yet
  // cannot take records, and "locked/sub" cannot be created.
  chmod("locked", 0500);
  for (const char* folder : {"locked", "locked/sub"}) {
    SCOPED_TRACE(folder);
    // EXPECT rather than ASSERT, so that a failure still reaches the chmod that gives the write
    // permission back.
    EXPECT_EQ(EnterRecordsFolder(folder),
              std::string("kubrix: cannot keep the records in ") + folder + ": Permission denied");
    EXPECT_EQ(std::filesystem::current_path(), folder_);
  }
  chmod("locked", 0700);
}

}  // namespace
}  // namespace kubrix
