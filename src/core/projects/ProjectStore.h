#pragma once

#include "core/app/OpResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Db;

// The widget-free work behind the project list and the project commands of the main
// window: reading the list in a chosen order, reading a project's row to open it, deleting a
// project with its rows, the export file and reading stored answer patterns.
namespace ProjectStore {

// The list's order when nothing else was chosen: last updated first.
inline constexpr const char* DefaultOrder = "tsUpdated DESC";

// The order text for a click on list column 0 (title), 1 (created) or 2 (updated). Only
// these columns and the two directions can come out; any other column gives the default.
QString orderFor(int column, bool descending);
// True for an order text orderFor can give.
bool isListedOrder(const QString& order);

struct ProjectRow {
  qint64 id = 0;
  QString title;
  QString created;  // "dd.MM.yyyy, hh:mm", empty when the stored time is missing or no date
  QString updated;
};

// Every stored project in the order (an unlisted order falls back to the default). A
// failing query gives the database's message; rows then stay empty.
OpResult listProjects(Db& db, const QString& order, QList<ProjectRow>& rows);

// A project's stored row, read to open the project: each page takes its own columns.
class ProjectRecord final {
public:
  // The value of the column, letter case ignored; invalid when the row has no such column.
  QVariant value(const QString& column) const { return m_values.value(column.toLower()); }
  QString text(const QString& column) const { return value(column).toString(); }
  void insert(const QString& column, const QVariant& value) {
    m_values.insert(column.toLower(), value);
  }
  // Every column's value, by the column's name in lower case.
  const QHash<QString, QVariant>& values() const { return m_values; }

private:
  QHash<QString, QVariant> m_values;
};

// The row of the project with the key id, every column of it; record stays empty when no
// row has that key. A failing query gives the database's message.
OpResult readProject(Db& db, qint64 id, std::optional<ProjectRecord>& record);

// Removes the project's row and its rows in every child project table, all or nothing.
OpResult deleteProject(Db& db, qint64 id);

// The longest file name common file systems take, in bytes of its UTF-8 form.
inline constexpr qsizetype MaxFileNameBytes = 255;

// The title fit for a file name: path separators, control characters and characters
// that file names may not hold replaced by "_".
QString fileNamePart(const QString& title);
// The same, cut short between whole characters where its UTF-8 form would take more than
// bytes bytes: the part of a file name that leaves that much room to the title.
QString fileNamePart(const QString& title, qsizetype bytes);

// The proposed export file name: "Narvex '<title>' <date> <h>-<m>-<s>.js", the title
// fit for a file name and, where the whole name would take more than the 255 bytes of
// UTF-8 a file name may have, cut short between whole characters.
QString exportFileName(const QString& title, const QDateTime& now);

// Writes the export text to the file, replacing it once every byte has been written and
// synced to the disk. A failure gives the system's reason; a file of that name then stays
// as it was.
OpResult writeExportFile(const QString& path, const QByteArray& text);

// The positions of an answer pattern "a-b-c-d" (1-based, 0 = no choice), one per part. A
// part that is not a number or lies outside 0..segments reads as 0; a pattern with more
// than four parts was not written by us and reads as four times no choice.
QList<int> answerPositions(const QString& pattern, int segments);

}  // namespace ProjectStore
