/*
 * Maps button positions to numbers and back, from the button count and lowest count copied out of
 * the settings at construction.
 */
#include "game/answer_panel.h"

#include <algorithm>

#include "resources/resources.h"

namespace kubrix {

// 20 buttons give 40 - 20 = 20 as the first in use; 0 buttons give 40, past the last one.
AnswerPanel::AnswerPanel(const GameSettings& settings)
    : buttonCount_(settings.buttonCount),
      minCount_(settings.minCount),
      firstInUse_(kAnswerButtonCount - std::clamp(settings.buttonCount, 0, kAnswerButtonCount)) {}

bool AnswerPanel::Shown(int k) const {
  if (k < 0 || k >= kAnswerButtonCount)
    return false;
  const int used = buttonCount_;
  return (used != 10 && used != 20 && used != 30) || k >= kAnswerButtonCount - used;
}

std::optional<int> AnswerPanel::Number(int k) const {
  if (!Shown(k))
    return std::nullopt;
  if (k < firstInUse_)
    return k + 1;
  // With 20 buttons and minCount 11, button 20 carries 11 and button 39 carries 30.
  return static_cast<int>(static_cast<long long>(minCount_) + (k - firstInUse_));
}

std::optional<int> AnswerPanel::ButtonOf(int number) const {
  for (int k = 0; k < kAnswerButtonCount; ++k) {
    // A hidden button's nullopt equals no number, so it is never found.
    if (Number(k) == number)
      return k;
  }
  return std::nullopt;
}

}  // namespace kubrix
