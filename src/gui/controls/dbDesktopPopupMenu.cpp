#include "gui/controls/dbDesktopPopupMenu.h"

void dbDesktopPopupMenu::dbExecute(const QVariant& value) {
  saveValue(value, qint64(currentIndex()));
}

void dbDesktopPopupMenu::dbSelect(const QVariant& value) {
  loadValues(value, [this](const QVariant& column) {
    if (isIDX) {
      // An index outside the rows selects none.
      setCurrentIndex(storedIndex(column));
      return;
    }
    for (int row = 0; row < count(); ++row) {
      if (sameTag(itemData(row), column)) {
        setCurrentIndex(row);
        return;
      }
    }
  });
}
