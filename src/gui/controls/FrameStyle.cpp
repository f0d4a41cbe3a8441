/*
 * Replaces two of the style's drawings and passes the others on: the focus frame of an item view's
 * cell, and a plain frame under a fractional scale. For the latter it has the base style draw a
 * tiny sample, takes the colour from it and fills four lines one device pixel thick. Nothing is
 * kept between calls.
 */
#include "gui/controls/FrameStyle.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOption>
#include <QtMath>

namespace {
bool fractional(qreal scale) { return !qFuzzyCompare(scale, qreal(qRound(scale))); }
}  // namespace

void FrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  if (element == PE_FrameFocusRect && qobject_cast<const QAbstractItemView*>(widget)) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // On a selected cell the selection's colour is the background: the frame takes its text's.
    const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
    const QColor selection = option->palette.color(QPalette::Active, QPalette::Highlight);
    const bool onSelection = focus && focus->backgroundColor == selection;
    painter->setPen(QPen(onSelection
                             ? option->palette.color(QPalette::Active, QPalette::HighlightedText)
                             : selection,
                         2));
    painter->setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on its path, so the inset of 1 keeps it inside the cell.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
    return;
  }
  const QTransform device = painter->deviceTransform();
  if (element != PE_Frame || device.type() > QTransform::TxScale || !fractional(device.m11()) ||
      option->rect.width() < 3 || option->rect.height() < 3) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // The colour of the frame as the style draws it without scaling.
  QImage sample(3, 3, QImage::Format_ARGB32_Premultiplied);
  sample.fill(Qt::transparent);
  {
    // The block ends this painter before the sample is read.
    QPainter p(&sample);
    QStyleOption small(*option);
    small.rect = QRect(0, 0, 3, 3);
    QProxyStyle::drawPrimitive(element, &small, &p, widget);
  }
  const QColor colour = sample.pixelColor(0, 1);
  // The whole device pixels of the frame's rectangle, and its outermost ring of them.
  const QRectF r = device.mapRect(QRectF(option->rect));
  // At 150 % edges at 1 and 11 map to 1.5 and 16.5, giving pixels 2 to 15; the 1 is taken off
  // because QRect's corners are inclusive.
  const QRect whole(QPoint(qCeil(r.left()), qCeil(r.top())),
                    QPoint(qFloor(r.right()) - 1, qFloor(r.bottom()) - 1));
  painter->save();
  // This cancels the whole transform to the device, so the rectangles below are in device pixels.
  painter->setWorldTransform(device.inverted() * painter->worldTransform());
  const int w = whole.width();
  const int h = whole.height();
  painter->fillRect(QRect(whole.left(), whole.top(), w, 1), colour);
  painter->fillRect(QRect(whole.left(), whole.bottom(), w, 1), colour);
  painter->fillRect(QRect(whole.left(), whole.top(), 1, h), colour);
  painter->fillRect(QRect(whole.right(), whole.top(), 1, h), colour);
  painter->restore();
}
