#pragma once

#include <QString>
#include <QTest>
#include <QVariant>

class QTreeWidget;
class QTreeWidgetItem;

// The top-level rows of a list as a test reads them: a row the list does not have is named,
// with the rows the list holds, instead of being read through a null pointer, so that a test
// whose list came out short fails with a message and the later tests still run.
namespace TreeRows {
// The row at index; null when the list (or the row) is not there.
QTreeWidgetItem* at(const QTreeWidget* list, int index);
// What is missing: "no row 3 in lbProject, which holds 2: a, b".
QString missing(const QTreeWidget* list, int index);
// The text of the row's column, or the missing() text, so that a comparison fails by its name.
QString text(const QTreeWidget* list, int index, int column = 0);
// The row's data, or the missing() text.
QVariant data(const QTreeWidget* list, int index, int column = 0, int role = Qt::UserRole);
}  // namespace TreeRows

// Declares var as the list's top-level row at index; when there is none, the running test fails
// here, naming the row and what the list holds.
#define REQUIRE_TREE_ROW(var, list, index)                    \
  QTreeWidgetItem* const var = TreeRows::at((list), (index)); \
  QVERIFY2(var, qPrintable(TreeRows::missing((list), (index))))
