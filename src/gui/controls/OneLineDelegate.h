#pragma once

#include <QStyledItemDelegate>

// Draws the cells of a list of one-line values (titles, headlines): a cell lays out only
// the start of its value that it can show, so a value of any length draws at once, and lays
// it out in the value's own direction, as a one-line field does: a right-to-left value stands
// at the cell's right and, cut, shows the ellipsis at its left end. The model keeps the
// value whole.
class OneLineDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
