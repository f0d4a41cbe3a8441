#pragma once

#include "core/controls/DbBinding.h"

#include <QComboBox>

// A pop-up menu bound to one column of one row. Its value is the selected row's 0-based
// index (-1 when no row is selected). A load selects the stored index (one outside the rows
// is ignored; NULL, a column never written, selects nullIndex), or with isIDX false the
// first row whose tag (Qt::UserRole) equals the stored value.
class dbDesktopPopupMenu final : public QComboBox, public DbBinding {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dbDesktopPopupMenu)
public:
  explicit dbDesktopPopupMenu(QWidget* parent = nullptr) : QComboBox(parent) {}

  bool isIDX = true;

  // The row that a NULL index column selects: the row the menu shows before anything is
  // chosen, so that what the writer saw is what a load shows. 0 unless set.
  void setNullIndex(int row) { m_nullIndex = row; }

  // The value the control stores, and the stored value shown.
  QVariant dbValue() const { return qint64(currentIndex()); }
  void dbShow(const QVariant& column);

  void dbSelect(const QVariant& value);

private:
  int m_nullIndex = 0;
};
