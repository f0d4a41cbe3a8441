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

// The text of a PDF file as pdftotext reads it, its pages parted by form feeds; empty (and a
// warning) when it cannot be read. A large PDF can take pdftotext minutes on a loaded
// machine, so it is given the time it takes: the test's own time-out bounds it.
QString pdfText(const QString& path);

// The shipped story database of the build (in resourceDir, encrypted or plain as the
// build's Staging says). Never open it for writing.
QString shippedDbFile();
// The shipped story database, opened read only with the program's key; nullptr (and a
// warning) when it cannot be opened.
std::unique_ptr<Db> openShippedDb();

// A test that runs once over the catalogue built from its sources and once over the shipped
// database: addCatalogueRows adds the rows "catalogue sources" and "shipped database" to its
// data table, and a RowCatalogue made in the test function is the catalogue of the row.
void addCatalogueRows();
class RowCatalogue final {
public:
  // sources: the test's catalogue built with createSourceCatalogueDb.
  explicit RowCatalogue(Db* sources);
  ~RowCatalogue();
  RowCatalogue(const RowCatalogue&) = delete;
  RowCatalogue& operator=(const RowCatalogue&) = delete;
  // nullptr when the row's catalogue could not be opened.
  Db* db() const { return m_db; }

private:
  std::unique_ptr<Db> m_shipped;
  Db* m_db = nullptr;
};

// A new database file at path with the schema of the shipped database (no catalogue
// rows) and the program's schema version, keyed when key is not empty. The connection is
// open.
std::unique_ptr<Db> createSchemaDb(const QString& path, const QByteArray& key = {});
// A new plain database file at path with the shipped schema and every catalogue source file
// (resources/db/catalogue/*.sql, in name order) run on it, without the build's checks.
// nullptr (and a warning) on failure.
std::unique_ptr<Db> createSourceCatalogueDb(const QString& path);
// The prebuilt fixture catalogue: the shipped schema with a small, valid catalogue
// (tests/fixtures/catalogue), a plain file with the program's schema version as its
// user_version. Never open it for writing: take a copy with createFixtureDb.
QString fixtureDbFile();
// A new database file at path holding the fixture catalogue, encrypted with key when it is
// not empty. The connection is open; nullptr (and a warning) on failure.
std::unique_ptr<Db> createFixtureDb(const QString& path, const QByteArray& key = {});
// Globals::dbversion as the opening sets it for a file of the program's schema version.
QString programDbVersionText();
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
