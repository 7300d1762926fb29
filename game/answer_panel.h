// The forty answer buttons of the current settings as numbers: which are shown and the number
// each carries. The window writes its captions and shows its buttons from it, and a click or a
// typed number is judged by it, never by what a caption reads.
#pragma once

#include <optional>

#include "game/game_settings.h"

namespace kubrix {

class AnswerPanel {
 public:
  explicit AnswerPanel(const GameSettings& settings);

  // Whether button k (0..39) is shown: the last buttonCount of them for 10, 20 or 30, else all.
  bool Shown(int k) const;
  // The first button whose caption a problem writes; 40 when it writes none.
  int FirstInUse() const { return firstInUse_; }
  // The number on button k while it is shown: from minCount at the first button in use, counting
  // up by one; on a shown button before it (no problem yet, buttonCount 0) the template's k + 1.
  // None for a hidden button.
  std::optional<int> Number(int k) const;
  // The shown button that carries number, if any.
  std::optional<int> ButtonOf(int number) const;

 private:
  int buttonCount_;
  int minCount_;
  int firstInUse_;
};

}  // namespace kubrix
