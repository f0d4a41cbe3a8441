#include "gui/controls/ElidedLabel.h"

#include "core/text/OneLine.h"

#include <QPainter>
#include <QStyle>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setTextFormat(Qt::PlainText);
}

QRect ElidedLabel::textRect() const {
  const int m = margin();
  return contentsRect().adjusted(m, m, -m, -m);
}

QString ElidedLabel::shownText() const {
  return OneLine::fitted(text(), fontMetrics(), textRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
  Q_UNUSED(event)
  QPainter painter(this);
  drawFrame(&painter);
  const QString shown = shownText();
  const Qt::LayoutDirection direction = OneLine::direction(shown);
  const int flags =
      int(QStyle::visualAlignment(direction, alignment())) |
      (direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
  style()->drawItemText(&painter, textRect(), flags, palette(), isEnabled(), shown,
                        foregroundRole());
}
