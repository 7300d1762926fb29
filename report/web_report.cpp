// The report page's calls into the report: the same figures as kubrix-report, of the files the
// teacher picked, which the page puts in a folder of the browser's memory. Texts are returned
// malloc'ed, for the page to free; nullptr when there is nothing to return.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "catalogue/language.h"
#include "catalogue/text.h"
#include "game/class_code.h"
#include "report/class_report.h"
#include "report/report_formats.h"

namespace {

char* Copy(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy != nullptr)
    std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

// The report's language, chosen as the game page chooses its own: the language kept by the
// game's menu, else the first of the browser's languages ("en-US,en,ja") that has a catalogue.
// Returns its code, for the page's own texts.
extern "C" EMSCRIPTEN_KEEPALIVE char* kubrix_report_language(const char* kept,
                                                             const char* languages) {
  kubrix::SetLanguage(kubrix::StartLanguage(kept, kubrix::SplitLanguages(languages, ',')));
  return Copy(std::string(kubrix::CurrentLanguage()));
}

// format 0: the HTML page, 1: the CSV.
extern "C" EMSCRIPTEN_KEEPALIVE char* kubrix_report(const char* folder, int format) {
  const std::optional<kubrix::ClassReport> report = kubrix::ReadClassFolder(folder);
  if (!report)
    return nullptr;
  return Copy(format == 1 ? kubrix::ReportCsv(*report) : kubrix::ReportHtml(*report));
}

// A new class code of these settings; the seed comes from the page's random source.
extern "C" EMSCRIPTEN_KEEPALIVE char* kubrix_new_code(int maxCount, int buttonCount, int complex,
                                                      unsigned seed) {
  const kubrix::ClassCode code{maxCount, buttonCount, complex != 0, seed % kubrix::kClassCodeSeeds};
  return kubrix::IsValidClassCode(code) ? Copy(kubrix::ClassCodeText(code)) : nullptr;
}
