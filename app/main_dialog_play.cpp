// The play screen, its timer and the cues: glue between the game in progress and app/play_screen.
#include "app/main_dialog.h"
#include "game/answer.h"

namespace kubrix {

PlayFacts MainDialog::CurrentPlayFacts() {
  PlayFacts facts;
  facts.freeMode = state.record.IsNoRecord() && state.settings.freeMode != kFreeModeOff;
  facts.level = state.record.level;
  facts.problem = state.problemsDone + 1;
  facts.problemsPerSet = state.settings.problemsPerSet;
  facts.seconds =
      SetSeconds(state.setStartTicks, pausedAtMs_ >= 0 ? pausedAtMs_ : platform_.ClockMs());
  facts.levelUpPerBox = state.settings.levelUpThreshold - 0.1;
  facts.lastPerBox = lastPerBox_;
  facts.typed = typed_.Text();
  facts.cue = cue_;
  facts.refused = refused_;
  return facts;
}

void MainDialog::PaintPlayScreen(Canvas& canvas, const Rect& pile) {
  // Until the first layout the controls stand where the template put them, in units the game
  // does not know.
  if (controlRects_.empty())
    return;
  const PlayTexts texts = PlayScreenTexts(CurrentPlayFacts());
  const Rect client = platform_.GetClientRect();
  playLayout_ =
      LayOutPlayScreen(texts, {{client.right, client.bottom}, controlRects_, pile}, buttonHeight_);
  for (std::size_t i = 0; i < kPlayLineCount; ++i) {
    const auto line = static_cast<PlayLine>(i);
    // Typing and its cues answer the keyboard, so they show with the play screen hidden too.
    if (!playScreenShown && line != PlayLine::Typed && line != PlayLine::Cue)
      continue;
    const PlayTextPlace& place = playLayout_[i];
    if (texts[i].empty() || place.size == 0)
      continue;
    canvas.DrawText(place.at.x, place.at.y, place.size, PlayLineColor(line, cue_), texts[i]);
  }
}

void MainDialog::ShowCue(PlayCue cue, int durationMs) {
  cue_ = cue;
  cueUntilMs_ = platform_.ClockMs() + durationMs;
}

void MainDialog::RepaintLine(PlayLine line) {
  const Rect& slot = playLayout_[static_cast<std::size_t>(line)].slot;
  if (slot.right > slot.left && slot.bottom > slot.top)
    platform_.InvalidateRect(slot);
}

void MainDialog::OnTimer() {
  if (cue_ != PlayCue::None && platform_.ClockMs() - cueUntilMs_ >= 0) {
    cue_ = PlayCue::None;
    RepaintLine(PlayLine::Cue);
  }
  if (playScreenShown && pausedAtMs_ < 0)
    RepaintLine(PlayLine::Time);
}

}  // namespace kubrix
