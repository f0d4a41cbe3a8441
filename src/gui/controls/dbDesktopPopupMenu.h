#pragma once

#include "core/controls/DbBinding.h"

#include <QComboBox>

// A pop-up menu bound to one column of one row. A save writes the selected row's
// 0-based index (-1 when no row is selected). A load selects the stored index (one
// outside the rows is ignored), or with isIDX false the first row whose tag
// (Qt::UserRole) equals the stored value.
class dbDesktopPopupMenu final : public QComboBox, public DbBinding {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dbDesktopPopupMenu)
public:
  explicit dbDesktopPopupMenu(QWidget* parent = nullptr) : QComboBox(parent) {}

  bool isIDX = true;

  void dbExecute(const QVariant& value);
  void dbSelect(const QVariant& value);
};
