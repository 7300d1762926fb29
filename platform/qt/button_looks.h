// The looks of push buttons as the style paints them, kept per state: a button that shows a
// look it has shown before is painted by copying it. A look is kept only over a background of
// one colour, which it then covers whole (the style's rounded corners blend into it).
#pragma once

#include <QFont>
#include <QImage>
#include <QPushButton>
#include <QRgb>
#include <QString>
#include <map>
#include <tuple>

namespace kubrix {

class ButtonLooks {
 public:
  // Paints the button's look over a background of this colour, from the kept looks or, the
  // first time, drawn by the button's style as the button's own paint draws it.
  void Paint(QPushButton& button, QRgb under);
  // A new style may stand where an old one stood.
  void Forget() { looks_.clear(); }

 private:
  // What the look depends on: the style and its option (state, features, text, icon,
  // palette), the font, the size in device pixels and the colour under it.
  using Key = std::tuple<const void*, int, int, int, QString, qint64, int, int, qint64, QFont, int,
                         int, double, QRgb>;

  std::map<Key, QImage> looks_;
};

}  // namespace kubrix
