// Writes icon 128 as DIR/32/kubrix.png and DIR/16/kubrix.png for the desktop's icon theme.
#include <QDir>
#include <cstdio>

#include "platform/qt/app_icon.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  for (const kubrix::IconImage& image : kubrix::ApplicationIcon()) {
    const QString folder =
        QDir(QString::fromLocal8Bit(argv[1])).filePath(QString::number(image.width));
    if (!QDir().mkpath(folder) || !kubrix::IconQImage(image).save(folder + "/kubrix.png")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
