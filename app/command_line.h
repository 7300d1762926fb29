// The program's command line: which folder holds the records, or a text to print instead of
// playing. The game itself takes no arguments; this is read before the window system starts, so
// that --help and --version work without a display.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/class_code.h"

namespace kubrix {

struct CommandLine {
  enum class Action { Play, ShowHelp, ShowVersion, Refuse, WriteWorksheet };
  Action action = Action::Play;
  // Play: the records folder, empty for the current folder.
  std::string recordsFolder;
  // ShowHelp and ShowVersion: the text for standard output; Refuse: the reason, for standard
  // error.
  std::string message;
  // Play: the class code whose sets are played, if one was given; WriteWorksheet: the code of
  // the worksheet.
  std::optional<ClassCode> classCode{};
  // WriteWorksheet: the PDF file to write.
  std::string worksheetFile{};
};

// args are the arguments after the program's name; xdgDataHome and home are the values of
// XDG_DATA_HOME and HOME ("" when unset), used by --xdg-records.
CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view xdgDataHome,
                             std::string_view home);

// The code of an option (--code, --worksheet), or why it is refused (a text for standard error,
// without the program's name): the check character tells a mistyped code from one of another
// form.
struct ClassCodeOption {
  std::optional<ClassCode> code;
  std::string refusal;
};
ClassCodeOption ReadClassCodeOption(const std::string& text, std::string_view option = "--code");

// Creates the folder (with its parents) when it is missing and makes it the current folder, so
// that every record file is read and written there. Returns "" on success, else why the folder
// cannot hold records; the current folder is then unchanged.
std::string EnterRecordsFolder(const std::string& folder);

}  // namespace kubrix
