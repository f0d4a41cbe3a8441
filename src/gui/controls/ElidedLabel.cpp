/*
 * Paints the label's text itself instead of leaving it to QLabel: one line goes through shownText
 * to the style, several go through paintLines, which wraps and draws its own text layout. Both
 * measure textRect at each paint, so a change of size leaves no stored result to renew. The line
 * count set by setLines picks the path and also the size hints.
 */
#include "gui/controls/ElidedLabel.h"

#include "core/text/OneLine.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

#include <algorithm>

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

// A count below 1 is taken as 1. The height hint depends on the count, so the surrounding layout
// is told as well as the paint.
void ElidedLabel::setLines(int lines) {
  m_lines = std::max(1, lines);
  setWordWrap(m_lines > 1);
  updateGeometry();
  update();
}

namespace {
// The height of a line of the font that holds letters of the scripts whose fonts stand
// tallest (Chinese, Arabic, emoji), which a line of any text takes at most.
qreal tallestLine(const QFont& font) {
  // A line is as high as the tallest font in it, so one layout of all the samples gives the
  // maximum.
  QTextLayout layout(QStringLiteral("Ag\u6F22\u0639\U0001F600"), font);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  return line.isValid() ? line.height() : QFontMetricsF(font).lineSpacing();
}
}  // namespace

QSize ElidedLabel::sizeHint() const {
  if (m_lines == 1) return QLabel::sizeHint();
  const QMargins frame = contentsMargins();
  const int m = margin();
  // With two lines of 18.4, no frame and a margin of 2, the height is 37 + 4 = 41.
  return {QLabel::sizeHint().width(),
          qCeil(tallestLine(font()) * m_lines) + frame.top() + frame.bottom() + 2 * m};
}

QSize ElidedLabel::minimumSizeHint() const {
  if (m_lines == 1) return QLabel::minimumSizeHint();
  return {0, sizeHint().height()};
}

void ElidedLabel::paintLines(QPainter& painter) const {
  const QRect room = textRect();
  const int width = room.width();
  if (width <= 0) return;
  // Only as much of the text as the lines can hold is laid out.
  QString all = OneLine::start(text(), width * m_lines);
  // QTextLayout starts a new line at a line separator, not at a newline character.
  all.replace(QLatin1Char('\n'), QChar::LineSeparator);
  const Qt::LayoutDirection direction = OneLine::direction(all);
  QTextOption option(QStyle::visualAlignment(direction, alignment()) & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTextDirection(direction);
  QTextLayout layout(all, font());
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  int shown = 0;
  bool cut = false;
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // One line more than allowed is created only to learn that text is left over; it is never
    // drawn.
    if (shown == m_lines) {
      cut = true;
      break;
    }
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
    ++shown;
  }
  layout.endLayout();
  // The vertical alignment is not used: the lines shown stand centred as a block.
  const QPointF origin(room.left(), room.top() + (room.height() - height) / 2);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
  for (int i = 0; i < shown; ++i) {
    const QTextLine line = layout.lineAt(i);
    if (i + 1 < shown || !cut) {
      line.draw(&painter, origin);
      continue;
    }
    // The last line shown, where the text goes on: cut with "…" within the width.
    QString part = all.mid(line.textStart(), line.textLength());
    while (part.endsWith(QChar::LineSeparator) || part.endsWith(QLatin1Char(' '))) part.chop(1);
    // The ellipsis is added before fitting, as this part was wrapped to the width already and
    // could come back unmarked.
    QTextLayout last(OneLine::fitted(part + OneLine::kEllipsis, fontMetrics(), width), font());
    last.setTextOption(option);
    last.beginLayout();
    QTextLine one = last.createLine();
    if (one.isValid()) {
      one.setLineWidth(width);
      one.setPosition(QPointF(0, line.y()));
    }
    last.endLayout();
    if (one.isValid()) one.draw(&painter, origin);
  }
}

void ElidedLabel::paintEvent(QPaintEvent* event) {
  Q_UNUSED(event)
  QPainter painter(this);
  drawFrame(&painter);
  if (m_lines > 1) {
    paintLines(painter);
    return;
  }
  const QString shown = shownText();
  const Qt::LayoutDirection direction = OneLine::direction(shown);
  const int flags =
      int(QStyle::visualAlignment(direction, alignment())) |
      (direction == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
  style()->drawItemText(&painter, textRect(), flags, palette(), isEnabled(), shown,
                        foregroundRole());
}
