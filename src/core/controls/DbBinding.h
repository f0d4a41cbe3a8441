#pragma once

#include "core/controls/dbGUIElements.h"

#include <QString>
#include <QVariant>

#include <functional>

// What the layout tells a data-bound control (table, column, key column) and the load that
// every kind of bound control shares. The key value comes with each call. What the writer
// changes goes into the open project's document (core/document), which stores it.
class DbBinding {
public:
  QString dbTable;
  QString dbFieldName;
  QString dbWhereFieldName;

protected:
  DbBinding() = default;
  ~DbBinding() = default;
  DbBinding(const DbBinding&) = delete;
  DbBinding& operator=(const DbBinding&) = delete;

  // Hands the bound column of every row with this key, in the order returned, to
  // apply. Nothing is applied when no row has the key or the query failed.
  void loadValues(const QVariant& key, const std::function<void(const QVariant&)>& apply);
  // A text column as a text control shows it: standard when empty or NULL.
  static QString textOrStandard(const QVariant& value, const QString& standard);
  // A stored index as a control takes it: NULL reads as whenNull; a value that no control
  // could hold (below -1 or beyond int) as -1, that is no selection.
  static int storedIndex(const QVariant& value, int whenNull = 0);
  // Whether a pop-up menu row's tag equals a stored value: compared as values, two
  // texts without regard to letter case.
  static bool sameTag(const QVariant& tag, const QVariant& stored);

private:
  dbGUIElements dbGUI;
};
