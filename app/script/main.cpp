// kubrix-script: the whole program on the scripted platform, driven by a script on standard
// input.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/script/script_driver.h"
#include "catalogue/language.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::cout << kubrix::ScriptHelpText();
    return 0;
  }
  // --lang CODE and --code CODE, each at most once, in either order.
  const char* lang = nullptr;
  const char* code = nullptr;
  bool usable = argc % 2 == 1;
  for (int k = 1; usable && k + 1 < argc; k += 2) {
    const char** option = std::strcmp(argv[k], "--lang") == 0   ? &lang
                          : std::strcmp(argv[k], "--code") == 0 ? &code
                                                                : nullptr;
    usable = option != nullptr && *option == nullptr;
    if (usable)
      *option = argv[k + 1];
  }
  if (!usable) {
    std::cerr << "usage: kubrix-script [--help] [--lang CODE] [--code CODE] < SCRIPT\n";
    return kubrix::kScriptErrorStatus;
  }
  // The language as the program takes it from the environment, unless --lang names one.
  const std::vector<std::string> wanted =
      lang != nullptr ? std::vector<std::string>{lang} : kubrix::ProcessLanguages();
  kubrix::ScriptDriver driver([](const std::string& line) { std::cout << line << '\n'; }, wanted);
  if (code != nullptr) {
    const kubrix::ClassCodeOption option = kubrix::ReadClassCodeOption(code);
    if (!option.code) {
      std::cerr << "kubrix-script: " << option.refusal << "\n";
      return kubrix::kScriptErrorStatus;
    }
    driver.Window().PlayClassCode(*option.code);
  }
  // Flushed after every line, so that a program driving it over a pipe reads each answer at once.
  return driver.Run(std::cin, [] { std::cout.flush(); });
}
