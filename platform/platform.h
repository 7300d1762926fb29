// The whole window system as one object, for the code that needs all of it (the main dialog,
// start-up) and for the implementations in platform/qt, platform/scripted and platform/web.
// Code that needs one part includes only that part's header.
#pragma once

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/window.h"

namespace kubrix {

class Platform : public Dialogs, public Window, public Services {};

}  // namespace kubrix
