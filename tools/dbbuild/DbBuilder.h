#pragma once

#include "core/app/SchemaVersion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class Db;

// Builds a story database file from SQL sources and checks it: the schema, then the
// catalogue files in the given order, then the user_version (which the schema file does
// not state); then every check runs on the result. A check file holds one or more SELECT
// statements, each returning one text column that describes a violation per row; any row
// fails the build.
namespace DbBuilder {
struct Spec {
  QString schemaFile;
  QStringList sqlFiles;    // catalogue sources, run in this order
  QStringList checkFiles;  // check sources, run in this order
  QString outFile;
  QByteArray key;                                   // empty: a plain file
  qint64 userVersion = SchemaVersion::UserVersion;  // the program's unless given
};

// The *.sql files of a folder sorted by name, or the file itself when path is one.
QStringList sqlFilesIn(const QString& path);

// Builds spec.outFile. Returns the errors and violations found; empty on success. The
// output file is written only when the build succeeds.
QStringList build(const Spec& spec);

// Runs every check statement of the files on db. Each returned row's first column
// becomes one entry, prefixed with the check file's name. Failing statements are
// reported as entries too.
QStringList runChecks(Db& db, const QStringList& checkFiles);
}  // namespace DbBuilder
