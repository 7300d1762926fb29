// The main window with the real widgets in Qt's offscreen mode, behind a handler that places
// its buttons the way the game's layout does.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "app/main_layout.h"
#include "platform/qt/painter_canvas.h"
#include "platform/qt/qt_platform.h"
#include "tests/qt/qt_test_support.h"

namespace kubrix {
namespace {

// Stands in for the game behind a real main window: most callbacks only record what the platform
// sent, and the tests compare those records with what they did to the widgets. A test sets the
// knobs (`usedKeys`, `hiddenButtons`, `text`) and hands its body to `RunWindow`, which stores it
// in `onInit`. `OnInitDialog` fills the window menu and then calls `onInit`, which queues the body
// for the event loop. The body drives the window and closes it, `RunMainWindow` returns, and the
// records can be checked after the run too.
class FakeMainWindow : public MainWindowHandler {
 public:
  explicit FakeMainWindow(Platform& platform) : platform_(platform) {}
  int OnInitDialog() override {
    platform_.SetWindowIcon();
    platform_.AppendWindowMenuSeparator();
    platform_.AppendWindowMenuItem(16, "kubrix のバージョン情報(&A)...");
    platform_.AppendWindowMenuItem(32, "ステータス表示(&S)");
    platform_.AppendWindowMenuItem(48, "設定(&E)");
    // An empty `std::function` throws when called, so a handler without a hook must skip it. The
    // hook comes after the menu items, so it finds the menu complete.
    if (onInit)
      onInit();
    return 1;
  }
  void OnCommand(int id) override { commands.push_back(id); }
  bool OnSysCommand(unsigned id, long) override {
    sysCommands.push_back(id);
    return true;
  }
  // Lays out all controls again at every size. The hiding follows the placing and is repeated each
  // time, so the first `hiddenButtons` answer buttons end hidden even if placing were to show
  // them.
  void OnSize(int cx, int cy) override {
    sizes.push_back({cx, cy});
    for (const ControlPlace& place : MainWindowLayout(cx, cy))
      platform_.PlaceControl(place.id, place.x, place.y, place.width, place.height);
    for (int k = 0; k < hiddenButtons; ++k)
      platform_.ShowControl(kFirstAnswerButton + k, false);
  }
  // The blue square spans 100 to 140 both ways, and the text's top left corner is at (200, 150).
  // The pixel tests read exactly these places, so a change here must be made there too.
  void OnPaint(Canvas& canvas) override {
    ++paints;
    canvas.FillPolygon({0, 0, 255}, {{{100, 100}, {140, 100}, {140, 140}, {100, 140}}});
    if (!text.empty())
      canvas.DrawText(200, 150, 24, {200, 0, 0}, text);
  }
  Size OnGetMinMaxInfo() override { return {494, 396}; }
  // Stops the timer from inside its own callback on the third tick, the case in which a late tick
  // could still slip through.
  void OnTimer() override {
    if (++timers == 3)
      platform_.StopTimer();
  }
  // Notes every key offered, used or not. Only the result differs: true for a key in `usedKeys`,
  // which keeps the window from giving it its usual meaning.
  bool OnKey(Key key, const std::string& text) override {
    keys.push_back({key, text});
    return std::find(usedKeys.begin(), usedKeys.end(), key) != usedKeys.end();
  }

  std::vector<int> commands;
  // The text is filled for `Key::Character` and empty for named keys such as arrows, Return and
  // Escape.
  std::vector<std::pair<Key, std::string>> keys;
  std::vector<Key> usedKeys;
  std::vector<unsigned> sysCommands;
  std::vector<Size> sizes;
  int paints = 0;
  int timers = 0;
  // Read in `OnSize`, so it has to be set before the window runs to count from the first layout.
  int hiddenButtons = 0;
  std::string text;
  std::function<void()> onInit;

 private:
  Platform& platform_;
};

// Runs the main window; test runs once it is on screen and must close it.
void RunWindow(QtPlatform& platform, FakeMainWindow& handler, std::function<void(QWidget*)> test) {
  // The lambda keeps its own copy of the test body but only a reference to the platform, which
  // must outlive the run.
  handler.onInit = [&platform, test = std::move(test)] {
    QWidget* window = platform.MainWindowWidget();
    // During `OnInitDialog` the window is not on screen yet. A zero timer puts the body off until
    // the event loop runs, and with `window` as its context it is dropped if the window goes
    // first.
    QTimer::singleShot(0, window, [window, test] {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
      test(window);
    });
  };
  // Blocks until the window closes, so code after `RunWindow` sees the finished records.
  platform.RunMainWindow(kMainTemplate, handler);
}

TEST(MainWindow, IsTheResizableKubrixWindowWithItsIcon) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  RunWindow(platform, handler, [&](QWidget* window) {
    EXPECT_EQ(window->windowTitle(), "kubrix");
    EXPECT_TRUE(window->isWindow());
    const Qt::WindowFlags flags = window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);  // a top-level window on the taskbar
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->windowIcon().availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
    QTest::keyClick(window, Qt::Key_Escape);  // ends the run, as the close box does
  });
  // The run is over, and the platform gives out no window any more.
  EXPECT_EQ(platform.MainWindowWidget(), nullptr);
}

TEST(MainWindow, ButtonsStandWhereTheHandlerPlacedThemAt800By600) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  // Hides the ids from `kFirstAnswerButton` up to `kFirstAnswerButton + 29`; the two answer
  // buttons measured below lie beyond them and stay visible.
  handler.hiddenButtons = 30;
  RunWindow(platform, handler, [&](QWidget* window) {
    window->resize(800, 600);
    QApplication::processEvents();
    // Showing the window may report sizes of its own before this one, so only the last entry
    // counts.
    EXPECT_EQ(handler.sizes.back(), (Size{800, 600}));
    EXPECT_EQ(platform.GetClientRect(), (Rect{0, 0, 800, 600}));
    // The outer rectangle includes whatever frame the desktop adds, so it can be larger than the
    // client area but not smaller.
    const Rect outer = platform.GetWindowRect();
    EXPECT_GE(outer.right - outer.left, 800);
    EXPECT_GE(outer.bottom - outer.top, 600);
    // Each rectangle is x, y, width, height. Button 1040 ends at 721 + 75 = 796 and 555 + 41 =
    // 596, which leaves 4 pixels to the right and bottom edges of 800 by 600.
    const struct {
      int id;
      QRect rect;
    } cases[] = {{1031, {10, 555, 75, 41}},
                 {1040, {721, 555, 75, 41}},
                 {kNextProblemButton, {720, 5, 75, 41}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.id);
      QWidget* button = ControlOf(window, c.id);
      EXPECT_EQ(button->geometry(), c.rect);
      EXPECT_TRUE(button->isVisible());
    }
    EXPECT_FALSE(ControlOf(window, kFirstAnswerButton)->isVisible());
    // The answer buttons' ids end at 1040, so the next id must be reported as absent and not
    // merely hidden.
    EXPECT_TRUE(platform.HasControl(1040));
    EXPECT_FALSE(platform.HasControl(1041));
    platform.SetControlText(1031, "17");
    EXPECT_EQ(platform.GetControlText(1031), "17");
    window->close();
  });
}

TEST(MainWindow, ClicksAndEnterReachTheHandlerWithTheButtonsId) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  RunWindow(platform, handler, [&](QWidget* window) {
    QTest::mouseClick(ControlOf(window, 1017), Qt::LeftButton);
    QTest::mouseClick(ControlOf(window, kNextProblemButton), Qt::LeftButton);
    // Sent to the window, not to the button: the window has to pass Return on to whichever button
    // has the focus. That is why `kNextProblemButton` appears twice in the expected commands.
    QTest::keyClick(window, Qt::Key_Return);  // the clicked button has the focus
    window->close();
  });
  EXPECT_EQ(handler.commands, (std::vector<int>{1017, kNextProblemButton, kNextProblemButton}));
}

// Digits and letters pass the focused button to the window; arrows are offered before the button
// moves the focus with them; Return still presses the focused button and is not offered; an
// unused Escape still ends the run.
TEST(MainWindow, KeysReachOnKeyAndKeepTheirMeaningWhenUnused) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  // Right is used and Left is not, so the two arrows show both outcomes from the same starting
  // button.
  handler.usedKeys = {Key::Right};
  RunWindow(platform, handler, [&](QWidget* window) {
    window->activateWindow();
    // `hasFocus` is true only in the active window, so the focus checks below mean nothing until
    // activation has arrived.
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }));
    QWidget* button = ControlOf(window, kFirstAnswerButton + 10);
    button->setFocus();
    QTest::keyClick(button, '7');
    QTest::keyClick(button, 'b');
    QTest::keyClick(button, 'B');
    QTest::keyClick(button, Qt::Key_Right);
    EXPECT_TRUE(button->hasFocus());
    // The handler declines Left, so the button handles it in Qt's usual way and the focus moves to
    // a neighbour.
    QTest::keyClick(button, Qt::Key_Left);
    EXPECT_FALSE(button->hasFocus());
    // Left moved the focus to a button the test does not name, so it asks Qt which one gets the
    // remaining keys.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(handler.commands.size(), 1u);
    // Return that the handler uses (a typed number) does not press the focused button.
    handler.usedKeys.push_back(Key::Return);
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(handler.commands.size(), 1u);
    QTest::keyClick(focused, Qt::Key_Escape);
  });
  EXPECT_EQ(platform.MainWindowWidget(), nullptr);
  // Return is listed twice: `OnKey` saw it both when it went on to press the button and when the
  // handler kept it. The letters keep their case, "b" and "B".
  EXPECT_EQ(handler.keys, (std::vector<std::pair<Key, std::string>>{{Key::Character, "7"},
                                                                    {Key::Character, "b"},
                                                                    {Key::Character, "B"},
                                                                    {Key::Right, ""},
                                                                    {Key::Left, ""},
                                                                    {Key::Return, ""},
                                                                    {Key::Return, ""},
                                                                    {Key::Escape, ""}}));
}

TEST(MainWindow, CannotBeMadeSmallerThanTheOuterMinimum) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  RunWindow(platform, handler, [&](QWidget* window) {
    // Asks for less than the 494 by 396 of `OnGetMinMaxInfo`. The limit applies to the outer
    // rectangle, so that is what is measured, not the client area.
    window->resize(200, 150);
    QApplication::processEvents();
    const Rect outer = platform.GetWindowRect();
    EXPECT_EQ(outer.right - outer.left, 494);
    EXPECT_EQ(outer.bottom - outer.top, 396);
    window->close();
  });
}

TEST(MainWindow, PaintsThroughTheHandlerWithoutAntialiasing) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  RunWindow(platform, handler, [&](QWidget* window) {
    // `grab` renders the window through its paint event, so `OnPaint` draws these pixels. The
    // points below are window coordinates.
    const QImage image = window->grab().toImage();
    EXPECT_GT(handler.paints, 0);
    EXPECT_EQ(image.pixelColor(120, 120), QColor(0, 0, 255));
    // A corner, the right edge and the bottom edge. Antialiasing would mix the outline with its
    // surroundings, so exact black shows it is off.
    for (QPoint edge : {QPoint(100, 100), QPoint(140, 120), QPoint(120, 140)})
      EXPECT_EQ(image.pixelColor(edge), QColor(Qt::black)) << edge.x() << "," << edge.y();
    // Just left of the square, and two pixels beyond its right edge, there must be no black, which
    // keeps the outline thin.
    EXPECT_NE(image.pixelColor(99, 120), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(142, 120), QColor(Qt::black));
    window->close();
  });
}

TEST(MainWindow, TextStandsInItsLineBoxInTheGivenColour) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  handler.text = "レベル 12";
  RunWindow(platform, handler, [&](QWidget* window) {
    const QImage image = window->grab().toImage();
    QFont font = QApplication::font();
    font.setPixelSize(24);
    const QFontMetrics metrics(font);
    // The line box starts at the point given to `DrawText`; its size comes from the same font and
    // pixel height the canvas should use.
    const QRect box(200, 150, metrics.horizontalAdvance(QString::fromStdString(handler.text)),
                    metrics.height());
    // Sampled between the square, which ends at 140, and the text, which starts at 200, so it is
    // plain background.
    const QColor background = image.pixelColor(190, 140);
    QRect inked;
    bool red = false;
    // The scan reaches well beyond the box on all sides, so ink that strays out of it is found.
    for (int y = 100; y < 260; ++y) {
      for (int x = 150; x < 480; ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (pixel == background || QRect(100, 100, 41, 41).contains(x, y))
          continue;
        // Grows the bounding rectangle of all pixels that differ from the background.
        inked |= QRect(x, y, 1, 1);
        // Glyph edges blend into the background, so one pixel near the given (200, 0, 0) is
        // enough.
        red = red || (pixel.red() > 150 && pixel.green() < 60 && pixel.blue() < 60);
      }
    }
    EXPECT_TRUE(red);
    EXPECT_TRUE(box.contains(inked))
        << "ink " << inked.x() << "," << inked.y() << " " << inked.width() << "x" << inked.height();
    EXPECT_GT(inked.height(), 12);  // 24 pixels high, not the 9-point dialog font
    window->close();
  });
}

// "くっきり表示": the outline takes its own colour and is antialiased, so a slanted edge blends
// into its neighbours; the fill stays solid.
TEST(PainterCanvas, OutlinedPolygonsTakeTheirOutlineColourSmoothly) {
  QImage image(60, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter lives in its own block because it must finish with the image before the pixels
    // are read.
    QPainter painter(&image);
    PainterCanvas canvas(painter, image.rect());
    // A shallow top edge, which aliased drawing would render as steps.
    canvas.FillPolygonOutlined({0, 0, 128}, {178, 178, 216},
                               {{{10, 40}, {50, 28}, {50, 50}, {10, 50}}});
  }
  // At x = 30 the slanted edge is halfway between 40 and 28, at y = 34, and the bottom is at 50.
  // So (30, 45) is well inside, clear of the outline.
  EXPECT_EQ(image.pixelColor(30, 45), QColor(0, 0, 128));
  bool outline = false;
  bool blended = false;
  for (int x = 0; x < 60; ++x) {
    for (int y = 0; y < 60; ++y) {
      const QColor c = image.pixelColor(x, y);
      ASSERT_NE(c, QColor(Qt::black)) << x << "," << y;
      outline = outline || c == QColor(178, 178, 216);
      // A pixel that is neither outline, fill nor white can only be a mixture, the trace
      // antialiasing leaves.
      blended = blended || (c != QColor(178, 178, 216) && c != QColor(0, 0, 128) && c != Qt::white);
    }
  }
  EXPECT_TRUE(outline);
  EXPECT_TRUE(blended);
}

// The canvas keeps each line shaped and draws its glyphs: the pixels are those of Qt drawing
// the text, at both scales, the first time and from what it kept; a clip cuts the line as it
// would cut Qt's, and a line wholly outside the clip leaves every pixel alone.
TEST(PainterCanvas, TextsHaveThePixelsOfQtDrawingThem) {
  const std::string lines[] = {"レベル 12",           "正解 7 問 / 10 問中",     "1:23.4",
                               "残り 3 問 (12.5 秒)", "Level 12: 7 of 10 right", "WAVY ggjjqq ∅"};
  // The whole image, a small window that cuts through the larger lines, and a strip from y = 100
  // down, far below a small line drawn at y = 5.
  const QRect clips[] = {QRect(0, 0, 700, 140), QRect(40, 30, 90, 25), QRect(0, 100, 700, 40)};
  for (const int scale : {1, 2}) {
    for (const int size : {9, 14, 24, 37, 60}) {
      for (const std::string& line : lines) {
        for (const QRect& clip : clips) {
          SCOPED_TRACE(testing::Message()
                       << line << " at " << size << "px, scale " << scale << ", clip " << clip.y());
          // Both images must start alike to be comparable. The pixel ratio lets the same
          // coordinates serve both scales: at 2 the image has 1400 by 280 pixels but is still
          // drawn on as 700 by 140.
          const auto blank = [&] {
            QImage image(QSize(700, 140) * scale, QImage::Format_RGB32);
            image.setDevicePixelRatio(scale);
            image.fill(QColor(239, 239, 239));
            return image;
          };
          QImage qt = blank();
          {
            QPainter painter(&qt);
            painter.setClipRect(clip);
            QFont font = QApplication::font();
            font.setPixelSize(size);
            painter.setFont(font);
            painter.setPen(QColor(200, 30, 0));
            // Qt takes the baseline and the canvas the top of the line, hence the ascent added to
            // y = 5.
            painter.drawText(QPoint(11, 5 + painter.fontMetrics().ascent()),
                             QString::fromStdString(line));
          }
          // Each pass makes a new canvas, so what the second one reuses has to be kept outside the
          // canvas object.
          for (int again = 0; again < 2; ++again) {
            QImage canvasImage = blank();
            {
              QPainter painter(&canvasImage);
              PainterCanvas canvas(painter, clip);
              canvas.DrawText(11, 5, size, {200, 30, 0}, line);
            }
            EXPECT_EQ(canvasImage, qt) << (again == 0 ? "shaped now" : "as kept");
          }
        }
      }
    }
  }
}

TEST(MainWindow, InvalidateRectRepaintsOnlyThatRectangle) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  QRegion painted;
  class PaintSpy : public QObject {
   public:
    explicit PaintSpy(QRegion& region) : region_(region) {}
    bool eventFilter(QObject*, QEvent* event) override {
      // Adds up the region of every paint, so a repaint anywhere else would show in the result.
      // Returning false lets the window still handle the event.
      if (event->type() == QEvent::Paint)
        region_ += static_cast<QPaintEvent*>(event)->region();
      return false;
    }
    QRegion& region_;
  } spy(painted);
  RunWindow(platform, handler, [&](QWidget* window) {
    // Paints left over from showing the window must be done before the spy is installed, or they
    // would be counted.
    QApplication::processEvents();
    window->installEventFilter(&spy);
    const int paints = handler.paints;
    platform.InvalidateRect({200, 150, 320, 180});
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.paints > paints; }));
    // `InvalidateRect` takes left, top, right, bottom, while `QRegion` takes a width and height:
    // 320 - 200 = 120 and 180 - 150 = 30.
    EXPECT_EQ(painted, QRegion(200, 150, 120, 30));
    window->removeEventFilter(&spy);
    window->close();
  });
}

TEST(MainWindow, TimerCallsTheHandlerUntilItStops) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  RunWindow(platform, handler, [&](QWidget* window) {
    platform.StartTimer(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.timers == 3; }));
    // Time for about five more ticks at 10 ms, had the timer gone on after the third.
    QTest::qWait(50);
    EXPECT_EQ(handler.timers, 3);
    window->close();
  });
}

// A right click outside the buttons opens the window menu; a right click on a button does not.
TEST(MainWindow, WindowMenuCommandsReachOnSysCommand) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  std::vector<QString> items;
  RunWindow(platform, handler, [&](QWidget* window) {
    // Sent to the native window, so Qt itself finds the widget under the point, as with a real
    // mouse.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      ControlOf(window, kFirstAnswerButton)->geometry().center());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Set up before the click, so that it is already waiting when the menu appears.
    WhenPopupOpens([&](QWidget* popup) {
      for (QAction* action : static_cast<QMenu*>(popup)->actions())
        items.push_back(action->isSeparator() ? "-" : action->text());
      QTest::keyClick(popup, Qt::Key_S);  // the item's mnemonic
    });
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(300, 60));
    // From the keyboard, as the window menus of other desktops open.
    window->activateWindow();  // the offscreen platform does not give it back after a popup
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }));
    WhenPopupOpens([](QWidget* popup) { QTest::keyClick(popup, Qt::Key_E); });
    QTest::keyClick(window, Qt::Key_Space, Qt::AltModifier);
    window->close();
  });
  EXPECT_EQ(items, (std::vector<QString>{"-", "kubrix のバージョン情報(&A)...",
                                         "ステータス表示(&S)", "設定(&E)"}));
  // S chose item 32 from the mouse-opened menu and E chose item 48 from the one opened by
  // Alt+Space.
  EXPECT_EQ(handler.sysCommands, (std::vector<unsigned>{32, 48}));
}

// A toggle shows its state with a check mark, and a later change shows too.
TEST(MainWindow, WindowMenuTogglesShowTheirCheckMark) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  std::vector<std::pair<bool, bool>> states;  // checkable, checked
  RunWindow(platform, handler, [&](QWidget* window) {
    // Item 48 is switched on and off again, and item 16 is never touched. An item becomes
    // checkable with its first state and stays so when unchecked, hence (false, false), (true,
    // true), (true, false).
    platform.SetWindowMenuCheck(32, true);
    platform.SetWindowMenuCheck(48, true);
    platform.SetWindowMenuCheck(48, false);
    WhenPopupOpens([&](QWidget* popup) {
      for (QAction* action : static_cast<QMenu*>(popup)->actions()) {
        if (!action->isSeparator())
          states.push_back({action->isCheckable(), action->isChecked()});
      }
      QTest::keyClick(popup, Qt::Key_Escape);
    });
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(300, 60));
    window->close();
  });
  EXPECT_EQ(states,
            (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {true, false}}));
}

// Boxes carry their icon, caption and text, owned by the main window once it is on screen.
TEST(MessageBox, ShowsItsIconCaptionAndText) {
  QtPlatform platform;
  FakeMainWindow handler(platform);
  const struct {
    MessageIcon icon;
    const char* caption;
    const char* text;
    QMessageBox::Icon shown;
  } cases[] = {
      {MessageIcon::Information, "status", "レベル： 1\nログイン回数： 2\n",
       QMessageBox::Information},
      {MessageIcon::Warning, "miss", "不正解!!", QMessageBox::Warning},
      {MessageIcon::Error, "error", "<b>file はあったけど</b>", QMessageBox::Critical},
      {MessageIcon::None, "kubrix", "save失敗", QMessageBox::NoIcon},
  };
  // Gathers the captions as the boxes open; a box that never came up would leave the list short.
  std::vector<std::string> seen;
  RunWindow(platform, handler, [&](QWidget* window) {
    for (const auto& c : cases) {
      // Prepared before the box is shown, because the callback is what presses Return to answer
      // it.
      WhenModalOpens(
          [&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->parentWidget(), window);
            EXPECT_EQ(box->icon(), c.shown);
            EXPECT_EQ(box->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            seen.push_back(box->windowTitle().toStdString());
            QTest::keyClick(box, Qt::Key_Return);
          },
          window);
      // `ShowAppMessage` takes no caption, so "kubrix" in the expected list has to come from the
      // platform itself.
      if (c.icon == MessageIcon::None)
        platform.ShowAppMessage(c.text);
      else
        platform.ShowMessage(c.icon, c.caption, c.text);
    }
    window->close();
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"status", "miss", "error", "kubrix"}));
}

TEST(QtPlatform, ClockAndLocalTime) {
  QtPlatform platform;
  const int first = platform.ClockMs();
  QTest::qWait(20);
  EXPECT_GE(platform.ClockMs() - first, 20);
  EXPECT_GE(first, 0);
  // The second may turn over between the two readings, so a difference of 1 is allowed.
  EXPECT_NEAR(platform.CalendarTime(), std::time(nullptr), 1);
  EXPECT_TRUE(QRegularExpression(R"(^\d{4}/\d\d/\d\d \d\d:\d\d:\d\d$)")
                  .match(QString::fromStdString(platform.LocalTimeText()))
                  .hasMatch())
      << platform.LocalTimeText();
}

TEST(QtPlatform, SettingsAreKeptInTheUsersConfigurationFile) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // `QSettings` looks its path up when an object is made, so this has to come before the platform
  // is used.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
  {
    QtPlatform platform;
    EXPECT_EQ(platform.LoadSetting("playScreen"), "");
    platform.StoreSetting("playScreen", "0");
    platform.StoreSetting("sharpEdges", "1");
  }
  // A second platform, made after the first is destroyed, can only know the values from the file.
  QtPlatform later;
  EXPECT_EQ(later.LoadSetting("playScreen"), "0");
  EXPECT_EQ(later.LoadSetting("sharpEdges"), "1");
  QFile file(home.path() + "/kubrix/kubrix.conf");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("playScreen=0"));
  // Back to the test process's own configuration folder.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     qEnvironmentVariable("XDG_CONFIG_HOME"));
}

TEST(QtPlatformDeathTest, ExitEndsTheProcessWithItsCode) {
  // This style starts the test program afresh for the child instead of only forking, which matters
  // where threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QtPlatform platform;
  // A process reports only the low 8 bits of its exit code: -3 becomes 256 - 3 = 253, and -1
  // becomes 255.
  EXPECT_EXIT(platform.Exit(-3), testing::ExitedWithCode(253), "");
  EXPECT_EXIT(platform.Exit(-1), testing::ExitedWithCode(255), "");
}

}  // namespace
}  // namespace kubrix
