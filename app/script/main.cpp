// kubrix-script: the whole program on the scripted platform, driven by a script on standard
// input.
#include <cstring>
#include <iostream>

#include "app/command_line.h"
#include "app/script/script_driver.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kubrix::ScriptHelpText();
    return 0;
  }
  const bool withCode = argc == 3 && std::strcmp(argv[1], "--code") == 0;
  if (argc != 1 && !withCode) {
    std::cerr << "usage: kubrix-script [--help] [--code CODE] < SCRIPT\n";
    return kubrix::kScriptErrorStatus;
  }
  kubrix::ScriptDriver driver([](const std::string& line) { std::cout << line << '\n'; });
  if (withCode) {
    const kubrix::ClassCodeOption option = kubrix::ReadClassCodeOption(argv[2]);
    if (!option.code) {
      std::cerr << "kubrix-script: " << option.refusal << "\n";
      return kubrix::kScriptErrorStatus;
    }
    driver.Window().PlayClassCode(*option.code);
  }
  // Flushed after every line, so that a program driving it over a pipe reads each answer at once.
  return driver.Run(std::cin, [] { std::cout.flush(); });
}
