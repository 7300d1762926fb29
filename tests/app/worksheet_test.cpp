// The worksheet of a class code: the piles its players get, their numbers and boxes, the answer
// key, and the PDF as poppler reads it back (pages, texts, fonts, pixels).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "app/script/script_driver.h"
#include "app/worksheet.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "platform/pdf/pdf_document.h"
#include "tests/support/fresh_folder.h"

namespace kubrix {
namespace {

// Most tests share this one code, so that the drawn sheet, the written file and the script's run
// can be compared with each other.
const ClassCode kCode{40, 20, true, 777};

// Texts stay in drawing order. Their places and all colours are dropped, so checks on layout can
// use only the polygons' corners.
struct DrawnPage {
  std::vector<std::string> texts;
  std::vector<std::array<Point, 4>> polygons;
};

// Keeps what each page was given.
class RecordingDocument final : public Document {
 public:
  Size PageSize() const override { return kA4; }
  Canvas& NewPage() override {
    // The page must exist before its canvas is bound to it. Growing the vector may move the
    // earlier pages, and the old canvas is destroyed here too, so a drawer may use only the canvas
    // it got last.
    pages.emplace_back();
    canvas_ = std::make_unique<PageCanvas>(pages.back());
    return *canvas_;
  }
  int PageCount() const override { return static_cast<int>(pages.size()); }
  std::string Bytes() const override { return {}; }

  std::vector<DrawnPage> pages;

 private:
  class PageCanvas final : public Canvas {
   public:
    explicit PageCanvas(DrawnPage& page) : page_(page) {}
    void FillPolygon(Color, const std::array<Point, 4>& corners) override {
      page_.polygons.push_back(corners);
    }
    // The worksheet must not call this, and a call fails the running test without stopping it.
    void DrawIcon(int, int) override { ADD_FAILURE() << "a page has no icon"; }
    Size IconSize() const override { return {}; }
    void DrawText(int, int, int, Color, const std::string& text) override {
      page_.texts.push_back(text);
    }

   private:
    DrawnPage& page_;
  };
  std::unique_ptr<PageCanvas> canvas_;
};

// The answers of a code's first piles as kubrix-script --code plays them: the first pile, then
// one after each "次".
std::vector<int> ScriptAnswers(const ClassCode& code, int count) {
  // The driver's output is thrown away; the answers are read from the window's state instead.
  ScriptDriver driver([](const std::string&) {});
  driver.Window().PlayClassCode(code);
  // The code is set before these lines start the game. The seed is 5 for every code, and
  // ClassCodePiles is never given it, so equal answers show that the piles follow the code and not
  // the script's seed.
  for (const char* line : {"seed 5", "reply login cancel", "start"})
    EXPECT_EQ(driver.RunLine(line), std::nullopt) << line;
  std::vector<int> answers;
  for (int k = 0; k < count; ++k) {
    // Read before the click, so the first pile counts. With a count of 20 the last click moves on
    // to a 21st pile that is never read.
    answers.push_back(driver.Window().state.answer);
    EXPECT_EQ(driver.RunLine("click 105"), std::nullopt);
  }
  return answers;
}

std::vector<int> Answers(const std::vector<Problem>& piles) {
  std::vector<int> answers;
  for (const Problem& pile : piles)
    answers.push_back(pile.answer);
  return answers;
}

// The counts of "正解 N 個" in the order they appear.
std::vector<int> KeyAnswers(const std::string& text) {
  // The pattern comes from the language in use, so this has to run under the language the key was
  // drawn in. It is cut around its "%d", whose two characters the + 2 below steps over.
  const std::string pattern = Text(TextId::ExplanationTotal);
  const std::size_t conversion = pattern.find("%d");
  const std::string before = pattern.substr(0, conversion);
  const std::string after = pattern.substr(conversion + 2);
  std::vector<int> answers;
  // Each round resumes behind the prefix just found, so the search moves on even when no number
  // follows it.
  for (std::size_t at = text.find(before); at != std::string::npos; at = text.find(before, at)) {
    at += before.size();
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
      ++end;
    // A number counts only with at least one digit and the whole suffix behind it: "正解 12 個" gives
    // 12, while the same prefix before other words gives nothing.
    if (end > at && text.compare(end, after.size(), after) == 0)
      answers.push_back(std::stoi(text.substr(at, end - at)));
  }
  return answers;
}

TEST(Worksheet, ItHoldsTheCodesFirstTwoSetsAsItsPlayersGetThem) {
  const std::vector<Problem> piles = ClassCodePiles(kCode, WorksheetPileCount(kCode));
  // The script is asked for exactly 20 answers below, so the lengths have to agree first.
  ASSERT_EQ(piles.size(), 20u);
  EXPECT_EQ(Answers(piles), ScriptAnswers(kCode, 20));
  // Only the last value differs, 778 against 777. Without this line, piles that ignored that value
  // could still pass the comparison above.
  EXPECT_NE(Answers(ClassCodePiles(ClassCode{40, 20, true, 778}, 20)), Answers(piles));
}

// Twenty piles at six a page fill 6 + 6 + 6 + 2, which makes four pages of problems, and the key
// takes four more. The three codes differ in every value but must give the same page count.
TEST(Worksheet, SixPilesToAPageThenTheKeyWithEveryAnswer) {
  const struct {
    ClassCode code;
    int pages;
  } cases[] = {
      {kCode, 4 + 4},
      {ClassCode{5, 10, false, 1}, 4 + 4},
      {ClassCode{300, 40, true, 8388607}, 4 + 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ClassCodeText(c.code));
    RecordingDocument document;
    const std::vector<Problem> piles = ClassCodePiles(c.code, WorksheetPileCount(c.code));
    DrawWorksheet(document, c.code, piles);
    // This stops the test on a wrong count, because the split below takes the first four pages as
    // problems and the rest as key.
    ASSERT_EQ(document.PageCount(), c.pages);
    std::string problems, key;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
      for (const std::string& text : document.pages[p].texts)
        (p < 4 ? problems : key) += text + "\n";
      // Nothing is drawn within 10 mm of the paper's edge.
      for (const auto& corners : document.pages[p].polygons) {
        for (const Point& point : corners) {
          // Going by the 10 mm above, the page has about 28.3 units to a millimetre. Every corner
          // of every polygon is tested, but texts are not, since their positions were not
          // recorded.
          EXPECT_GE(point.x, 283);
          EXPECT_LE(point.x, kA4.cx - 283);
          EXPECT_GE(point.y, 283);
          EXPECT_LE(point.y, kA4.cy - 283);
        }
      }
    }
    // Comparing whole lists checks the number and the order of the answers as well as their
    // values.
    EXPECT_EQ(KeyAnswers(key), Answers(piles));
    EXPECT_TRUE(KeyAnswers(problems).empty()) << "no answer among the problems";
    for (int k = 1; k <= 20; ++k) {
      // The newline ends the match at the end of a drawn text; without it pile 1 would also be
      // found in the heading of pile 10.
      const std::string number = FormatText(Text(TextId::WorksheetProblem).c_str(), k) + "\n";
      EXPECT_NE(problems.find(number), std::string::npos) << k;
      EXPECT_NE(key.find(number), std::string::npos) << k;
    }
    EXPECT_NE(problems.find(ClassCodeText(c.code)), std::string::npos);
  }
}

TEST(Worksheet, ItSpeaksTheRunsLanguage) {
  ASSERT_TRUE(SetLanguage("en"));
  RecordingDocument document;
  const std::vector<Problem> piles = ClassCodePiles(kCode, WorksheetPileCount(kCode));
  DrawWorksheet(document, kCode, piles);
  // The language is shared by the whole process, so Japanese is put back before the checks. The
  // recorded texts are already finished strings and stay English.
  SetLanguage("ja");
  std::string texts;
  for (const DrawnPage& page : document.pages)
    for (const std::string& text : page.texts)
      texts += text + "\n";
  // Newlines on both sides require a text that is exactly this heading.
  EXPECT_NE(texts.find("\nProblem 20\n"), std::string::npos);
  EXPECT_NE(texts.find("Answers (class code " + ClassCodeText(kCode) + ")\n"), std::string::npos);
  EXPECT_NE(texts.find("Answer: " + std::to_string(piles[0].answer) + " boxes\n"),
            std::string::npos);
}

// Runs a command and returns what it wrote to standard output. Its exit status is dropped, so
// callers judge a command by its text or by the files it leaves.
std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr)
    return output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  pclose(pipe);
  return output;
}

// The loop prints the name of each tool it cannot find, so empty output means that none is
// missing.
bool PopplerInstalled() {
  return Shell(
             "for tool in pdfinfo pdftotext pdffonts pdftoppm; do command -v $tool >/dev/null || "
             "echo $tool; done")
      .empty();
}

class WorksheetFile : public FreshFolder {
 protected:
  void SetUp() override {
    FreshFolder::SetUp();
    font_ = LoadWorksheetFont();
    // A skip during SetUp keeps the test body from running, so Write can dereference the font
    // without a check.
    if (!font_)
      GTEST_SKIP() << "IPAPGothic (fonts-ipafont-gothic) is not installed";
  }
  // Returns an empty string on success, otherwise the error text. Each call starts a new document,
  // so no pages carry over from an earlier one.
  std::string Write(const std::string& file) {
    PdfDocument document(*font_);
    return WriteWorksheet(document, kCode, file);
  }
  std::optional<TrueTypeFont> font_;
};

TEST_F(WorksheetFile, PopplerReadsItsPagesFontAnswersAndPiles) {
  if (!PopplerInstalled())
    GTEST_SKIP() << "poppler-utils is not installed";
  ASSERT_EQ(Write("sheet.pdf"), "");
  EXPECT_NE(Shell("pdfinfo sheet.pdf").find("Pages:           8\n"), std::string::npos);
  EXPECT_NE(Shell("pdfinfo sheet.pdf").find("(A4)"), std::string::npos);
  // Embedded (emb) as a subset (sub), as CID TrueType with Identity-H, and with a ToUnicode
  // map (uni).
  std::istringstream fonts(Shell("pdffonts sheet.pdf"));
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(fonts, line);) {
    std::istringstream words(line);
    rows.emplace_back(std::istream_iterator<std::string>(words),
                      std::istream_iterator<std::string>());
  }
  ASSERT_EQ(rows.size(), 3u) << "a heading, a rule and one font";
  // The nine words are the name, two for the type, the encoding, three yes/no columns and two
  // numbers for the object. The slice below relies on this length.
  ASSERT_EQ(rows[2].size(), 9u);
  // A subset font's name starts with a tag of six letters before the plus sign; the letters may
  // vary, so they are cut off.
  EXPECT_EQ(rows[2][0].substr(6), "+IPAPGothic");
  EXPECT_EQ(std::vector<std::string>(rows[2].begin() + 1, rows[2].begin() + 7),
            (std::vector<std::string>{"CID", "TrueType", "Identity-H", "yes", "yes", "yes"}));
  // Pages 5 to 8 are the key. The answers have to survive the whole way through the PDF's fonts
  // and its map back to Unicode.
  EXPECT_EQ(KeyAnswers(Shell("pdftotext -f 5 -l 8 sheet.pdf -")), ScriptAnswers(kCode, 20));
  EXPECT_TRUE(KeyAnswers(Shell("pdftotext -f 1 -l 4 sheet.pdf -")).empty());
  EXPECT_NE(Shell("pdftotext -f 1 -l 1 sheet.pdf -").find(ClassCodeText(kCode)), std::string::npos);

  // The first page at 18 dots an inch: ink in the middle of each pile's cell, none in the
  // margins.
  Shell("pdftoppm -f 1 -l 1 -r 18 -gray sheet.pdf page");
  std::ifstream pgm("page-1.pgm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, depth = 0;
  pgm >> magic >> width >> height >> depth;
  // Exactly one whitespace byte parts the header from the pixels. Skipping whitespace with >>
  // could swallow pixels that have such values.
  pgm.get();
  const std::string pixels{std::istreambuf_iterator<char>(pgm), std::istreambuf_iterator<char>()};
  ASSERT_EQ(magic, "P5");
  // One byte per pixel; with this size, fractions from 0 to 1 cannot index past the end.
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width * height));
  // Pixels darker than mid grey in a box of the page, in fractions of its width and height.
  const auto ink = [&](double left, double top, double right, double bottom) {
    int dark = 0;
    for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y)
      for (int x = static_cast<int>(left * width); x < static_cast<int>(right * width); ++x)
        dark += static_cast<unsigned char>(pixels[static_cast<std::size_t>(y * width + x)]) < 128;
    return dark;
  };
  for (int slot = 0; slot < kWorksheetPilesPerPage; ++slot) {
    const double left = slot % 2 == 0 ? 0.2 : 0.6;
    // Two columns and three rows: slot 3 is on the right in the second row, with its box from 0.6
    // to 0.8 across and 0.45 to 0.57 down.
    const double top = 0.19 + 0.26 * (slot / 2);
    EXPECT_GT(ink(left, top, left + 0.2, top + 0.12), 10) << "pile " << slot + 1;
  }
  EXPECT_GT(ink(0.09, 0.06, 0.45, 0.095), 10) << "the heading's glyphs";
  EXPECT_EQ(ink(0.0, 0.0, 1.0, 0.03), 0) << "the top margin";
  EXPECT_EQ(ink(0.0, 0.0, 0.05, 1.0), 0) << "the left margin";
}

TEST_F(WorksheetFile, AFileThatCannotBeWrittenLeavesNoneAndAnOldOneAsItWas) {
  EXPECT_NE(Write("missing/sheet.pdf"), "");
  EXPECT_FALSE(std::filesystem::exists("missing"));
  std::filesystem::create_directory("folder");
  // The target's name is taken by a folder, so the write must fail and leave that folder in place
  // and empty.
  EXPECT_EQ(Write("folder"), "cannot write the worksheet folder");
  EXPECT_TRUE(std::filesystem::is_directory("folder"));
  EXPECT_TRUE(std::filesystem::is_empty("folder"));
  // A second worksheet replaces the first whole.
  ASSERT_EQ(Write("sheet.pdf"), "");
  const auto size = std::filesystem::file_size("sheet.pdf");
  ASSERT_EQ(Write("sheet.pdf"), "");
  // The same size after a second write shows that the file was replaced and not appended to.
  EXPECT_EQ(std::filesystem::file_size("sheet.pdf"), size);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before comparing. The list
  // also covers leftovers of the two failed writes.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"folder", "sheet.pdf"})) << "no temporary file";
}

}  // namespace
}  // namespace kubrix
