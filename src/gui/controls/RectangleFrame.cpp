/*
 * Repaints its whole area with the fill, then draws the border over it.
 */
#include "gui/controls/RectangleFrame.h"

#include <QPainter>

RectangleFrame::RectangleFrame(const QColor& border, const QColor& fill, QWidget* parent)
    : QWidget(parent), m_border(border), m_fill(fill) {
  setFocusPolicy(Qt::NoFocus);
}

void RectangleFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_fill);
  painter.setPen(m_border);
  // The outline reaches one pixel past the rectangle's size, so a 10-wide widget passes 9 to keep
  // its right and bottom edges visible.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
