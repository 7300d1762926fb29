#include "platform/qt/progress_window.h"

#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "catalogue/text.h"
#include "platform/qt/message_box.h"

namespace kubrix {
namespace {

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Figures stand in columns of this many rows: today's, all time's, then the rest.
constexpr int kFigureRows = 5;

}  // namespace

ProgressWindow::ProgressWindow(const ProgressReport& report, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      report_(report) {
  setWindowTitle(Text(report.caption));
  auto* layout = new QVBoxLayout(this);
  if (report.notice.empty()) {
    layout->addWidget(MakeChart(), 1);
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

QWidget* ProgressWindow::MakeChart() const {
  auto* chart = new QChart;
  const int count = static_cast<int>(report_.sets.size());
  auto* speed = new QLineSeries;
  speed->setName(Text(Text(TextId::ProgressSecondsPerBox)));
  auto* level = new QLineSeries;
  level->setName(Text(Text(TextId::ProgressLevel)));
  double top = report_.levelUpSecondsPerBox;
  int highest = 1;
  for (int k = 0; k < count; ++k) {
    const ProgressSet& set = report_.sets[static_cast<std::size_t>(k)];
    speed->append(k + 1, set.secondsPerBox);
    level->append(k + 1, set.level);
    top = std::max(top, set.secondsPerBox);
    highest = std::max(highest, set.level);
  }
  speed->setPointsVisible(count <= 200);
  chart->addSeries(speed);
  chart->addSeries(level);

  auto* sets = new QValueAxis;
  sets->setTitleText(Text(Text(TextId::ProgressSetAxis)));
  sets->setLabelFormat("%d");
  sets->setRange(1, std::max(2, count));
  auto* seconds = new QValueAxis;
  seconds->setTitleText(Text(Text(TextId::ProgressSecondsPerBox)));
  seconds->setLabelFormat("%.2f");
  seconds->setRange(0.0, top > 0.0 ? top * 1.1 : 1.0);
  auto* levels = new QValueAxis;
  levels->setTitleText(Text(Text(TextId::ProgressLevel)));
  levels->setLabelFormat("%d");
  levels->setRange(0, highest + 1);
  seconds->applyNiceNumbers();
  levels->applyNiceNumbers();
  chart->addAxis(sets, Qt::AlignBottom);
  chart->addAxis(seconds, Qt::AlignLeft);
  chart->addAxis(levels, Qt::AlignRight);
  speed->attachAxis(sets);
  speed->attachAxis(seconds);
  level->attachAxis(sets);
  level->attachAxis(levels);

  if (report_.levelUpSecondsPerBox > 0.0) {
    auto* target = new QLineSeries;
    target->setName(Text(report_.levelUpLabel));
    target->append(1, report_.levelUpSecondsPerBox);
    target->append(std::max(2, count), report_.levelUpSecondsPerBox);
    QPen pen(Qt::darkGreen);
    pen.setStyle(Qt::DashLine);
    pen.setWidth(2);
    chart->addSeries(target);
    target->setPen(pen);
    target->attachAxis(sets);
    target->attachAxis(seconds);
  }
  chart->legend()->setAlignment(Qt::AlignBottom);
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
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  if (!SaveExportText(dialog.selectedFiles().front(), report_.exportText))
    RunMessageBox(this, MessageIcon::Warning, Text(TextId::CaptionWarning),
                  Text(TextId::ExportFailed));
}

bool SaveExportText(const QString& path, const std::string& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return false;
  const auto size = static_cast<qint64>(text.size());
  return file.write(text.data(), size) == size && file.commit();
}

}  // namespace kubrix
