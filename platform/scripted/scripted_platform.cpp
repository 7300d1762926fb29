/*
 * Runs the program with no window system: calls that would change the screen become text lines
 * through Emit, and user input comes from queues filled beforehand. RunMainWindow fills the
 * control table, stores the handler and returns after OnInitDialog, so main window events come
 * afterwards from the Send methods and Tick. RunModalDialog plays queued replies against an
 * in-memory ScriptedDialog until one ends it. Everything runs synchronously on the caller's stack,
 * so nested calls put their lines between those of the outer one.
 */
#include "platform/scripted/scripted_platform.h"

#include <charconv>

#include "platform/scripted/trace_text.h"
#include "resources/resources.h"

namespace kubrix {
namespace {

std::string ColorText(Color c) {
  return std::to_string(c.red) + " " + std::to_string(c.green) + " " + std::to_string(c.blue);
}

// Each number has a blank before it, so the result is appended to a line as it is: corners
// starting (1,2), (3,4) begin " 1 2 3 4".
std::string CornersText(const std::array<Point, 4>& corners) {
  std::string text;
  for (const Point& p : corners)
    text += " " + std::to_string(p.x) + " " + std::to_string(p.y);
  return text;
}

class RecordingCanvas : public Canvas {
 public:
  explicit RecordingCanvas(ScriptedPlatform& platform) : platform_(platform) {}
  void FillPolygon(Color fill, const std::array<Point, 4>& corners) override {
    platform_.Emit("polygon " + ColorText(fill) + CornersText(corners));
  }
  void FillPolygonOutlined(Color fill, Color outline,
                           const std::array<Point, 4>& corners) override {
    platform_.Emit("outlined " + ColorText(fill) + " " + ColorText(outline) + CornersText(corners));
  }
  void DrawIcon(int x, int y) override {
    platform_.Emit("icon " + std::to_string(x) + " " + std::to_string(y));
  }
  // A constant, so that positions worked out from the icon size are the same on every machine.
  Size IconSize() const override { return {32, 32}; }
  void DrawText(int x, int y, int size, Color color, const std::string& text) override {
    platform_.Emit("text " + std::to_string(x) + " " + std::to_string(y) + " " +
                   std::to_string(size) + " " + ColorText(color) + " " + QuoteText(text));
  }

 private:
  ScriptedPlatform& platform_;
};

// The state of one modal dialog. Queued actions and the handler work on the same items, so the
// handler reads back what a reply has set. The template and the platform are held by reference and
// must outlive it.
class ScriptedDialog : public DialogControls {
 public:
  ScriptedDialog(const DialogTemplate& dialogTemplate, ScriptedPlatform& platform)
      : template_(dialogTemplate), platform_(platform), caption_(dialogTemplate.caption) {
    for (const DialogItem& item : dialogTemplate.items) {
      // These items get no entry, so reads with this ID give the defaults and writes do nothing.
      if (item.id == kIdStatic)
        continue;
      Item& state = items_[item.id];
      state.text = std::string(item.text);
      for (std::string_view entry : item.listItems)
        state.list.emplace_back(entry);
    }
  }

  void SetCaption(const std::string& text) override { caption_ = text; }
  std::string GetText(int id) const override {
    const Item* item = Find(id);
    if (item == nullptr)
      return {};
    // An item with list entries answers with the selected one, whatever SetText stored; with
    // selection -1, the initial state, it answers with an empty text. An item without entries
    // falls through to its own text.
    if (!item->list.empty()) {
      return item->selection >= 0 && item->selection < static_cast<int>(item->list.size())
                 ? item->list[static_cast<std::size_t>(item->selection)]
                 : std::string();
    }
    return item->text;
  }
  void SetText(int id, const std::string& text) override {
    if (Item* item = Find(id))
      item->text = text;
  }
  int GetCheck(int id) const override {
    const Item* item = Find(id);
    return item == nullptr ? 0 : item->check;
  }
  void SetCheck(int id, int state) override {
    if (Item* item = Find(id))
      item->check = state;
  }
  int GetSelection(int id) const override {
    const Item* item = Find(id);
    return item == nullptr ? -1 : item->selection;
  }
  void SetSelection(int id, int index) override {
    Item* item = Find(id);
    if (item == nullptr)
      return;
    // An index outside the list clears the selection: with three entries 0 to 2 are kept, while 3
    // becomes -1. With no entries the result is always -1.
    item->selection = index >= 0 && index < static_cast<int>(item->list.size()) ? index : -1;
  }
  void ShowMessage(MessageIcon icon, const std::string& caption, const std::string& text) override {
    platform_.ShowMessage(icon, caption, text);
  }
  void End(int result) override {
    // The first nonzero result stands. 0 means still open, so End(0) does not close the dialog.
    if (result_ == 0)
      result_ = result;
  }

  int Result() const { return result_; }

  // "dialog N open CAPTION ID=VALUE ..." with the values of the edits, lists and check boxes.
  std::string OpenLine() const {
    std::string line = "dialog " + std::to_string(template_.id) + " open " + QuoteText(caption_);
    // Goes through the template, not the map, so that the values appear in template order instead
    // of by rising ID.
    for (const DialogItem& item : template_.items) {
      if (item.kind == ControlKind::Edit || item.kind == ControlKind::DropDownList) {
        line += " " + std::to_string(item.id) + "=" + QuoteText(GetText(item.id));
      } else if (item.kind == ControlKind::CheckBox) {
        line += " " + std::to_string(item.id) + "=" + std::to_string(GetCheck(item.id));
      }
    }
    return line;
  }

 private:
  struct Item {
    std::string text;
    std::vector<std::string> list;
    int selection = -1;
    int check = 0;
  };
  Item* Find(int id) {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
  }
  const Item* Find(int id) const {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
  }

  const DialogTemplate& template_;
  ScriptedPlatform& platform_;
  std::string caption_;
  std::map<int, Item> items_;
  int result_ = 0;
};

// Three decimals, in no locale's form but the C one.
std::string Fixed3(double value) {
  // Room for the longest double: 309 digits before the point, a sign, the point and three decimals
  // make 314 characters, so the conversion cannot run out of space. 1.5 gives "1.500".
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  return std::string(buffer, result.ptr);
}

}  // namespace

const char* IconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return "info";
    case MessageIcon::Warning:
      return "warning";
    case MessageIcon::Error:
      return "error";
    // Leaves the switch and shares the final return with values outside the enum.
    case MessageIcon::None:
      break;
  }
  return "none";
}

ScriptedPlatform::ScriptedPlatform(std::function<void(const std::string&)> sink)
    : sink_(std::move(sink)) {}

void ScriptedPlatform::Emit(const std::string& line) {
  if (sink_) {
    sink_(line);
  } else {
    trace_.push_back(line);
  }
}

void ScriptedPlatform::QueueReply(int templateId, DialogReply reply) {
  replies_[templateId].push_back(std::move(reply));
}

std::size_t ScriptedPlatform::PendingReplies(int templateId) const {
  auto it = replies_.find(templateId);
  return it == replies_.end() ? 0 : it->second.size();
}

void ScriptedPlatform::RunMainWindow(int templateId, MainWindowHandler& handler) {
  controls_.clear();
  // An unknown template is no error here, unlike in RunModalDialog: the control table stays empty
  // and the handler still starts.
  if (const DialogTemplate* window = FindDialogTemplate(templateId)) {
    for (const DialogItem& item : window->items) {
      if (item.id != kIdStatic)
        controls_[item.id].text = std::string(item.text);
    }
  }
  // Set before OnInitDialog, so that a paint sent from a message box opened there already reaches
  // the handler. The pointer is kept after this call returns, so the handler must outlive later
  // events.
  mainWindow_ = &handler;
  handler.OnInitDialog();
}

int ScriptedPlatform::RunModalDialog(int templateId, DialogHandler& handler) {
  const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
  if (dialogTemplate == nullptr) {
    // Written before the throw, so that the trace ends with the reason.
    Emit("error no template " + std::to_string(templateId));
    throw ScriptedExit{2};
  }
  ScriptedDialog dialog(*dialogTemplate, *this);
  // Comes before the open line, which therefore shows the values the handler filled in. A handler
  // that ends the dialog here skips the loop and leaves the queued replies untouched.
  handler.OnInitDialog(dialog);
  Emit(dialog.OpenLine());
  SpendOpenTime();
  // The reference stays valid when a handler opens another dialog and so adds an entry, since
  // std::map does not move its elements.
  auto& queue = replies_[templateId];
  while (dialog.Result() == 0) {
    if (queue.empty()) {
      Emit("error no reply for dialog " + std::to_string(templateId));
      throw ScriptedExit{2};
    }
    // Taken off the queue before it is played, because a click may open a nested dialog of the
    // same template that draws from the same queue. If the reply leaves the dialog open, the next
    // one continues on the values already set: a refused OK can be followed by a corrected text
    // and a second OK.
    const DialogReply reply = std::move(queue.front());
    queue.pop_front();
    for (const DialogAction& action : reply) {
      // Actions after the one that ended the dialog are dropped, so a text set after a successful
      // OK never arrives.
      if (dialog.Result() != 0)
        break;
      if (const auto* set = std::get_if<SetTextAction>(&action)) {
        dialog.SetText(set->id, set->text);
      } else if (const auto* select = std::get_if<SelectAction>(&action)) {
        dialog.SetSelection(select->id, select->index);
      } else if (const auto* check = std::get_if<CheckAction>(&action)) {
        dialog.SetCheck(check->id, check->state);
      } else if (const auto* click = std::get_if<ClickAction>(&action)) {
        handler.OnCommand(dialog, click->id);
      } else {
        // CancelAction is the one alternative left.
        dialog.End(kDialogCancel);
      }
    }
  }
  // The trace knows two outcomes, and any result but kDialogOk reads as cancel; the caller gets
  // the exact value.
  Emit("dialog " + std::to_string(templateId) + (dialog.Result() == kDialogOk ? " ok" : " cancel"));
  return dialog.Result();
}

void ScriptedPlatform::ShowMessage(MessageIcon icon, const std::string& caption,
                                   const std::string& text) {
  Emit(std::string("msgbox ") + IconName(icon) + " " + QuoteText(caption) + " " + QuoteText(text));
  if (pendingMessagePaints_ > 0) {
    // Counted down before painting, so that a message box opened by the paint handler does not use
    // the same request again and recurse.
    --pendingMessagePaints_;
    SendPaint();
  }
  // After the paint, which thus still sees the clock from before the waiting time.
  SpendOpenTime();
}

// Uses up the waiting time once: with 500 ms set at clock 1000, the first box moves the clock to
// 1500 and the next adds nothing. The timer does not fire, unlike in Tick.
void ScriptedPlatform::SpendOpenTime() {
  clockMs_ += openForMs_;
  openForMs_ = 0;
}

void ScriptedPlatform::ShowMessageClearOf(MessageIcon icon, const std::string& caption,
                                          const std::string& text, const Rect& keepClear) {
  Emit("keepclear " + std::to_string(keepClear.left) + " " + std::to_string(keepClear.top) + " " +
       std::to_string(keepClear.right) + " " + std::to_string(keepClear.bottom));
  ShowMessage(icon, caption, text);
}

bool ScriptedPlatform::AskYesNo(const std::string& caption, const std::string& text) {
  // Written before the queue is looked at, so a missing answer can be traced to its question.
  // Answers go by order alone, whatever the text asks.
  Emit("ask " + QuoteText(caption) + " " + QuoteText(text));
  SpendOpenTime();
  if (answers_.empty()) {
    Emit("error no reply for question");
    throw ScriptedExit{2};
  }
  const bool yes = answers_.front();
  answers_.pop_front();
  Emit(yes ? "ask yes" : "ask no");
  return yes;
}

void ScriptedPlatform::ShowAppMessage(const std::string& text) {
  ShowMessage(MessageIcon::None, "kubrix", text);
}

bool ScriptedPlatform::HasControl(int id) const {
  return controls_.count(id) != 0;
}

std::string ScriptedPlatform::GetControlText(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? std::string() : it->second.text;
}

// The line is written even for an unknown ID, but no control is created, so HasControl keeps its
// answer. ShowControl and PlaceControl do the same.
void ScriptedPlatform::SetControlText(int id, const std::string& text) {
  Emit("caption " + std::to_string(id) + " " + QuoteText(text));
  auto it = controls_.find(id);
  if (it != controls_.end())
    it->second.text = text;
}

void ScriptedPlatform::ShowControl(int id, bool visible) {
  Emit("show " + std::to_string(id) + (visible ? " 1" : " 0"));
  auto it = controls_.find(id);
  if (it != controls_.end())
    it->second.visible = visible;
}

void ScriptedPlatform::PlaceControl(int id, int x, int y, int width, int height) {
  Emit("place " + std::to_string(id) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
       std::to_string(width) + " " + std::to_string(height));
  auto it = controls_.find(id);
  if (it == controls_.end())
    return;
  it->second.rect = {x, y, x + width, y + height};
  // Placing a hidden control also shows it, with no "show" line in the trace.
  it->second.visible = true;
}

bool ScriptedPlatform::IsControlVisible(int id) const {
  auto it = controls_.find(id);
  return it != controls_.end() && it->second.visible;
}

Rect ScriptedPlatform::ControlRect(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? Rect{} : it->second.rect;
}

void ScriptedPlatform::Invalidate() {
  Emit("invalidate");
}

void ScriptedPlatform::InvalidateRect(const Rect& rect) {
  Emit("invalidate " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
       std::to_string(rect.right) + " " + std::to_string(rect.bottom));
}

void ScriptedPlatform::StartTimer(int intervalMs) {
  timerMs_ = intervalMs;
  Emit("timer start " + std::to_string(intervalMs));
}

void ScriptedPlatform::StopTimer() {
  // 0 marks the timer as stopped; Tick fires only for an interval above 0.
  timerMs_ = 0;
  Emit("timer stop");
}

std::string ScriptedPlatform::LoadSetting(const std::string& key) {
  auto it = settings_.find(key);
  // A key never stored and one stored with an empty value give the same answer.
  return it == settings_.end() ? std::string() : it->second;
}

void ScriptedPlatform::StoreSetting(const std::string& key, const std::string& value) {
  settings_[key] = value;
  Emit("setting " + key + " " + QuoteText(value));
}

void ScriptedPlatform::SetWindowIcon() {
  Emit("windowicon");
}

void ScriptedPlatform::AppendWindowMenuSeparator() {
  Emit("menu separator");
}

void ScriptedPlatform::AppendWindowMenuItem(unsigned id, const std::string& text) {
  Emit("menu " + std::to_string(id) + " " + QuoteText(text));
}

void ScriptedPlatform::SetWindowMenuCheck(unsigned id, bool checked) {
  Emit("menu check " + std::to_string(id) + (checked ? " 1" : " 0"));
}

// Parts of the report that are empty leave no line, so the trace between open and close lists just
// what was filled in.
void ScriptedPlatform::ShowProgress(const ProgressReport& report) {
  Emit("progress open " + QuoteText(report.caption));
  if (!report.notice.empty())
    Emit("progress notice " + QuoteText(report.notice));
  for (const ProgressSet& set : report.sets) {
    Emit("progress set " + QuoteText(set.finishedAt) + " " + Fixed3(set.secondsPerBox) + " " +
         std::to_string(set.level));
  }
  if (report.levelUpSecondsPerBox > 0.0) {
    Emit("progress levelup " + Fixed3(report.levelUpSecondsPerBox) + " " +
         QuoteText(report.levelUpLabel));
  }
  for (const ProgressFigure& figure : report.figures)
    Emit("progress figure " + QuoteText(figure.label) + " " + QuoteText(figure.value));
  if (!report.calendarSets.empty()) {
    std::string line = "progress calendar " + report.calendarFirstDay;
    for (int sets : report.calendarSets)
      line += " " + std::to_string(sets);
    Emit(line);
  }
  // Only the length of the text in bytes is traced, not its content.
  if (!report.exportText.empty()) {
    Emit("progress export " + QuoteText(report.exportName) + " " +
         std::to_string(report.exportText.size()));
  }
  SpendOpenTime();
  Emit("progress close");
}

void ScriptedPlatform::Exit(int code) {
  Emit("exit " + std::to_string(code));
  // Unwinds through the calling handlers, so their destructors run, and control never returns to
  // the caller.
  throw ScriptedExit{code};
}

void ScriptedPlatform::SendCommand(int id) {
  if (mainWindow_ != nullptr)
    mainWindow_->OnCommand(id);
}

bool ScriptedPlatform::SendSysCommand(unsigned id) {
  return mainWindow_ != nullptr && mainWindow_->OnSysCommand(id, 0);
}

void ScriptedPlatform::SendSize(int cx, int cy) {
  // Stored first, so that GetClientRect and IsMinimized already give the new size inside OnSize.
  clientSize_ = {cx, cy};
  if (mainWindow_ != nullptr)
    mainWindow_->OnSize(cx, cy);
}

void ScriptedPlatform::Tick(int ms) {
  // The clock moves first, so OnTimer sees the new time. It is called at most once however many
  // intervals fit: Tick(1000) with a 100 ms timer gives one call.
  clockMs_ += ms;
  if (timerMs_ > 0 && mainWindow_ != nullptr)
    mainWindow_->OnTimer();
}

bool ScriptedPlatform::SendKey(Key key, const std::string& text) {
  return mainWindow_ != nullptr && mainWindow_->OnKey(key, text);
}

void ScriptedPlatform::SendPaint() {
  if (mainWindow_ == nullptr)
    return;
  // Exists for this one paint; the handler must not keep a reference to it.
  RecordingCanvas canvas(*this);
  mainWindow_->OnPaint(canvas);
}

}  // namespace kubrix
