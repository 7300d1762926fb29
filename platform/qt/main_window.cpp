#include "platform/qt/main_window.h"

#include <QAbstractButton>
#include <QBackingStore>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/qt/frame_canvas.h"
#include "platform/qt/painter_canvas.h"

namespace kubrix {
namespace {

std::optional<Key> KeyOf(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return std::nullopt;
  const int key = event.key();
  if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
    return Key::Character;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return Key::Return;
    case Qt::Key_Backspace:
      return Key::BackSpace;
    case Qt::Key_Escape:
      return Key::Escape;
    case Qt::Key_Left:
      return Key::Left;
    case Qt::Key_Right:
      return Key::Right;
    case Qt::Key_Up:
      return Key::Up;
    case Qt::Key_Down:
      return Key::Down;
    case Qt::Key_Home:
      return Key::Home;
    case Qt::Key_End:
      return Key::End;
    case Qt::Key_PageUp:
      return Key::PageUp;
    case Qt::Key_PageDown:
      return Key::PageDown;
    case Qt::Key_Space:
      return Key::Space;
    case Qt::Key_Tab:
      return Key::Tab;
    default:
      return std::nullopt;
  }
}

// The keys that the game sees before a focused button does: the arrows, and Return for a
// typed number (the game leaves Return to the button when nothing is typed).
bool OfferedFirst(Key key) {
  return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down ||
         key == Key::Return;
}

// The colour of all the device pixels of rect (in the window's pixels), when they have one.
std::optional<QRgb> OneColour(const QImage& image, const QRect& rect) {
  const int ratio = static_cast<int>(image.devicePixelRatio());
  const QRect pixels = QRect(rect.topLeft() * ratio, rect.size() * ratio) & image.rect();
  if (pixels.isEmpty())
    return std::nullopt;
  const auto* first =
      reinterpret_cast<const QRgb*>(image.constScanLine(pixels.top())) + pixels.left();
  const QRgb colour = *first;
  if (std::find_if(first, first + pixels.width(), [colour](QRgb p) { return p != colour; }) !=
      first + pixels.width())
    return std::nullopt;
  const std::size_t bytes = static_cast<std::size_t>(pixels.width()) * 4;
  for (int y = pixels.top() + 1; y <= pixels.bottom(); ++y) {
    if (std::memcmp(image.constScanLine(y) + pixels.left() * 4, first, bytes) != 0)
      return std::nullopt;
  }
  return colour;
}

// Copies these device pixels of one 32-bit image to another, their top left corner at `at`.
void CopyPixels(const QImage& from, const QRect& pixels, QImage& to, QPoint at) {
  for (int y = 0; y < pixels.height(); ++y)
    std::memcpy(to.scanLine(at.y() + y) + at.x() * 4,
                from.constScanLine(pixels.top() + y) + pixels.left() * 4,
                static_cast<std::size_t>(pixels.width()) * 4);
}

}  // namespace

MainWindow::MainWindow(const DialogTemplate& dialogTemplate, MainWindowHandler& handler)
    : TemplateDialog(dialogTemplate, nullptr,
                     Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      handler_(handler),
      menu_(this) {
  setSizeGripEnabled(false);
  connect(&timer_, &QTimer::timeout, this, [this] { handler_.OnTimer(); });
  // The window menu's keys of other desktops; the menu key comes as a context-menu event.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::ALT | Qt::Key_Space), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [this] { RunWindowMenu({0, 0}); });
  }
  // A focused button takes the arrow keys to move the focus and Return to press itself; the
  // handler sees them first.
  for (const DialogItem& item : dialogTemplate.items) {
    QWidget* control = Control(item.id);
    if (control == nullptr)
      continue;
    control->installEventFilter(this);
    // The style's polish clears the attribute, so it comes after; a new style polishes again.
    if (qobject_cast<QAbstractButton*>(control) != nullptr) {
      control->ensurePolished();
      control->setAttribute(Qt::WA_OpaquePaintEvent);
    }
  }
  // Every paint fills its background itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool MainWindow::OfferKey(const QKeyEvent& event) {
  const std::optional<Key> key = KeyOf(event);
  if (!key)
    return false;
  const std::string text = *key == Key::Character ? event.text().toStdString() : std::string();
  return handler_.OnKey(*key, text);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (auto* button = qobject_cast<QAbstractButton*>(watched)) {
    if (event->type() == QEvent::StyleChange) {
      button->setAttribute(Qt::WA_OpaquePaintEvent);
      looks_.Forget();
    }
    if (event->type() == QEvent::Paint && button->testAttribute(Qt::WA_OpaquePaintEvent) &&
        PaintUnder(button))
      return true;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    const std::optional<Key> key = KeyOf(keyEvent);
    if (key && OfferedFirst(*key) && OfferKey(keyEvent))
      return true;
  }
  return TemplateDialog::eventFilter(watched, event);
}

// Reached by the keys that the focused button leaves alone. Space presses the focused or
// default button, as before, and so does Return when the handler leaves it; Tab never gets
// here; arrows and Return were offered by the filter unless no button has the focus.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  const std::optional<Key> key = KeyOf(*event);
  const bool offered =
      key && OfferedFirst(*key) && focusWidget() != nullptr && focusWidget() != this;
  if (key && *key != Key::Space && !offered && OfferKey(*event)) {
    event->accept();
    return;
  }
  TemplateDialog::keyPressEvent(event);
}

void MainWindow::RunWindowMenu(QPoint clientPos) {
  QAction* chosen = menu_.exec(mapToGlobal(clientPos));
  if (chosen != nullptr)
    handler_.OnSysCommand(chosen->data().toUInt(), 0);
}

void MainWindow::OnButton(int id) {
  handler_.OnCommand(id);
}

void MainWindow::UpdateAll() {
  measurePending_ = true;
  const QRect part = drawn_.isNull() ? rect() : drawn_;
  stale_ |= part;
  update(part);
}

void MainWindow::UpdatePart(const QRect& rect) {
  stale_ |= rect;
  update(rect);
  if (!drawn_.isNull())
    drawn_ |= rect;
}

bool MainWindow::event(QEvent* event) {
  // The picture is measured and painted in this one event, from the same state: the repaint
  // covers the old picture and the new one.
  if (event->type() == QEvent::UpdateRequest && measurePending_) {
    measurePending_ = false;
    ExtentCanvas extent;
    handler_.OnPaint(extent);
    // Outlines may stray a pixel beyond the drawn corners; two more leave no doubt.
    constexpr int stray = 3;
    const QRect now =
        extent.Extent().isNull() ? QRect() : extent.Extent().adjusted(-stray, -stray, stray, stray);
    if (!drawn_.isNull()) {
      stale_ |= drawn_ | now;
      update(drawn_ | now);
    }
    drawn_ = now.isNull() ? drawn_ : now;
  }
  return TemplateDialog::event(event);
}

bool MainWindow::UsesFrame() const {
  const qreal ratio = devicePixelRatio();
  return ratio >= 1.0 && std::trunc(ratio) == ratio;
}

void MainWindow::FitFrame() {
  const qreal ratio = devicePixelRatio();
  if (frame_.size() != size() * ratio || frame_.devicePixelRatio() != ratio) {
    frame_ = QImage(size() * ratio, QImage::Format_RGB32);
    frame_.setDevicePixelRatio(ratio);
    stale_ = QRegion(rect());
  }
}

void MainWindow::DrawIntoFrame(const QRect& rect) {
  FrameCanvas canvas(frame_, rect, palette().brush(backgroundRole()));
  handler_.OnPaint(canvas.Pixels());
  stale_ -= rect;
}

bool MainWindow::PaintUnder(QWidget* button) {
  const QRect under = button->geometry();
  if (!UsesFrame()) {
    QPainter painter(button);
    painter.translate(-under.topLeft());
    painter.fillRect(under, palette().brush(backgroundRole()));
    PainterCanvas canvas(painter, under);
    handler_.OnPaint(canvas);
    return false;
  }
  FitFrame();
  if (stale_.intersects(under))
    DrawIntoFrame((stale_ & under).boundingRect());
  auto* push = qobject_cast<QPushButton*>(button);
  if (push != nullptr) {
    if (const std::optional<QRgb> colour = ColourUnder(under)) {
      looks_.Paint(*push, *colour);
      return true;
    }
  }
  QPainter painter(button);
  painter.drawImage(QPoint(0, 0), frame_,
                    QRectF(QPointF(under.topLeft()) * frame_.devicePixelRatio(),
                           QSizeF(under.size()) * frame_.devicePixelRatio()));
  return false;
}

std::optional<QRgb> MainWindow::ColourUnder(const QRect& under) const {
  // Beyond where the picture draws, the frame holds the background alone.
  const QBrush background = palette().brush(backgroundRole());
  if (!drawn_.isNull() && !drawn_.intersects(under) && background.style() == Qt::SolidPattern)
    return background.color().rgb();
  return OneColour(frame_, under);
}

QImage* MainWindow::StoreImage() {
  // A grab paints the window into a picture of its own, a child window at an offset: both are
  // told apart by where this paint is redirected.
  QPoint offset;
  QPaintDevice* device = redirected(&offset);
  if (!isWindow() || backingStore() == nullptr || device != backingStore()->paintDevice() ||
      device->devType() != QInternal::Image || !offset.isNull())
    return nullptr;
  auto* image = static_cast<QImage*>(device);
  const bool pixels = image->format() == QImage::Format_RGB32 ||
                      image->format() == QImage::Format_ARGB32_Premultiplied;
  // A shared image would be copied by the first write, away from what Qt puts on screen.
  if (!pixels || !image->isDetached() || image->devicePixelRatio() != frame_.devicePixelRatio() ||
      !image->rect().contains(QRect(QPoint(0, 0), frame_.size())))
    return nullptr;
  return image;
}

void MainWindow::PaintIntoStore(QImage& store, const QRegion& region) {
  const QRect bounds = region.boundingRect();
  const QRegion kept = QRegion(bounds) - region;
  const int ratio = static_cast<int>(store.devicePixelRatio());
  std::vector<QImage> keptPixels;
  keptPixels.reserve(static_cast<std::size_t>(kept.rectCount()));
  for (const QRect& part : kept)
    keptPixels.push_back(store.copy(QRect(part.topLeft() * ratio, part.size() * ratio)));
  {
    FrameCanvas canvas(store, bounds, palette().brush(backgroundRole()));
    handler_.OnPaint(canvas.Pixels());
  }
  auto keptPart = keptPixels.cbegin();
  for (const QRect& part : kept) {
    const QRect pixels(part.topLeft() * ratio, part.size() * ratio);
    CopyPixels(store, pixels, frame_, pixels.topLeft());
    CopyPixels(*keptPart, keptPart->rect(), store, pixels.topLeft());
    ++keptPart;
  }
  // The frame now holds the picture only where it was put back.
  stale_ = (stale_ | region) - kept;
}

void MainWindow::paintEvent(QPaintEvent* event) {
  NoteOuterSize();
  const QRect rect = event->rect();
  if (!UsesFrame()) {
    QPainter painter(this);
    painter.fillRect(rect, palette().brush(backgroundRole()));
    PainterCanvas canvas(painter, rect);
    handler_.OnPaint(canvas);
    return;
  }
  FitFrame();
  if (QImage* store = StoreImage()) {
    PaintIntoStore(*store, event->region());
    return;
  }
  DrawIntoFrame(rect);
  QPainter painter(this);
  const qreal ratio = frame_.devicePixelRatio();
  // A rectangle at a time: within a rectangular clip Qt copies the rows straight, where the
  // region's clip (the window less its buttons) would blend them span by span, across threads.
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    painter.drawImage(part.topLeft(), frame_,
                      QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
  }
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  TemplateDialog::resizeEvent(event);
  outerSize_ = frameGeometry().size();
  handler_.OnSize(width(), height());
}

void MainWindow::NoteOuterSize() {
  if (outerSize_.isValid() && frameGeometry().size() != outerSize_) {
    outerSize_ = frameGeometry().size();
    handler_.OnSize(width(), height());
  }
}

void MainWindow::showEvent(QShowEvent* event) {
  TemplateDialog::showEvent(event);
  ApplyMinimumSize();
  NoteOuterSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  TemplateDialog::moveEvent(event);
  ApplyMinimumSize();
  NoteOuterSize();
}

void MainWindow::changeEvent(QEvent* event) {
  TemplateDialog::changeEvent(event);
  // The frame's margins are known once the window manager has framed the window, at the latest
  // when it first activates it.
  if (event->type() == QEvent::ActivationChange) {
    ApplyMinimumSize();
    NoteOuterSize();
  }
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  const bool mouse = event->reason() == QContextMenuEvent::Mouse;
  if (mouse && childAt(event->pos()) != nullptr)
    return;
  RunWindowMenu(mouse ? event->pos() : QPoint(0, 0));
}

void MainWindow::ApplyMinimumSize() {
  const Size outer = handler_.OnGetMinMaxInfo();
  const QSize frame = frameGeometry().size() - geometry().size();
  setMinimumSize(std::max(0, outer.cx - frame.width()), std::max(0, outer.cy - frame.height()));
}

}  // namespace kubrix
