// The free-mode dialog (template 131): the largest count, the number of answer buttons and the
// complex pile shape of free mode.
#pragma once

#include <optional>
#include <string>

#include "catalogue/text.h"
#include "game/game_settings.h"
#include "platform/dialogs.h"

namespace kubrix {

inline constexpr unsigned kFreeModeLowestMax = 5;
inline constexpr unsigned kFreeModeHighestMax = 300;

// The refusal of a largest count that is not a whole number in 5..300.
inline const std::string& FreeModeRangeMessage = Text(TextId::FreeModeRange);

// A whole unsigned number, blanks around it allowed; nullopt for anything else, or one too large
// for unsigned.
std::optional<unsigned> ParseUnsigned(const std::string& text);

class FreeModeDialog : public DialogHandler {
 public:
  explicit FreeModeDialog(FreeModePresets& presets) : presets_(presets) {}

  // The settings command opens the dialog on the current choice.
  void SetPresets(int maxCount, int freeMode, int buttonCount);

  // Binds the controls, then moves the members into them (save false), or reads and checks
  // them (save true): false, after telling the player, when the largest count is refused.
  bool DoDataExchange(DialogControls& dialog, bool save);
  void OnInitDialog(DialogControls& dialog) override;
  void OnCommand(DialogControls& dialog, int id) override;
  void OnOK(DialogControls& dialog);

  int complexCheck = 0;  // control IDs, bound by DoDataExchange
  int buttonCombo = 0;
  int complex = 0;
  unsigned maxCount = 0;
  int buttonCount = 0;  // set by OnOK

 private:
  FreeModePresets& presets_;
};

// At start-up in no-record mode: the dialog on the presets as they stand (all 0: its defaults).
// On OK takes buttonCount and maxCount and sets freeMode to 20 for the complex shape, else 10.
// Returns the dialog's result; on cancel nothing changes.
int RunFreeModeDialog(Dialogs& dialogs, FreeModePresets& presets, GameSettings& settings);

// The settings command: the dialog on the current choice, stored as the presets; on OK as
// RunFreeModeDialog.
int RunFreeModeSettings(Dialogs& dialogs, FreeModePresets& presets, GameSettings& settings);

}  // namespace kubrix
