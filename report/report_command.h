// The command line of kubrix-report: reads a records folder and prints or writes the class
// report. It never writes into the folder it reads.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kubrix {

// Exit statuses: a report was made; the folder could not be read or an output not written; the
// command line was wrong.
inline constexpr int kReportOk = 0;
inline constexpr int kReportFailed = 1;
inline constexpr int kReportUsage = 2;

// args are the arguments after the program's name. The report speaks the first of the wanted
// languages (the environment's, as the game reads them) that has a catalogue, else Japanese;
// --lang CODE stands for them.
int RunReportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const std::vector<std::string>& wanted = {});

}  // namespace kubrix
