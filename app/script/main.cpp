// kubrix-script: the whole program on the scripted platform, driven by a script on standard
// input.
#include <cstring>
#include <iostream>

#include "app/script/script_driver.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kubrix::ScriptHelpText();
    return 0;
  }
  if (argc != 1) {
    std::cerr << "usage: kubrix-script [--help] < SCRIPT\n";
    return kubrix::kScriptErrorStatus;
  }
  kubrix::ScriptDriver driver([](const std::string& line) { std::cout << line << '\n'; });
  // Flushed after every line, so that a program driving it over a pipe reads each answer at once.
  return driver.Run(std::cin, [] { std::cout.flush(); });
}
