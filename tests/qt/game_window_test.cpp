// The game itself on the Qt platform, offscreen: the free-mode dialog's checks, and the main
// window as the player first sees it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/game_app.h"
#include "game/free_mode_dialog.h"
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
            EXPECT_EQ(box->text().toStdString(), FreeModeRangeMessage);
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

// Runs the program with the login and the free-mode dialog cancelled; test gets the main window
// on screen and must close it.
void PlayWithoutRecord(QtPlatform& platform, GameApp& app, std::function<void(QWidget*)> test) {
  WhenModalOpens([&platform, test = std::move(test)](QWidget* login) {
    EXPECT_EQ(login->windowTitle(), "kubrix LOGIN");
    WhenModalOpens(
        [&platform, test](QWidget* freeMode) {
          EXPECT_EQ(freeMode->windowTitle(), "フリーモードで起動します");
          WhenModalOpens(
              [&platform, test](QWidget* window) {
                EXPECT_EQ(window, platform.MainWindowWidget());
                ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
                test(window);
              },
              freeMode);
          QTest::keyClick(freeMode, Qt::Key_Escape);
        },
        login);
    QTest::keyClick(login, Qt::Key_Escape);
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
    PaintPile(paint, game.state.grid, game.state.settings.buttonCount, game.state.settings.pileSize, game.state.view,
              game.state.savedWindowRect, game.state.colorScheme);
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

}  // namespace
}  // namespace kubrix
