#include "gui/encoding/BSPattern.h"

#include "core/encoding/PatternDrawing.h"

#include <QMouseEvent>
#include <QPainter>

BSPattern::BSPattern(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::StrongFocus);
  // The hand shows while the pointer is over the canvas and the arrow again when it leaves.
  setCursor(Qt::PointingHandCursor);
}

void BSPattern::setPattern(const QString& text) {
  mpattern = text;
  // Drawn with the next paint of the window, once however often it is set before.
  update();
}

void BSPattern::DrawPattern(QPainter& painter, int width, const QString& text) {
  PatternDrawing::DrawPattern(painter, width, text);
}

void BSPattern::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawPattern(painter, width(), mpattern);
}

void BSPattern::mousePressEvent(QMouseEvent* event) {
  event->accept();
  const QPoint at = event->position().toPoint();
  emit MouseDown(at.x(), at.y());
}
