// The program's modal message boxes: an OK button, an icon and a caption, owned by a window.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace kubrix {

// Runs the box; the owner may be nullptr before any window is on screen. A box with keepClear
// (screen coordinates) is placed beside it, or else below or above it.
void RunMessageBox(QWidget* owner, MessageIcon icon, const std::string& caption,
                   const std::string& text, std::optional<QRect> keepClear = std::nullopt);

// A question with Yes and No; No is the default and Escape's answer. True for Yes.
bool RunQuestionBox(QWidget* owner, const std::string& caption, const std::string& text);

// Where a box of this outer size goes: right of keepClear, else left of it, else below, else
// above, the first that lies wholly within `within`; below it, pulled into `within`, when none
// does.
QPoint PlaceClearOf(QSize box, const QRect& keepClear, const QRect& within);

}  // namespace kubrix
