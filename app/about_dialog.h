// The about box (template 100): its OK button and Escape close it; it has nothing of its own.
#pragma once

#include "platform/dialogs.h"

namespace kubrix {

class AboutDialog : public DialogHandler {};

}  // namespace kubrix
