#include "platform/qt/painter_canvas.h"

#include <QApplication>

#include "platform/qt/app_icon.h"

namespace kubrix {

PainterCanvas::PainterCanvas(QPainter& painter, const QRect& area) : painter_(painter) {
  // A rectangular clip lets the raster engine draw one-pixel outlines straight into the pixels,
  // about three times faster than through its general span path.
  painter_.setClipRect(area);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(QPen(Qt::black, 1, Qt::SolidLine));
}

void PainterCanvas::FillPolygon(Color fill, const std::array<Point, 4>& corners) {
  const QPoint points[4] = {{corners[0].x, corners[0].y},
                            {corners[1].x, corners[1].y},
                            {corners[2].x, corners[2].y},
                            {corners[3].x, corners[3].y}};
  painter_.setBrush(QColor(fill.red, fill.green, fill.blue));
  painter_.drawPolygon(points, 4, Qt::WindingFill);
}

void PainterCanvas::DrawIcon(int x, int y) {
  painter_.drawPixmap(x, y, ApplicationIcon32());
}

Size PainterCanvas::IconSize() const {
  const QSize size = ApplicationIcon32().size();
  return {size.width(), size.height()};
}

void PainterCanvas::DrawText(int x, int y, int size, Color color, const std::string& text) {
  // The application's font is the dialogs' Japanese face.
  QFont font = QApplication::font();
  font.setPixelSize(std::max(1, size));
  painter_.setFont(font);
  painter_.setPen(QColor(color.red, color.green, color.blue));
  painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), QString::fromStdString(text));
  painter_.setPen(QPen(Qt::black, 1, Qt::SolidLine));
}

}  // namespace kubrix
