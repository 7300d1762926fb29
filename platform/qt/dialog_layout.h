// The dialogs' font and the conversion of their dialog units to pixels.
#pragma once

#include <QFont>
#include <QRect>
#include <string_view>

namespace kubrix {

// The template's face and point size; "ＭＳ Ｐゴシック" becomes the proportional Japanese
// gothic of Linux desktops (IPAPGothic, else Noto Sans CJK JP).
QFont DialogFont(std::string_view face, int points);

// Dialog units of one font: a quarter of its average character width horizontally and an eighth
// of its character height vertically.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);
  // Of a font already measured: its base width and height in pixels.
  DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}
  int BaseX() const { return baseX_; }
  int BaseY() const { return baseY_; }
  int ToPixelsX(int units) const;
  int ToPixelsY(int units) const;
  QRect ToPixels(int x, int y, int width, int height) const;

 private:
  int baseX_;
  int baseY_;
};

}  // namespace kubrix
