#include "platform/qt/painter_canvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <map>
#include <utility>

#include "platform/qt/app_icon.h"

namespace kubrix {
namespace {

// The application's font is the dialogs' Japanese face.
QFont TextFont(int size) {
  QFont font = QApplication::font();
  font.setPixelSize(std::max(1, size));
  return font;
}

// A corner of the extent: far beyond any screen is far enough, and keeps a QRect's width from
// overflowing.
QPoint Near(int x, int y) {
  constexpr int far = 1 << 24;
  return {std::clamp(x, -far, far), std::clamp(y, -far, far)};
}

// Measuring a text lays it out, which costs more than drawing a face: the game's few texts are
// measured once per font. Only the GUI thread paints.
template <typename Key, typename Value, typename Measure>
const Value& Remembered(std::map<Key, Value>& kept, const Key& key, Measure measure) {
  constexpr std::size_t kMost = 512;
  const auto known = kept.find(key);
  if (known != kept.end())
    return known->second;
  if (kept.size() >= kMost)
    kept.clear();
  return kept.emplace(key, measure()).first->second;
}

int Ascent(const QFont& font, const QPainter& painter) {
  static std::map<QFont, int> ascents;
  return Remembered(ascents, font, [&] { return painter.fontMetrics().ascent(); });
}

struct TextBox {
  int ascent;
  QRect box;  // about the baseline's start
};

const TextBox& BoxOf(const QFont& font, const QString& text) {
  static std::map<std::pair<QFont, QString>, TextBox> boxes;
  return Remembered(boxes, std::pair(font, text), [&] {
    const QFontMetrics metrics(font);
    return TextBox{metrics.ascent(), metrics.boundingRect(text)};
  });
}

// A line shaped once: its glyphs placed about the line's top left corner, whose baseline lies
// its ascent below. Drawn as glyph runs it gives the pixels of drawing the text itself.
struct ShapedLine {
  QList<QGlyphRun> runs;
  qreal ascent;
};

const ShapedLine& ShapedOf(const QFont& font, const QString& text) {
  static std::map<std::pair<QFont, QString>, ShapedLine> lines;
  return Remembered(lines, std::pair(font, text), [&] {
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return ShapedLine{layout.glyphRuns(), line.isValid() ? line.ascent() : 0.0};
  });
}

}  // namespace

PainterCanvas::PainterCanvas(QPainter& painter, const QRect& area)
    : painter_(painter), area_(area) {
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

void PainterCanvas::FillPolygonOutlined(Color fill, Color outline,
                                        const std::array<Point, 4>& corners) {
  FillPolygonParts(fill, outline, corners, {});
}

void PainterCanvas::FillPolygonParts(Color fill, Color outline, const std::array<Point, 4>& corners,
                                     FaceParts parts) {
  // The fill keeps the fast aliased path; only the outline is antialiased, through pixel
  // centres so that it stays one pixel sharp.
  painter_.setPen(Qt::NoPen);
  if (parts.fill)
    PainterCanvas::FillPolygon(fill, corners);
  QPointF outlinePoints[4];
  for (std::size_t i = 0; i < 4; ++i)
    outlinePoints[i] = QPointF(corners[i].x + 0.5, corners[i].y + 0.5);
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setPen(QPen(QColor(outline.red, outline.green, outline.blue), 1.0));
  painter_.setBrush(Qt::NoBrush);
  painter_.drawPolygon(outlinePoints, 4);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setPen(QPen(Qt::black, 1, Qt::SolidLine));
}

void PainterCanvas::DrawIcon(int x, int y) {
  painter_.drawPixmap(x, y, ApplicationIcon32());
}

Size PainterCanvas::IconSize() const {
  const QSize size = ApplicationIcon32().size();
  return {size.width(), size.height()};
}

Rect PainterCanvas::ClipBounds() const {
  return {area_.left(), area_.top(), area_.left() + area_.width(), area_.top() + area_.height()};
}

void PainterCanvas::DrawText(int x, int y, int size, Color color, const std::string& text) {
  const QFont font = TextFont(size);
  const QString line = QString::fromStdString(text);
  // A line wholly outside the area draws nothing, but laying it out would cost more than many
  // faces: a repaint of one row skips the others. Ink keeps within a font size of the box.
  const TextBox& box = BoxOf(font, line);
  const int margin = std::max(1, size) + 2;
  if (!box.box.translated(x, y + box.ascent)
           .adjusted(-margin, -margin, margin, margin)
           .intersects(area_))
    return;
  painter_.setFont(font);
  painter_.setPen(QColor(color.red, color.green, color.blue));
  // Shaping costs more than drawing the glyphs, and the game's lines come back paint after paint.
  const ShapedLine& shaped = ShapedOf(font, line);
  const QPointF topLeft =
      QPointF(x, y + Ascent(painter_.font(), painter_)) - QPointF(0, shaped.ascent);
  for (const QGlyphRun& run : shaped.runs)
    painter_.drawGlyphRun(topLeft, run);
  painter_.setPen(QPen(Qt::black, 1, Qt::SolidLine));
}

void ExtentCanvas::FillPolygon(Color, const std::array<Point, 4>& corners) {
  for (const Point& p : corners)
    extent_ |= QRect(Near(p.x, p.y), Near(p.x, p.y));
}

void ExtentCanvas::DrawIcon(int x, int y) {
  extent_ |= QRect(Near(x, y), ApplicationIcon32().size());
}

Size ExtentCanvas::IconSize() const {
  const QSize size = ApplicationIcon32().size();
  return {size.width(), size.height()};
}

void ExtentCanvas::DrawText(int x, int y, int size, Color, const std::string& text) {
  const TextBox& box = BoxOf(TextFont(size), QString::fromStdString(text));
  extent_ |= box.box.translated(Near(x, y) + QPoint(0, box.ascent));
}

}  // namespace kubrix
