#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The outcome of an import.
struct ImportResult {
  enum class Status { Cancelled, Imported, Failed };
  Status status = Status::Failed;
  qint64 newId = 0;  // the new project's id when imported
};

// Reads an export file into the open database as a new project. The file's statements
// are never run: a strict reader takes them apart, every table and column is checked
// against the member's own table, and the values are bound to statements of our own.
// The whole file is checked before anything is written, and everything is written in
// one transaction, so a failed import leaves the database as it was.
namespace NarvexImport {
// Larger files are refused unread.
inline constexpr qint64 maxFileBytes = 32 * 1024 * 1024;

ImportResult importFile(const QString& path);
ImportResult importBytes(QByteArray bytes);

// A board order ("sdId:throughline:card" tokens joined by "-") with every token pointed
// at the new project's StoryDevelopment row of its throughline. Tokens that are not
// three decimals, name a throughline outside 1-4 or a card outside 0-6, or whose
// throughline has no row in the new project are dropped.
QString rewriteWeaving(const QString& pattern, const QHash<qint64, qint64>& rowByThroughline);
}  // namespace NarvexImport
