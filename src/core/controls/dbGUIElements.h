#pragma once

#include "core/app/Db.h"

#include <QString>
#include <QVariant>

#include <optional>

// The binding record of a data-bound control: which rows a load reads. Each bound control
// owns one and copies its binding into it at every call. The table and its key column must be
// a bound table this program knows (StorySGNarrative keyed by Narvex_id); any other name runs
// no statement.
class dbGUIElements {
public:
  virtual ~dbGUIElements() = default;

  QString dbTable;             // table
  QString dbWhereFieldName;    // key column
  QVariant dbWhereFieldValue;  // key value

  // Every row with the key value, all columns, ready for next(); nothing (after
  // "Error: ") when the query failed.
  virtual std::optional<Query> SelectDB();
};
