#pragma once

#include "core/app/Db.h"

#include <QString>
#include <QVariant>

#include <optional>

// The binding record of a data-bound control: which column of which row a save writes
// and a load reads. Each bound control owns one and copies its binding into it at every
// call. Table and column names must be among the bound columns this program knows
// (StorySGNarrative keyed by Narvex_id); any other name runs no statement. Every bound
// table is a project table keyed by its project's id, so a save writes only while that
// project's row exists.
class dbGUIElements {
public:
  virtual ~dbGUIElements() = default;

  QString dbFieldName;         // column that a save writes
  QVariant dbFieldValue;       // value that a save writes
  QString dbTable;             // table
  QString dbWhereFieldName;    // key column
  QVariant dbWhereFieldValue;  // key value

  // Writes dbFieldValue into the row whose key column equals the key value: an update
  // when such a row exists, else an insert of a row with the column and the key only.
  // Failures report "DB Error: "; a failed existence test reports "Error: " and writes
  // nothing; a project deleted elsewhere is said to be gone. True when it was written.
  virtual bool ExecuteDB();
  // Every row with the key value, all columns, ready for next(); nothing (after
  // "Error: ") when the query failed.
  virtual std::optional<Query> SelectDB();

private:
  // Take the names as checked against the bound columns.
  QString CheckInsertUpdate(const QString& table, const QString& keyColumn);
  bool dbUpdate(const QString& table, const QString& column, const QString& keyColumn);
  bool dbInsert(const QString& table, const QString& column, const QString& keyColumn);
};
