// The class-code dialog (template 132): the player types the teacher's code. A mistyped code is
// refused with a box that says so, and the dialog stays open.
#pragma once

#include <optional>
#include <string>

#include "game/class_code.h"
#include "platform/platform.h"

namespace kubrix {

// Why the typed text is no class code, for the player: the check character tells a mistyped code
// from a text of another form.
std::string ClassCodeRefusal(const std::string& typed, ClassCodeError error);

class ClassCodeDialog : public DialogHandler {
 public:
  void OnCommand(DialogControls& dialog, int id) override;

  std::optional<ClassCode> code;  // set on OK
};

}  // namespace kubrix
