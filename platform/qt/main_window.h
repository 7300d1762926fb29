// The main window built from its template: the game's handler gets its clicks, resizes and
// paints and keys; the window menu opens on a right click outside the buttons or from the
// keyboard.
#pragma once

#include <QImage>
#include <QMenu>
#include <QRegion>
#include <QTimer>
#include <optional>

#include "platform/qt/button_looks.h"
#include "platform/qt/template_dialog.h"
#include "platform/window.h"

namespace kubrix {

class MainWindow : public TemplateDialog {
 public:
  MainWindow(const DialogTemplate& dialogTemplate, MainWindowHandler& handler);

  QMenu& WindowMenu() { return menu_; }
  // Opens the window menu at this point of the client area and hands a chosen command to the
  // handler.
  void RunWindowMenu(QPoint clientPos);
  // The handler's repeating timer.
  QTimer& Timer() { return timer_; }
  // Repaints what the whole client area shows. Only the part where the last picture or the
  // next one draws is repainted: elsewhere the background and the controls stay as they are
  // (a control's own changes repaint it anyway).
  void UpdateAll();
  void UpdatePart(const QRect& rect);

 protected:
  void OnButton(int id) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The client minimum that keeps the outer window at the handler's minimum.
  void ApplyMinimumSize();
  // The pile is fitted to the outer window, whose frame the window manager may add after the
  // client area has its size: a new outer size is told to the handler as a resize.
  void NoteOuterSize();
  // Offers the key to the handler; true when the handler used it.
  bool OfferKey(const QKeyEvent& event);
  // The window's picture is drawn into the backing store's image, or into a frame of its own
  // and copied to the screen: the buttons paint over it themselves (they are opaque), so a
  // button's press repaints the button alone, and the window's paint draws one rectangle
  // whatever the region left by the buttons. The frame keeps what lies under the buttons. False
  // while the device pixel ratio is not whole; then both paint on screen.
  bool UsesFrame() const;
  // A frame of the window's size in device pixels; a new one is stale everywhere.
  void FitFrame();
  // Draws the picture within rect into the frame.
  void DrawIntoFrame(const QRect& rect);
  // Paints what lies under the button before it paints itself; true when it painted the
  // button's kept look over it too, where that lies on one colour.
  bool PaintUnder(QWidget* button);
  // The backing store's image when this paint goes straight into it and the frame's pixels
  // can be drawn there as they are (32-bit, the frame's device pixel ratio, at the window's
  // corner); null otherwise.
  QImage* StoreImage();
  // The one colour of the picture under this rectangle, if it has one; the frame is fresh there.
  std::optional<QRgb> ColourUnder(const QRect& under) const;
  // Draws the picture within region straight into the store: the bounding rectangle is drawn
  // whole, and what lies inside it but outside the region (the buttons) is put back after, its
  // picture kept in the frame for the buttons' own repaints.
  void PaintIntoStore(QImage& store, const QRegion& region);

  MainWindowHandler& handler_;
  QMenu menu_;
  QTimer timer_;
  // Where the picture on screen may have drawn, with a margin for outlines; empty while
  // unknown, before the first UpdateAll's repaint.
  QRect drawn_;
  // UpdateAll waits for the next repaint, when the handlers are done, to measure the picture.
  bool measurePending_ = false;
  QSize outerSize_;  // as last told to the handler
  QImage frame_;
  ButtonLooks looks_;
  // What may have changed since the frame drew it.
  QRegion stale_;
};

}  // namespace kubrix
