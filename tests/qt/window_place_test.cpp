// The main window's place kept between runs, in Qt's offscreen mode (one 800 x 600 screen).
#include <gtest/gtest.h>

#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/qt/qt_platform.h"

namespace kubrix {
namespace {

class BareWindow : public MainWindowHandler {
 public:
  std::function<void(QWidget*)> test;
  QtPlatform* platform = nullptr;

  int OnInitDialog() override {
    QWidget* window = platform->MainWindowWidget();
    QTimer::singleShot(0, window, [this, window] {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
      test(window);
      window->close();
    });
    return 1;
  }
  void OnCommand(int) override {}
  bool OnSysCommand(unsigned, long) override { return false; }
  void OnSize(int, int) override {}
  void OnPaint(Canvas&) override {}
  Size OnGetMinMaxInfo() override { return {494, 396}; }
  bool OnKey(Key, const std::string&) override { return false; }
};

// One run of the program's main window; test sees it on screen, the window then closes.
void RunOnce(std::function<void(QWidget*)> test) {
  QtPlatform platform;
  BareWindow handler;
  handler.platform = &platform;
  handler.test = std::move(test);
  platform.RunMainWindow(kMainTemplate, handler);
}

void Forget() {
  QSettings("kubrix", "kubrix").remove("window");
}

// Maximised in the state and on the screen: the state comes before the new size.
bool ReallyMaximized(const QWidget* window) {
  return window->isMaximized() &&
         window->frameGeometry().size() == window->screen()->availableGeometry().size();
}

// The kept normal place, as the next run reads it.
QRect KeptPlace() {
  QSettings settings("kubrix", "kubrix");
  settings.beginGroup("window");
  return QRect(settings.value("x").toInt(), settings.value("y").toInt(),
               settings.value("width").toInt(), settings.value("height").toInt());
}

// Maximised by the program's own call, and as the window manager's title-bar button does it,
// through the platform window, where the widget is told of the state only afterwards. Either
// way the state comes back at every run and the place it goes back to stays.
TEST(WindowPlace, SizePositionAndMaximisedStateComeBackInTheNextRuns) {
  const QRect placed(120, 70, 600, 450);
  const struct {
    const char* by;
    std::function<void(QWidget*)> maximize;
  } cases[] = {
      {"the program", [](QWidget* window) { window->showMaximized(); }},
      {"the window manager",
       [](QWidget* window) { window->windowHandle()->setWindowStates(Qt::WindowMaximized); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.by);
    Forget();
    RunOnce([&](QWidget* window) { window->setGeometry(placed); });
    RunOnce([&](QWidget* window) {
      EXPECT_EQ(window->geometry(), placed);
      c.maximize(window);
      ASSERT_TRUE(QTest::qWaitFor([window] { return ReallyMaximized(window); }));
    });
    EXPECT_EQ(KeptPlace(), placed);
    for (int restart = 1; restart <= 2; ++restart) {
      SCOPED_TRACE(restart);
      RunOnce([&](QWidget* window) {
        EXPECT_TRUE(QTest::qWaitFor([window] { return ReallyMaximized(window); }));
        // What leaving the maximised state goes back to.
        EXPECT_EQ(window->normalGeometry(), placed);
      });
      EXPECT_EQ(KeptPlace(), placed);
    }
    RunOnce([&](QWidget* window) {
      window->showNormal();
      EXPECT_TRUE(QTest::qWaitFor([&] { return window->geometry() == placed; }));
    });
  }
}

// A place that is no window does not lose the maximised state.
TEST(WindowPlace, MaximisedComesBackWithoutANormalPlace) {
  Forget();
  {
    QSettings settings("kubrix", "kubrix");
    settings.beginGroup("window");
    settings.setValue("width", -1);
    settings.setValue("height", -1);
    settings.setValue("maximized", true);
  }
  RunOnce([&](QWidget* window) {
    EXPECT_TRUE(QTest::qWaitFor([window] { return ReallyMaximized(window); }));
  });
}

// Settings written under another monitor arrangement, or that hold no window.
TEST(WindowPlace, ComesBackOnScreenWhateverWasKept) {
  QSize templateSize;
  Forget();
  RunOnce([&](QWidget* window) { templateSize = window->size(); });
  const struct Case {
    const char* what;
    QVariant x, y, width, height;
    enum { Kept, Shrunk, Minimum, Template } size;
  } cases[] = {
      {"beyond the right and bottom edges", 3000, 2500, 600, 450, Case::Kept},
      {"beyond the left and top edges", -2000, -1500, 600, 450, Case::Kept},
      {"larger than the screen", 0, 0, 1900, 1400, Case::Shrunk},
      {"smaller than the window may be", 10, 10, 20, 20, Case::Minimum},
      {"no numbers", "left", 0, 600, 450, Case::Template},
      {"no size", 10, 10, -5, 450, Case::Template},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      QSettings settings("kubrix", "kubrix");
      settings.beginGroup("window");
      settings.setValue("x", c.x);
      settings.setValue("y", c.y);
      settings.setValue("width", c.width);
      settings.setValue("height", c.height);
    }
    RunOnce([&](QWidget* window) {
      const QRect screen = window->screen()->availableGeometry();
      const QRect frame = window->frameGeometry();
      EXPECT_TRUE(screen.contains(frame))
          << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
      switch (c.size) {
        case Case::Kept:
          EXPECT_EQ(window->size(), QSize(c.width.toInt(), c.height.toInt()));
          break;
        case Case::Shrunk:
          EXPECT_EQ(frame.size(), screen.size());
          break;
        case Case::Minimum:
          EXPECT_EQ(window->size(), window->minimumSize());
          break;
        case Case::Template:
          EXPECT_EQ(window->size(), templateSize);
          break;
      }
    });
  }
}

}  // namespace
}  // namespace kubrix
