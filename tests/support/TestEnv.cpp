#include "TestEnv.h"

#include "app/Db.h"

#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QtGlobal>

QTemporaryDir& TestEnv::isolateDataDir() {
  static QTemporaryDir dir;
  qputenv("XDG_DATA_HOME", dir.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
  qputenv("XDG_CACHE_HOME", (dir.path() + QStringLiteral("/cache")).toUtf8());
  return dir;
}

QString TestEnv::sourceDir() { return QStringLiteral(NARVEX_TEST_SOURCE_DIR); }

QString TestEnv::resourceDir() { return QStringLiteral(NARVEX_TEST_RESOURCE_DIR); }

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

std::unique_ptr<Db> TestEnv::createSchemaDb(const QString& path, const QByteArray& key) {
  auto db = std::make_unique<Db>();
  if (!db->open(path, key)) {
    qWarning("cannot open %s: %s", qPrintable(path), qPrintable(db->errorText()));
    return nullptr;
  }
  if (!runSqlFile(*db, sourceDir() + QStringLiteral("/resources/db/schema.sql"))) return nullptr;
  return db;
}

namespace {
QMutex g_logMutex;
QStringList g_lines;
QByteArray g_category;
QtMessageHandler g_previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext& context, const QString& msg) {
  if (context.category && g_category == context.category) {
    QMutexLocker lock(&g_logMutex);
    g_lines << msg;
    return;
  }
  if (g_previous) g_previous(type, context, msg);
}
}  // namespace

LogCapture::LogCapture(const char* category) {
  g_category = category;
  g_lines.clear();
  QLoggingCategory::setFilterRules(QStringLiteral("%1.debug=true").arg(QLatin1String(category)));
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
