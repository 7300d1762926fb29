// The progress window on the Qt platform, offscreen: the chart of a 100-set history, the notice
// of an empty one, and the export.
#include <gtest/gtest.h>

#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QTest>
#include <QValueAxis>
#include <cmath>

#include "platform/qt/qt_platform.h"
#include "tests/qt/progress_fixture.h"
#include "tests/qt/qt_test_support.h"

namespace kubrix {
namespace {

// Opens progress reports made from invented histories through ShowProgress and checks the live
// widgets. ShowProgress returns once the window has closed, so the checks are queued with
// WhenModalOpens beforehand and run inside its event loop, where they end by closing the window.
// The lambdas may capture locals by reference because the test is still in scope meanwhile. What
// remains afterwards, such as a flag or the exported file, is checked after ShowProgress returns.
TEST(ProgressWindowOnQt, ChartsAHundredSetsWithTheLevelUpLineAndTheFigures) {
  QtPlatform platform;
  const ProgressReport report = HundredSetReport();
  // Proves that the handler ran; if it did not, its checks would be skipped without a failure.
  bool seen = false;
  WhenModalOpens([&](QWidget* window) {
    seen = true;
    EXPECT_EQ(window->windowTitle().toStdString(), "成績グラフ");
    auto* view = window->findChild<QChartView*>("progressChart");
    ASSERT_NE(view, nullptr);
    const QList<QAbstractSeries*> series = view->chart()->series();
    ASSERT_EQ(series.size(), 3);
    // The casts go by position, so the order in which the chart adds its series matters here.
    auto* speed = qobject_cast<QLineSeries*>(series[0]);
    auto* level = qobject_cast<QLineSeries*>(series[1]);
    auto* target = qobject_cast<QLineSeries*>(series[2]);
    ASSERT_EQ(speed->count(), 100);
    EXPECT_DOUBLE_EQ(speed->at(41).y(), report.sets[41].secondsPerBox);
    // The level line has more points than there are sets, 2 * 100 - 1 = 199, so its last point is
    // at 198 while the last set is at 99.
    EXPECT_EQ(level->at(level->count() - 1).y(), report.sets[99].level);
    EXPECT_EQ(target->name().toStdString(), "0.900 s/box 以下でレベルアップ");
    EXPECT_EQ(target->at(0).y(), 0.9);
    // The level has an axis of its own, on the right.
    EXPECT_EQ(level->attachedAxes().size(), 2);
    EXPECT_EQ(view->chart()->axes(Qt::Vertical, level).front()->alignment(), Qt::AlignRight);
    for (std::size_t k = 0; k < report.figures.size(); ++k) {
      auto* value = window->findChild<QLabel*>(QString("figure%1").arg(k));
      ASSERT_NE(value, nullptr);
      EXPECT_EQ(value->text().toStdString(), report.figures[k].value);
    }
    const QPixmap grab = window->grab();
    EXPECT_TRUE(grab.save("progress_window.png"));
    window->close();
  });
  platform.ShowProgress(report);
  EXPECT_TRUE(seen);
}

// The axes of sets and levels tick at whole numbers only, for 1, 2 and 100 sets; the three lines
// differ in colour and in style: s/box solid, the level in steps, the level-up condition dashed.
TEST(ProgressWindowOnQt, AxesTickAtWholeNumbersAndTheLinesDifferInStyle) {
  QtPlatform platform;
  for (const int count : {1, 2, 100}) {
    SCOPED_TRACE(count);
    HistoryRead history = HundredSets();
    // Keeps the oldest rows. The first two sets are both at level 1 (1 + 0 / 8 and 1 + 1 / 8), so
    // for counts 1 and 2 the level axis must find a whole interval for a single value.
    history.rows.resize(static_cast<std::size_t>(count));
    const ProgressReport report =
        BuildProgressReport("alice.history.csv", history, "2026/12/20 18:00:00", 0.9);
    WhenModalOpens([&](QWidget* window) {
      auto* view = window->findChild<QChartView*>("progressChart");
      ASSERT_NE(view, nullptr);
      const QList<QAbstractSeries*> series = view->chart()->series();
      ASSERT_EQ(series.size(), 3);
      auto* speed = qobject_cast<QLineSeries*>(series[0]);
      auto* level = qobject_cast<QLineSeries*>(series[1]);
      auto* target = qobject_cast<QLineSeries*>(series[2]);
      for (QLineSeries* line : {speed, level}) {
        for (QAbstractAxis* axis : line->attachedAxes()) {
          auto* values = qobject_cast<QValueAxis*>(axis);
          ASSERT_NE(values, nullptr);
          // Seconds per box are fractions, so this axis is exempt from whole ticks.
          if (values->titleText() == "s/box")
            continue;
          SCOPED_TRACE(values->titleText().toStdString());
          // Dynamic ticks step by the interval from an anchor; a fixed tick count splits the range
          // evenly and can land between whole numbers.
          EXPECT_EQ(values->tickType(), QValueAxis::TicksDynamic);
          EXPECT_GE(values->tickInterval(), 1.0);
          EXPECT_EQ(values->tickInterval(), std::round(values->tickInterval()));
          // Limits crowding: a span of 99 passes with an interval of 10 (9.9) but fails with 5
          // (19.8).
          EXPECT_LE((values->max() - values->min()) / values->tickInterval(), 10.0);
          EXPECT_EQ(values->labelFormat(), "%d");
        }
      }
      // Each level stays flat until the next set: one point more per change of set.
      EXPECT_EQ(level->count(), 2 * count - 1);
      EXPECT_EQ(speed->pen().style(), Qt::SolidLine);
      EXPECT_EQ(level->pen().style(), Qt::SolidLine);
      EXPECT_EQ(target->pen().style(), Qt::DashLine);
      EXPECT_NE(speed->pen().color(), level->pen().color());
      EXPECT_NE(level->pen().color(), target->pen().color());
      window->close();
    });
    platform.ShowProgress(report);
  }
}

TEST(ProgressWindowOnQt, EmptyHistorySaysSoInsteadOfDrawingAxes) {
  QtPlatform platform;
  const ProgressReport report = BuildProgressReport(
      "a.history.csv", {HistoryStatus::Missing, {}, 0}, "2026/12/20 12:00:00", 0.9);
  WhenModalOpens([&](QWidget* window) {
    EXPECT_EQ(window->findChild<QChartView*>(), nullptr);
    EXPECT_EQ(window->findChild<QPushButton*>("progressExport"), nullptr);
    auto* notice = window->findChild<QLabel*>("progressNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text().toStdString(), "まだ記録されたセットがありません");
    window->close();
  });
  platform.ShowProgress(report);
}

TEST(ProgressWindowOnQt, ExportSavesTheHistoryWhereThePlayerChooses) {
  QtPlatform platform;
  const ProgressReport report = HundredSetReport();
  const QString path = QDir::current().absoluteFilePath("chosen.csv");
  // A file left by an earlier run could bring up the question about replacing it, or pass for this
  // run's export.
  QFile::remove(path);
  WhenModalOpens([&](QWidget* window) {
    // Queued before the click that opens the chooser. The progress window is still open and modal
    // then, so it is passed as the one to ignore; otherwise the poll could take it for the
    // chooser.
    WhenModalOpens(
        [&](QWidget* chooser) {
          auto* dialog = qobject_cast<QFileDialog*>(chooser);
          ASSERT_NE(dialog, nullptr);
          EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
          auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
          ASSERT_NE(name, nullptr);
          // A new file, dated, never the live history.
          EXPECT_EQ(name->text().toStdString(), "alice.history-2026-12-20.csv");
          name->setText(path);
          QTest::keyClick(name, Qt::Key_Return);
          // Queued rather than called here, so that the chooser can finish its own event handling
          // before the window beneath it closes.
          QTimer::singleShot(0, window, &QWidget::close);
        },
        window);
    QTest::mouseClick(window->findChild<QPushButton*>("progressExport"), Qt::LeftButton);
  });
  platform.ShowProgress(report);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(), report.exportText);
}

}  // namespace
}  // namespace kubrix
