// Modal dialogs built from the templates, with the real widgets in Qt's offscreen mode.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "platform/qt/dialog_layout.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/template_dialog.h"
#include "tests/qt/qt_test_support.h"

namespace kubrix {
namespace {

// Records what the dialog asked of the handler; ends the dialog on OK unless told to refuse.
class RecordingHandler : public DialogHandler {
 public:
  void OnCommand(DialogControls& dialog, int id) override {
    // Recorded before the callback runs, so a callback can tell from the size of commands which
    // command it is answering, starting at 1.
    commands.push_back(id);
    if (onCommand)
      onCommand(dialog, id);
    else
      DialogHandler::OnCommand(dialog, id);
  }
  std::vector<int> commands;
  std::function<void(DialogControls&, int)> onCommand;
};

// The base is a whole number and the average over the 26 capitals and 26 small letters is not, so
// rounding may part them by up to half a pixel.
TEST(DialogUnits, ConvertFromTheFontsAverageWidthAndHeight) {
  const QFont font = DialogFont("ＭＳ Ｐゴシック", 9);
  const QFontMetrics metrics(font);
  const DialogUnits units(font);
  // The Latin letters' average width, rounded, as the dialog's horizontal base.
  const double average =
      metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
  EXPECT_LE(std::abs(units.BaseX() - average), 0.5);
  EXPECT_EQ(units.BaseY(), metrics.height());
}

// A quarter of the base width and an eighth of the base height per unit, to the nearest pixel,
// halves away from zero.
TEST(DialogUnits, ConvertToTheNearestPixel) {
  // With a base of 6 by 12, 7 units are 42 / 4 = 10.5 across and 84 / 8 = 10.5 down, both 11; -1
  // unit is -1.5 and gives -2. The base of 7 by 15 tells the axes apart: 4 units are exactly 7
  // across but 7.5, so 8, down.
  const struct {
    int baseX, baseY, units;
    int x, y;
  } cases[] = {
      {6, 12, 0, 0, 0},       {6, 12, 1, 2, 2},       {6, 12, 7, 11, 11},  {6, 12, 23, 35, 35},
      {6, 12, 249, 374, 374}, {6, 12, 278, 417, 417}, {6, 12, -1, -2, -2}, {7, 15, 1, 2, 2},
      {7, 15, 2, 4, 4},       {7, 15, 4, 7, 8},       {7, 15, 7, 12, 13},  {7, 15, 14, 25, 26},
      {7, 15, 23, 40, 43},    {7, 15, 278, 487, 521}, {7, 15, -2, -4, -4}, {7, 15, -4, -7, -8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.baseX << " x " << c.baseY << ", " << c.units << " units");
    const DialogUnits units(c.baseX, c.baseY);
    EXPECT_EQ(units.ToPixelsX(c.units), c.x);
    EXPECT_EQ(units.ToPixelsY(c.units), c.y);
  }
  // Position and size are converted separately: 4 units are 7 across, 8 are 15 down, a width of 23
  // is 40.25 and gives 40, a height of 14 is 26.25 and gives 26.
  EXPECT_EQ(DialogUnits(7, 15).ToPixels(4, 8, 23, 14), QRect(7, 15, 40, 26));
}

TEST(DialogFont, MapsTheTemplateFaceToAnInstalledJapaneseGothic) {
  // QFontInfo tells which font was really matched, where QFont would only repeat what was asked
  // for, so a fallback to another face shows up here.
  const QFontInfo info(DialogFont("ＭＳ Ｐゴシック", 9));
  EXPECT_TRUE(info.family() == "IPAPGothic" || info.family() == "Noto Sans CJK JP")
      << info.family().toStdString();
  EXPECT_EQ(info.pointSize(), 9);
}

// Every modal template opens with its caption, its size and every control at its converted
// place with its text; the first tab stop has the focus and the tab order is the template's.
TEST(ModalDialog, BuildsEachTemplate) {
  QtPlatform platform;
  for (int id : {kAboutTemplate, kLoginTemplate, kCourseTemplate, kFreeModeTemplate}) {
    SCOPED_TRACE(id);
    const DialogTemplate& t = *FindDialogTemplate(id);
    const DialogUnits units(DialogFont(t.fontFace, t.fontPoints));
    // Set by the callback and tested after the run: without it, a callback that was not called
    // would leave all of its checks out and the test would still pass.
    bool inspected = false;
    // Registered before RunModalDialog, which does not return until the dialog ends. The callback
    // inspects the open dialog and then rejects it, which is what lets the run return with
    // kDialogCancel.
    WhenModalOpens([&](QWidget* dialog) {
      inspected = true;
      EXPECT_EQ(dialog->windowTitle(), FromUtf8(t.caption));
      EXPECT_EQ(dialog->size(), units.ToPixels(0, 0, t.width, t.height).size());
      std::vector<QWidget*> tabStops;
      for (const DialogItem& item : t.items) {
        SCOPED_TRACE(std::string(item.text) + " " + std::to_string(item.id));
        QWidget* control = nullptr;
        // Static texts share one id, so the id cannot tell them apart. They are found among the
        // labels without an object name by their text and their converted position.
        if (item.id == kIdStatic) {
          for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->objectName().isEmpty() && label->text() == FromUtf8(item.text) &&
                label->pos() == QPoint(units.ToPixelsX(item.x), units.ToPixelsY(item.y)))
              control = label;
          }
        } else {
          control = ControlOf(dialog, item.id);
        }
        ASSERT_NE(control, nullptr);
        const QRect expected = units.ToPixels(item.x, item.y, item.width, item.height);
        EXPECT_EQ(control->pos(), expected.topLeft());
        // Drop-down lists and icons are held to their position only; their size is not compared
        // with the template's.
        if (item.kind != ControlKind::DropDownList && item.kind != ControlKind::Icon) {
          EXPECT_EQ(control->height(), expected.height());
          // In Japanese only the about box's line needs more than its 83 units: it grows to
          // its text rather than lose its last letters.
          if (item.text == "(C) 2026 kubrix developers") {
            EXPECT_GT(control->width(), expected.width());
          } else {
            EXPECT_EQ(control->width(), expected.width());
          }
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
          EXPECT_EQ(button->text(), FromUtf8(item.text));
        }
        if (auto* edit = qobject_cast<QLineEdit*>(control)) {
          EXPECT_EQ(edit->echoMode(),
                    (item.style & kStylePassword) != 0 ? QLineEdit::Password : QLineEdit::Normal);
          EXPECT_TRUE(edit->hasFrame());
        }
        if ((item.style & kStyleDefaultButton) != 0) {
          EXPECT_TRUE(qobject_cast<QPushButton*>(control)->isDefault());
        }
        // Collected in the order of the template's items, which is the tab order expected below.
        if ((item.style & kStyleTabStop) != 0)
          tabStops.push_back(control);
      }
      if (!tabStops.empty()) {
        // The first field to fill in, else the first button.
        const auto field = std::find_if(tabStops.begin(), tabStops.end(), [](QWidget* control) {
          return qobject_cast<QPushButton*>(control) == nullptr;
        });
        EXPECT_EQ(dialog->focusWidget(), field != tabStops.end() ? *field : tabStops.front());
        for (std::size_t k = 1; k < tabStops.size(); ++k) {
          // Qt's focus chain is a ring through the dialog's widgets, including those that Tab does
          // not stop at. Widgets without StrongFocus are stepped over until the next real stop,
          // which must be the template's next one.
          QWidget* next = tabStops[k - 1]->nextInFocusChain();
          while (next->focusPolicy() != Qt::StrongFocus)
            next = next->nextInFocusChain();
          EXPECT_EQ(next, tabStops[k]) << k;
        }
      }
      static_cast<QDialog*>(dialog)->reject();
    });
    RecordingHandler handler;
    EXPECT_EQ(platform.RunModalDialog(id, handler), kDialogCancel);
    EXPECT_TRUE(inspected);
  }
}

// Pinned here rather than read from the templates, so that a template that loses the password
// style fails: only the login's password field hides what is typed.
TEST(ModalDialog, MasksOnlyThePasswordField) {
  const struct {
    int templateId;
    int controlId;
    QLineEdit::EchoMode echo;
  } cases[] = {
      {kLoginTemplate, 1000, QLineEdit::Normal},
      {kLoginTemplate, 1001, QLineEdit::Password},
      {kFreeModeTemplate, 1003, QLineEdit::Normal},
  };
  QtPlatform platform;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.templateId) + " " + std::to_string(c.controlId));
    bool inspected = false;
    WhenModalOpens([&](QWidget* dialog) {
      inspected = true;
      auto* edit = qobject_cast<QLineEdit*>(ControlOf(dialog, c.controlId));
      EXPECT_NE(edit, nullptr);
      // A missing control is reported without leaving the callback, so that reject() below is
      // still reached and the modal run can end.
      if (edit != nullptr) {
        EXPECT_EQ(edit->echoMode(), c.echo);
      }
      static_cast<QDialog*>(dialog)->reject();
    });
    RecordingHandler handler;
    EXPECT_EQ(platform.RunModalDialog(c.templateId, handler), kDialogCancel);
    EXPECT_TRUE(inspected);
  }
}

// The callback given to WhenModalOpens plays the user: it ticks the box, types and presses Return.
// That press reaches onCommand, which reads the controls back while the dialog is still open and
// then ends it.
TEST(ModalDialog, FreeModeControlsBehaveAsTheirStylesSay) {
  QtPlatform platform;
  RecordingHandler handler;
  std::vector<std::string> items;
  int checkAfterClick = -1;
  handler.onCommand = [&](DialogControls& dialog, int id) {
    for (int k = 0; k < 4; ++k) {
      dialog.SetSelection(1005, k);
      items.push_back(dialog.GetText(1005));
    }
    // Index 4 is one past the last of the four entries: it clears the selection, so the index
    // reads -1 and the text is empty, rather than keeping entry 3.
    dialog.SetSelection(1005, 4);
    EXPECT_EQ(dialog.GetSelection(1005), -1);
    EXPECT_EQ(dialog.GetText(1005), "");
    checkAfterClick = dialog.GetCheck(1006);
    EXPECT_EQ(dialog.GetText(1003), "１２0 and a long tail that scrolls");
    dialog.End(id == kIdOk ? kDialogOk : kDialogCancel);
  };
  WhenModalOpens([](QWidget* dialog) {
    auto* list = qobject_cast<QComboBox*>(ControlOf(dialog, 1005));
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->count(), 4);
    QTest::mouseClick(ControlOf(dialog, 1006), Qt::LeftButton);
    // The full-width digits are sent as the text of one key event, because keyClicks goes through
    // Latin-1 characters, which do not include them. The rest is typed after them, so the field
    // must hold both parts in this order and in full.
    QTest::sendKeyEvent(QTest::Click, ControlOf(dialog, 1003), Qt::Key_unknown,
                        QStringLiteral("１２"), Qt::NoModifier);
    QTest::keyClicks(ControlOf(dialog, 1003), "0 and a long tail that scrolls");
    QTest::keyClick(ControlOf(dialog, 1003), Qt::Key_Return);  // presses the default button
  });
  EXPECT_EQ(platform.RunModalDialog(kFreeModeTemplate, handler), kDialogOk);
  // Only the OK button reaches the handler; ticking the check box and changing the list's
  // selection send no command.
  EXPECT_EQ(handler.commands, std::vector<int>{kIdOk});
  EXPECT_EQ(items, (std::vector<std::string>{"10", "20", "30", "40"}));
  EXPECT_EQ(checkAfterClick, 1);
}

// Two commands are expected: the first OK brings up the message box, and the second, clicked once
// the box has been answered, ends the dialog with kDialogOk.
TEST(ModalDialog, OkCanBeRefusedWithABoxAndTheDialogStaysOpen) {
  QtPlatform platform;
  RecordingHandler handler;
  handler.onCommand = [&](DialogControls& dialog, int) {
    if (handler.commands.size() == 1) {
      dialog.ShowMessage(MessageIcon::Error, "error",
                         "file はあったけど、パスワードが違うようです");
    } else {
      dialog.End(kDialogOk);
    }
  };
  QWidget* login = nullptr;
  WhenModalOpens([&](QWidget* dialog) {
    login = dialog;
    // Registered before the click on OK below: that click opens the message box from within the
    // handler, so the box has to find its callback waiting.
    WhenModalOpens(
        [&](QWidget* box) {
          EXPECT_EQ(box->parentWidget(), login);  // owned by the dialog
          EXPECT_EQ(box->windowTitle(), "error");
          QTest::keyClick(box, Qt::Key_Return);
          // Return answered the box alone; the login under it must still be on screen to take the
          // second OK.
          EXPECT_TRUE(login->isVisible());
          QTest::mouseClick(ControlOf(login, kIdOk), Qt::LeftButton);
        },
        login);
    QTest::mouseClick(ControlOf(dialog, kIdOk), Qt::LeftButton);
  });
  EXPECT_EQ(platform.RunModalDialog(kLoginTemplate, handler), kDialogOk);
  EXPECT_EQ(handler.commands, (std::vector<int>{kIdOk, kIdOk}));
}

// Escape and the close box cancel without asking the handler.
TEST(ModalDialog, EscapeAndCloseBoxCancel) {
  QtPlatform platform;
  for (bool escape : {true, false}) {
    SCOPED_TRACE(escape);
    RecordingHandler handler;
    // Both ways out must give the same result, and the empty command list shows that neither was
    // passed on as a command with the cancel button's id.
    WhenModalOpens([escape](QWidget* dialog) {
      if (escape)
        QTest::keyClick(dialog, Qt::Key_Escape);
      else
        dialog->close();
    });
    EXPECT_EQ(platform.RunModalDialog(kCourseTemplate, handler), kDialogCancel);
    EXPECT_TRUE(handler.commands.empty());
  }
}

// Japanese text of every template is drawn from the font's own glyphs, not its missing-glyph
// box.
TEST(DialogFont, DrawsEveryJapaneseTextOfTheTemplatesAsGlyphs) {
  const QFont font = DialogFont("ＭＳ Ｐゴシック", 9);
  const QFontMetrics metrics(font);
  // Each text is drawn at the same place on a white image of the same size, so two results can be
  // compared pixel by pixel.
  auto render = [&](const QString& text) {
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(2, 20, text);
    return image;
  };
  // U+FFFF is a noncharacter, for which a font has no glyph, so this is the picture of the
  // missing-glyph box.
  const QImage missing = render(QString(QChar(0xFFFF)));
  for (int id :
       {kAboutTemplate, kMainTemplate, kLoginTemplate, kCourseTemplate, kFreeModeTemplate}) {
    const DialogTemplate& t = *FindDialogTemplate(id);
    QString texts = FromUtf8(t.caption);
    for (const DialogItem& item : t.items)
      texts += FromUtf8(item.text);
    // The loop goes by UTF-16 units, so it suits characters that fit in one unit; a character
    // beyond U+FFFF would arrive as two halves.
    for (QChar c : texts) {
      // ASCII is left out; among it, a space would draw nothing and fail the comparison with the
      // empty picture below. A full-width space in a template would fail there for the same
      // reason.
      if (c.unicode() < 0x80)
        continue;
      SCOPED_TRACE(QString(c).toStdString());
      EXPECT_TRUE(metrics.inFont(c));
      const QImage glyph = render(c);
      EXPECT_NE(glyph, missing);
      // Differing from the missing-glyph box is not enough, as a glyph that draws nothing would
      // differ too; it must also leave some mark.
      EXPECT_NE(glyph, render(QString()));
    }
  }
}

}  // namespace
}  // namespace kubrix
