// The program's entry: the Qt application, the platform and the game on top of them.
#include <QApplication>

#include "app/game_app.h"
#include "platform/qt/qt_platform.h"

int main(int, char** argv) {
  // The program takes no command line: Qt sees the program's name only.
  int argc = 1;
  char* args[] = {argv[0], nullptr};
  QApplication application(argc, args);
  kubrix::QtPlatform platform;
  return kubrix::GameApp(platform).InitInstance();
}
