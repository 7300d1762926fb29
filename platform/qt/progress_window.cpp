/*
 * Builds the progress dialog from a ProgressReport. The constructor chooses between two contents:
 * a lone notice when the report carries one, or else the chart, the heat map if there are calendar
 * days, and the figures, stacked from top to bottom. MakeChart and MakeFigures read the report
 * through a reference that the window keeps, and so does Export when its button is clicked, so the
 * report must outlive the window. Export only asks for a path and reports failure; SaveExportText
 * does the writing.
 */
#include "platform/qt/progress_window.h"

#include <QChart>
#include <QChartView>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "catalogue/text.h"
#include "platform/qt/message_box.h"

namespace kubrix {
namespace {

// Shares its name with the catalogue's lookup: in Text(Text(TextId::Close)) the inner call fetches
// the text for the id and the outer one, this function, turns it into a QString.
QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Sets per day as a heat map: a column per week, Monday at the top, the darker the more sets.
class PracticeHeatMap : public QWidget {
 public:
  // offset_ is the row of the first day: dayOfWeek runs from 1 for Monday to 7 for Sunday, so a
  // Thursday gives 3. A date that cannot be parsed has day 0, and max keeps the offset at 0
  // instead of -1.
  PracticeHeatMap(const std::string& firstDay, const std::vector<int>& sets)
      : sets_(sets),
        offset_(std::max(0, QDate::fromString(Text(firstDay), "yyyy-MM-dd").dayOfWeek() - 1)) {
    setObjectName("progressCalendar");
    // Rounds up to whole weeks, counting the blank cells before the first day: offset 3 with 30
    // days gives 39 / 7 = 5 columns.
    const int weeks = (offset_ + static_cast<int>(sets_.size()) + 6) / 7;
    setFixedSize(weeks * kPitch + 1, 7 * kPitch + 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (std::size_t k = 0; k < sets_.size(); ++k) {
      const int at = offset_ + static_cast<int>(k);
      const int n = sets_[k];
      // Grey stands for no sets; the greens then cover 1, 2 to 3, 4 to 6, and 7 or more.
      const QColor colour = n == 0  ? QColor(230, 230, 230)
                            : n < 2 ? QColor(172, 220, 160)
                            : n < 4 ? QColor(100, 180, 90)
                            : n < 7 ? QColor(40, 130, 40)
                                    : QColor(10, 80, 20);
      // The quotient is the week's column and the remainder the weekday's row: at = 10 lands in
      // column 1, row 3, at pixel (13, 39). Squares of 11 pixels on a pitch of 13 leave a gap of
      // 2.
      painter.fillRect(at / 7 * kPitch, at % 7 * kPitch, kPitch - 2, kPitch - 2, colour);
    }
  }

 private:
  static constexpr int kPitch = 13;
  std::vector<int> sets_;
  int offset_;
};

// Figures stand in columns of this many rows: today's, all time's, then the rest.
constexpr int kFigureRows = 5;

// Colours of the Okabe-Ito palette, which players with any colour vision tell apart; the lines
// differ in their style too.
const QColor kSpeedColor(0x00, 0x72, 0xB2);    // blue, solid
const QColor kLevelColor(0xE6, 0x9F, 0x00);    // orange, stepped
const QColor kLevelUpColor(0xD5, 0x5E, 0x00);  // vermillion, dashed

QPen LinePen(const QColor& color, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(color);
  pen.setWidth(2);
  pen.setStyle(style);
  return pen;
}

// Ticks 1, 2 or 5 times a power of ten apart, at most ten steps over span.
int WholeStep(int span) {
  // Tries 1, 2, 5, 10, 20 and so on in rising order, so the first that fits is the finest: a span
  // of 23 gives 5, a span of 120 gives 20.
  for (int scale = 1;; scale *= 10) {
    for (int m : {1, 2, 5}) {
      if (span <= 10 * m * scale)
        return m * scale;
    }
  }
}

// An axis of whole numbers (sets, levels) from low to at least high, with labels at whole
// numbers only, so that no two read the same.
void WholeNumberAxis(QValueAxis& axis, int low, int high) {
  // At least 1, so that equal ends still make an axis with some length and a step to divide by.
  const int span = std::max(1, high - low);
  const int step = WholeStep(span);
  // Rounds the length up to whole steps: from 1 to 24 the span is 23 and the step 5, so the axis
  // runs from 1 to 26.
  axis.setRange(low, low + (span + step - 1) / step * step);
  axis.setTickType(QValueAxis::TicksDynamic);
  // Ticks are counted from 0, not from low, so an axis that starts at 1 with step 5 is labelled 5,
  // 10, 15.
  axis.setTickAnchor(0);
  axis.setTickInterval(step);
  axis.setMinorTickCount(0);
  axis.setLabelFormat("%d");
}

}  // namespace

ProgressWindow::ProgressWindow(const ProgressReport& report, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      report_(report) {
  setWindowTitle(Text(report.caption));
  auto* layout = new QVBoxLayout(this);
  if (report.notice.empty()) {
    // The stretch of 1 gives the chart the spare height when the window grows; the heat map and
    // the figures keep theirs.
    layout->addWidget(MakeChart(), 1);
    if (!report.calendarSets.empty())
      layout->addWidget(new PracticeHeatMap(report.calendarFirstDay, report.calendarSets), 0,
                        Qt::AlignHCenter);
    layout->addWidget(MakeFigures());
  } else {
    auto* notice = new QLabel(Text(report.notice));
    notice->setObjectName("progressNotice");
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setMinimumSize(360, 120);
    layout->addWidget(notice, 1);
  }
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(Text(Text(TextId::Close)), QDialogButtonBox::RejectRole);
  if (!report.exportText.empty()) {
    QPushButton* exportButton =
        buttons->addButton(Text(Text(TextId::ProgressExportCsv)), QDialogButtonBox::ActionRole);
    exportButton->setObjectName("progressExport");
    connect(exportButton, &QPushButton::clicked, this, &ProgressWindow::Export);
  }
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  if (report.notice.empty())
    resize(760, 600);
}

// The returned view has no parent yet; the layout it is added to takes it over. The view owns the
// chart, and the chart owns the series and axes added to it.
QWidget* ProgressWindow::MakeChart() const {
  auto* chart = new QChart;
  const int count = static_cast<int>(report_.sets.size());
  auto* speed = new QLineSeries;
  speed->setName(Text(Text(TextId::ProgressSecondsPerBox)));
  auto* level = new QLineSeries;
  level->setName(Text(Text(TextId::ProgressLevel)));
  // Starts from the level-up time, so that its line stays within the axis even when every set was
  // faster.
  double top = report_.levelUpSecondsPerBox;
  int highest = 1;
  for (int k = 0; k < count; ++k) {
    const ProgressSet& set = report_.sets[static_cast<std::size_t>(k)];
    speed->append(k + 1, set.secondsPerBox);
    // A level holds from one set to the next: a step, not a slope.
    if (k > 0)
      level->append(k + 1, report_.sets[static_cast<std::size_t>(k - 1)].level);
    // Two points at the same x draw the riser: levels 2 and then 3 give (1, 2), (2, 2), (2, 3).
    level->append(k + 1, set.level);
    top = std::max(top, set.secondsPerBox);
    highest = std::max(highest, set.level);
  }
  speed->setPointsVisible(count <= 200);
  chart->addSeries(speed);
  chart->addSeries(level);
  speed->setPen(LinePen(kSpeedColor));
  speed->setColor(kSpeedColor);
  level->setPen(LinePen(kLevelColor));

  auto* sets = new QValueAxis;
  sets->setTitleText(Text(Text(TextId::ProgressSetAxis)));
  // With no set or a single one the axis still runs from 1 to 2, which leaves the level-up line
  // two distinct ends.
  WholeNumberAxis(*sets, 1, std::max(2, count));
  auto* seconds = new QValueAxis;
  seconds->setTitleText(Text(Text(TextId::ProgressSecondsPerBox)));
  seconds->setLabelFormat("%.2f");
  // A tenth of headroom above the slowest time, so 2.0 gives 2.2 before the rounding to nice
  // numbers. Without a positive time the range is 0 to 1, never empty.
  seconds->setRange(0.0, top > 0.0 ? top * 1.1 : 1.0);
  seconds->applyNiceNumbers();
  auto* levels = new QValueAxis;
  levels->setTitleText(Text(Text(TextId::ProgressLevel)));
  WholeNumberAxis(*levels, 0, highest + 1);
  chart->addAxis(sets, Qt::AlignBottom);
  chart->addAxis(seconds, Qt::AlignLeft);
  chart->addAxis(levels, Qt::AlignRight);
  // A series can be attached only to an axis of the same chart, so both must have been added
  // before this.
  speed->attachAxis(sets);
  speed->attachAxis(seconds);
  level->attachAxis(sets);
  level->attachAxis(levels);

  if (report_.levelUpSecondsPerBox > 0.0) {
    auto* target = new QLineSeries;
    target->setName(Text(report_.levelUpLabel));
    target->append(1, report_.levelUpSecondsPerBox);
    target->append(std::max(2, count), report_.levelUpSecondsPerBox);
    chart->addSeries(target);
    target->setPen(LinePen(kLevelUpColor, Qt::DashLine));
    target->attachAxis(sets);
    target->attachAxis(seconds);
  }
  // Each entry shows its line as drawn, dashes included, in a font that reads.
  QLegend* legend = chart->legend();
  legend->setAlignment(Qt::AlignBottom);
  legend->setMarkerShape(QLegend::MarkerShapeFromSeries);
  QFont font = legend->font();
  // pointSizeF is -1 for a font sized in pixels; max turns that into 10 points as well.
  font.setPointSizeF(std::max(font.pointSizeF(), 10.0));
  legend->setFont(font);
  auto* view = new QChartView(chart);
  view->setObjectName("progressChart");
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(480, 300);
  return view;
}

QWidget* ProgressWindow::MakeFigures() const {
  auto* figures = new QWidget;
  auto* grid = new QGridLayout(figures);
  for (std::size_t k = 0; k < report_.figures.size(); ++k) {
    // Each block of rows takes two grid columns, label and value: figure 7 goes to row 2, with its
    // label in column 2 and its value in column 3.
    const int row = static_cast<int>(k) % kFigureRows;
    const int column = 2 * (static_cast<int>(k) / kFigureRows);
    auto* value = new QLabel(Text(report_.figures[k].value));
    value->setObjectName(QString("figure%1").arg(k));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(new QLabel(Text(report_.figures[k].label)), row, column);
    grid->addWidget(value, row, column + 1);
  }
  grid->setHorizontalSpacing(16);
  return figures;
}

void ProgressWindow::Export() {
  QFileDialog dialog(this, Text(Text(TextId::ProgressExportTitle)), QDir::currentPath(),
                     "CSV (*.csv)");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setDefaultSuffix("csv");
  dialog.selectFile(Text(report_.exportName));
  // Cancelling writes nothing and shows no message.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  if (!SaveExportText(dialog.selectedFiles().front(), report_.exportText))
    RunMessageBox(this, MessageIcon::Warning, Text(TextId::CaptionWarning),
                  Text(TextId::ExportFailed));
}

// The bytes go to a temporary file, and only commit puts it in place of the old one. A failed open
// or a short write returns before commit, so the old file stays as it was. Empty text counts as
// success and leaves an empty file.
bool SaveExportText(const QString& path, const std::string& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const auto size = static_cast<qint64>(text.size());
  return file.write(text.data(), size) == size && file.commit();
}

}  // namespace kubrix
