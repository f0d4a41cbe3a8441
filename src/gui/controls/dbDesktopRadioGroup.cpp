#include "gui/controls/dbDesktopRadioGroup.h"

void dbDesktopRadioGroup::dbExecute(const QVariant& value) {
  saveValue(value, qint64(selectedIndex()));
}

void dbDesktopRadioGroup::dbSelect(const QVariant& value) {
  loadValues(value, [this](const QVariant& column) {
    const int stored = storedIndex(column);
    // An index outside the buttons chooses none.
    setSelectedIndex(isIDX ? stored : stored - 1);
  });
}
