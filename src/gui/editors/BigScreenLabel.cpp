#include "gui/editors/BigScreenLabel.h"

#include "gui/placement/WindowPlace.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

BigScreenLabel::BigScreenLabel(int index, QWidget* parent)
    : QLabel(QStringLiteral("..."), parent), m_index(index) {
  setWordWrap(true);
  setAlignment(Qt::AlignRight | Qt::AlignTop);
  WindowPlace::setTextColor(this, QColor(0x42, 0x42, 0x42));
  // Tab reaches it; a press of the mouse leaves the keyboard where it was, as before.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(QStringLiteral("Open in the large editor"));
}

void BigScreenLabel::enterEvent(QEnterEvent* event) {
  QLabel::enterEvent(event);
  emit MouseEnter(m_index);
}

void BigScreenLabel::leaveEvent(QEvent* event) {
  QLabel::leaveEvent(event);
  emit MouseExit(m_index);
}

void BigScreenLabel::mousePressEvent(QMouseEvent* event) {
  emit MouseDown(m_index);
  // The press goes on to the label's parent as well.
  event->ignore();
}

void BigScreenLabel::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    event->accept();
    // A key held down opens the editor once.
    if (!event->isAutoRepeat()) emit MouseDown(m_index);
    return;
  }
  QLabel::keyPressEvent(event);
}

void BigScreenLabel::focusInEvent(QFocusEvent* event) {
  QLabel::focusInEvent(event);
  update();
}

void BigScreenLabel::focusOutEvent(QFocusEvent* event) {
  QLabel::focusOutEvent(event);
  update();
}

void BigScreenLabel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  if (!hasFocus()) return;
  // Framed in the selection's colour around the dots while it has the keyboard.
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 2));
  painter.setBrush(Qt::NoBrush);
  const QFontMetrics metrics(font());
  const int width = qMin(this->width(), metrics.horizontalAdvance(text()) + 8);
  const int height = qMin(this->height(), metrics.height() + 2);
  painter.drawRect(QRectF(this->width() - width, 0, width, height).adjusted(1, 1, -1, -1));
}
