// The yardstick for the game's start-up: a Qt program that shows one small dialog and nothing
// else (desktop_benchmarks.sh times both from the process start to the dialog on screen).
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle("bare Qt dialog");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLineEdit(&dialog));
  layout->addWidget(new QPushButton("OK", &dialog));
  return dialog.exec() == QDialog::Accepted ? 0 : 1;
}
