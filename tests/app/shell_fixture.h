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
  for (int id = kFirstAnswerButton; id <= kLastAnswerButton; ++id) {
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
    platform.QueueReply(kLoginTemplate,
                        {SetTextAction{kUserIdEdit, id}, SetTextAction{kPasswordEdit, password},
                         ClickAction{kIdOk}});
  }
  void Cancel(int templateId) { platform.QueueReply(templateId, {CancelAction{}}); }
  void FreeMode(const std::string& maxText, int buttons, int complex) {
    platform.QueueReply(kFreeModeTemplate,
                        {SetTextAction{kFreeModeMaxEdit, maxText},
                         SelectAction{kFreeModeButtonList, buttons / 10 - 1},
                         CheckAction{kFreeModeComplexCheck, complex}, ClickAction{kIdOk}});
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
