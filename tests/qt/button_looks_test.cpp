// A push button painted from its kept look shows the pixels of its own paint, in every state
// it passes through and over every colour under it (ctest runs this again at 2x scale).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/qt/button_looks.h"

namespace kubrix {
namespace {

// Paints the button from the looks while told to; otherwise the button paints itself.
struct LookPainter : QObject {
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!use || event->type() != QEvent::Paint)
      return false;
    looks.Paint(*static_cast<QPushButton*>(watched), under);
    ++painted;
    return true;
  }
  ButtonLooks looks;
  QRgb under = 0;
  bool use = false;
  int painted = 0;
};

void SetBackground(QWidget& window, QColor colour) {
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, colour);
  window.setPalette(palette);
}

TEST(ButtonLooks, KeptLooksArePixelsOfTheButtonsOwnPaintInEveryState) {
  QWidget window;
  window.setAutoFillBackground(true);
  SetBackground(window, QColor(239, 239, 239));
  window.resize(320, 140);
  auto* button = new QPushButton("12", &window);
  button->setGeometry(20, 20, 61, 33);
  auto* other = new QPushButton("13", &window);
  other->setGeometry(120, 20, 61, 33);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  LookPainter painter;
  button->installEventFilter(&painter);
  const auto grab = [&](bool kept) {
    painter.use = kept;
    painter.under = window.palette().color(QPalette::Window).rgb();
    return window.grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  };
  // One after another, so that a look kept for an earlier state would show if its key missed
  // what changed.
  const struct {
    std::string step;
    std::function<void()> apply;
  } steps[] = {
      {"as made", [] {}},
      {"default", [&] { button->setDefault(true); }},
      {"focused", [&] { button->setFocus(); }},
      {"pressed", [&] { button->setDown(true); }},
      {"released", [&] { button->setDown(false); }},
      {"new caption", [&] { button->setText("300"); }},
      {"checked",
       [&] {
         button->setCheckable(true);
         button->setChecked(true);
       }},
      {"unchecked", [&] { button->setChecked(false); }},
      {"focus elsewhere", [&] { other->setFocus(); }},
      {"not default", [&] { button->setDefault(false); }},
      {"disabled", [&] { button->setEnabled(false); }},
      {"enabled", [&] { button->setEnabled(true); }},
      {"flat", [&] { button->setFlat(true); }},
      {"raised", [&] { button->setFlat(false); }},
      {"other background", [&] { SetBackground(window, QColor(40, 90, 200)); }},
      {"larger", [&] { button->resize(90, 45); }},
      {"as before",
       [&] {
         button->resize(61, 33);
         SetBackground(window, QColor(239, 239, 239));
       }},
      {"bold",
       [&] {
         QFont font = button->font();
         font.setBold(true);
         button->setFont(font);
       }},
  };
  for (const auto& step : steps) {
    step.apply();
    QApplication::processEvents();
    const QImage own = grab(false);
    EXPECT_EQ(grab(true), own) << step.step;
    EXPECT_EQ(grab(true), own) << step.step << ", from the kept look";
  }
  EXPECT_GE(painter.painted, 2 * static_cast<int>(std::size(steps)));
}

}  // namespace
}  // namespace kubrix
