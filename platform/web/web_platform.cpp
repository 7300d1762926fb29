/*
 * Runs the game's main window, dialogs and message boxes by pulling events from the page and
 * calling the handlers. RunMainWindow holds the outermost loop; a handler it calls can open a
 * dialog or message, whose own loop then waits through the same NextEvent, deeper on the stack. A
 * layer's loop picks out its events by layer number and drops the others. mainWindow_ is set only
 * while RunMainWindow is at work, and calls such as Invalidate or StartTimer do nothing without
 * it. controlTexts_, filled from the window's template, decides which control IDs exist.
 */
#include "platform/web/web_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "catalogue/text.h"
#include "platform/local_time.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_canvas.h"

namespace kubrix {

// The kinds of page events; page/kubrix_page.js numbers them the same way.
enum class WebPlatform::Event {
  Command = 1,        // value 0: control ID
  SysCommand = 2,     // value 0: menu command ID
  Size = 3,           // values 0, 1: client width and height
  Paint = 4,          //
  DialogCommand = 6,  // value 0: layer, value 1: button ID
  DialogCancel = 7,   // value 0: layer (Escape or the close box)
  MessageClosed = 8,  // value 0: layer
  Import = 9,         // text: file name, bytes: its content
  Timer = 10,         //
  Key = 11,           // value 0: Key, text: the character of Key::Character
};

namespace {

// Takes ownership of a text the page allocated: it is copied, then freed, so a pointer may be
// passed here only once. Null gives an empty string, and free accepts null.
std::string TakeText(char* text) {
  std::string result = text == nullptr ? std::string() : std::string(text);
  std::free(text);
  return result;
}

// A string_view need not end in a NUL, but the page calls take C strings; the copy supplies one.
std::string Text(std::string_view text) {
  return std::string(text);
}

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
std::string JsonText(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      json += "\\u00";
      json += kHex[(c >> 4) & 0xF];
      json += kHex[c & 0xF];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// A JSON number; what JSON cannot hold (infinity, NaN) as 0.
std::string JsonNumber(double value) {
  if (!std::isfinite(value))
    return "0";
  char buffer[32];
  // Six significant digits, so 12.345678 goes out as 12.3457; even with a sign and an exponent the
  // result fits in the buffer.
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

// The handler's view of one open layer. End only records the result: the loop in RunModalDialog
// notices it once the handler has returned and closes the layer then, so the controls can still be
// read after End.
class WebDialog : public DialogControls {
 public:
  WebDialog(WebPlatform& platform, int layer) : platform_(platform), layer_(layer) {}

  void SetCaption(const std::string& text) override { kubrix_dialog_caption(layer_, text.c_str()); }
  std::string GetText(int id) const override { return TakeText(kubrix_dialog_text(layer_, id)); }
  void SetText(int id, const std::string& text) override {
    kubrix_dialog_text_set(layer_, id, text.c_str());
  }
  int GetCheck(int id) const override { return kubrix_dialog_check(layer_, id); }
  void SetCheck(int id, int state) override { kubrix_dialog_check_set(layer_, id, state); }
  int GetSelection(int id) const override { return kubrix_dialog_selection(layer_, id); }
  void SetSelection(int id, int index) override { kubrix_dialog_selection_set(layer_, id, index); }
  void ShowMessage(MessageIcon icon, const std::string& caption, const std::string& text) override {
    platform_.ShowMessage(icon, caption, text);
  }
  void End(int result) override {
    ended_ = true;
    result_ = result;
  }

  bool Ended() const { return ended_; }
  int Result() const { return result_; }

 private:
  WebPlatform& platform_;
  int layer_;
  bool ended_ = false;
  int result_ = kDialogCancel;
};

// The heat map's days, named for a screen reader by the streak figures that go with them; none
// without a calendar.
std::string CalendarJson(const ProgressReport& report) {
  if (report.calendarSets.empty())
    return "";
  std::string label = Text(TextId::ProgressCalendar);
  const char* separator = ": ";
  for (const ProgressFigure& figure : report.figures) {
    // The figures are recognised by their translated labels, so the report must be in the current
    // language. Two matches read like "Days: Current 3, Longest 9", the separator turning from
    // colon to comma after the first.
    if (figure.label == Text(TextId::ProgressCurrentStreak) ||
        figure.label == Text(TextId::ProgressLongestStreak)) {
      label += separator + figure.label + " " + figure.value;
      separator = ", ";
    }
  }
  std::string sets = "[";
  // The size exceeds 1 once something follows the opening bracket, so every count but the first
  // gets a comma: 2, 0, 5 gives [2,0,5 and the bracket is closed below.
  for (const int count : report.calendarSets)
    sets += (sets.size() > 1 ? "," : "") + std::to_string(count);
  // Starts with a comma because ShowProgress splices it in behind the notice; an empty calendar
  // then leaves no trace in the JSON.
  return ",\"calendar\":{\"first\":" + JsonText(report.calendarFirstDay) + ",\"sets\":" + sets +
         "],\"label\":" + JsonText(label) +
         ",\"day\":" + JsonText(Text(TextId::ProgressCalendarDay)) +
         ",\"legend\":" + JsonText(Text(TextId::ProgressCalendarLegend)) + "}";
}

}  // namespace

// A caller reads the returned event's values with kubrix_event_value before calling anything that
// may wait again, as a nested wait moves on to another event.
WebPlatform::Event WebPlatform::NextEvent() {
  for (;;) {
    const auto event = static_cast<Event>(kubrix_wait_event());
    if (event == Event::Paint) {
      Paint();
    } else if (event == Event::Timer) {
      if (mainWindow_ != nullptr)
        mainWindow_->OnTimer();
    } else if (event == Event::Import) {
      // The buffer is sized first because kubrix_event_bytes_copy is given no length. Content
      // travels as counted bytes, since a file may contain NULs that would cut a C string short.
      std::string content(static_cast<std::size_t>(kubrix_event_bytes_size()), '\0');
      kubrix_event_bytes_copy(content.data());
      const std::string name = TakeText(kubrix_event_text());
      if (importHandler_)
        importHandler_(name, content);
    } else {
      return event;
    }
  }
}

void WebPlatform::Paint() {
  if (mainWindow_ == nullptr)
    return;
  std::int32_t frame[kPaintFrameValues] = {};
  kubrix_paint_begin(frame);
  const int width = std::max(frame[0], 0);
  const int height = std::max(frame[1], 0);
  const Color background{frame[7], frame[8], frame[9]};
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (pixels_.size() != size || !(background == background_)) {
    // Zeroed pixels are not the background, so the whole buffer counts as stained. PageCanvas
    // fills in the background only within this paint's clip; what lies outside stays stained for
    // later paints.
    pixels_.assign(size, 0);
    stained_ = {0, 0, width, height};
    background_ = background;
  }
  PageCanvas canvas({pixels_.data(), width, height, width, PixelOrder::Abgr},
                    {frame[3], frame[4], frame[5], frame[6]}, frame[2], background, stained_);
  mainWindow_->OnPaint(canvas);
  canvas.Flush();
  // Carried over to the next paint, which erases this area before drawing; without it old faces
  // would stay in the buffer.
  stained_ = canvas.Stained();
  kubrix_paint_end();
}

// Builds the window from its template, then serves events until an Escape the handler did not use
// ends the loop. An unknown template returns at once with nothing opened.
void WebPlatform::RunMainWindow(int templateId, MainWindowHandler& handler) {
  const DialogTemplate* window = FindDialogTemplate(templateId);
  if (window == nullptr)
    return;
  kubrix_page_language(std::string(CurrentLanguage()).c_str());
  kubrix_window_open(Text(window->caption).c_str());
  for (const DialogItem& item : window->items) {
    // Items with kIdStatic get neither a control on the page nor an entry in controlTexts_, so
    // HasControl is false for them.
    if (item.id == kIdStatic)
      continue;
    controlTexts_[item.id] = Text(item.text);
    kubrix_control_add(item.id, Text(item.text).c_str(), item.x, item.y, item.width, item.height);
  }
  // Set before OnInitDialog, as HasControl, StartTimer and the menu calls have no effect while it
  // is null.
  mainWindow_ = &handler;
  handler.OnInitDialog();
  kubrix_window_show();
  kubrix_focus_first_control();
  for (bool open = true; open;) {
    switch (NextEvent()) {
      case Event::Command:
        handler.OnCommand(kubrix_event_value(0));
        break;
      case Event::SysCommand:
        handler.OnSysCommand(static_cast<unsigned>(kubrix_event_value(0)), 0);
        break;
      case Event::Size:
        handler.OnSize(kubrix_event_value(0), kubrix_event_value(1));
        break;
      case Event::Key: {
        const auto key = static_cast<Key>(kubrix_event_value(0));
        if (handler.OnKey(key, TakeText(kubrix_event_text())))
          break;
        // A key the game does not use does what it does on the desktop: Return presses the
        // focused button, Escape closes (and the page logs in again at once).
        if (key == Key::Return)
          kubrix_press_focused();
        else if (key == Key::Escape)
          open = false;
        break;
      }
      default:  // an answer to a layer that is gone
        break;
    }
  }
  kubrix_timer_stop();
  // From here on a Timer or Paint event finds no handler, so the reference is not used after this
  // call returns.
  mainWindow_ = nullptr;
  controlTexts_.clear();
  kubrix_window_close(0);
}

// Opens the template as a new layer and waits on it. The handler finishes it through End, whose
// result is returned; Escape or the close box returns kDialogCancel without calling OnCommand.
int WebPlatform::RunModalDialog(int templateId, DialogHandler& handler) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
  if (dialogTemplate == nullptr)
    return kDialogCancel;
  const int layer = kubrix_dialog_open(
      Text(dialogTemplate->caption).c_str(), dialogTemplate->width, dialogTemplate->height,
      Text(dialogTemplate->fontFace).c_str(), dialogTemplate->fontPoints);
  for (const DialogItem& item : dialogTemplate->items) {
    kubrix_dialog_item(layer, static_cast<int>(item.kind), item.id, Text(item.text).c_str(), item.x,
                       item.y, item.width, item.height, item.style);
    for (std::string_view entry : item.listItems)
      kubrix_dialog_list_item(layer, item.id, Text(entry).c_str());
  }
  WebDialog dialog(*this, layer);
  handler.OnInitDialog(dialog);
  // Shown only now that OnInitDialog has filled the controls. If it already called End, the loop
  // below is not entered and the layer closes at once.
  kubrix_dialog_show(layer);
  bool cancelled = false;
  while (!dialog.Ended() && !cancelled) {
    const Event event = NextEvent();
    // Drops answers for other layers. A main window Command whose control ID happens to equal the
    // layer number gets past this, but the checks of the event's kind keep it from acting.
    if (kubrix_event_value(0) != layer)
      continue;
    if (event == Event::DialogCommand)
      handler.OnCommand(dialog, kubrix_event_value(1));
    // The kind comes from the local copy, since OnCommand may have opened a message box and waited
    // for further events.
    cancelled = event == Event::DialogCancel;
  }
  kubrix_layer_close(layer);
  return cancelled ? kDialogCancel : dialog.Result();
}

// Blocks until this layer reports MessageClosed. The kind is tested first because value 0 means
// something else in other events; whatever else NextEvent returns meanwhile is dropped.
void WebPlatform::ShowMessage(MessageIcon icon, const std::string& caption,
                              const std::string& text) {
  const int layer = kubrix_message_open(static_cast<int>(icon), caption.c_str(), text.c_str());
  while (!(NextEvent() == Event::MessageClosed && kubrix_event_value(0) == layer)) {
  }
  kubrix_layer_close(layer);
}

bool WebPlatform::AskYesNo(const std::string& caption, const std::string& text) {
  const int layer = kubrix_question_open(caption.c_str(), text.c_str());
  while (!(NextEvent() == Event::MessageClosed && kubrix_event_value(0) == layer)) {
  }
  // Read before the layer is closed, while the closing event is still the current one; anything
  // but 1 counts as no.
  const bool yes = kubrix_event_value(1) == 1;
  kubrix_layer_close(layer);
  return yes;
}

// persistFailed_ holds until the next PersistFiles, so every message in between takes the failure
// form, whatever its text.
void WebPlatform::ShowAppMessage(const std::string& text) {
  if (!persistFailed_) {
    // The application's title, as the desktop's program name.
    ShowMessage(MessageIcon::None, "kubrix", text);
    return;
  }
  // After a failed save the page says why and offers the record file.
  const int layer = kubrix_save_failed_open(text.c_str());
  while (!(NextEvent() == Event::MessageClosed && kubrix_event_value(0) == layer)) {
  }
  kubrix_layer_close(layer);
}

// The page draws the same report as the desktop's window: the chart of s/box per set with the
// level and the level-up line, the figures and the export.
void WebPlatform::ShowProgress(const ProgressReport& report) {
  // This array and the figures' are left open here; the literals that follow them in the final
  // JSON begin with the closing bracket. A set at 1.5 s/box and level 3 adds its quoted finishing
  // time, then 1.5,3.
  std::string sets = "[";
  for (const ProgressSet& set : report.sets) {
    sets += (sets.size() > 1 ? "," : "") + std::string("[") + JsonText(set.finishedAt) + "," +
            JsonNumber(set.secondsPerBox) + "," + std::to_string(set.level) + "]";
  }
  std::string figures = "[";
  for (const ProgressFigure& figure : report.figures) {
    figures += (figures.size() > 1 ? "," : "") + std::string("[") + JsonText(figure.label) + "," +
               JsonText(figure.value) + "]";
  }
  // Texts go through JsonText, since a bare quote in a label or the export would end its string
  // early. A level-up value that is infinite or NaN arrives as 0.
  const std::string json =
      "{\"caption\":" + JsonText(report.caption) + ",\"notice\":" + JsonText(report.notice) +
      CalendarJson(report) + ",\"sets\":" + sets +
      "],\"levelUp\":" + JsonNumber(report.levelUpSecondsPerBox) +
      ",\"levelUpLabel\":" + JsonText(report.levelUpLabel) + ",\"figures\":" + figures +
      "],\"exportText\":" + JsonText(report.exportText) +
      ",\"exportName\":" + JsonText(report.exportName) +
      ",\"texts\":{\"secondsPerBox\":" + JsonText(Text(TextId::ProgressSecondsPerBox)) +
      ",\"level\":" + JsonText(Text(TextId::ProgressLevel)) +
      ",\"sets\":" + JsonText(Text(TextId::ProgressSetAxis)) +
      ",\"export\":" + JsonText(Text(TextId::ProgressExportCsv)) +
      ",\"close\":" + JsonText(Text(TextId::Close)) + "}}";
  const int layer = kubrix_progress_open(json.c_str());
  while (!(NextEvent() == Event::MessageClosed && kubrix_event_value(0) == layer)) {
  }
  kubrix_layer_close(layer);
}

bool WebPlatform::HasControl(int id) const {
  return mainWindow_ != nullptr && controlTexts_.count(id) != 0;
}

// Answers from the copy kept here without asking the page: the template's text until
// SetControlText replaces it, or an empty string for an unknown ID.
std::string WebPlatform::GetControlText(int id) const {
  const auto it = controlTexts_.find(id);
  return it == controlTexts_.end() ? std::string() : it->second;
}

void WebPlatform::SetControlText(int id, const std::string& text) {
  const auto it = controlTexts_.find(id);
  if (it == controlTexts_.end())
    return;
  // Both copies change together, or GetControlText would go on giving the old text.
  it->second = text;
  kubrix_control_text_set(id, text.c_str());
}

void WebPlatform::ShowControl(int id, bool visible) {
  if (HasControl(id))
    kubrix_control_show(id, visible ? 1 : 0);
}

void WebPlatform::PlaceControl(int id, int x, int y, int width, int height) {
  // Negative sizes become 0, so a width of -4 from a tight layout is sent as 0; the position goes
  // through unchanged.
  if (HasControl(id))
    kubrix_control_place(id, x, y, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

// Draws nothing itself: OnPaint runs when a later NextEvent takes the page's Paint event.
void WebPlatform::Invalidate() {
  if (mainWindow_ != nullptr)
    kubrix_invalidate();
}

void WebPlatform::InvalidateRect(const Rect& rect) {
  if (mainWindow_ != nullptr)
    kubrix_invalidate_rect(rect.left, rect.top, rect.right, rect.bottom);
}

void WebPlatform::StartTimer(int intervalMs) {
  if (mainWindow_ != nullptr)
    kubrix_timer_start(intervalMs);
}

void WebPlatform::StopTimer() {
  kubrix_timer_stop();
}

std::string WebPlatform::LoadSetting(const std::string& key) {
  return TakeText(kubrix_setting_load(key.c_str()));
}

void WebPlatform::StoreSetting(const std::string& key, const std::string& value) {
  kubrix_setting_store(key.c_str(), value.c_str());
}

Rect WebPlatform::GetWindowRect() const {
  if (mainWindow_ == nullptr)
    return {};
  std::int32_t rect[4] = {};
  kubrix_window_rect(rect);
  return {rect[0], rect[1], rect[2], rect[3]};
}

// The page reports only a width and a height, so the rectangle starts at 0, 0; without a main
// window it is empty.
Rect WebPlatform::GetClientRect() const {
  if (mainWindow_ == nullptr)
    return {};
  std::int32_t size[2] = {};
  kubrix_client_size(size);
  return {0, 0, size[0], size[1]};
}

void WebPlatform::SetWindowIcon() {
  // Only the first image is used, so ApplicationIcon must hold at least one. The width alone
  // describes it, as the icon is square.
  const IconImage& image = ApplicationIcon().front();
  kubrix_window_icon(image.pixels.data(), image.width);
}

void WebPlatform::AppendWindowMenuSeparator() {
  if (mainWindow_ != nullptr)
    kubrix_menu_separator();
}

void WebPlatform::AppendWindowMenuItem(unsigned id, const std::string& text) {
  if (mainWindow_ != nullptr)
    kubrix_menu_item(static_cast<int>(id), text.c_str());
}

void WebPlatform::SetWindowMenuCheck(unsigned id, bool checked) {
  if (mainWindow_ != nullptr)
    kubrix_menu_check(static_cast<int>(id), checked ? 1 : 0);
}

void WebPlatform::AnnouncePlayState(const std::string& text) {
  if (mainWindow_ != nullptr)
    kubrix_live_set(text.c_str());
}

// Only 1 counts as success. The outcome is also remembered, to choose the form of the next
// ShowAppMessage.
bool WebPlatform::PersistFiles() {
  persistFailed_ = kubrix_persist_files() != 1;
  return !persistFailed_;
}

int WebPlatform::ClockMs() {
  return MillisecondsSinceStart();
}

long long WebPlatform::CalendarTime() {
  return CalendarSeconds();
}

std::string WebPlatform::LocalTimeText() {
  // The qualifier picks the free function; without it the method would call itself without end.
  return kubrix::LocalTimeText();
}

void WebPlatform::Exit(int code) {
  // The page is told first, as std::exit does not return. Nor does it unwind the stack, so the
  // loops of open dialogs do not get to close their layers.
  kubrix_window_close(code);
  std::exit(code);
}

}  // namespace kubrix
