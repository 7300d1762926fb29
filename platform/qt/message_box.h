// The program's modal message boxes: an OK button, an icon and a caption, owned by a window.
#pragma once

#include <QWidget>
#include <string>

#include "platform/platform.h"

namespace kubrix {

// Runs the box; the owner may be nullptr before any window is on screen.
void RunMessageBox(QWidget* owner, MessageIcon icon, const std::string& caption,
                   const std::string& text);

}  // namespace kubrix
