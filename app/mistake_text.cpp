/*
 * Turns a mistake, given as a value or as its word in the log, into the player's text, with ""
 * wherever there is nothing to say.
 */
#include "app/mistake_text.h"

#include "catalogue/text.h"

namespace kubrix {

std::string MistakeLine(Mistake mistake) {
  switch (mistake) {
    case Mistake::Columns:
      return Text(TextId::MistakeColumns);
    case Mistake::BottomLayer:
      return Text(TextId::MistakeBottomLayer);
    case Mistake::SeenOnly:
      return Text(TextId::MistakeSeenOnly);
    case Mistake::BoundingBox:
      return Text(TextId::MistakeBoundingBox);
    case Mistake::None:
      break;
  }
  return "";
}

// Compares against MistakeCode, so the words are spelled in one place; a new mistake must join
// this list and the switch above.
std::string MistakeLineOfCode(const std::string& code) {
  for (Mistake m :
       {Mistake::Columns, Mistake::BottomLayer, Mistake::SeenOnly, Mistake::BoundingBox}) {
    if (MistakeCode(m) == code)
      return MistakeLine(m);
  }
  return "";
}

}  // namespace kubrix
