// The script driver: runs the whole program on the scripted platform from a script of commands,
// one a line, and reports every platform call as a trace line. Its command and trace format is
// the project's measuring instrument; `kubrix-script --help` documents it.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/scripted/scripted_platform.h"

namespace kubrix {

// Exit status of a script with an unknown command or a bad argument.
inline constexpr int kScriptErrorStatus = 2;

class ScriptDriver {
 public:
  // Every trace line goes to out, without its line end. wantedLanguages are the player's
  // languages, as the program takes them from the environment; none means Japanese.
  explicit ScriptDriver(std::function<void(const std::string&)> out,
                        std::vector<std::string> wantedLanguages = {});

  // Runs one script line (counted for error messages). Returns the exit status once the run
  // ends: the program exited, a dialog found no reply, or the line was refused.
  std::optional<int> RunLine(const std::string& line);
  // Runs lines until the input ends (status 0) or the run ends.
  int Run(std::istream& in);

  ScriptedPlatform& Platform() { return platform_; }
  MainDialog& Window() { return app_.Window(); }
  bool Started() const { return started_; }

  // The lines of the `state` command: state and cells; with all, then fields.
  std::vector<std::string> StateLines(bool all = false);
  // Runs lines until the input ends (status 0) or the run ends, calling afterLine after each.
  int Run(std::istream& in, const std::function<void()>& afterLine);

 private:
  // Refuses the line: prints the error and ends the run.
  struct Refusal {
    std::string message;
  };

  void Execute(const std::vector<std::string>& tokens);
  void Reply(const std::vector<std::string>& tokens);
  void SetField(const std::string& name, const std::string& value);
  void RequireStarted(const std::string& command) const;

  std::function<void(const std::string&)> out_;
  ScriptedPlatform platform_;
  GameApp app_;
  bool started_ = false;
  int lineNumber_ = 0;
};

// The text of `kubrix-script --help`.
std::string ScriptHelpText();

}  // namespace kubrix
