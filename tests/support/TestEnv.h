#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class Db;

namespace TestEnv {
// Points the per-user data folders (XDG) at a fresh temporary folder for this process.
// Call before anything reads QStandardPaths.
QTemporaryDir& isolateDataDir();

// The source tree and the built resource folder.
QString sourceDir();
QString resourceDir();
// The text (UTF-8) of a file of the source tree, its path relative to the tree's root: for
// golden files, which hold the exact text that an output must be. A null text (and a
// warning) when the file cannot be read.
QString sourceText(const QString& relative);

// A new database file at path with the schema of the shipped database (no catalogue
// rows), keyed when key is not empty. The connection is open.
std::unique_ptr<Db> createSchemaDb(const QString& path, const QByteArray& key = {});
// A new plain database file at path with the shipped schema and every catalogue source file
// (resources/db/catalogue/*.sql, in name order) run on it, without the build's checks.
// nullptr (and a warning) on failure.
std::unique_ptr<Db> createSourceCatalogueDb(const QString& path);
// The prebuilt fixture catalogue: the shipped schema with a small, valid catalogue
// (tests/fixtures/catalogue), a plain file with user_version 35. Never open it for writing:
// take a copy with createFixtureDb.
QString fixtureDbFile();
// A new database file at path holding the fixture catalogue, encrypted with key when it is
// not empty. The connection is open; nullptr (and a warning) on failure.
std::unique_ptr<Db> createFixtureDb(const QString& path, const QByteArray& key = {});
// Runs every statement of an SQL file on db; false (and a warning) on the first failure.
bool runSqlFile(Db& db, const QString& path);
}  // namespace TestEnv

// Collects the log lines of one logging category while it lives. With enable (the default)
// a logging rule turns the category's debug lines on; without it every rule is dropped, so
// the category shows what it shows when nobody asks for more.
class LogCapture final {
public:
  explicit LogCapture(const char* category = "narvex.db", bool enable = true);
  ~LogCapture();
  QStringList lines() const;
  void clear();
};
