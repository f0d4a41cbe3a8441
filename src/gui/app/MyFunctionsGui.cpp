/*
 * Fills list and combo widgets from a query, stepping it to its end and reporting a query error
 * only after the rows read so far are in.
 */
#include "gui/app/MyFunctionsGui.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"

#include <QComboBox>
#include <QTreeWidget>

int MyFunctionsGui::LookupPopup(const QComboBox* popup, const QString& text) {
  for (int i = 0; i < popup->count(); ++i) {
    if (popup->itemText(i).compare(text, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

void MyFunctionsGui::PopulateListBox(QTreeWidget* listBox, Query* query, int tagColumn) {
  listBox->clear();
  if (!query) return;
  const int cells = listBox->columnCount();
  // One column more than the cells leaves room for the tag: with 2 cells and tagColumn 1, query
  // column 1 becomes the tag and columns 2 and 3 fill cells 0 and 1.
  const int columns = std::min(query->columnCount(), cells + 1);
  while (query->next()) {
    auto* row = new QTreeWidgetItem(listBox);
    int cell = 0;
    for (int column = 1; column <= columns; ++column) {
      const QVariant value = query->value(column - 1);
      if (column == tagColumn) {
        row->setData(0, Qt::UserRole, value);
      } else if (cell < cells) {
        row->setText(cell++, value.isNull() ? QString() : value.toString());
      }
    }
  }
  if (query->hasError()) reportQueryError(query->error());
}

void MyFunctionsGui::PopulatePopup(QComboBox* popup, Query* query, qint64 idToSelect,
                                   const QString& fixedItems) {
  popup->clear();
  int selected = -1;
  if (!query) {
    Dialogs::plain(QStringLiteral("Achtung: Recordset konnte nicht geladen werden!"));
  } else {
    // Splitting an empty string would still give one empty row.
    if (!fixedItems.isEmpty()) {
      for (const QString& item : fixedItems.split(QLatin1Char('#')))
        popup->addItem(item, QVariant(qint64(-1)));
    }
    while (query->next()) {
      const QVariant tag = query->value(0);
      const QVariant text = query->value(1);
      popup->addItem(text.isNull() ? QString() : text.toString(), tag);
      // The row just added is the last one; where tags repeat, the last match wins.
      if (idToSelect >= 0 && tag.toLongLong() == idToSelect) selected = popup->count() - 1;
    }
    if (query->hasError()) reportQueryError(query->error());
  }
  // With no match the first fixed row is selected; without fixed rows the index stays -1, which
  // also clears the selection a combo box makes itself on its first item.
  if (selected < 0 && !fixedItems.isEmpty() && popup->count() > 0) selected = 0;
  popup->setCurrentIndex(selected);
}
