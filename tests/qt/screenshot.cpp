// Writes a picture of the game for the README: the real program in Qt's offscreen mode, started
// without a record in level play with the display choices of a new player, its main window at
// 800 x 600 with the play screen and a typed count.
// Usage: kubrix_screenshot FILE.png
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "app/game_app.h"
#include "platform/qt/qt_platform.h"
#include "tests/qt/qt_test_support.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.png\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  const QString file = QString::fromLocal8Bit(argv[1]);
  kubrix::QtPlatform platform;
  kubrix::GameApp app(platform);
  bool saved = false;
  kubrix::WhenModalOpens([&](QWidget* login) {
    kubrix::WhenModalOpens(
        [&](QWidget* freeMode) {
          kubrix::WhenModalOpens(
              [&](QWidget* window) {
                window->resize(800, 600);
                QApplication::processEvents();
                // A typed count, as the keyboard play shows it.
                QTest::keyClick(window, Qt::Key_3);
                QApplication::processEvents();
                saved = window->grab().save(file);
                window->close();
              },
              freeMode);
          QTest::keyClick(freeMode, Qt::Key_Escape);
        },
        login);
    QTest::keyClick(login, Qt::Key_Escape);
  });
  app.InitInstance();
  if (!saved) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
