// Writes the desktop's icons: DIR/<size>/kubrix.png for every size of the icon theme and
// DIR/scalable/kubrix.svg, all drawn from icon 128's pile.
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/app_icon.h"

namespace {

// Creates the folder before opening the file, and compares the byte count so that a short write
// counts as failure.
bool WriteSvg(const QString& folder) {
  const std::string svg = kubrix::ApplicationIconSvg();
  QFile file(folder + "/kubrix.svg");
  return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly) &&
         file.write(svg.data(), static_cast<qint64>(svg.size())) == static_cast<qint64>(svg.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s DIR SIZE...\n", argv[0]);
    // Status 2 means wrong usage, 1 a failed icon.
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  for (int k = 2; k < argc; ++k) {
    // Text that is no number gives 0 and ends in the error below. The folder takes the argument as
    // typed, so 48 writes DIR/48/kubrix.png.
    const int size = std::atoi(argv[k]);
    const QString folder = root.filePath(QString::fromLocal8Bit(argv[k]));
    if (size <= 0 || !QDir().mkpath(folder) ||
        !kubrix::IconQImage(kubrix::DrawApplicationIcon(size)).save(folder + "/kubrix.png")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
      // Stops at the first failure; icons already written stay.
      return 1;
    }
  }
  if (!WriteSvg(root.filePath("scalable"))) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(root.filePath("scalable")));
    return 1;
  }
  return 0;
}
