/*
 * Picks the dialogs' font and turns dialog units into pixels from its measured size. A DialogUnits
 * takes its two base values once, and every conversion then goes through Scale.
 */
#include "platform/qt/dialog_layout.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

#include "resources/resources.h"

namespace kubrix {
namespace {

// Rounds units × base / divisor to the nearest pixel, halves away from zero.
int Scale(int units, int base, int divisor) {
  const long long product = static_cast<long long>(units) * base;
  const long long half = divisor / 2;
  // Division cuts towards zero, so half is added away from zero: 7 units at base 6 over 4 are 10.5
  // and give 11, and -7 give -11.
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace

QFont DialogFont(std::string_view face, int points) {
  QFont font;
  const QString family = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
  if (face == kDialogFontFace) {
    font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
  } else {
    font.setFamily(family);
  }
  font.setPointSize(points);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  // The average width of the Latin letters, as dialog managers measure it.
  const QFontMetrics metrics(font);
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Over 52 letters, dividing by 26 gives twice the average, which is then halved with rounding:
  // 330 pixels give 12, then 6.
  baseX_ = (letters / 26 + 1) / 2;
  baseY_ = metrics.height();
}

int DialogUnits::ToPixelsX(int units) const {
  return Scale(units, baseX_, 4);
}

int DialogUnits::ToPixelsY(int units) const {
  return Scale(units, baseY_, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
  return {ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height)};
}

}  // namespace kubrix
