/*
 * Runs dialogs and a main window without a screen: a test queues replies for a template, runs it,
 * and compares the lines the platform recorded. Each reply is a list of actions on the controls,
 * and the handler's answer decides whether the run ends or takes the next reply. Replies must be
 * queued before the run, since a dialog that finds none ends the run with an exception. Texts in
 * the recorded lines are quoted, and the quoting and splitting helpers are tested first on their
 * own.
 */
#include "platform/scripted/scripted_platform.h"

#include <gtest/gtest.h>

#include "platform/scripted/trace_text.h"
#include "resources/resources.h"

namespace kubrix {
namespace {

// Quotes, backslashes and line breaks become two-character escapes and Japanese text stays as it
// is; splitting undoes this. The quoted text keeps its spaces as one token, and "" gives an empty
// token rather than none.
TEST(TraceText, QuotesAndSplitsRoundTrip) {
  const std::string text = "a \"b\" \\ c\n無記録";
  const std::string quoted = QuoteText(text);
  EXPECT_EQ(quoted, "\"a \\\"b\\\" \\\\ c\\n無記録\"");
  auto tokens = SplitTokens("reply login " + quoted + " \"\" plain");
  ASSERT_TRUE(tokens.has_value());
  EXPECT_EQ(*tokens, (std::vector<std::string>{"reply", "login", text, "", "plain"}));
}

// An unclosed quote or an unknown escape gives no value at all, while a line of spaces is valid
// and gives an empty list.
TEST(TraceText, RejectsBrokenQuotes) {
  EXPECT_FALSE(SplitTokens("say \"open").has_value());
  EXPECT_FALSE(SplitTokens("say \"bad \\q\"").has_value());
  EXPECT_EQ(SplitTokens("   ")->size(), 0u);
}

// A dialog handler that refuses the first OK, as a login with a wrong password does.
class RefuseOnce : public DialogHandler {
 public:
  void OnInitDialog(DialogControls& dialog) override { dialog.SetText(1000, "start"); }
  void OnCommand(DialogControls& dialog, int id) override {
    if (id != kIdOk)
      return;
    // Stored before the size is tested, so a size of 1 means the first OK: that one gets a message
    // box and leaves the dialog open, the second ends it.
    seen.push_back(dialog.GetText(1000));
    if (seen.size() == 1) {
      dialog.ShowMessage(MessageIcon::Error, "error", "again");
    } else {
      dialog.End(kDialogOk);
    }
  }
  std::vector<std::string> seen;
};

// The refused OK uses up the first reply and the open dialog takes the second, so the trace has a
// single open line with the message box before the end.
TEST(ScriptedPlatform, DialogTakesRepliesUntilItEnds) {
  ScriptedPlatform platform;
  platform.QueueReply(kLoginTemplate, {SetTextAction{kUserIdEdit, "first"}, ClickAction{kIdOk}});
  platform.QueueReply(kLoginTemplate, {SetTextAction{kUserIdEdit, "second"}, ClickAction{kIdOk}});
  RefuseOnce handler;
  EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, handler), kDialogOk);
  EXPECT_EQ(handler.seen, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(platform.Trace(), (std::vector<std::string>{
                                  "dialog 129 open \"kubrix LOGIN\" 1000=\"start\" 1001=\"\"",
                                  "msgbox error \"error\" \"again\"",
                                  "dialog 129 ok",
                              }));
}

// The one queued reply is spent by the first run, so the second run throws. The error line is
// already in the trace when the exception arrives.
TEST(ScriptedPlatform, CancelAndMissingReply) {
  ScriptedPlatform platform;
  DialogHandler plain;
  platform.QueueReply(kCourseTemplate, {CancelAction{}});
  EXPECT_EQ(platform.RunModalDialog(kCourseTemplate, plain), kDialogCancel);
  EXPECT_EQ(platform.Trace().back(), "dialog 130 cancel");
  try {
    platform.RunModalDialog(kCourseTemplate, plain);
    FAIL() << "a dialog without a reply must end the run";
  } catch (const ScriptedExit& exit) {
    EXPECT_EQ(exit.code, 2);
  }
  EXPECT_EQ(platform.Trace().back(), "error no reply for dialog 130");
}

// The open line is written after OnInitDialog, so it shows the values set there. A list appears as
// the text of its selection, zero-based index 2 giving "30", and a check box as a bare number.
TEST(ScriptedPlatform, ListAndCheckBoxValuesAppearInTheOpenLine) {
  ScriptedPlatform platform;
  class Presets : public DialogHandler {
    void OnInitDialog(DialogControls& dialog) override {
      dialog.SetCaption("設定");
      dialog.SetText(1003, "120");
      dialog.SetSelection(1005, 2);
      dialog.SetCheck(1006, 1);
    }
  } handler;
  platform.QueueReply(kFreeModeTemplate, {ClickAction{kIdOk}});
  platform.RunModalDialog(kFreeModeTemplate, handler);
  EXPECT_EQ(platform.Trace().front(), "dialog 131 open \"設定\" 1003=\"120\" 1005=\"30\" 1006=1");
}

// Controls exist only once the main window has been run. That call returns here with the window
// still usable, so the handler must stay alive until SendPaint has called OnPaint.
TEST(ScriptedPlatform, MainWindowControlsComeFromTheTemplate) {
  ScriptedPlatform platform;
  EXPECT_FALSE(platform.HasControl(1001));
  class Window : public MainWindowHandler {
   public:
    int OnInitDialog() override { return 1; }
    void OnCommand(int) override {}
    bool OnSysCommand(unsigned, long) override { return false; }
    void OnSize(int, int) override {}
    void OnPaint(Canvas& canvas) override {
      canvas.FillPolygon({1, 2, 3}, {Point{1, 2}, Point{3, 4}, Point{5, 6}, Point{7, 8}});
    }
    Size OnGetMinMaxInfo() override { return {494, 396}; }
    bool OnKey(Key, const std::string&) override { return false; }
  } window;
  platform.RunMainWindow(kMainTemplate, window);
  EXPECT_TRUE(platform.HasControl(1001));
  EXPECT_TRUE(platform.HasControl(106));
  EXPECT_EQ(platform.GetControlText(1040), "40");
  EXPECT_EQ(platform.GetControlText(105), "次");
  platform.PlaceControl(1001, 10, 420, 75, 41);
  // PlaceControl takes a width and a height, the rectangle holds edges: 10 + 75 = 85 and 420 + 41
  // = 461.
  EXPECT_EQ(platform.ControlRect(1001), (Rect{10, 420, 85, 461}));
  platform.ShowControl(1001, false);
  EXPECT_FALSE(platform.IsControlVisible(1001));
  platform.SendPaint();
  EXPECT_EQ(platform.Trace().back(), "polygon 1 2 3 1 2 3 4 5 6 7 8");
}

}  // namespace
}  // namespace kubrix
