/*
 * Turns the facts of the running set into eight short texts and finds each a place beside the
 * pile. PlayScreenTexts writes the texts and LayOutPlayScreen places them, both indexing their
 * arrays by PlayLine. Placement goes line by line through a Columns object, which remembers the
 * controls, the pile and the texts already placed, so an earlier line takes room from a later one.
 * Widths are estimated from the characters alone, without a canvas.
 */
#include "app/play_screen.h"

#include <algorithm>
#include <initializer_list>

#include "base/number_text.h"
#include "catalogue/text.h"

namespace kubrix {
namespace {

constexpr int kGap = 6;
constexpr int kMinSize = 9;
constexpr int kEdge = 5;  // the window's own margin at the sides, as the buttons keep it

// Edges that only touch do not meet: rows 30 to 48 and 48 to 66 are apart. A rectangle without
// width never meets anything, which discards the hidden buttons that the compact layout leaves
// empty at the origin.
bool RowsMeet(const Rect& r, int top, int bottom) {
  return r.left < r.right && r.top < bottom && top < r.bottom;
}

// The enumerators' order is the array order, so a new line also needs kPlayLineCount raised.
std::size_t Index(PlayLine line) {
  return static_cast<std::size_t>(line);
}

// The largest size up to `size` at which the text fits `room` pixels; 0 when none from 9 up.
int FittingSize(const std::string& text, int size, int room) {
  // An empty text has width 0 and so keeps the full size.
  for (int s = size; s >= kMinSize; --s) {
    if (PlayTextWidth(text, s) <= room)
      return s;
  }
  return 0;
}

// Places one line at a time and keeps each placed text as an obstacle for the next, so the order
// of calls decides who gives way. It holds a reference to the area, which must outlive it.
class Columns {
 public:
  Columns(const PlayArea& area, int size) : area_(area), size_(size) {
    obstacles_ = area.controls;
    obstacles_.push_back(area.pile);
  }

  // A line whose text starts at x and may grow to the right.
  PlayTextPlace LeftAligned(const std::string& text, int x, int y, int bottom) {
    PlayTextPlace place;
    const int rowBottom = y + PlayLineHeight(size_);
    if (rowBottom > bottom)
      return place;
    // Starts at the window's margin and is pulled in by each obstacle in the row: with x at 10 and
    // a pile from 200, the limit is 194 and the room 184. An obstacle that covers x pushes the
    // limit to x or below, and the line is dropped.
    int limit = area_.client.cx - kEdge;
    for (const Rect& o : obstacles_) {
      if (!RowsMeet(o, y, rowBottom) || o.right <= x)
        continue;
      limit = std::min(limit, o.left - kGap);
    }
    if (limit <= x)
      return place;
    // Set before the text is fitted, so a line too long to draw still has a row to repaint once
    // its text changes.
    place.slot = {x, y, limit, rowBottom};
    return Fit(place, text, x, limit - x, false);
  }

  // A line whose text ends at right and may grow to the left.
  PlayTextPlace RightAligned(const std::string& text, int right, int y, int bottom) {
    PlayTextPlace place;
    const int rowBottom = y + PlayLineHeight(size_);
    if (rowBottom > bottom)
      return place;
    int limit = kEdge;
    for (const Rect& o : obstacles_) {
      if (!RowsMeet(o, y, rowBottom) || o.left >= right)
        continue;
      // The mirror of LeftAligned: the rightmost obstacle edge plus the gap wins, and obstacles
      // starting at or beyond the right end are ignored.
      limit = std::max(limit, o.right + kGap);
    }
    if (limit >= right)
      return place;
    place.slot = {limit, y, right, rowBottom};
    return Fit(place, text, right, right - limit, true);
  }

 private:
  PlayTextPlace Fit(PlayTextPlace place, const std::string& text, int edge, int room,
                    bool fromRight) {
    place.size = FittingSize(text, size_, room);
    if (place.size == 0)
      return place;
    const int width = PlayTextWidth(text, place.size);
    place.at = {fromRight ? edge - width : edge, place.slot.top};
    // An empty line reserves nothing, so a text in the other column may use its row.
    if (!text.empty()) {
      obstacles_.push_back(
          {place.at.x, place.at.y, place.at.x + width, place.at.y + PlayLineHeight(place.size)});
    }
    return place;
  }

  const PlayArea& area_;
  const int size_;
  std::vector<Rect> obstacles_;
};

}  // namespace

PlayTexts PlayScreenTexts(const PlayFacts& facts) {
  PlayTexts texts;
  texts[Index(PlayLine::Level)] = facts.freeMode
                                      ? Text(TextId::PlayFreeMode)
                                      : FormatText(Text(TextId::PlayLevel).c_str(), facts.level);
  texts[Index(PlayLine::Problem)] =
      FormatText(Text(TextId::PlayProblem).c_str(), facts.problem, facts.problemsPerSet);
  texts[Index(PlayLine::Time)] = FormatText(Text(TextId::PlayTime).c_str(), facts.seconds);
  if (!facts.typed.empty())
    texts[Index(PlayLine::Typed)] =
        FormatText(Text(TextId::PlayTyped).c_str(), facts.typed.c_str());
  if (facts.cue == PlayCue::Right)
    texts[Index(PlayLine::Cue)] = Text(TextId::PlayRight);
  if (facts.cue == PlayCue::Refused)
    texts[Index(PlayLine::Cue)] = FormatText(Text(TextId::PlayRefused).c_str(), facts.refused);
  if (!facts.freeMode)
    texts[Index(PlayLine::Condition)] =
        FormatText(Text(TextId::LevelUpCondition).c_str(), facts.levelUpPerBox);
  // Negative means no set has been finished yet; 0.0 is a real result and is shown.
  if (facts.lastPerBox >= 0.0)
    texts[Index(PlayLine::LastSet)] =
        FormatText(Text(TextId::PlayLastSet).c_str(), facts.lastPerBox);
  if (facts.setResult) {
    std::vector<std::string> parts;
    if (facts.setResult->personalBest)
      parts.emplace_back(Text(TextId::SetResultPersonalBest));
    if (facts.setResult->noMissStreak > 0)
      parts.push_back(
          FormatText(Text(TextId::SetResultNoMissStreak).c_str(), facts.setResult->noMissStreak));
    if (facts.setResult->toLevelUp > 0.0)
      parts.push_back(
          FormatText(Text(TextId::SetResultToLevelUp).c_str(), facts.setResult->toLevelUp));
    std::string& text = texts[Index(PlayLine::SetResult)];
    // The separator goes only before a part that follows another, so one part alone has no blanks
    // around it.
    for (const std::string& part : parts)
      text += (text.empty() ? "" : "  ") + part;
  }
  return texts;
}

int PlayTextSize(int buttonHeight) {
  // A height of 41 gives 24 and the compact basis of 27 gives 16; the limits take over for very
  // low or very tall buttons.
  return std::clamp(buttonHeight * 3 / 5, 12, 32);
}

int PlayLineHeight(int size) {
  return size * 3 / 2;
}

int PlayTextWidth(const std::string& text, int size) {
  long long tenths = 0;
  for (unsigned char c : text) {
    if (c < 0x80)
      tenths += 6;
    else if ((c & 0xC0) != 0x80)
      tenths += 10;
  }
  // Adding 9 rounds up: one ASCII and one full-width character at size 16 make 25.6, returned as
  // 26.
  return static_cast<int>((tenths * size + 9) / 10);
}

PlayLayout LayOutPlayScreen(const PlayTexts& texts, const PlayArea& area, int buttonHeight) {
  const int cx = area.client.cx;
  const int cy = area.client.cy;
  int leftTop = 0;
  int rightTop = 0;
  int bottom = cy;
  // Sorts the controls by where they start. In an 800 × 600 desktop client the left column may
  // begin below 128, the right one below 87, and both must end above 420, each with a gap of 6
  // added.
  for (const Rect& c : area.controls) {
    if (c.top >= cy / 2)
      bottom = std::min(bottom, c.top);
    else if (c.left < cx / 2)
      leftTop = std::max(leftTop, c.bottom);
    else
      rightTop = std::max(rightTop, c.bottom);
  }
  bottom -= kGap;
  const int size = PlayTextSize(buttonHeight);
  const int pitch = PlayLineHeight(size);
  Columns columns(area, size);
  PlayLayout layout{};
  int y = leftTop + kGap;
  for (PlayLine line :
       {PlayLine::Level, PlayLine::Problem, PlayLine::Time, PlayLine::Typed, PlayLine::Cue}) {
    layout[Index(line)] = columns.LeftAligned(texts[Index(line)], 2 * kEdge, y, bottom);
    // Advances even for an empty or dropped line, so each line keeps its row and the cue does not
    // jump when digits are typed.
    y += pitch;
  }
  y = rightTop + kGap;
  // Placed after the left column, so where the two would collide it is these lines that shrink or
  // drop out.
  for (PlayLine line : {PlayLine::Condition, PlayLine::LastSet, PlayLine::SetResult}) {
    layout[Index(line)] = columns.RightAligned(texts[Index(line)], cx - kEdge, y, bottom);
    y += pitch;
  }
  return layout;
}

Color PlayLineColor(PlayLine line, PlayCue cue) {
  switch (line) {
    case PlayLine::Level:
    case PlayLine::Problem:
      return {0, 0, 96};
    case PlayLine::Time:
      return {0, 0, 0};
    case PlayLine::Typed:
      return {96, 0, 96};
    case PlayLine::Cue:
      // At least 7:1 against the window's face (#f0f0f0), so the cue reads on any screen.
      return cue == PlayCue::Refused ? Color{160, 0, 0} : Color{0, 90, 0};
    case PlayLine::SetResult:
      return {0, 96, 0};
    case PlayLine::Condition:
    case PlayLine::LastSet:
      break;
  }
  return {64, 64, 64};
}

}  // namespace kubrix
