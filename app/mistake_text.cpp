#include "app/mistake_text.h"

#include "app/pending_texts.h"

namespace kubrix {

std::string MistakeLine(Mistake mistake) {
  switch (mistake) {
    case Mistake::Columns:
      return MistakeColumns;
    case Mistake::BottomLayer:
      return MistakeBottomLayer;
    case Mistake::SeenOnly:
      return MistakeSeenOnly;
    case Mistake::BoundingBox:
      return MistakeBoundingBox;
    case Mistake::None:
      break;
  }
  return "";
}

std::string MistakeLineOfCode(const std::string& code) {
  for (Mistake m :
       {Mistake::Columns, Mistake::BottomLayer, Mistake::SeenOnly, Mistake::BoundingBox}) {
    if (MistakeCode(m) == code)
      return MistakeLine(m);
  }
  return "";
}

}  // namespace kubrix
