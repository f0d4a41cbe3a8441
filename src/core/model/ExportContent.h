#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The content of an export file: per part ("Narvex", "Encoding", ...) the INSERT
// statements of the project's rows in that part's table, each followed by a line end.
// A part is present only when its table holds rows of the project.
struct ExportContent {
  QList<QPair<QString, QString>> parts;  // in the order the parts were read
  // False when a query failed: the content then lacks rows and must not be reported as
  // a finished export.
  bool complete = true;
  // True when the project has no row (it was deleted elsewhere): nothing was read, and
  // there is nothing to export.
  bool projectGone = false;
  // True when another program's lock stopped a read: the reads stopped there, and the content
  // is not complete. Nothing of the project is wrong; a later export may read it all.
  bool locked = false;

  bool contains(const QString& key) const;
  QString value(const QString& key) const;
  // The export file's text: one compact JSON object of the parts and one line end. Written a
  // piece at a time, stop asked before each: empty once it answers true.
  QByteArray toJson(const std::function<bool()>& stop = {}) const;
};
