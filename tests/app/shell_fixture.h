// A program on the scripted platform, run in a fresh folder of its own for its record files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/scripted/scripted_platform.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {

// The visible answer buttons whose caption is (or, for right = false, is not) the answer.
inline std::vector<int> AnswerButtons(const ScriptedPlatform& platform, int answer, bool right) {
  std::vector<int> ids;
  for (int id = 1001; id <= 1040; ++id) {
    if (platform.IsControlVisible(id) &&
        (platform.GetControlText(id) == std::to_string(answer)) == right)
      ids.push_back(id);
  }
  return ids;
}

class ShellTest : public FreshFolder {
 protected:
  // Queues a login with this ID and password.
  void Login(const std::string& id, const std::string& password) {
    platform.QueueReply(kLoginTemplate, {SetTextAction{1000, id}, SetTextAction{1001, password},
                                         ClickAction{kIdOk}});
  }
  void Cancel(int templateId) { platform.QueueReply(templateId, {CancelAction{}}); }
  void FreeMode(const std::string& maxText, int buttons, int complex) {
    platform.QueueReply(kFreeModeTemplate,
                        {SetTextAction{1003, maxText}, SelectAction{1005, buttons / 10 - 1},
                         CheckAction{1006, complex}, ClickAction{kIdOk}});
  }

  void Start() { app.InitInstance(); }

  // Trace lines that start with this prefix.
  std::vector<std::string> TraceLines(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : platform.Trace()) {
      if (line.starts_with(prefix))
        found.push_back(line);
    }
    return found;
  }

  ScriptedPlatform platform;
  GameApp app{platform};
  MainDialog& window = app.Window();
};

}  // namespace kubrix
