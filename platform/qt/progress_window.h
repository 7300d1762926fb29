// The progress window on Qt Charts: seconds per box per set with the level-up line, the level
// per set on a second axis, the heat map of sets per day, the figures, and the export of the
// history as CSV.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/dialogs.h"

namespace kubrix {

class ProgressWindow : public QDialog {
 public:
  ProgressWindow(const ProgressReport& report, QWidget* owner);

  // Asks where to save the export (Qt's own file dialog) and writes it there; a failure is told
  // in a message box.
  void Export();

 private:
  QWidget* MakeChart() const;
  QWidget* MakeFigures() const;

  const ProgressReport& report_;
};

// Replaces the file at path atomically with text; false on any failure.
bool SaveExportText(const QString& path, const std::string& text);

}  // namespace kubrix
