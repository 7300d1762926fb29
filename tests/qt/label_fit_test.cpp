// Nothing is cut, in any language, with the real fonts offscreen: every label, check box and
// button of every dialog template shows all of its text and stays inside its dialog, clear of
// the others; the main window's buttons and the play screen's lines fit at the smallest window.
// ctest runs these at 1× and at 2× scale (QT_SCALE_FACTOR).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

#include "app/main_layout.h"
#include "app/play_screen.h"
#include "catalogue/text.h"
#include "platform/qt/modal_dialog.h"
#include "platform/qt/qt_platform.h"
#include "render/paint.h"
#include "tests/support/recording_canvas.h"

namespace kubrix {
namespace {

constexpr int kDialogTemplates[] = {kAboutTemplate,    kLoginTemplate,     kCourseTemplate,
                                    kFreeModeTemplate, kClassCodeTemplate, kLanguageTemplate};

// The room a control gives its text, as the style draws it.
int TextRoom(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
  }
  if (auto* check = qobject_cast<QCheckBox*>(control)) {
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    return check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width();
  }
  return control->contentsRect().width();
}

QString TextOf(QWidget* control) {
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    return button->text();
  if (auto* label = qobject_cast<QLabel*>(control))
    return label->text();
  return {};
}

// The width the text takes as shown: a button's & marks its letter and takes no room.
int TextWidth(QWidget* control) {
  const QFontMetrics metrics(control->font());
  if (qobject_cast<QAbstractButton*>(control) != nullptr)
    return metrics.size(Qt::TextShowMnemonic, TextOf(control)).width();
  return metrics.horizontalAdvance(TextOf(control));
}

class LabelsFit : public ::testing::Test {
 protected:
  void TearDown() override { SetLanguage("ja"); }
};

TEST_F(LabelsFit, EveryTemplateInEveryLanguage) {
  for (const std::string_view language : Languages()) {
    ASSERT_TRUE(SetLanguage(language));
    for (const int id : kDialogTemplates) {
      const DialogTemplate* dialogTemplate = FindDialogTemplate(id);
      ASSERT_NE(dialogTemplate, nullptr) << id;
      DialogHandler handler;
      ModalDialog dialog(*dialogTemplate, handler, nullptr);
      dialog.ensurePolished();
      std::vector<QWidget*> controls;
      for (QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control))
          controls.push_back(control);
      }
      ASSERT_FALSE(controls.empty());
      for (QWidget* control : controls) {
        const std::string shown = TextOf(control).toStdString();
        SCOPED_TRACE(std::string(language) + " template " + std::to_string(id) + " \"" + shown +
                     "\"");
        EXPECT_LE(TextWidth(control), TextRoom(control));
        EXPECT_TRUE(dialog.rect().contains(control->geometry()));
        for (QWidget* other : controls) {
          if (other != control) {
            EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                << "meets \"" << TextOf(other).toStdString() << "\"";
          }
        }
      }
    }
  }
}

// The about box's lines, which a narrow template once cut, keep their words whole.
TEST_F(LabelsFit, TheAboutBoxShowsItsWholeLines) {
  for (const std::string_view language : Languages()) {
    ASSERT_TRUE(SetLanguage(language));
    DialogHandler handler;
    ModalDialog dialog(*FindDialogTemplate(kAboutTemplate), handler, nullptr);
    int lines = 0;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      if (label->text().isEmpty())
        continue;
      ++lines;
      EXPECT_GE(label->width(), QFontMetrics(label->font()).horizontalAdvance(label->text()))
          << language << " " << label->text().toStdString();
    }
    EXPECT_EQ(lines, 2);
  }
}

// The smallest window: the answer and view buttons show their captions, and every line of the
// play screen is drawn, whole, inside its place.
TEST_F(LabelsFit, TheMainWindowAtItsSmallestSize) {
  const Size client{494, 396};
  for (const std::string_view language : Languages()) {
    ASSERT_TRUE(SetLanguage(language));
    QtPlatform platform;
    const DialogTemplate* window = FindDialogTemplate(kMainTemplate);
    const std::vector<ControlPlace> places = MainWindowLayout(client.cx, client.cy);
    std::vector<Rect> controls;
    int buttonHeight = 0;
    for (const ControlPlace& place : places) {
      controls.push_back({place.x, place.y, place.x + place.width, place.y + place.height});
      buttonHeight = place.height;
      const auto item = std::find_if(window->items.begin(), window->items.end(),
                                     [&](const DialogItem& i) { return i.id == place.id; });
      ASSERT_NE(item, window->items.end());
      // The widest answer caption stands for them all.
      const std::string caption =
          place.id >= kFirstAnswerButton ? std::string("300") : std::string(item->text);
      QPushButton button(QString::fromStdString(caption));
      QFont font = QApplication::font();
      font.setPixelSize(std::max(place.height * 2 / 5, QFontInfo(font).pixelSize()));
      button.setFont(font);
      button.setGeometry(place.x, place.y, place.width, place.height);
      EXPECT_LE(TextWidth(&button), TextRoom(&button)) << language << " \"" << caption << "\"";
    }

    PileGrid grid{};
    for (int z = 0; z < 3; ++z)
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
          grid[static_cast<std::size_t>(z * 64 + y * 8 + x)] = 1;
    RecordingCanvas paint;
    const ViewAngles view;
    const Rect windowRect{0, 0, client.cx, client.cy};
    const Rect pile =
        DrawnPileBounds(grid, view, PaintPile(paint, grid, 10, 3, view, windowRect, 1));

    PlayFacts facts;
    facts.level = 99;
    facts.problem = 10;
    facts.problemsPerSet = 10;
    facts.seconds = 999.9;
    facts.levelUpPerBox = 1.4;
    facts.lastPerBox = 9.999;
    facts.typed = "300";
    facts.cue = PlayCue::Refused;
    facts.refused = 300;
    for (const bool freeMode : {false, true}) {
      facts.freeMode = freeMode;
      const PlayTexts texts = PlayScreenTexts(facts);
      const PlayLayout layout = LayOutPlayScreen(texts, {client, controls, pile}, buttonHeight);
      for (std::size_t k = 0; k < kPlayLineCount; ++k) {
        if (texts[k].empty())
          continue;
        SCOPED_TRACE(std::string(language) + " \"" + texts[k] + "\"");
        const PlayTextPlace& place = layout[k];
        ASSERT_GT(place.size, 0);
        QFont font = QApplication::font();
        font.setPixelSize(place.size);
        const int width = QFontMetrics(font).horizontalAdvance(QString::fromStdString(texts[k]));
        EXPECT_GE(place.at.x, place.slot.left);
        EXPECT_LE(place.at.x + width, place.slot.right);
      }
    }
  }
}

}  // namespace
}  // namespace kubrix
