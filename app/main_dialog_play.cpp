// The play screen, its timer and the cues: glue between the game in progress and app/play_screen.
#include <algorithm>

#include "app/explanation_view.h"
#include "app/main_dialog.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "game/answer.h"
#include "platform/platform.h"

namespace kubrix {
namespace {

// Long enough to read the refused number.
constexpr int kRefusedCueMs = 1000;

}  // namespace

PlayFacts MainDialog::CurrentPlayFacts() {
  PlayFacts facts;
  facts.freeMode = state.record.IsNoRecord() && state.settings.freeMode != kFreeModeOff;
  facts.level = state.record.level;
  facts.problem = AddCount(state.problemsDone, 1);
  facts.problemsPerSet = state.settings.problemsPerSet;
  facts.seconds = state.setClock.Seconds(platform_.ClockMs());
  facts.levelUpPerBox = state.settings.levelUpThreshold - 0.1;
  facts.lastPerBox = lastPerBox_;
  facts.typed = typed_.Text();
  facts.cue = cue_;
  facts.refused = refused_;
  facts.setResult = setResult_;
  return facts;
}

void MainDialog::PaintPlayScreen(Canvas& canvas, const Rect& pile) {
  // Until the first layout the controls stand where the template put them, in units the game
  // does not know.
  if (controlRects_.empty())
    return;
  const PlayTexts texts = PlayScreenTexts(CurrentPlayFacts());
  const Rect client = platform_.GetClientRect();
  // The explained answer is there only for a moment: the play screen gives way to it.
  std::vector<Rect> obstacles = controlRects_;
  if (explanation_) {
    const ExplanationPlaces places = PlaceExplanation();
    obstacles.push_back(places.drawn);
    obstacles.push_back(MarkBounds(PileMark(places.cell)));
  }
  playLayout_ =
      LayOutPlayScreen(texts, {{client.right, client.bottom}, obstacles, pile}, buttonHeight_);
  std::string spoken;
  for (PlayLine line : {PlayLine::Level, PlayLine::Problem, PlayLine::Cue}) {
    const std::string& text = texts[static_cast<std::size_t>(line)];
    if (!text.empty())
      spoken += (spoken.empty() ? "" : " ") + text;
  }
  if (spoken != announced_) {
    announced_ = spoken;
    platform_.AnnouncePlayState(spoken);
  }
  for (std::size_t i = 0; i < kPlayLineCount; ++i) {
    const auto line = static_cast<PlayLine>(i);
    // Typing and its cues answer the keyboard, so they show with the play screen hidden too.
    if (!playScreenShown && line != PlayLine::Typed && line != PlayLine::Cue)
      continue;
    const PlayTextPlace& place = playLayout_[i];
    if (texts[i].empty() || place.size == 0)
      continue;
    canvas.DrawText(place.at.x, place.at.y, place.size, PlayLineColor(line, cue_), texts[i]);
    setResultDrawn_ = setResultDrawn_ || line == PlayLine::SetResult;
  }
}

void MainDialog::ShowCue(PlayCue cue, int durationMs) {
  cue_ = cue;
  cueUntilMs_ = static_cast<long long>(platform_.ClockMs()) + durationMs;
}

void MainDialog::ClearSetResult() {
  setResult_.reset();
  if (setResultDrawn_)
    RepaintLine(PlayLine::SetResult);
  setResultDrawn_ = false;
}

void MainDialog::RepaintLine(PlayLine line) {
  const Rect& slot = playLayout_[static_cast<std::size_t>(line)].slot;
  if (slot.right > slot.left && slot.bottom > slot.top)
    platform_.InvalidateRect(slot);
}

void MainDialog::RepaintExplanation() {
  // One rectangle: the band and every line of the last layout.
  Rect area = ExplanationBand();
  for (const PlayTextPlace& place : playLayout_) {
    const Rect& slot = place.slot;
    if (slot.right <= slot.left || slot.bottom <= slot.top)
      continue;
    area = {std::min(area.left, slot.left), std::min(area.top, slot.top),
            std::max(area.right, slot.right), std::max(area.bottom, slot.bottom)};
  }
  platform_.InvalidateRect(area);
}

void MainDialog::OnTimer() {
  if (cue_ != PlayCue::None && platform_.ClockMs() >= cueUntilMs_) {
    cue_ = PlayCue::None;
    RepaintLine(PlayLine::Cue);
  }
  if (playScreenShown && !state.setClock.Paused())
    RepaintLine(PlayLine::Time);
}

bool MainDialog::OnKey(Key key, const std::string& text) {
  switch (key) {
    case Key::Character:
      if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') {
        typed_.Add(text[0]);
        RepaintLine(PlayLine::Typed);
        return true;
      }
      if (text == "n" || text == "N") {
        OnNextProblem();
        return true;
      }
      if (text == "c" || text == "C") {
        OnNextColor();
        return true;
      }
      // K, the menu item's letter, shows and hides the explanation; only free mode has one.
      if ((text == "k" || text == "K") && state.settings.freeMode != kFreeModeOff) {
        ToggleExplanation();
        return true;
      }
      return false;
    case Key::Return:
      return AnswerTyped();
    case Key::BackSpace:
      if (!typed_.Erase())
        return false;
      RepaintLine(PlayLine::Typed);
      return true;
    case Key::Escape:
      return OnEscape();
    case Key::Left:
      OnRotateLeft();
      return true;
    case Key::Right:
      OnRotateRight();
      return true;
    case Key::Up:
      OnTiltUp();
      return true;
    case Key::Down:
      OnTiltDown();
      return true;
    case Key::Home:
      OnResetView();
      return true;
    default:
      return false;
  }
}

// Nothing typed leaves Enter to the focused button, as before.
bool MainDialog::AnswerTyped() {
  if (typed_.Empty())
    return false;
  const int value = typed_.Value();
  typed_.Clear();
  RepaintLine(PlayLine::Typed);
  if (Panel().ButtonOf(value)) {
    OnAnswer(value);
    return true;
  }
  // No button shows it: not an answer, so not a miss.
  refused_ = value;
  ShowCue(PlayCue::Refused, kRefusedCueMs);
  RepaintLine(PlayLine::Cue);
  return true;
}

// Escape clears a typed number first, or the note of a refused one; with the set's answers at
// stake it asks before the platform ends the game.
bool MainDialog::OnEscape() {
  if (!typed_.Empty()) {
    typed_.Clear();
    RepaintLine(PlayLine::Typed);
    return true;
  }
  if (cue_ == PlayCue::Refused) {
    cue_ = PlayCue::None;
    RepaintLine(PlayLine::Cue);
    return true;
  }
  if (state.problemsDone == 0)
    return false;
  return !platform_.AskYesNo("kubrix", Text(TextId::QuitDuringSet));
}

}  // namespace kubrix
