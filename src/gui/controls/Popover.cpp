#include "gui/controls/Popover.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

Popover::Popover(QWidget* parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
}

QPoint Popover::placeBeside(const QRect& anchor, const QSize& size, int facing,
                            const QRect& screen) {
  QPoint at;
  switch (facing) {
    case 1:
      at = QPoint(anchor.left(), anchor.top() - size.height());
      break;
    case 2:
      at = QPoint(anchor.right() + 1, anchor.top());
      break;
    case 3:
      at = QPoint(anchor.left() - size.width(), anchor.top());
      break;
    default:
      at = QPoint(anchor.left(), anchor.bottom() + 1);
      break;
  }
  // Kept on the screen: pushed back inside, the top left corner winning when the
  // popover is larger than the screen.
  if (!screen.isEmpty()) {
    at.setX(qMax(screen.left(), qMin(at.x(), screen.right() + 1 - size.width())));
    at.setY(qMax(screen.top(), qMin(at.y(), screen.bottom() + 1 - size.height())));
  }
  return at;
}

void Popover::showPopover(QWidget* anchor, int facing) {
  QRect anchorRect;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (anchor) {
    anchorRect = QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    if (QScreen* s = anchor->screen()) screen = s;
  }
  const QRect area = screen ? screen->availableGeometry() : QRect();
  // Never larger than the part of the screen that windows may take.
  if (!area.isEmpty()) resize(size().boundedTo(area.size()));
  move(placeBeside(anchorRect, size(), facing, area));
  show();
}

Popover::HoldOpen::HoldOpen(Popover* popover) {
  if (!popover || !popover->isVisible() || popover->windowType() != Qt::Popup) return;
  m_popover = popover;
  m_focus = popover->focusWidget();
  popover->showAs(Qt::Tool);
}

Popover::HoldOpen::~HoldOpen() {
  if (!m_popover || !m_popover->isVisible()) return;
  m_popover->showAs(Qt::Popup);
  if (m_focus) m_focus->setFocus();
}

void Popover::showAs(Qt::WindowType kind) {
  // Changing the kind of window hides it; it shows again where it stood.
  const QPoint at = pos();
  setWindowFlags(kind | Qt::FramelessWindowHint);
  move(at);
  show();
}

void Popover::closeEvent(QCloseEvent* event) {
  emit Closing();
  QWidget::closeEvent(event);
}

void Popover::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}
