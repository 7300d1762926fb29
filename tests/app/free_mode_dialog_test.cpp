/*
 * Drives the free mode dialog with queued replies and checks what it shows on opening and what it
 * leaves in the settings. An accepted dialog writes the settings, a cancelled one leaves them
 * alone, and a refused count keeps it open for the next reply.
 */
#include "app/free_mode_dialog.h"

#include <gtest/gtest.h>

#include "catalogue/text.h"
#include "platform/scripted/scripted_platform.h"

namespace kubrix {
namespace {

using Trace = std::vector<std::string>;

const std::string kRefusal = "msgbox warning \"kubrix\" \"" + Text(TextId::FreeModeRange) + "\"";

TEST(FreeModeDialog, StartUpDefaultsAndChoice) {
  ScriptedPlatform platform;
  FreeModePresets presets;
  GameSettings settings;
  platform.QueueReply(kFreeModeTemplate,
                      {SetTextAction{kFreeModeMaxEdit, "50"}, SelectAction{kFreeModeButtonList, 1},
                       CheckAction{kFreeModeComplexCheck, 1}, ClickAction{kIdOk}});
  EXPECT_EQ(RunFreeModeDialog(platform, presets, settings), kDialogOk);
  EXPECT_EQ(platform.Trace(),
            (Trace{"dialog 131 open \"フリーモードで起動します\" 1003=\"10\" 1005=\"10\" 1006=0",
                   "dialog 131 ok"}));
  EXPECT_EQ(settings.buttonCount, 20);
  EXPECT_EQ(settings.maxCount, 50);
  EXPECT_EQ(settings.freeMode, kFreeModeComplex);
}

TEST(FreeModeDialog, SettingsOpenOnTheCurrentChoice) {
  ScriptedPlatform platform;
  FreeModePresets presets;
  GameSettings settings;
  settings.freeMode = kFreeModeComplex;
  settings.maxCount = 120;
  settings.buttonCount = 30;
  platform.QueueReply(kFreeModeTemplate,
                      {CheckAction{kFreeModeComplexCheck, 0}, ClickAction{kIdOk}});
  EXPECT_EQ(RunFreeModeSettings(platform, presets, settings), kDialogOk);
  EXPECT_EQ(platform.Trace().front(), "dialog 131 open \"設定\" 1003=\"120\" 1005=\"30\" 1006=1");
  // The presets hold the values the dialog opened with, so presetFreeMode stays complex although
  // the reply unchecks the box and the settings become plain.
  EXPECT_EQ(presets.presetMaxCount, 120);
  EXPECT_EQ(presets.presetFreeMode, kFreeModeComplex);
  EXPECT_EQ(presets.presetButtonCount, 30);
  EXPECT_EQ(settings.freeMode, kFreeModePlain);
  EXPECT_EQ(settings.maxCount, 120);
  EXPECT_EQ(settings.buttonCount, 30);
}

TEST(FreeModeDialog, CancelChangesNothing) {
  ScriptedPlatform platform;
  FreeModePresets presets;
  GameSettings settings;
  platform.QueueReply(kFreeModeTemplate, {SetTextAction{kFreeModeMaxEdit, "77"}, CancelAction{}});
  EXPECT_EQ(RunFreeModeDialog(platform, presets, settings), kDialogCancel);
  EXPECT_EQ(settings.freeMode, kFreeModeOff);
  EXPECT_EQ(settings.maxCount, 0);
  EXPECT_EQ(settings.buttonCount, 0);
}

// The range is 5 to 300 inclusive, and the whole text must be a number: spaces around it pass, but
// +7 is refused although 7 is in range. 4294967301 is 2^32 + 5 and would pass as 5 if cut to 32
// bits.
TEST(FreeModeDialog, RefusesCountsOutsideTheRangeAndStaysOpen) {
  const struct {
    const char* text;
    bool accepted;
    int maxCount;
  } cases[] = {
      {"5", true, 5},
      {"300", true, 300},
      {" 120 ", true, 120},
      {"4", false, 0},
      {"301", false, 0},
      {"0", false, 0},
      {"", false, 0},
      {"abc", false, 0},
      {"-5", false, 0},
      {"12x", false, 0},
      {"+7", false, 0},
      {"4294967301", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptedPlatform platform;
    FreeModePresets presets;
    GameSettings settings;
    platform.QueueReply(kFreeModeTemplate,
                        {SetTextAction{kFreeModeMaxEdit, c.text}, ClickAction{kIdOk}});
    // Needed only after a refusal: an accepted first text leaves this reply pending, a refused one
    // consumes it and ends with 42.
    platform.QueueReply(kFreeModeTemplate,
                        {SetTextAction{kFreeModeMaxEdit, "42"}, ClickAction{kIdOk}});
    EXPECT_EQ(RunFreeModeDialog(platform, presets, settings), kDialogOk);
    EXPECT_EQ(settings.maxCount, c.accepted ? c.maxCount : 42);
    EXPECT_EQ(platform.PendingReplies(kFreeModeTemplate), c.accepted ? 1u : 0u);
    // The refusal must directly follow the open line, with no close between them, which shows that
    // the dialog stayed open.
    const bool refused = platform.Trace().size() > 2 && platform.Trace()[1] == kRefusal;
    EXPECT_EQ(refused, !c.accepted);
  }
}

}  // namespace
}  // namespace kubrix
