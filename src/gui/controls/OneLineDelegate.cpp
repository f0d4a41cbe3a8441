#include "gui/controls/OneLineDelegate.h"

#include "core/text/OneLine.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

void OneLineDelegate::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (!option->features.testFlag(QStyleOptionViewItem::HasDisplay)) return;
  const QWidget* widget = option->widget;
  // Asked for its size, a cell has no width yet: it is never wider than the screen.
  int width = option->rect.width();
  if (width <= 0 && widget) width = widget->screen()->availableSize().width();
  option->text = OneLine::start(option->text, width);
  option->direction = OneLine::direction(option->text);
  if (option->rect.width() <= 0) return;
  // Cut to the room the style leaves the text, so that the style draws it as it is. The
  // room is that of the cell, whatever the text: asked with a letter of it, the style lays
  // out no more than that letter (the start can be thousands of characters in scripts that
  // take long to lay out).
  const QStyle* style = widget ? widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  QStyleOptionViewItem probe = *option;
  probe.text = option->text.left(1);
  const int room =
      style->subElementRect(QStyle::SE_ItemViewItemText, &probe, widget).width() - 2 * margin;
  option->text = OneLine::fitted(option->text, option->fontMetrics, room);
}
