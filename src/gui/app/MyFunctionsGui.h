#pragma once

#include <QString>

class QComboBox;
class QTreeWidget;
class Query;

// The shared helper operations that act on widgets. The widget-free ones are in
// MyFunctions; these keep its names. Row tags live in Qt::UserRole (list box: column 0).
namespace MyFunctionsGui {
// The 0-based index of the first row whose text equals text (letter case ignored); -1
// when there is none.
int LookupPopup(const QComboBox* popup, const QString& text);
// Fills listBox with the rows of query (from its next step to its end; may be absent).
// Query column tagColumn (1-based) becomes the row tag; the others fill the cells in
// order.
void PopulateListBox(QTreeWidget* listBox, Query* query, int tagColumn);
// Fills popup with the fixed rows of fixedItems ("#"-separated, tag -1), then one row per
// query row (column 2 the text, column 1 the tag), selecting the row whose tag is
// idToSelect (negative: none). Without a query it reports and leaves the menu empty.
void PopulatePopup(QComboBox* popup, Query* query, qint64 idToSelect, const QString& fixedItems);
}  // namespace MyFunctionsGui
