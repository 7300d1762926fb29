/*
 * Parses the command line, then either prints a new class code or reads a records folder and gives
 * out its report. All arguments are checked before the folder is read or a file written, and the
 * language is set before the report's texts are composed. Without an output file the table goes to
 * out; otherwise the page and the CSV are written and out stays empty. Failures are told on err,
 * in English, and in the exit status.
 */
#include "report/report_command.h"

#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "base/number_text.h"
#include "catalogue/language.h"
#include "catalogue/text.h"
#include "game/class_code.h"
#include "records/file_replace.h"
#include "report/class_report.h"
#include "report/report_formats.h"

namespace kubrix {
namespace {

constexpr const char kUsage[] =
    "Usage: kubrix-report DIR [--html FILE] [--csv FILE] [--lang CODE]\n"
    "       kubrix-report --new-code --max N --buttons B [--complex]\n"
    "The class report of the records folder DIR: one row per pupil, the class's figures on top.\n"
    "Without options it prints the report as a table; DIR is only read, never written or locked.\n"
    "\n"
    "  --html FILE   write the report as one HTML page (prints on A4)\n"
    "  --csv FILE    write the report as CSV (UTF-8 with a byte-order mark)\n"
    "  --lang CODE   the report's language (a locale name or a language tag), instead of\n"
    "                LANGUAGE, LC_ALL, LC_MESSAGES and LANG; C, POSIX and languages without\n"
    "                a catalogue give Japanese\n"
    "  --new-code    print a new class code: free mode with the largest count N (5 to 300),\n"
    "                B answer buttons (10, 20, 30 or 40), the complex piles with --complex\n"
    "  --help        show this help and exit\n";

struct Options {
  std::string folder;
  std::string html;
  std::string csv;
};

// Whether file would stand in folder: its own folder is the same as folder, whatever the path
// says.
bool InFolder(const std::string& file, const std::string& folder) {
  // A bare file name has no parent path, and equivalent needs a path that exists, so the current
  // directory stands in for it.
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (parent.empty())
    parent = ".";
  std::error_code error;
  // Compares the directories themselves, so another spelling or a symbolic link that leads to the
  // records folder is recognised.
  const bool same = std::filesystem::equivalent(parent, folder, error);
  return same && !error;
}

bool Write(const std::string& file, const std::string& content, std::ostream& err) {
  if (ReplaceFile(file, content, SystemFileCalls(), false))
    return true;
  err << "kubrix-report: cannot write " << file << "\n";
  return false;
}

// --new-code --max N --buttons B [--complex], in any order.
int NewCode(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const auto usage = [&](const std::string& reason) {
    err << "kubrix-report: " << reason << "\nTry 'kubrix-report --help'.\n";
    return kReportUsage;
  };
  ClassCode code;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--complex") {
      code.complex = true;
    } else if (arg == "--max" || arg == "--buttons") {
      // A missing value and one that is not a whole number both end as nullopt and get the same
      // message.
      const std::optional<int> value =
          i + 1 < args.size() ? ParseNumber<int>(args[i + 1]) : std::nullopt;
      if (!value)
        return usage(arg + " needs a whole number");
      (arg == "--max" ? code.maxCount : code.buttonCount) = *value;
      ++i;
    } else {
      return usage("unknown option " + arg + " after --new-code");
    }
  }
  // Checked after the loop, so the options may come in any order and one left out is judged by
  // ClassCode's default.
  if (code.maxCount < 5 || code.maxCount > 300)
    return usage("--max must be 5 to 300");
  // The largest count has passed by now, so a refusal here is put down to the buttons.
  if (!IsValidClassCode(code))
    return usage("--buttons must be 10, 20, 30 or 40");
  // The remainder brings the random number into 0 to kClassCodeSeeds - 1.
  code.seed = std::random_device()() % kClassCodeSeeds;
  out << ClassCodeText(code) << "\n";
  return kReportOk;
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& wanted) {
  if (!args.empty() && args.front() == "--new-code")
    return NewCode(args, out, err);
  Options options;
  const auto usage = [&](const std::string& reason) {
    err << "kubrix-report: " << reason << "\nTry 'kubrix-report --help'.\n";
    return kReportUsage;
  };
  std::optional<std::string> lang;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help wins over errors in later arguments, but an error in an earlier one has already
    // returned.
    if (arg == "--help") {
      out << kUsage;
      return kReportOk;
    }
    if (arg == "--lang") {
      if (i + 1 >= args.size() || args[i + 1].empty())
        return usage("--lang needs a language");
      lang = args[++i];
    } else if (arg == "--html" || arg == "--csv") {
      if (i + 1 >= args.size() || args[i + 1].empty())
        return usage(arg + " needs a file");
      (arg == "--html" ? options.html : options.csv) = args[++i];
    } else if (arg.starts_with("-") || !options.folder.empty()) {
      return usage((arg.starts_with("-") ? "unknown option " : "unexpected argument ") + arg);
    } else {
      options.folder = arg;
    }
  }
  if (options.folder.empty())
    return usage("no records folder");
  for (const std::string* file : {&options.html, &options.csv}) {
    if (!file->empty() && InFolder(*file, options.folder))
      return usage(*file + " is in the records folder, which the report never writes into");
  }
  // The CSV would otherwise replace the page written just before it.
  if (!options.html.empty() && options.html == options.csv)
    return usage("--html and --csv name the same file");
  // A given --lang replaces the wanted list as a whole. This must come before the report
  // functions, which take their texts in the current language.
  SetLanguage(ChooseLanguage(lang ? std::vector<std::string>{*lang} : wanted));

  const std::optional<ClassReport> report = ReadClassFolder(options.folder);
  if (!report) {
    err << "kubrix-report: cannot read the records folder " << options.folder << "\n";
    return kReportFailed;
  }
  if (options.html.empty() && options.csv.empty()) {
    out << ReportTable(*report);
    return kReportOk;
  }
  bool written = true;
  if (!options.html.empty())
    written = Write(options.html, ReportHtml(*report), err) && written;
  // Write stands left of &&, so the CSV is still tried after the page failed, and one failure is
  // enough for kReportFailed.
  if (!options.csv.empty())
    written = Write(options.csv, ReportCsv(*report), err) && written;
  return written ? kReportOk : kReportFailed;
}

}  // namespace kubrix
