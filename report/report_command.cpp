#include "report/report_command.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "records/file_replace.h"
#include "report/class_report.h"
#include "report/report_formats.h"

namespace kubrix {
namespace {

constexpr const char kUsage[] =
    "Usage: kubrix-report DIR [--html FILE] [--csv FILE]\n"
    "The class report of the records folder DIR: one row per pupil, the class's figures on top.\n"
    "Without options it prints the report as a table; DIR is only read, never written or locked.\n"
    "\n"
    "  --html FILE   write the report as one HTML page (prints on A4)\n"
    "  --csv FILE    write the report as CSV (UTF-8 with a byte-order mark)\n"
    "  --help        show this help and exit\n";

struct Options {
  std::string folder;
  std::string html;
  std::string csv;
};

// Whether file would stand in folder: its own folder is the same as folder, whatever the path
// says.
bool InFolder(const std::string& file, const std::string& folder) {
  std::filesystem::path parent = std::filesystem::path(file).parent_path();
  if (parent.empty())
    parent = ".";
  std::error_code error;
  const bool same = std::filesystem::equivalent(parent, folder, error);
  return same && !error;
}

bool Write(const std::string& file, const std::string& content, std::ostream& err) {
  if (ReplaceFile(file, content, SystemFileCalls(), false))
    return true;
  err << "kubrix-report: cannot write " << file << "\n";
  return false;
}

}  // namespace

int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  const auto usage = [&](const std::string& reason) {
    err << "kubrix-report: " << reason << "\nTry 'kubrix-report --help'.\n";
    return kReportUsage;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      out << kUsage;
      return kReportOk;
    }
    if (arg == "--html" || arg == "--csv") {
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
  if (!options.html.empty() && options.html == options.csv)
    return usage("--html and --csv name the same file");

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
  if (!options.csv.empty())
    written = Write(options.csv, ReportCsv(*report), err) && written;
  return written ? kReportOk : kReportFailed;
}

}  // namespace kubrix
