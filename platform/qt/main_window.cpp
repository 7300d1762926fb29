#include "platform/qt/main_window.h"

#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <algorithm>

#include "platform/qt/painter_canvas.h"

namespace kubrix {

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
}

void MainWindow::RunWindowMenu(QPoint clientPos) {
  QAction* chosen = menu_.exec(mapToGlobal(clientPos));
  if (chosen != nullptr)
    handler_.OnSysCommand(chosen->data().toUInt(), 0);
}

void MainWindow::OnButton(int id) {
  handler_.OnCommand(id);
}

void MainWindow::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  PainterCanvas canvas(painter, event->rect());
  handler_.OnPaint(canvas);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  TemplateDialog::resizeEvent(event);
  handler_.OnSize(width(), height());
}

void MainWindow::showEvent(QShowEvent* event) {
  TemplateDialog::showEvent(event);
  ApplyMinimumSize();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  TemplateDialog::moveEvent(event);
  ApplyMinimumSize();
}

void MainWindow::changeEvent(QEvent* event) {
  TemplateDialog::changeEvent(event);
  // The frame's margins are known once the window manager has framed the window, at the latest
  // when it first activates it.
  if (event->type() == QEvent::ActivationChange)
    ApplyMinimumSize();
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
