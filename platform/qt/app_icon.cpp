/*
 * Copies the square pixel arrays of the application's icon into Qt images, for a QIcon of all
 * sizes or a single pixmap.
 */
#include "platform/qt/app_icon.h"

#include <cstring>

namespace kubrix {

QImage IconQImage(const IconImage& image) {
  QImage result(image.width, image.width, QImage::Format_ARGB32);
  for (int row = 0; row < image.width; ++row) {
    // Goes row by row because scanLine gives each row's start in Qt's own layout.
    std::memcpy(result.scanLine(row), image.pixels.data() + row * image.width,
                static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
  }
  return result;
}

QIcon ApplicationQIcon() {
  QIcon icon;
  for (const IconImage& image : ApplicationIcon())
    icon.addPixmap(QPixmap::fromImage(IconQImage(image)));
  return icon;
}

QPixmap ApplicationIcon32() {
  return QPixmap::fromImage(IconQImage(ApplicationIcon().front()));
}

}  // namespace kubrix
