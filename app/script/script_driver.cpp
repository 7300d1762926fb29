/*
 * Reads a script line by line and plays it against the whole program on the scripted platform. Run
 * hands each line to RunLine, which splits it into tokens and calls Execute; that sets up the
 * platform, sends an event to the window, or passes on to Reply, SetField or StateLines. A line
 * that cannot be carried out throws Refusal, which RunLine turns into an error line and a final
 * status, so the first mistake ends the run. Replies are queued ahead, because a dialog opens and
 * is answered inside the command that causes it.
 */
#include "app/script/script_driver.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>

#include "catalogue/text.h"
#include "platform/scripted/trace_text.h"

namespace kubrix {
namespace {

// The key that `key NAME` presses: a digit or a letter, or a named key.
std::optional<Key> ScriptKey(const std::string& name) {
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // have for bytes beyond ASCII. The character itself is not in the result; the key command passes
  // it along.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
    return Key::Character;
  // Names are matched exactly, capitals included: "return" is not found and is refused as an
  // unknown key.
  static const std::map<std::string, Key> kNamed = {
      {"Return", Key::Return}, {"BackSpace", Key::BackSpace}, {"Escape", Key::Escape},
      {"Left", Key::Left},     {"Right", Key::Right},         {"Up", Key::Up},
      {"Down", Key::Down},     {"Home", Key::Home},           {"End", Key::End},
      {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown},   {"Space", Key::Space},
      {"Tab", Key::Tab},
  };
  const auto it = kNamed.find(name);
  if (it == kNamed.end())
    return std::nullopt;
  return it->second;
}

}  // namespace

// Members are initialised in the order of their declaration. out_ must come before platform_,
// whose initialiser moves the parameter away, and app_ after platform_, which it is given.
ScriptDriver::ScriptDriver(std::function<void(const std::string&)> out,
                           std::vector<std::string> wantedLanguages)
    : out_(out), platform_(std::move(out)), app_(platform_, std::move(wantedLanguages)) {}

int ScriptDriver::Run(std::istream& in) {
  return Run(in, [] {});
}

int ScriptDriver::Run(std::istream& in, const std::function<void()>& afterLine) {
  std::string line;
  while (std::getline(in, line)) {
    // A value ends the run with that status; an empty result means that the next line follows.
    const std::optional<int> status = RunLine(line);
    // Called before the status is looked at, so that the output of the last line, an error line
    // included, is flushed too. It also runs after skipped lines.
    afterLine();
    if (status)
      return *status;
  }
  return 0;
}

std::optional<int> ScriptDriver::RunLine(const std::string& line) {
  // Counted before blank lines and comments are skipped, so that the number in an error line is
  // the line's place in the input.
  ++lineNumber_;
  // The carriage return makes an empty line of a script with CR LF line ends count as blank.
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#')
    return std::nullopt;
  // Refusal is a mistake in the script and is reported with its line number. ScriptedExit is the
  // end of the program itself: its code becomes the status, and no line is added here.
  try {
    const std::optional<std::vector<std::string>> tokens = SplitTokens(line);
    if (!tokens)
      throw Refusal{"unterminated quote or bad escape"};
    Execute(*tokens);
  } catch (const Refusal& refusal) {
    out_("error line " + std::to_string(lineNumber_) + ": " + refusal.message);
    return kScriptErrorStatus;
  } catch (const ScriptedExit& exit) {
    return exit.code;
  }
  return std::nullopt;
}

void ScriptDriver::RequireStarted(const std::string& command) const {
  if (!started_)
    throw Refusal{command + " before start"};
}

void ScriptDriver::Execute(const std::vector<std::string>& tokens) {
  // There is a first token because RunLine has dropped the blank lines.
  const std::string& command = tokens[0];
  const std::size_t argc = tokens.size() - 1;
  // Must run before integer or any direct use of tokens[1] and up, as those do not check that the
  // token exists.
  const auto expect = [&](std::size_t count, const char* usage) {
    if (argc != count)
      throw Refusal{std::string("usage: ") + usage};
  };
  // Parsed as long long so that the range is checked before the callers narrow the value: -1 as a
  // seed is refused instead of turning into 4294967295.
  const auto integer = [&](std::size_t index, long long low, long long high) {
    const std::optional<long long> value = ParseNumber<long long>(tokens[index]);
    if (!value || *value < low || *value > high) {
      throw Refusal{"bad number " + QuoteText(tokens[index]) + " for " + command + " (" +
                    std::to_string(low) + ".." + std::to_string(high) + ")"};
    }
    return *value;
  };

  if (command == "seed") {
    expect(1, "seed N");
    const auto seed = static_cast<unsigned>(integer(1, 0, UINT_MAX));
    // The start-up seeds the generator with the calendar time, so a seed given before start lasts
    // only if the time is set to it as well.
    platform_.SetCalendarTime(seed);
    app_.Random().Seed(seed);
  } else if (command == "draws") {
    if (argc == 0)
      throw Refusal{"usage: draws N N ..."};
    std::vector<int> values;
    for (std::size_t i = 1; i <= argc; ++i)
      values.push_back(static_cast<int>(integer(i, 0, 32767)));
    app_.Random().Queue(values);
  } else if (command == "clock") {
    expect(1, "clock MS");
    platform_.SetClockMs(static_cast<int>(integer(1, 0, INT_MAX)));
  } else if (command == "tick") {
    expect(1, "tick MS");
    // The limit is what is left up to INT_MAX: at clock 2147483000 a tick of at most 647 is
    // accepted, so the addition cannot overflow.
    platform_.Tick(static_cast<int>(integer(1, 0, INT_MAX - platform_.ClockMsNow())));
  } else if (command == "openfor") {
    expect(1, "openfor MS");
    platform_.KeepNextBoxOpen(static_cast<int>(integer(1, 0, INT_MAX - platform_.ClockMsNow())));
  } else if (command == "setting") {
    expect(2, "setting KEY VALUE");
    platform_.PresetSetting(tokens[1], tokens[2]);
  } else if (command == "now") {
    expect(1, "now \"YYYY/MM/DD HH:MM:SS\"");
    platform_.SetLocalTime(tokens[1]);
  } else if (command == "window") {
    expect(4, "window L T R B");
    platform_.SetWindowRect({static_cast<int>(integer(1, INT_MIN, INT_MAX)),
                             static_cast<int>(integer(2, INT_MIN, INT_MAX)),
                             static_cast<int>(integer(3, INT_MIN, INT_MAX)),
                             static_cast<int>(integer(4, INT_MIN, INT_MAX))});
  } else if (command == "firststart") {
    expect(0, "firststart");
    if (started_)
      throw Refusal{"firststart after start"};
    app_.Window().ShowHowToPlayAtFirstStart();
  } else if (command == "windowmenu") {
    expect(1, "windowmenu 0|1");
    platform_.SetWindowMenuAvailable(integer(1, 0, 1) == 1);
  } else if (command == "reply") {
    Reply(tokens);
  } else if (command == "start") {
    expect(0, "start");
    if (started_)
      throw Refusal{"start twice"};
    started_ = true;
    // The login and the dialogs of the start-up open inside this call, so their replies must have
    // been queued by earlier lines.
    app_.InitInstance();
  } else if (command == "click") {
    expect(1, "click ID");
    RequireStarted(command);
    const int id = static_cast<int>(integer(1, INT_MIN, INT_MAX));
    // Asked before the visibility, so that a mistyped ID and a control that is only hidden get
    // different messages.
    if (!platform_.HasControl(id))
      throw Refusal{"no control " + std::to_string(id)};
    if (!platform_.IsControlVisible(id))
      throw Refusal{"control " + std::to_string(id) + " is hidden"};
    platform_.SendCommand(id);
  } else if (command == "sys") {
    expect(1, "sys ID");
    RequireStarted(command);
    platform_.SendSysCommand(static_cast<unsigned>(integer(1, 0, UINT_MAX)));
  } else if (command == "size") {
    expect(2, "size CX CY");
    const int cx = static_cast<int>(integer(1, 0, 1 << 20));
    const int cy = static_cast<int>(integer(2, 0, 1 << 20));
    platform_.SendSize(cx, cy);
    // Before start the size reaches a window whose controls do not exist yet.
    if (!started_)
      Window().OnSize(cx, cy);
  } else if (command == "key") {
    expect(1, "key NAME");
    RequireStarted(command);
    const std::optional<Key> key = ScriptKey(tokens[1]);
    if (!key)
      throw Refusal{"unknown key " + QuoteText(tokens[1])};
    // Only a character key carries its text; a named key is told by its Key value alone.
    platform_.SendKey(*key, *key == Key::Character ? tokens[1] : std::string());
  } else if (command == "paint") {
    expect(0, "paint");
    RequireStarted(command);
    platform_.SendPaint();
  } else if (command == "set") {
    expect(2, "set FIELD VALUE");
    RequireStarted(command);
    SetField(tokens[1], tokens[2]);
  } else if (command == "live") {
    expect(0, "live");
    // Neither live nor state asks for start, so both also work before it.
    out_("live " + QuoteText(platform_.PlayState()));
  } else if (command == "state") {
    // After this test one argument can only be "all", which is why argc == 1 serves as the flag
    // below.
    if (argc > 1 || (argc == 1 && tokens[1] != "all"))
      throw Refusal{"usage: state | state all"};
    for (const std::string& line : StateLines(argc == 1))
      out_(line);
  } else {
    throw Refusal{"unknown command " + QuoteText(command)};
  }
}

void ScriptDriver::Reply(const std::vector<std::string>& tokens) {
  const std::size_t argc = tokens.size() - 1;
  // Without a kind this is empty, matches no branch and ends in the usage message.
  const std::string kind = argc >= 1 ? tokens[1] : "";
  // Holds only when "cancel" is the sole argument after the kind: "reply login cancel" cancels,
  // but "reply login cancel pw" has three arguments and types "cancel" as the user ID.
  const bool cancel = argc == 2 && tokens[2] == "cancel";
  if (kind == "login" && (argc == 3 || cancel)) {
    platform_.QueueReply(kLoginTemplate, cancel
                                             ? DialogReply{CancelAction{}}
                                             : DialogReply{SetTextAction{kUserIdEdit, tokens[2]},
                                                           SetTextAction{kPasswordEdit, tokens[3]},
                                                           ClickAction{kIdOk}});
  } else if (kind == "freemode" && (argc == 4 || cancel)) {
    if (cancel) {
      platform_.QueueReply(kFreeModeTemplate, {CancelAction{}});
      return;
    }
    // The list is set by position, not by the number shown: 30 selects item 2. The count in
    // tokens[2] is passed on as typed, unchecked here, so that a script can also give the dialog a
    // bad one.
    static const std::map<std::string, int> kButtonItems = {
        {"10", 0}, {"20", 1}, {"30", 2}, {"40", 3}};
    const auto item = kButtonItems.find(tokens[3]);
    if (item == kButtonItems.end())
      throw Refusal{"buttons must be 10, 20, 30 or 40, not " + QuoteText(tokens[3])};
    if (tokens[4] != "0" && tokens[4] != "1")
      throw Refusal{"complex must be 0 or 1, not " + QuoteText(tokens[4])};
    platform_.QueueReply(kFreeModeTemplate, {SetTextAction{kFreeModeMaxEdit, tokens[2]},
                                             SelectAction{kFreeModeButtonList, item->second},
                                             CheckAction{kFreeModeComplexCheck, tokens[4] == "1"},
                                             ClickAction{kIdOk}});
  } else if (kind == "course" && argc == 2 &&
             (tokens[2] == "quantity" || tokens[2] == "speed" || cancel)) {
    platform_.QueueReply(
        kCourseTemplate,
        cancel ? DialogReply{CancelAction{}}
               : DialogReply{ClickAction{tokens[2] == "quantity" ? kCourseQuantityButton
                                                                 : kCourseSpeedButton}});
  } else if (kind == "code" && argc == 2) {
    // Any code is queued as it stands; the word "cancel" is the one text that cannot be typed this
    // way.
    platform_.QueueReply(
        kClassCodeTemplate,
        cancel ? DialogReply{CancelAction{}}
               : DialogReply{SetTextAction{kClassCodeEdit, tokens[2]}, ClickAction{kIdOk}});
  } else if (kind == "ask" && argc == 2 && (tokens[2] == "yes" || tokens[2] == "no")) {
    platform_.QueueAnswer(tokens[2] == "yes");
  } else if (kind == "about" && argc == 2 && (tokens[2] == "ok" || cancel)) {
    platform_.QueueReply(kAboutTemplate,
                         cancel ? DialogReply{CancelAction{}} : DialogReply{ClickAction{kIdOk}});
  } else if (kind == "language" && argc == 2) {
    if (cancel) {
      platform_.QueueReply(kLanguageTemplate, {CancelAction{}});
      return;
    }
    // The position in Languages() is used as the row of the dialog's list, so the two must keep
    // the same order. With the codes ja, en in that order, "en" selects row 1.
    const std::vector<std::string_view> codes = Languages();
    const auto code = std::find(codes.begin(), codes.end(), tokens[2]);
    if (code == codes.end())
      throw Refusal{"no catalogue for the language " + QuoteText(tokens[2])};
    platform_.QueueReply(
        kLanguageTemplate,
        {SelectAction{kLanguageList, static_cast<int>(code - codes.begin())}, ClickAction{kIdOk}});
  } else if (kind == "msgbox") {
    if (argc != 2 || tokens[2] != "paint")
      throw Refusal{"usage: reply msgbox paint"};
    platform_.PaintDuringNextMessage();
  } else {
    throw Refusal{
        "usage: reply login ID PASSWORD | reply login cancel | reply freemode MAXTEXT BUTTONS "
        "COMPLEX | reply freemode cancel | reply course quantity|speed|cancel | reply about "
        "ok|cancel | reply ask yes|no | reply language CODE|cancel"};
  }
}

void ScriptDriver::SetField(const std::string& name, const std::string& value) {
  const StateField* field = FindStateField(name);
  // A field that exists but may not be set is refused with the same message as one that does not
  // exist.
  if (field == nullptr || !field->settable)
    throw Refusal{"unknown field " + QuoteText(name)};
  // The value goes straight into the window's game state; no event is sent from here.
  if (!SetStateField(*field, Window().state, value)) {
    throw Refusal{std::string(IsIntegerField(*field) ? "bad integer " : "bad number ") +
                  QuoteText(value) + " for " + name};
  }
}

std::vector<std::string> ScriptDriver::StateLines(bool all) {
  const GameState& game = Window().state;
  std::string state = "state";
  std::string fields = "fields";
  for (const StateField& field : StateFields()) {
    // Both lines are filled in one pass, each in the order of the table, even when only the first
    // is returned.
    std::string& line = field.classic ? state : fields;
    line += " " + std::string(field.name) + "=" + StateFieldText(field, game);
  }
  std::string cells = "cells";
  // Cells at 1,0,0 and 0,0,1 print as "cells 1,0,0 0,0,1", since the whole layer z = 0 comes
  // first. An empty pile gives the bare word "cells".
  for (int z = 0; z < 8; ++z) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (game.grid[static_cast<std::size_t>(CellIndex(x, y, z))] != 0)
          cells += " " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
      }
    }
  }
  // The extra line comes last, so the first two are the same with and without "all".
  if (all)
    return {state, cells, fields};
  return {state, cells};
}

}  // namespace kubrix
