/*
 * Turns the arguments into one CommandLine value in a single pass, then settles what the run does
 * once every argument has been seen. A bad argument ends the pass at once with a Refuse result
 * that carries a finished text for standard error; class codes go through ReadClassCodeOption,
 * which words its own refusals. EnterRecordsFolder stands apart from parsing: it works on the file
 * system and changes the process's current folder, so relative paths opened after it resolve
 * there.
 */
#include "app/command_line.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kubrix {
namespace {

constexpr char kHelp[] =
    "Usage: kubrix [--records DIR | --xdg-records] [--code CODE]\n"
    "       kubrix --worksheet CODE --pdf FILE\n"
    "A drill for counting stacked cubes. Each player's record <user ID>.box is kept in the\n"
    "current folder unless an option chooses another.\n"
    "\n"
    "  --records DIR   keep the records in DIR (created when missing)\n"
    "  --xdg-records   keep the records in $XDG_DATA_HOME/kubrix (~/.local/share/kubrix when\n"
    "                  XDG_DATA_HOME is unset); the desktop's menu entry starts kubrix so\n"
    "  --code CODE     play the sets of a class code from the teacher (like K7Q2-9XMA): every\n"
    "                  player of a code gets the same piles in the same order\n"
    "  --worksheet CODE --pdf FILE\n"
    "                  write a printable A4 worksheet of the class code to FILE and exit: the\n"
    "                  piles of the code's first two sets (20 piles), numbered, each with a box\n"
    "                  for the count, then the answer key; no display is needed\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n";

constexpr std::string_view kRecordsOption = "--records";

CommandLine Refuse(std::string reason) {
  return {CommandLine::Action::Refuse, {}, "kubrix: " + reason + "\nTry 'kubrix --help'.\n"};
}

// The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
std::string DataHomeRecords(std::string_view xdgDataHome, std::string_view home) {
  // With XDG_DATA_HOME "data" and HOME "/home/me" the first is skipped and the result is
  // /home/me/.local/share/kubrix. When neither starts with a slash the result is empty, which the
  // caller turns into a refusal.
  if (!xdgDataHome.empty() && xdgDataHome.front() == '/')
    return std::string(xdgDataHome) + "/kubrix";
  if (!home.empty() && home.front() == '/')
    return std::string(home) + "/.local/share/kubrix";
  return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::string_view xdgDataHome,
                             std::string_view home) {
  CommandLine result;
  bool help = false, version = false;
  std::optional<ClassCode> worksheet;
  // k also moves inside the body: an option with a separate value takes the next argument through
  // ++k, so it first checks that one is left. A leading dash does not matter there: in "--records
  // --help" the folder is --help. When an option is repeated, the last one counts.
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (arg == "--xdg-records") {
      result.recordsFolder = DataHomeRecords(xdgDataHome, home);
      if (result.recordsFolder.empty())
        return Refuse("--xdg-records: neither XDG_DATA_HOME nor HOME is an absolute folder");
    } else if (arg == kRecordsOption || arg.starts_with("--records=")) {
      if (arg == kRecordsOption && k + 1 == args.size())
        return Refuse("--records needs a folder");
      // size() + 1 skips the name and the equals sign, 10 characters: --records=box gives box, and
      // --records= gives an empty folder, refused below.
      result.recordsFolder =
          arg == kRecordsOption ? args[++k] : arg.substr(kRecordsOption.size() + 1);
      if (result.recordsFolder.empty())
        return Refuse("--records needs a folder");
    } else if (arg == "--code") {
      if (k + 1 == args.size())
        return Refuse("--code needs a class code");
      const ClassCodeOption option = ReadClassCodeOption(args[++k]);
      if (!option.code)
        return Refuse(option.refusal);
      result.classCode = option.code;
    } else if (arg == "--worksheet") {
      if (k + 1 == args.size())
        return Refuse("--worksheet needs a class code");
      const ClassCodeOption option = ReadClassCodeOption(args[++k], "--worksheet");
      if (!option.code)
        return Refuse(option.refusal);
      worksheet = option.code;
    } else if (arg == "--pdf") {
      if (k + 1 == args.size() || args[k + 1].empty())
        return Refuse("--pdf needs a file");
      result.worksheetFile = args[++k];
    } else {
      return Refuse((arg.starts_with("-") ? "unknown option " : "unexpected argument ") + arg);
    }
  }
  // Decided after the loop, so a bad argument is refused even next to --help, and --help wins over
  // --version wherever they stand. Both come before the pairing checks, so "--help --pdf x" still
  // shows the help.
  if (help)
    return {CommandLine::Action::ShowHelp, {}, kHelp};
  if (version)
    return {CommandLine::Action::ShowVersion, {}, "kubrix " KUBRIX_VERSION "\n"};
  if (worksheet && result.worksheetFile.empty())
    return Refuse("--worksheet needs --pdf FILE");
  if (!result.worksheetFile.empty() && !worksheet)
    return Refuse("--pdf needs --worksheet CODE");
  // The worksheet's code replaces one given with --code.
  if (worksheet) {
    result.action = CommandLine::Action::WriteWorksheet;
    result.classCode = worksheet;
  }
  return result;
}

ClassCodeOption ReadClassCodeOption(const std::string& text, std::string_view option) {
  const ClassCodeRead read = ReadClassCode(text);
  switch (read.error) {
    case ClassCodeError::None:
      return {read.code, {}};
    case ClassCodeError::Check:
      return {std::nullopt, "the class code " + text +
                                " is mistyped: its check character does not match; type it again"};
    case ClassCodeError::Form:
      break;
  }
  return {std::nullopt, std::string(option) + ": " + text +
                            " is not a class code (eight letters and digits, like K7Q2-9XMA)"};
}

std::string EnterRecordsFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  const std::string prefix = "kubrix: cannot keep the records in " + folder + ": ";
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  // status follows links, so a link to a folder passes as a folder.
  if (fs::exists(status) && !fs::is_directory(status))
    return prefix + "it is not a folder";
  if (!fs::exists(status) && !fs::create_directories(folder, error))
    return prefix + (error ? error.message() : "it cannot be created");
  const fs::path before = fs::current_path(error);
  // This call sets error anew, so a code left by the calls above does not count in the test below.
  fs::current_path(folder, error);
  if (error)
    return prefix + error.message();
  // Records are created and replaced in the folder, so it must take new files.
  if (access(".", R_OK | W_OK | X_OK) != 0) {
    // Copied before the way back to the old folder, which can change errno.
    const std::string reason = std::strerror(errno);
    fs::current_path(before, error);
    return prefix + reason;
  }
  return {};
}

}  // namespace kubrix
