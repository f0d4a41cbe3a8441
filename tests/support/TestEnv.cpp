/*
 * Gives tests their surroundings: private data folders, source texts, story databases and captured
 * log lines. The database makers build on each other, createSourceCatalogueDb filling what
 * createSchemaDb made, with runSqlFile running the SQL for both. A failure gives a warning and an
 * empty, null or false result, so callers check before they go on. The log capture keeps its state
 * in globals, because a Qt message handler is a plain function without an object; one capture at a
 * time can therefore be live.
 */
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/EncDecDB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QProcess>
#include <QTest>
#include <QtGlobal>

QTemporaryDir& TestEnv::isolateDataDir() {
  // Static, so the folder is made on the first call, shared by later calls and removed when the
  // process ends.
  static QTemporaryDir dir;
  qputenv("XDG_DATA_HOME", dir.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
  qputenv("XDG_CACHE_HOME", (dir.path() + QStringLiteral("/cache")).toUtf8());
  return dir;
}

QString TestEnv::sourceDir() { return QStringLiteral(NARVEX_TEST_SOURCE_DIR); }

QString TestEnv::resourceDir() { return QStringLiteral(NARVEX_TEST_RESOURCE_DIR); }

QString TestEnv::sourceText(const QString& relative) {
  QFile f(sourceDir() + QLatin1Char('/') + relative);
  if (!f.open(QIODevice::ReadOnly)) {
    qWarning("cannot read %s", qPrintable(f.fileName()));
    return {};
  }
  return QString::fromUtf8(f.readAll());
}

QString TestEnv::pdfText(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // The -1 waits without a limit. A program that does not start, one that crashes and one that
  // returns a non-zero code all take this branch.
  if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    qWarning("pdftotext could not read %s: %s %s", qPrintable(path),
             qPrintable(process.errorString()), process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

bool TestEnv::runSqlFile(Db& db, const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    qWarning("cannot read %s", qPrintable(path));
    return false;
  }
  if (!db.exec(QString::fromUtf8(f.readAll()))) {
    qWarning("%s: %s", qPrintable(path), qPrintable(db.errorText()));
    return false;
  }
  return true;
}

QString TestEnv::shippedDbFile() {
  return resourceDir() + QLatin1Char('/') + EncDecDB::dbNameFor(EncDecDB::Staging);
}

std::unique_ptr<Db> TestEnv::openShippedDb() {
  const QString path = shippedDbFile();
  auto db = std::make_unique<Db>();
  // The existence test comes first, so a missing file never reaches open().
  if (!QFileInfo::exists(path) || !db->open(path, EncDecDB::connectionKey(), true)) {
    qWarning("cannot open the shipped database %s: %s", qPrintable(path),
             qPrintable(db->errorText()));
    return nullptr;
  }
  return db;
}

void TestEnv::addCatalogueRows() {
  QTest::addColumn<bool>("shipped");
  QTest::newRow("catalogue sources") << false;
  QTest::newRow("shipped database") << true;
}

// QFETCH needs the column "shipped", so the test's data function must have called
// addCatalogueRows. For the sources row the caller keeps ownership of the database and it must
// outlive this object; for the shipped row m_shipped owns the connection and m_db only points to
// it.
TestEnv::RowCatalogue::RowCatalogue(Db* sources) {
  QFETCH(bool, shipped);
  if (!shipped) {
    m_db = sources;
    return;
  }
  m_shipped = openShippedDb();
  m_db = m_shipped.get();
}

// Defined here because the header only declares Db, and the unique_ptr needs the complete type to
// delete it.
TestEnv::RowCatalogue::~RowCatalogue() = default;

std::unique_ptr<Db> TestEnv::createSchemaDb(const QString& path, const QByteArray& key) {
  auto db = std::make_unique<Db>();
  if (!db->open(path, key)) {
    qWarning("cannot open %s: %s", qPrintable(path), qPrintable(db->errorText()));
    return nullptr;
  }
  if (!runSqlFile(*db, sourceDir() + QStringLiteral("/resources/db/schema.sql"))) return nullptr;
  // As the database builder does: the schema file states no version.
  if (!db->exec(QStringLiteral("PRAGMA user_version = %1").arg(EncDecDB::ProgramUserVersion))) {
    qWarning("%s: %s", qPrintable(path), qPrintable(db->errorText()));
    return nullptr;
  }
  return db;
}

std::unique_ptr<Db> TestEnv::createSourceCatalogueDb(const QString& path) {
  auto db = createSchemaDb(path);
  if (!db) return nullptr;
  // Sorting by name fixes the order of the runs, so a file can build on rows from files that sort
  // before it.
  const QFileInfoList files =
      QDir(sourceDir() + QStringLiteral("/resources/db/catalogue"))
          .entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  if (files.isEmpty()) {
    qWarning("no catalogue sources found");
    return nullptr;
  }
  for (const QFileInfo& file : files)
    if (!runSqlFile(*db, file.filePath())) return nullptr;
  return db;
}

QString TestEnv::programDbVersionText() {
  qint64 normalised = 0;
  EncDecDB::normaliseVersion(EncDecDB::ProgramUserVersion, &normalised);
  return QString::number(normalised);
}

QString TestEnv::fixtureDbFile() { return QStringLiteral(NARVEX_TEST_FIXTURE_DB); }

std::unique_ptr<Db> TestEnv::createFixtureDb(const QString& path, const QByteArray& key) {
  // QFile::copy does not overwrite an existing file, and ATTACH would open a leftover one with its
  // old content, so the path is cleared first.
  QFile::remove(path);
  if (key.isEmpty()) {
    if (!QFile::copy(fixtureDbFile(), path)) {
      qWarning("cannot copy the fixture to %s", qPrintable(path));
      return nullptr;
    }
    // QFile::copy carries over the permissions of the source, so a read-only fixture would
    // otherwise give a read-only copy.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  } else {
    Db source;
    // Opened with the right to create files, which the attached target inherits.
    if (!QFile::exists(fixtureDbFile()) || !source.open(fixtureDbFile())) {
      qWarning("cannot open the fixture: %s", qPrintable(source.errorText()));
      return nullptr;
    }
    const bool ok =
        source
            .query(QStringLiteral("ATTACH DATABASE ? AS target KEY ?"),
                   {path, QString::fromLatin1(key)})
            .exec() &&
        source.query(QStringLiteral("SELECT sqlcipher_export('target')")).exec() &&
        source.exec(QStringLiteral("PRAGMA target.user_version = %1; DETACH DATABASE target;")
                        .arg(EncDecDB::ProgramUserVersion));
    if (!ok) {
      qWarning("cannot write the fixture to %s: %s", qPrintable(path),
               qPrintable(source.errorText()));
      return nullptr;
    }
  }
  auto db = std::make_unique<Db>();
  if (!db->open(path, key, true)) {
    qWarning("cannot open %s: %s", qPrintable(path), qPrintable(db->errorText()));
    return nullptr;
  }
  return db;
}

namespace {
// Guards g_lines: Qt calls the handler on whichever thread logs, while the test may be reading the
// lines.
QMutex g_logMutex;
QStringList g_lines;
QByteArray g_category;
QtMessageHandler g_previous = nullptr;

// Lines of the captured category are kept and go no further; everything else passes to the handler
// that was installed before. The comparison is by the text of the category name, not by pointer.
void handler(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  if (context.category && g_category == context.category) {
    QMutexLocker lock(&g_logMutex);
    g_lines << msg;
    return;
  }
  if (g_previous) g_previous(type, context, msg);
}
}  // namespace

LogCapture::LogCapture(const char* category, bool enable) {
  g_category = category;
  g_lines.clear();
  // setFilterRules replaces the rules set by an earlier call, so an empty text drops them. For the
  // default category the rule reads "narvex.db.debug=true".
  QLoggingCategory::setFilterRules(
      enable ? QStringLiteral("%1.debug=true").arg(QLatin1String(category)) : QString());
  // Installed last, when the category is set and the old lines are gone, so the first message
  // already meets the new state.
  g_previous = qInstallMessageHandler(handler);
}

LogCapture::~LogCapture() { qInstallMessageHandler(g_previous); }

QStringList LogCapture::lines() const {
  QMutexLocker lock(&g_logMutex);
  return g_lines;
}

void LogCapture::clear() {
  QMutexLocker lock(&g_logMutex);
  g_lines.clear();
}
