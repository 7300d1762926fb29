// kubrix-report: the class report of a records folder, without a display.
#include <iostream>

#include "catalogue/language.h"
#include "report/report_command.h"

int main(int argc, char** argv) {
  return kubrix::RunReportCommand(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                  std::cerr, kubrix::ProcessLanguages());
}
