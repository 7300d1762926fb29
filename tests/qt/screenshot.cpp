// Writes a picture of the game for the README: the real program in Qt's offscreen mode, started
// without a record in level play with the display choices of a new player, its main window at
// 800 x 600 with the play screen and a typed count; or, with --progress, the progress window of a
// 100-set history.
// Usage: kubrix_screenshot [--progress] FILE.png
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <string>

#include "app/game_app.h"
#include "platform/qt/qt_platform.h"
#include "tests/qt/progress_fixture.h"
#include "tests/qt/qt_test_support.h"

int main(int argc, char** argv) {
  const bool progress = argc == 3 && std::string(argv[1]) == "--progress";
  if (argc != 2 && !progress) {
    std::fprintf(stderr, "usage: %s [--progress] FILE.png\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window's kept place is the player's; the picture shows the window as it first opens.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication application(argc, argv);
  const QString file = QString::fromLocal8Bit(argv[argc - 1]);
  kubrix::QtPlatform platform;
  if (progress) {
    bool saved = false;
    kubrix::WhenModalOpens([&](QWidget* window) {
      saved = window->grab().save(file);
      window->close();
    });
    platform.ShowProgress(kubrix::HundredSetReport());
    if (!saved)
      std::fprintf(stderr, "cannot write %s\n", argv[argc - 1]);
    return saved ? 0 : 1;
  }
  kubrix::GameApp app(platform);
  bool saved = false;
  kubrix::WhenMainWindowOpensWithoutRecord([&](QWidget* window) {
    window->resize(800, 600);
    QApplication::processEvents();
    // A typed count, as the keyboard play shows it.
    QTest::keyClick(window, Qt::Key_3);
    QApplication::processEvents();
    saved = window->grab().save(file);
    window->close();
  });
  app.InitInstance();
  if (!saved) {
    std::fprintf(stderr, "cannot write %s\n", argv[argc - 1]);
    return 1;
  }
  return 0;
}
