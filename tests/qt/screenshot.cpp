// Writes a picture of the game for the README: the real program in Qt's offscreen mode, started
// without a record in free mode (20 buttons, largest count 30, the more irregular shape), its
// main window at 800 x 600.
// Usage: kubrix_screenshot FILE.png
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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
  // The window's kept place is the player's; the picture shows the window as it first opens.
  QTemporaryDir config;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication application(argc, argv);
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
                saved = window->grab().save(file);
                window->close();
              },
              freeMode);
          auto* largest = freeMode->findChild<QLineEdit*>("1003");
          largest->setText("30");
          freeMode->findChild<QComboBox*>("1005")->setCurrentIndex(1);
          QTest::mouseClick(freeMode->findChild<QWidget*>("1006"), Qt::LeftButton);
          QTest::keyClick(largest, Qt::Key_Return);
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
