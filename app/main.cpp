// The program's entry: the command line, the Qt application, the platform and the game on top of
// them.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/game_app.h"
#include "app/worksheet.h"
#include "catalogue/language.h"
#include "catalogue/text.h"
#include "platform/pdf/pdf_document.h"
#include "platform/qt/qt_platform.h"

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : value;
}

// Before the window system starts: a worksheet needs no display. It is in the environment's
// language; the window menu's kept choice is the window system's setting.
int WriteWorksheet(const kubrix::ClassCode& code, const std::string& file) {
  kubrix::SetLanguage(kubrix::ChooseLanguage(kubrix::ProcessLanguages()));
  std::optional<kubrix::TrueTypeFont> font = kubrix::LoadWorksheetFont();
  if (!font) {
    std::fputs("kubrix: cannot read the font IPAPGothic (fonts-ipafont-gothic) for the worksheet\n",
               stderr);
    return 1;
  }
  kubrix::PdfDocument document(std::move(*font));
  const std::string error = kubrix::WriteWorksheet(document, code, file);
  if (!error.empty()) {
    std::fprintf(stderr, "kubrix: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const kubrix::CommandLine line = kubrix::ParseCommandLine(
      {argv + 1, argv + argc}, Variable("XDG_DATA_HOME"), Variable("HOME"));
  switch (line.action) {
    case kubrix::CommandLine::Action::ShowHelp:
    case kubrix::CommandLine::Action::ShowVersion:
      std::fputs(line.message.c_str(), stdout);
      return 0;
    case kubrix::CommandLine::Action::Refuse:
      std::fputs(line.message.c_str(), stderr);
      return 2;
    case kubrix::CommandLine::Action::WriteWorksheet:
      return WriteWorksheet(*line.classCode, line.worksheetFile);
    case kubrix::CommandLine::Action::Play:
      break;
  }
  if (!line.recordsFolder.empty()) {
    const std::string error = kubrix::EnterRecordsFolder(line.recordsFolder);
    if (!error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  // Qt sees the program's name only: the game's own options are read above.
  int qtArgc = 1;
  char* qtArgs[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgs);
  // The desktop matches the window to its menu entry by these (StartupWMClass, Wayland's app ID).
  QApplication::setApplicationName("kubrix");
  QApplication::setDesktopFileName("kubrix");
  kubrix::QtPlatform platform;
  kubrix::GameApp app(platform, kubrix::ProcessLanguages());
  if (line.classCode)
    app.Window().PlayClassCode(*line.classCode);
  return app.InitInstance();
}
