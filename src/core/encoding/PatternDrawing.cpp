/*
 * Turns an order text into a square picture of grey quadrants, a path and act numbers. The text is
 * first parsed into one value per act, and these values then drive both the lines and the labels.
 * Painting goes from back to front: fills, path, numbers, frame, so a later layer covers an
 * earlier one. The painter's state is saved at the start and restored at the end, so the pen, font
 * and render hints set here do not reach the caller's later drawing.
 */
#include "core/encoding/PatternDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>

QList<int> PatternDrawing::acts(const QString& order) {
  QList<int> values;
  if (order.isEmpty()) return values;
  // At most nine digits are captured, so toInt() cannot overflow; "2.9" gives 2 and "x2" does not
  // match.
  static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d{1,9})"));
  for (const QString& part : order.split(QLatin1Char('-'))) {
    const QRegularExpressionMatch m = leading.match(part);
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    // A signed part ("-" splits parts, so only "+3" can occur) reads as its number.
    values << (n >= 1 && n <= 4 ? n : 0);
  }
  return values;
}

void PatternDrawing::DrawPattern(QPainter& painter, int width, const QString& order) {
  const int w = qMax(0, width);
  // For an odd width such as 101, h is 50: the quadrants fill 100 pixels and the last row and
  // column are left to the frame.
  const int h = w / 2;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);

  const QColor fills[4] = {QColor(0xFF, 0xFF, 0xFF), QColor(0xDD, 0xDD, 0xDD),
                           QColor(0xBB, 0xBB, 0xBB), QColor(0x99, 0x99, 0x99)};
  const QRect quadrants[4] = {QRect(0, 0, h, h), QRect(h, 0, h, h), QRect(0, h, h, h),
                              QRect(h, h, h, h)};
  for (int i = 0; i < 4; ++i) painter.fillRect(quadrants[i], fills[i]);

  const qreal a = h / 2.0;
  const qreal b = 3.0 * h / 2.0;
  // Indexed by signpost number minus one, in the same order as the quadrants.
  const QPointF centres[4] = {{a, a}, {b, a}, {a, b}, {b, b}};

  const QList<int> values = acts(order);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(Qt::black, 2));
  for (qsizetype i = 0; i + 1 < values.size(); ++i) {
    const int from = values.at(i);
    const int to = values.at(i + 1);
    // A gap breaks the path instead of being bridged: "2-0-4-1" draws only the line from 4 to 1.
    if (from == 0 || to == 0) continue;
    painter.drawLine(centres[from - 1], centres[to - 1]);
  }

  QFont font = QGuiApplication::font();
  font.setPointSize(9);
  painter.setFont(font);
  painter.setPen(QPen(Qt::black, 1));
  const QFontMetricsF metrics(font, painter.device());
  for (qsizetype j = 0; j < values.size(); ++j) {
    const int v = values.at(j);
    if (v == 0) continue;
    // The label is the act's position in the order, while v only picks the corner: in "2-1-4-3"
    // the top right quadrant shows 1.
    const QString s = QString::number(j + 1);
    const qreal right = 2 * h - metrics.horizontalAdvance(s) - 3;
    const qreal x = (v == 1 || v == 3) ? 5 : right;
    const qreal y = (v == 1 || v == 2) ? 15 : 2 * h - 5;
    painter.drawText(QPointF(x, y), s);
  }

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline reaches one pixel beyond its nominal size, hence w - 1.
  if (w > 0) painter.drawRect(0, 0, w - 1, w - 1);
  painter.restore();
}
