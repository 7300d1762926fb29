// kubrix-script: the whole program on the scripted platform, driven by a script on standard
// input.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/script/script_driver.h"
#include "catalogue/language.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kubrix::ScriptHelpText();
    return 0;
  }
  // The language as the program takes it from the environment, unless --lang names one.
  std::vector<std::string> wanted;
  if (argc == 3 && std::strcmp(argv[1], "--lang") == 0) {
    wanted = {argv[2]};
  } else if (argc == 1) {
    wanted = kubrix::EnvironmentLanguages([](const char* name) -> std::optional<std::string> {
      const char* value = std::getenv(name);
      return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    });
  } else {
    std::cerr << "usage: kubrix-script [--help] [--lang CODE] < SCRIPT\n";
    return kubrix::kScriptErrorStatus;
  }
  kubrix::ScriptDriver driver([](const std::string& line) { std::cout << line << '\n'; }, wanted);
  // Flushed after every line, so that a program driving it over a pipe reads each answer at once.
  return driver.Run(std::cin, [] { std::cout.flush(); });
}
