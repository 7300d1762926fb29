// Qt's own texts in the game's language, offscreen: the buttons of the quit question and the
// file dialog of the CSV export, from Qt's translations.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "catalogue/text.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_translations.h"
#include "tests/qt/progress_fixture.h"
#include "tests/qt/qt_test_support.h"

namespace kubrix {
namespace {

// Compares Qt's own button and dialog texts with a table of one row per language, which the tests
// walk row by row. Two tests install the translation themselves before opening a window; the last
// sets the game's language and leaves the rest to RunMainWindow. The checks run in handlers queued
// before the blocking call, and the handlers dismiss what they opened so that the call returns and
// the next language can follow.
struct QtTexts {
  const char* language;
  const char* yes;
  const char* no;
  const char* lookIn;
  const char* cancel;
  const char* replace;
};

// What Debian's qt6-translations-l10n says in each language; Qt's own English is the source.
const QtTexts kQtTexts[] = {
    {"ja", "はい(&Y)", "いいえ(&N)", "アドレス:", "キャンセル",
     "%1 は既に存在します。\n置き換えますか?"},
    {"en", "&Yes", "&No", "Look in:", "Cancel", "%1 already exists.\nDo you want to replace it?"},
};

// A missing button gives an empty string, which matches no row of the table, so the check fails
// with a readable difference instead of dereferencing null.
std::string ButtonText(QMessageBox* box, QMessageBox::StandardButton which) {
  QAbstractButton* button = box->button(which);
  return button == nullptr ? std::string() : button->text().toStdString();
}

TEST(QtTranslations, TheQuitQuestionsButtonsSpeakTheGamesLanguage) {
  for (const QtTexts& texts : kQtTexts) {
    SCOPED_TRACE(texts.language);
    const auto translation = InstallQtTranslation(texts.language);
    ASSERT_NE(translation, nullptr);
    QtPlatform platform;
    bool seen = false;
    WhenModalOpens([&](QWidget* window) {
      auto* box = qobject_cast<QMessageBox*>(window);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(ButtonText(box, QMessageBox::Yes), texts.yes);
      EXPECT_EQ(ButtonText(box, QMessageBox::No), texts.no);
      seen = true;
      box->reject();
    });
    platform.AskYesNo("kubrix", "?");
    EXPECT_TRUE(seen);
  }
}

TEST(QtTranslations, TheExportDialogSpeaksTheGamesLanguage) {
  for (const QtTexts& texts : kQtTexts) {
    SCOPED_TRACE(texts.language);
    const auto translation = InstallQtTranslation(texts.language);
    ASSERT_NE(translation, nullptr);
    // Looked up directly, because the question itself appears only when an existing file is
    // chosen. Context and source text together are the key and must match Qt's exactly; without an
    // entry, translate returns the source text.
    EXPECT_EQ(
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .toStdString(),
        texts.replace);
    QtPlatform platform;
    bool seen = false;
    WhenModalOpens([&](QWidget* window) {
      WhenModalOpens(
          [&](QWidget* chooser) {
            auto* dialog = qobject_cast<QFileDialog*>(chooser);
            ASSERT_NE(dialog, nullptr);
            auto* lookIn = dialog->findChild<QLabel*>("lookInLabel");
            ASSERT_NE(lookIn, nullptr);
            EXPECT_EQ(lookIn->text().toStdString(), texts.lookIn);
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text().toStdString(), texts.cancel);
            seen = true;
            // Cancels the export, so no file is written.
            dialog->reject();
            QTimer::singleShot(0, window, &QWidget::close);
          },
          window);
      QTest::mouseClick(window->findChild<QPushButton*>("progressExport"), Qt::LeftButton);
    });
    platform.ShowProgress(HundredSetReport());
    EXPECT_TRUE(seen);
  }
}

// The platform takes the run's language when the main window starts.
TEST(QtTranslations, FollowTheLanguageOfTheRun) {
  for (const QtTexts& texts : kQtTexts) {
    SCOPED_TRACE(texts.language);
    ASSERT_TRUE(SetLanguage(texts.language));
    QtPlatform platform;
    // The least a main window needs to open: no commands, painting or keys are handled.
    class Closes : public MainWindowHandler {
     public:
      int OnInitDialog() override { return 1; }
      void OnCommand(int) override {}
      bool OnSysCommand(unsigned, long) override { return false; }
      void OnSize(int, int) override {}
      void OnPaint(Canvas&) override {}
      Size OnGetMinMaxInfo() override { return {100, 100}; }
      bool OnKey(Key, const std::string&) override { return false; }
    } handler;
    std::string yes;
    WhenModalOpens([&](QWidget* window) {
      // Read while the main window is open, after RunMainWindow has had its chance to install the
      // translation. If the handler never ran, yes would stay empty and the check below would
      // fail.
      yes = QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString();
      window->close();
    });
    platform.RunMainWindow(kMainTemplate, handler);
    EXPECT_EQ(yes, texts.yes);
  }
  // The language outlasts this test and the loop ends on English, while other tests in the same
  // process expect Japanese texts.
  SetLanguage("ja");
}

}  // namespace
}  // namespace kubrix
