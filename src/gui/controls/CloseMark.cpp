/*
 * Turns a press of any mouse button into MouseDown; the accepted event does not reach the parent.
 */
#include "gui/controls/CloseMark.h"

#include <QMouseEvent>

CloseMark::CloseMark(QWidget* parent) : QLabel(QStringLiteral("X"), parent) {
  setAlignment(Qt::AlignCenter);
  setStyleSheet(QStringLiteral("color: #5E5E5E;"));
  setFocusPolicy(Qt::TabFocus);
}

void CloseMark::mousePressEvent(QMouseEvent* event) {
  event->accept();
  emit MouseDown();
}
