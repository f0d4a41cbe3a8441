#include "gui/controls/dbDesktopRadioGroup.h"

void dbDesktopRadioGroup::dbSelect(const QVariant& value) {
  loadValues(value, [this](const QVariant& column) { dbShow(column); });
}

void dbDesktopRadioGroup::dbShow(const QVariant& column) {
  const int index = isIDX ? storedIndex(column) : storedIndex(column) - 1;
  // An index outside the buttons is ignored: the group keeps its choice.
  if (index >= 0 && index < count()) setSelectedIndex(index);
}
