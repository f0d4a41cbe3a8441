#include "core/app/AppStatistic.h"

#include "core/app/AppConfig.h"
#include "core/app/Clock.h"

#include <QByteArrayList>
#include <QCryptographicHash>
#include <QSysInfo>

#include <mysql.h>

#include <array>
#include <memory>

namespace {
struct StmtClose {
  void operator()(MYSQL_STMT* s) const { mysql_stmt_close(s); }
};
using Stmt = std::unique_ptr<MYSQL_STMT, StmtClose>;

// Prepares sql on the connection and runs it with the bound parameters; false on any
// error (the caller ignores it).
bool execute(MYSQL_STMT* stmt, const QByteArray& sql, MYSQL_BIND* params) {
  return mysql_stmt_prepare(stmt, sql.constData(), static_cast<unsigned long>(sql.size())) == 0 &&
         mysql_stmt_bind_param(stmt, params) == 0 && mysql_stmt_execute(stmt) == 0;
}

void bindText(MYSQL_BIND& b, QByteArray& text, unsigned long& length) {
  length = static_cast<unsigned long>(text.size());
  b.buffer_type = MYSQL_TYPE_STRING;
  b.buffer = text.data();
  b.buffer_length = length;
  b.length = &length;
}

QString saltedHash(const char* kind, const QByteArray& value) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(AppConfig::value(AppConfig::Key::StatSalt).toUtf8());
  hash.addData(QByteArrayView(kind));
  hash.addData(value);
  return QString::fromLatin1(hash.result().toHex());
}

bool isDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}
}  // namespace

AppStatistic::AppStatistic() { connectAgain(); }

AppStatistic::~AppStatistic() { disconnect(); }

void AppStatistic::disconnect() {
  if (dbStatistik) mysql_close(dbStatistik);
  dbStatistik = nullptr;
}

bool AppStatistic::connectAgain() {
  disconnect();
  MYSQL* db = mysql_init(nullptr);
  if (!db) return false;
  dbStatistik = db;
  using K = AppConfig::Key;
  const unsigned int timeout =
      static_cast<unsigned int>(qMax(1, AppConfig::intValue(K::StatConnectTimeout)));
  const my_bool off = 0;
  mysql_options(db, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(db, MYSQL_OPT_READ_TIMEOUT, &timeout);
  mysql_options(db, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
  mysql_options(db, MYSQL_OPT_RECONNECT, &off);
  mysql_options(db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  const QByteArray host = AppConfig::value(K::StatHost).toUtf8();
  const QByteArray user = AppConfig::value(K::StatUser).toUtf8();
  const QByteArray password = AppConfig::value(K::StatPassword).toUtf8();
  const QByteArray database = AppConfig::value(K::StatDatabase).toUtf8();
  const unsigned int port = static_cast<unsigned int>(qMax(0, AppConfig::intValue(K::StatPort)));
  return mysql_real_connect(db, host.constData(), user.constData(), password.constData(),
                            database.constData(), port, nullptr, 0) != nullptr;
}

bool AppStatistic::recording() const { return !isDebugBuild() || DebugBuildStatistic; }

void AppStatistic::Start(const QString& user, const QString& compid, const QString& systemversion,
                         const QString& appversion) {
  if (!connectAgain() || !recording()) return;
  dStart = Clock::now();
  std::array<QByteArray, 4> values{user.toUtf8(), compid.toUtf8(), systemversion.toUtf8(),
                                   appversion.toUtf8()};
  std::array<unsigned long, 4> lengths{};
  std::array<MYSQL_BIND, 4> params{};
  for (std::size_t i = 0; i < values.size(); ++i) bindText(params[i], values[i], lengths[i]);
  Stmt stmt(mysql_stmt_init(dbStatistik));
  if (!stmt ||
      !execute(stmt.get(),
               "INSERT INTO narvex (user, compid, systemversion, appversion) VALUES (?, ?, ?, ?)",
               params.data()))
    return;
  idTable = static_cast<qint64>(mysql_stmt_insert_id(stmt.get()));
}

void AppStatistic::Stop() {
  // Without a recorded start there is no duration to write and no reason to wait for
  // the server at the end of the run.
  if (!dStart.isValid()) return;
  if (!connectAgain() || !recording()) return;
  const QDateTime quit = Clock::now();
  QByteArray tsquit = sqlDateTime(quit).toUtf8();
  QByteArray duration = durationText(dStart, quit).toUtf8();
  long long id = idTable;
  std::array<unsigned long, 2> lengths{};
  std::array<MYSQL_BIND, 3> params{};
  bindText(params[0], tsquit, lengths[0]);
  bindText(params[1], duration, lengths[1]);
  params[2].buffer_type = MYSQL_TYPE_LONGLONG;
  params[2].buffer = &id;
  Stmt stmt(mysql_stmt_init(dbStatistik));
  if (stmt)
    execute(stmt.get(), "UPDATE narvex SET tsquit=?, sessionduration=? WHERE id=?", params.data());
}

QString AppStatistic::userValue() {
  QByteArray login = qgetenv("USER");
  if (login.isEmpty()) login = qgetenv("LOGNAME");
  if (login.isEmpty()) login = qgetenv("USERNAME");
  return saltedHash("user:", login);
}

QString AppStatistic::computerValue() {
  QByteArray id = QSysInfo::machineUniqueId();
  if (id.isEmpty()) id = QSysInfo::machineHostName().toUtf8();
  return saltedHash("computer:", id);
}

QString AppStatistic::durationText(const QDateTime& from, const QDateTime& to) {
  qint64 years = 0;
  qint64 months = 0;
  qint64 days = 0;
  qint64 rest = 0;
  if (from.isValid() && to.isValid() && from < to) {
    QDateTime at = from;
    while (at.addYears(1) <= to) {
      at = at.addYears(1);
      ++years;
    }
    while (at.addMonths(1) <= to) {
      at = at.addMonths(1);
      ++months;
    }
    days = at.daysTo(to);
    if (at.addDays(days) > to) --days;
    at = at.addDays(days);
    rest = at.secsTo(to);
  }
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(years)
      .arg(months)
      .arg(days)
      .arg(rest / 3600)
      .arg(rest / 60 % 60)
      .arg(rest % 60);
}

QString AppStatistic::sqlDateTime(const QDateTime& time) {
  return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
