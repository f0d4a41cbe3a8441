#pragma once

#include "core/controls/DbBinding.h"
#include "gui/controls/RadioGroup.h"

// A radio group bound to one column of one row. Its value is the chosen button's 0-based
// index. A load chooses the stored index, or with isIDX false the stored 1-based position;
// a NULL reads as 0 and an index outside the buttons is ignored.
class dbDesktopRadioGroup final : public RadioGroup, public DbBinding {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(dbDesktopRadioGroup)
public:
  explicit dbDesktopRadioGroup(QWidget* parent = nullptr) : RadioGroup(parent) {}

  bool isIDX = true;

  // The value the control stores, and the stored value shown.
  QVariant dbValue() const { return qint64(selectedIndex()); }
  void dbShow(const QVariant& column);

  void dbSelect(const QVariant& value);
};
