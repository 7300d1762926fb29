// The game itself on the Qt platform, offscreen: the free-mode dialog's checks, and the main
// window as the player first sees it.
#include <gtest/gtest.h>

#include <QBackingStore>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <map>

#include "app/free_mode_dialog.h"
#include "app/game_app.h"
#include "app/play_screen.h"
#include "base/number_text.h"
#include "catalogue/text.h"
#include "platform/qt/main_window.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_platform.h"
#include "render/cube.h"
#include "render/paint.h"
#include "tests/qt/qt_test_support.h"
#include "tests/support/recording_canvas.h"

namespace kubrix {
namespace {

// Types the largest count and presses Enter; each refused text brings a box and the dialog stays.
TEST(FreeModeDialogOnQt, RefusesBadCountsAndStaysOpenThenAccepts120) {
  QtPlatform platform;
  FreeModePresets presets;
  FreeModeDialog handler(presets);
  std::vector<std::string> refused;
  std::function<void(QWidget*, std::size_t)> type = [&](QWidget* dialog, std::size_t k) {
    static const char* const texts[] = {"4", "301", "abc", "120"};
    auto* edit = qobject_cast<QLineEdit*>(ControlOf(dialog, 1003));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, texts[k]);
    if (k + 1 < std::size(texts)) {
      WhenModalOpens(
          [&, dialog, k](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            refused.push_back(texts[k]);
            EXPECT_EQ(box->text().toStdString(), Text(TextId::FreeModeRange));
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible());
            type(dialog, k + 1);
          },
          dialog);
    }
    QTest::keyClick(edit, Qt::Key_Return);
  };
  WhenModalOpens([&](QWidget* dialog) { type(dialog, 0); });
  EXPECT_EQ(platform.RunModalDialog(kFreeModeTemplate, handler), kDialogOk);
  EXPECT_EQ(refused, (std::vector<std::string>{"4", "301", "abc"}));
  EXPECT_EQ(handler.maxCount, 120u);
  EXPECT_EQ(handler.buttonCount, 10);
}

// The dialog opens with the keyboard in its first field, the largest count, not on its OK button.
TEST(FreeModeDialogOnQt, OpensInItsFirstField) {
  QtPlatform platform;
  FreeModePresets presets;
  FreeModeDialog handler(presets);
  WhenModalOpens([&](QWidget* dialog) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    EXPECT_EQ(QApplication::focusWidget(), ControlOf(dialog, kFreeModeMaxEdit));
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(platform.RunModalDialog(kFreeModeTemplate, handler), kDialogCancel);
}

// Runs the program with the login and the free-mode dialog cancelled; test gets the main window
// on screen and must close it.
void PlayWithoutRecord(QtPlatform& platform, GameApp& app, std::function<void(QWidget*)> test) {
  int dialogs = 0;
  WhenMainWindowOpensWithoutRecord(
      [&platform, test = std::move(test)](QWidget* window) {
        EXPECT_EQ(window, platform.MainWindowWidget());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        test(window);
      },
      [&dialogs](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(),
                  ++dialogs == 1 ? "kubrix LOGIN" : "フリーモードで起動します");
      });
  EXPECT_EQ(app.InitInstance(), 0);
}

TEST(GameWindowOnQt, LaysOutAnswersAndDrawsThePile) {
  QtPlatform platform;
  GameApp app(platform);
  MainDialog& game = app.Window();
  PlayWithoutRecord(platform, app, [&](QWidget* window) {
    window->resize(800, 600);
    QApplication::processEvents();
    // Where the game's layout puts the buttons at an 800 x 600 client.
    const struct {
      int id;
      QPoint at;
    } cases[] = {{1031, {10, 555}},
                 {1040, {721, 555}},
                 {kTiltUpButton, {85, 5}},
                 {kRotateLeftButton, {10, 46}},
                 {kResetViewButton, {85, 46}},
                 {kRotateRightButton, {160, 46}},
                 {kTiltDownButton, {85, 87}},
                 {kNextProblemButton, {720, 5}},
                 {kNextColorButton, {720, 46}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.id);
      QWidget* button = ControlOf(window, c.id);
      EXPECT_EQ(button->geometry(), QRect(c.at, QSize(75, 41)));
      EXPECT_TRUE(button->isVisible());
    }
    const int buttons = game.state.settings.buttonCount;
    for (int k = 0; k < 40; ++k)
      EXPECT_EQ(ControlOf(window, kFirstAnswerButton + k)->isVisible(), k >= 40 - buttons) << k;

    // The faces of the last cube drawn, which nothing covers, show the start colours.
    const QImage image = window->grab().toImage();
    RecordingCanvas paint;
    PaintPile(paint, game.state.grid, game.state.settings.buttonCount, game.state.settings.pileSize,
              game.state.view, game.state.savedWindowRect, game.state.colorScheme);
    ASSERT_GE(paint.polygons.size(), 3u);
    const CubeColors start = SchemeColors(1);
    const Color expected[3] = {start.top, start.left, start.right};
    for (int face = 0; face < 3; ++face) {
      const auto& [fill, corners] = paint.polygons[paint.polygons.size() - 3 + face];
      EXPECT_EQ(fill, expected[face]);
      QPoint centre;
      for (const Point& p : corners)
        centre += QPoint(p.x, p.y);
      centre /= 4;
      EXPECT_EQ(image.pixelColor(centre), QColor(fill.red, fill.green, fill.blue))
          << "face " << face << " at " << centre.x() << "," << centre.y();
    }

    // "次" is drawn as a glyph: neither the missing-glyph box nor nothing.
    auto* next = qobject_cast<QPushButton*>(ControlOf(window, kNextProblemButton));
    const QImage glyph = next->grab().toImage();
    next->setText(QString(QChar(0xFFFF)));
    const QImage missing = next->grab().toImage();
    next->setText(QString());
    const QImage empty = next->grab().toImage();
    next->setText("次");
    EXPECT_NE(glyph, missing);
    EXPECT_NE(glyph, empty);

    // A real click on the button with the right count reaches the answer.
    const QString right = QString::number(game.state.answer);
    QWidget* answer = nullptr;
    for (int k = 40 - buttons; k < 40; ++k) {
      auto* button = qobject_cast<QPushButton*>(ControlOf(window, kFirstAnswerButton + k));
      if (button->text() == right)
        answer = button;
    }
    ASSERT_NE(answer, nullptr) << right.toStdString();
    QTest::mouseClick(answer, Qt::LeftButton);
    EXPECT_EQ(game.state.problemsDone, 1);
    window->close();
  });
}

void ExpectPlayTextsWithinTheirBoxes() {
  PlayFacts facts;
  facts.level = 1234;
  facts.problem = 10;
  facts.problemsPerSet = 10;
  facts.seconds = 9876.5;
  facts.levelUpPerBox = 12.345;
  facts.lastPerBox = 99.999;
  facts.typed = "888";
  facts.cue = PlayCue::Refused;
  facts.refused = 888;
  PlayTexts texts = PlayScreenTexts(facts);
  facts.freeMode = true;
  facts.cue = PlayCue::Right;
  const PlayTexts free = PlayScreenTexts(facts);
  texts[0] += free[0];
  texts[4] += free[4];
  std::vector<std::string> all(texts.begin(), texts.end());
  all.push_back(FormatText(Text(TextId::ExplanationTotal).c_str(), 512));
  all.push_back(FormatText(Text(TextId::LayerCount).c_str(), 8, 64));
  for (int size = 9; size <= 32; ++size) {
    QFont font = QApplication::font();
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    EXPECT_LE(metrics.height(), PlayLineHeight(size)) << size;
    for (const std::string& text : all) {
      const QString shown = QString::fromStdString(text);
      EXPECT_LE(metrics.boundingRect(shown).right() + 1, PlayTextWidth(text, size))
          << text << " at " << size;
      EXPECT_LE(metrics.horizontalAdvance(shown), PlayTextWidth(text, size))
          << text << " at " << size;
    }
  }
}

// The widths and line heights that the play screen's and the explanation's layouts count on hold
// for the program's Japanese font at every size they use, in every language.
TEST(PlayScreenOnQt, TextsStayWithinTheBoxesTheLayoutCountsOn) {
  for (const std::string_view language : Languages()) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(SetLanguage(language));
    ExpectPlayTextsWithinTheirBoxes();
  }
  SetLanguage("ja");
}

// The rectangle the game's pile covers now, in the window's pixels.
QRect PileOnScreen(const MainDialog& game) {
  RecordingCanvas paint;
  const DrawingValues drawn = PaintPile(paint, game.state.grid, game.state.settings.buttonCount,
                                        game.state.settings.pileSize, game.state.view,
                                        game.state.savedWindowRect, game.state.colorScheme);
  const Rect pile = DrawnPileBounds(game.state.grid, game.state.view, drawn);
  return QRect(QPoint(pile.left, pile.top), QPoint(pile.right, pile.bottom));
}

QPushButton* ButtonShowing(QWidget* window, int value) {
  for (int id = kFirstAnswerButton; id <= kLastAnswerButton; ++id) {
    auto* button = qobject_cast<QPushButton*>(ControlOf(window, id));
    if (button->isVisible() && button->text() == QString::number(value))
      return button;
  }
  return nullptr;
}

// The miss boxes open beside the pile, not over it, at the smallest window and a larger one.
TEST(PlayScreenOnQt, MissBoxesLeaveThePileInView) {
  QtPlatform platform;
  GameApp app(platform);
  MainDialog& game = app.Window();
  std::vector<QRect> boxes;
  std::vector<QRect> piles;
  PlayWithoutRecord(platform, app, [&](QWidget* window) {
    for (const QSize size : {QSize(494, 396), QSize(800, 600)}) {
      window->resize(size);
      QApplication::processEvents();
      window->repaint();
      for (int k = 0; k < 3; ++k) {
        QPushButton* wrong = ButtonShowing(window, game.state.answer == 1 ? 2 : 1);
        ASSERT_NE(wrong, nullptr);
        piles.push_back(PileOnScreen(game).translated(window->mapToGlobal(QPoint(0, 0))));
        WhenModalOpens(
            [&](QWidget* box) {
              boxes.push_back(box->frameGeometry());
              QTest::keyClick(box, Qt::Key_Return);
            },
            window);
        QTest::mouseClick(wrong, Qt::LeftButton);
      }
    }
    window->close();
  });
  ASSERT_EQ(boxes.size(), 6u);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    EXPECT_FALSE(boxes[i].intersects(piles[i])) << i;
}

// Where the placement goes: beside the rectangle on whichever side has room, else below it.
TEST(PlayScreenOnQt, PlaceClearOfPrefersTheSidesThenBelow) {
  const QRect screen(0, 0, 1000, 800);
  const QSize box(200, 100);
  const struct {
    QRect keepClear;
    QPoint at;
  } cases[] = {
      {QRect(100, 100, 300, 300), QPoint(408, 199)},  // right
      {QRect(650, 100, 300, 300), QPoint(442, 199)},  // left
      {QRect(100, 100, 800, 300), QPoint(399, 408)},  // below
      {QRect(100, 400, 800, 350), QPoint(399, 292)},  // above
      {QRect(0, 0, 1000, 800), QPoint(399, 700)},     // nowhere: below, kept on the screen
  };
  for (const auto& c : cases)
    EXPECT_EQ(PlaceClearOf(box, c.keepClear, screen), c.at) << c.keepClear.x();
}

bool HasInk(const QImage& image, const QRect& area, const std::function<bool(QColor)>& ink) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (ink(image.pixelColor(x, y)))
        return true;
    }
  }
  return false;
}

// A right answer shows the green cue at once and it is gone after a moment; the labels of the
// answer buttons grow with the window.
TEST(PlayScreenOnQt, RightAnswerCueFadesAndLabelsGrow) {
  QtPlatform platform;
  GameApp app(platform);
  MainDialog& game = app.Window();
  PlayWithoutRecord(platform, app, [&](QWidget* window) {
    window->resize(800, 600);
    QApplication::processEvents();
    const auto green = [](QColor c) { return c.green() > 90 && c.red() < 60 && c.blue() < 60; };
    const QRect column(0, 130, 240, 290);
    EXPECT_FALSE(HasInk(window->grab().toImage(), column, green));
    QPushButton* right = ButtonShowing(window, game.state.answer);
    ASSERT_NE(right, nullptr);
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_TRUE(HasInk(window->grab().toImage(), column, green));
    QTest::qWait(450);
    EXPECT_FALSE(HasInk(window->grab().toImage(), column, green));

    const int small = QFontInfo(ControlOf(window, kLastAnswerButton)->font()).pixelSize();
    window->resize(1600, 1000);
    QApplication::processEvents();
    const int large = QFontInfo(ControlOf(window, kLastAnswerButton)->font()).pixelSize();
    EXPECT_GT(large, small + 8);
    window->close();
  });
}

// The real key events of a player: a typed count and Enter answer it even with a button
// focused, the arrows turn, "n" skips, a number no button shows is refused without a box, and
// Escape in the middle of a set asks before the window closes.
TEST(PlayScreenOnQt, KeysPlayTheGame) {
  QtPlatform platform;
  GameApp app(platform);
  const GameState& game = app.Window().state;
  int questions = 0;
  PlayWithoutRecord(platform, app, [&](QWidget* window) {
    window->resize(800, 600);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }));
    ControlOf(window, kLastAnswerButton)->setFocus();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, QString::number(game.answer));
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(game.problemsDone, 1);
    QTest::keyClick(focused, Qt::Key_Left);
    QTest::keyClick(focused, Qt::Key_Down);
    EXPECT_EQ(game.view.theta, 50.0);
    EXPECT_EQ(game.view.phi, 40.0);
    QTest::keyClick(focused, Qt::Key_Home);
    EXPECT_EQ(game.view.theta, 45.0);
    EXPECT_TRUE(focused->hasFocus());
    QTest::keyClick(focused, Qt::Key_N);
    EXPECT_EQ(game.record.skipCount, 1);
    QTest::keyClicks(focused, "99");
    QTest::keyClick(focused, Qt::Key_Return);  // no box opens: it would wait here
    EXPECT_EQ(game.record.errorCount, 0);
    EXPECT_EQ(game.problemsDone, 1);
    // Escape takes the refused number's note away and asks nothing: a box would wait here.
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(window->isVisible());
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      WhenModalOpens(
          [&, answer](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            ++questions;
            EXPECT_EQ(box->text(), "ゲームを終了しますか？ 途中のセットは保存されません");
            box->button(answer)->click();
          },
          window);
      QTest::keyClick(focused, Qt::Key_Escape);
    }
  });
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(platform.MainWindowWidget(), nullptr);
}

// The window menu's display toggles are on/off items that show the choice as it stands, at
// start and after each choice; the other items are plain commands.
TEST(GameWindowOnQt, DisplayTogglesShowTheirState) {
  QtPlatform platform;
  GameApp app(platform);
  MainDialog& game = app.Window();
  PlayWithoutRecord(platform, app, [&](QWidget* window) {
    auto* main = dynamic_cast<MainWindow*>(window);
    ASSERT_NE(main, nullptr);
    const auto item = [&](unsigned id) -> QAction* {
      for (QAction* action : main->WindowMenu().actions()) {
        if (!action->isSeparator() && action->data().toUInt() == id)
          return action;
      }
      return nullptr;
    };
    const struct {
      unsigned id;
      bool& choice;
    } toggles[] = {{64, game.playScreenShown}, {80, game.sharpEdges}};
    for (const auto& t : toggles) {
      SCOPED_TRACE(t.id);
      QAction* action = item(t.id);
      ASSERT_NE(action, nullptr);
      EXPECT_TRUE(action->isCheckable());
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(action->isChecked(), t.choice);
        // As a click on the item does it: Qt turns the mark, then the game hears the command.
        action->toggle();
        game.OnSysCommand(t.id, 0);
      }
      // Back as it was, for the next run's settings.
      action->toggle();
      game.OnSysCommand(t.id, 0);
    }
    for (unsigned id : {16u, 32u, 48u, 96u, 112u})
      EXPECT_FALSE(item(id)->isCheckable()) << id;
    window->close();
  });
}

// The pile's fit follows the window as it stands from the first frame on: a start at the
// template's size and at a kept size draws the pile as it is drawn after a resize back to the
// same size.
TEST(GameWindowOnQt, TheFirstFrameIsFittedAsEveryLaterOne) {
  for (const QSize kept : {QSize(), QSize(700, 550)}) {
    SCOPED_TRACE(kept.width());
    {
      QSettings settings("kubrix", "kubrix");
      settings.remove("window");
      if (kept.isValid()) {
        settings.beginGroup("window");
        settings.setValue("x", 40);
        settings.setValue("y", 30);
        settings.setValue("width", kept.width());
        settings.setValue("height", kept.height());
      }
    }
    QtPlatform platform;
    GameApp app(platform);
    MainDialog& game = app.Window();
    PlayWithoutRecord(platform, app, [&](QWidget* window) {
      QApplication::processEvents();
      const DrawingValues first = game.state.drawing;
      const QImage firstFrame = window->screen()->grabWindow(window->winId()).toImage();
      const QSize size = window->size();
      window->resize(size + QSize(1, 1));
      QApplication::processEvents();
      window->resize(size);
      QApplication::processEvents();
      EXPECT_EQ(first.cubeEdge, game.state.drawing.cubeEdge);
      EXPECT_EQ(first.originX, game.state.drawing.originX);
      EXPECT_EQ(first.originY, game.state.drawing.originY);
      const QImage again = window->screen()->grabWindow(window->winId()).toImage();
      // The play screen's running time moves; the pile stands in the middle third.
      const QRect pile(size.width() / 3, 0, size.width() / 3, size.height() * 7 / 10);
      EXPECT_EQ(firstFrame.copy(pile).convertToFormat(QImage::Format_RGB32),
                again.copy(pile).convertToFormat(QImage::Format_RGB32));
      window->close();
    });
  }
}

// Free mode's largest complex piles on 40 buttons, a new one on screen, the play screen hidden.
void PlayLargestPilesWithoutPlayScreen(MainDialog& game) {
  game.playScreenShown = false;
  game.state.settings.freeMode = kFreeModeComplex;
  game.state.settings.maxCount = 300;
  game.state.settings.buttonCount = 40;
  game.NewProblem();
}

// The window repaints only where the old or the new picture draws: after every command what is
// on screen (the backing store) must be what a repaint of the whole window shows (ctest runs
// this again at 2x scale).
TEST(GameWindowOnQt, ScreenStaysAsAWholeRepaintAfterEveryCommand) {
  QtPlatform platform;
  GameApp app(platform);
  MainDialog& game = app.Window();
  PlayWithoutRecord(platform, app, [&](QWidget* window) {
    // The running time moves between the timer's repaints; the pile is what is compared here.
    PlayLargestPilesWithoutPlayScreen(game);
    const auto expectWholeRepaint = [&](const std::string& step) {
      for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
      // What goes to the screen, in device pixels: the window draws straight into it, where
      // a grab draws through the window's own frame (the offscreen screen's own grab scales it
      // down at 2x).
      const auto* store = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
      ASSERT_NE(store, nullptr);
      const QImage screen =
          store->copy(QRect(QPoint(0, 0), window->size() * window->devicePixelRatio()));
      const QImage whole = window->grab().toImage();
      EXPECT_EQ(screen.convertToFormat(QImage::Format_RGB32),
                whole.convertToFormat(QImage::Format_RGB32))
          << step;
    };
    const auto click = [&](int id) { QTest::mouseClick(ControlOf(window, id), Qt::LeftButton); };
    const auto answer = [&] {
      game.state.problemsDone = 0;  // no set's end, whose result box would wait
      const int button =
          40 - game.state.settings.buttonCount + game.state.answer - game.state.settings.minCount;
      click(game.state.answerButtons[static_cast<std::size_t>(button)]);
    };
    const struct {
      QSize client;
      std::vector<int> commands;  // 0: the right answer
    } steps[] = {
        // Large piles, turned and tilted to the limits and back; then a small window, where the
        // pile reaches under the buttons.
        {{1200, 900}, {0,   0,   100, 100, 100, 100, 100, 100, 100, 102, 102, 102, 102,
                       102, 102, 102, 106, 105, 104, 0,   101, 101, 101, 103, 103, 103}},
        {{478, 357}, {0, 0, 100, 102, 106, 105, 104, 0}},
    };
    for (const auto& step : steps) {
      window->resize(step.client);
      expectWholeRepaint("resize");
      for (const int command : step.commands) {
        command == 0 ? answer() : click(command);
        expectWholeRepaint("command " + std::to_string(command) + " at " +
                           std::to_string(step.client.width()));
      }
    }
    window->close();
  });
}

// A click on the right answer paints the window once, for the next pile: the clicked button's
// press and release repaint the button alone, over the window's own picture. Of the other
// buttons only those whose look changes repaint: the one that loses the focus, and the dialog's
// default button, which Qt makes the default again while the focus moves.
TEST(GameWindowOnQt, AClickPaintsTheWindowOnceAndTheButtonsThatChange) {
  QtPlatform platform;
  GameApp app(platform);
  MainDialog& game = app.Window();
  PlayWithoutRecord(platform, app, [&](QWidget* window) {
    PlayLargestPilesWithoutPlayScreen(game);
    window->resize(1200, 900);
    for (int k = 0; k < 3; ++k)
      QApplication::processEvents();
    struct PaintCounter : QObject {
      bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
          ++paints[watched];
        return false;
      }
      std::map<QObject*, int> paints;
    } counter;
    const auto& items = static_cast<MainWindow*>(window)->Template().items;
    QObject* defaultButton = nullptr;
    for (const DialogItem& item : items) {
      if (QWidget* control = ControlOf(window, item.id)) {
        control->installEventFilter(&counter);
        if (item.kind == ControlKind::PushButton && (item.style & kStyleDefaultButton) != 0 &&
            defaultButton == nullptr)
          defaultButton = control;
      }
    }
    window->installEventFilter(&counter);
    for (int click = 0; click < 4; ++click) {
      platform.StopTimer();
      game.state.problemsDone = 0;  // no set's end, whose result box would wait
      const int button =
          40 - game.state.settings.buttonCount + game.state.answer - game.state.settings.minCount;
      QWidget* right =
          ControlOf(window, game.state.answerButtons[static_cast<std::size_t>(button)]);
      QObject* focused = QApplication::focusWidget();
      counter.paints.clear();
      QTest::mousePress(right, Qt::LeftButton);
      QApplication::processEvents();
      QTest::mouseRelease(right, Qt::LeftButton);
      QApplication::processEvents();
      SCOPED_TRACE(testing::Message() << "click " << click);
      EXPECT_EQ(counter.paints[window], 1);
      EXPECT_EQ(counter.paints[right], 2);  // pressed, released
      for (const auto& [painted, paints] : counter.paints) {
        if (painted != window && painted != right && paints > 0) {
          EXPECT_TRUE(painted == focused || painted == defaultButton)
              << painted->objectName().toStdString() << " painted " << paints << " times";
        }
      }
    }
    window->removeEventFilter(&counter);
    window->close();
  });
}

// The explanation on the real window at the sizes where it was once cut or covered, in the
// program's font (ctest runs this again at 2x scale): K shows it with its red marks and hides it
// again, and the pile's pixels stay as they were.
TEST(ExplanationOnQt, ShowsBesideThePileAndLeavesItAsItWas) {
  QtPlatform platform;
  GameApp app(platform);
  MainDialog& game = app.Window();
  PlayWithoutRecord(platform, app, [&](QWidget* window) {
    // The running time moves between the grabs; the pile and the explanation are compared here.
    PlayLargestPilesWithoutPlayScreen(game);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }));
    ControlOf(window, kLastAnswerButton)->setFocus();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    const auto grab = [&] {
      for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
      return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (const QSize client :
         {QSize(478, 357), QSize(494, 405), QSize(700, 550), QSize(800, 600), QSize(1920, 1061)}) {
      SCOPED_TRACE(testing::Message() << client.width() << " x " << client.height());
      window->resize(client);
      const QImage plain = grab();
      QTest::keyClick(focused, Qt::Key_K);
      const QImage explained = grab();
      QTest::keyClick(focused, Qt::Key_K);
      EXPECT_EQ(grab(), plain);
      const qreal scale = plain.devicePixelRatio();
      const QRect logical = PileOnScreen(game).adjusted(0, 0, 1, 1);
      const QRect pile(
          QPoint(static_cast<int>(logical.left() * scale), static_cast<int>(logical.top() * scale)),
          QSize(static_cast<int>(logical.width() * scale),
                static_cast<int>(logical.height() * scale)));
      EXPECT_EQ(explained.copy(pile), plain.copy(pile));
      int red = 0;
      for (int y = 0; y < explained.height(); ++y) {
        for (int x = 0; x < explained.width(); ++x)
          red += explained.pixel(x, y) == qRgb(220, 0, 0) ? 1 : 0;
      }
      EXPECT_GT(red, 20);
    }
    window->close();
  });
}

}  // namespace
}  // namespace kubrix
