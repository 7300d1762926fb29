// A class code's printable worksheet: the code's piles, in the order every player of the code
// gets them, drawn by the game's own paint, numbered and each with a box for the count; then an
// answer key with each pile's explanation (the count, the top view with the column counts, the
// layer counts).
#pragma once

#include <string>
#include <vector>

#include "game/class_code.h"
#include "game/pile.h"
#include "platform/document.h"

namespace kubrix {

// The worksheet holds the code's first two sets.
inline constexpr int kWorksheetSets = 2;
inline constexpr int kWorksheetPilesPerPage = 6;
inline constexpr int kWorksheetAnswersPerPage = 6;

// The first `count` piles of the code, as its players get them.
std::vector<Problem> ClassCodePiles(const ClassCode& code, int count);

// Piles of the first kWorksheetSets sets.
int WorksheetPileCount(const ClassCode& code);

// Appends the problem pages and the answer key pages to the document.
void DrawWorksheet(Document& document, const ClassCode& code, const std::vector<Problem>& piles);

// Draws the code's worksheet into an empty document and writes its file, atomically: a failed
// write leaves no file, and an old one as it was. Returns "" or why the file cannot be written.
std::string WriteWorksheet(Document& document, const ClassCode& code, const std::string& file);

}  // namespace kubrix
