#include "gui/controls/dbDesktopPopupMenu.h"

void dbDesktopPopupMenu::dbSelect(const QVariant& value) {
  loadValues(value, [this](const QVariant& column) { dbShow(column); });
}

void dbDesktopPopupMenu::dbShow(const QVariant& column) {
  if (isIDX) {
    // An index outside the rows is ignored: the menu keeps what it shows.
    const int index = storedIndex(column, m_nullIndex);
    if (index >= 0 && index < count()) setCurrentIndex(index);
    return;
  }
  for (int row = 0; row < count(); ++row) {
    if (sameTag(itemData(row), column)) {
      setCurrentIndex(row);
      return;
    }
  }
}
