#include "gui/editors/BigScreenLabel.h"

#include "gui/placement/WindowPlace.h"

#include <QMouseEvent>

BigScreenLabel::BigScreenLabel(int index, QWidget* parent)
    : QLabel(QStringLiteral("..."), parent), m_index(index) {
  setWordWrap(true);
  setAlignment(Qt::AlignRight | Qt::AlignTop);
  WindowPlace::setTextColor(this, QColor(0x42, 0x42, 0x42));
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
