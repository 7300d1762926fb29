// Icon 128 of the resources as Qt images.
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "resources/resources.h"

namespace kubrix {

QImage IconQImage(const IconImage& image);
// Both images, large and small.
QIcon ApplicationQIcon();
// The large image, for the about box and the minimised window.
QPixmap ApplicationIcon32();

}  // namespace kubrix
