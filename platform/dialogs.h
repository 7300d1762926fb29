// Modal dialogs built from the templates of resources/, message boxes and the progress window.
// Texts are UTF-8 bytes in std::string.
#pragma once

#include <string>

#include "base/geometry.h"
#include "base/progress_content.h"
#include "resources/resources.h"  // control and template IDs

namespace kubrix {

enum class MessageIcon { None, Information, Warning, Error };

// Results of a modal dialog run.
inline constexpr int kDialogOk = 1;
inline constexpr int kDialogCancel = 2;

// The controls of a modal dialog while it runs. Valid only inside the handler calls of that run.
class DialogControls {
 public:
  virtual ~DialogControls() = default;
  virtual void SetCaption(const std::string& text) = 0;
  virtual std::string GetText(int id) const = 0;
  virtual void SetText(int id, const std::string& text) = 0;
  // Check box state: 0 unticked, 1 ticked.
  virtual int GetCheck(int id) const = 0;
  virtual void SetCheck(int id, int state) = 0;
  // Drop-down list: index of the selected item in the list's order, -1 for none.
  virtual int GetSelection(int id) const = 0;
  virtual void SetSelection(int id, int index) = 0;
  // A message box owned by the dialog.
  virtual void ShowMessage(MessageIcon icon, const std::string& caption,
                           const std::string& text) = 0;
  // Ends the modal run with the given result once the current handler returns.
  virtual void End(int result) = 0;
};

// The game side of a modal dialog. The platform builds the dialog from its template, calls
// OnInitDialog, then OnCommand for every button press (Enter presses the default button, ID 1).
// Escape and the close box cancel the dialog without asking the handler.
class DialogHandler {
 public:
  virtual ~DialogHandler() = default;
  virtual void OnInitDialog(DialogControls& /*dialog*/) {}
  // The default ends the dialog with OK for button 1 and with cancel for button 2.
  virtual void OnCommand(DialogControls& dialog, int id) {
    if (id == kIdOk)
      dialog.End(kDialogOk);
    if (id == kIdCancel)
      dialog.End(kDialogCancel);
  }
};

// The boxes and dialogs that the main window owns (or no window before it exists).
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Runs a modal dialog built from its template; returns kDialogOk or kDialogCancel.
  virtual int RunModalDialog(int templateId, DialogHandler& handler) = 0;

  // A message box owned by the main window (or by no window before it exists).
  virtual void ShowMessage(MessageIcon icon, const std::string& caption,
                           const std::string& text) = 0;
  // The same box, placed so that it does not cover keepClear (client pixels of the main window),
  // so that what is there stays in view while the box is open.
  virtual void ShowMessageClearOf(MessageIcon icon, const std::string& caption,
                                  const std::string& text, const Rect& /*keepClear*/) {
    ShowMessage(icon, caption, text);
  }
  // A question box with Yes and No, owned by the main window; true for Yes. A platform without
  // one goes ahead as if Yes were chosen.
  virtual bool AskYesNo(const std::string& /*caption*/, const std::string& /*text*/) {
    return true;
  }
  // A plain OK message box captioned with the application's title, with no icon.
  virtual void ShowAppMessage(const std::string& text) = 0;

  // The progress window, modal, owned by the main window; returns when the player closes it.
  virtual void ShowProgress(const ProgressReport& report) = 0;
};

}  // namespace kubrix
