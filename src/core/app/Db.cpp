#include "core/app/Db.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

#include <QDir>
#include <QFileInfo>

namespace {
// Counted down by the statements of every connection, on any thread.
std::atomic<int> g_failCountdown = 0;

// The file is open, so a file that cannot be opened while a statement runs is one the
// database makes beside it (its journal): the file's folder cannot be written.
QString unwritableFolder(const QString& file) {
  return QStringLiteral("the folder \"%1\" cannot be written, so nothing can be saved")
      .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()));
}

QString lastMessage(sqlite3* db) {
  return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("database is not open");
}

// How the connection keeps and writes long values. A value of megabytes (a long note, a
// title of a million characters) lies on a chain of thousands of pages, each decrypted when
// it is read, and a change of it writes the whole chain anew and frees the old one.
// Freed pages are not overwritten with zeros (the library's build may do so by default):
// that doubles what such a write encrypts and journals, and what they held stays as
// encrypted as the rest of the file. The page cache (32 MB at most, taken only as pages
// are read) holds such a chain, and a row of several: freeing it reads no page from the
// file again, and the act cards that read the same row one after another decrypt it once.
// Durability is the library's default: every commit goes through the rollback journal and
// is synced.
void setWriting(sqlite3* handle) {
  sqlite3_exec(handle, "PRAGMA secure_delete = OFF; PRAGMA cache_size = -32768", nullptr, nullptr,
               nullptr);
}
}  // namespace

// ---------------------------------------------------------------- Query

Query::Query(Db& db, const QString& sql) {
  // The connection is taken under the lock: a write aside may replace it (regaining writes).
  const Db::Use use(db);
  m_conn = db.m_conn;
  if (!db.isOpen()) {
    setError(QStringLiteral("database is not open"));
    return;
  }
  if (db.consumeInjectedFailure()) {
    setError(QStringLiteral("injected failure"));
    return;
  }
  const QByteArray utf8 = sql.toUtf8();
  const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), static_cast<int>(utf8.size()),
                                    &m_stmt, nullptr);
  if (rc != SQLITE_OK) {
    setError(rc);
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
  } else if (!m_stmt) {
    setError(QStringLiteral("empty statement"));
  }
}

Query::~Query() {
  if (m_stmt) sqlite3_finalize(m_stmt);
}

Query::Query(Query&& other) noexcept
    : m_conn(std::move(other.m_conn)), m_stmt(other.m_stmt), m_error(std::move(other.m_error)),
      m_code(other.m_code), m_hasRow(other.m_hasRow) {
  other.m_stmt = nullptr;
}

Query& Query::operator=(Query&& other) noexcept {
  if (this != &other) {
    if (m_stmt) sqlite3_finalize(m_stmt);
    m_conn = std::move(other.m_conn);
    m_stmt = other.m_stmt;
    m_error = std::move(other.m_error);
    m_code = other.m_code;
    m_hasRow = other.m_hasRow;
    other.m_stmt = nullptr;
  }
  return *this;
}

// The message comes from the statement's own connection handle, never from the Db
// object, which may be gone by now.
void Query::setError(int rc) {
  m_code = rc & 0xFF;
  const auto conn = m_conn.lock();
  if (conn && conn->owner) conn->owner->noteFailure(rc);
  if ((rc & 0xFF) == SQLITE_CANTOPEN && conn && conn->owner) {
    setError(unwritableFolder(conn->owner->databaseFile()));
    return;
  }
  sqlite3* handle = m_stmt ? sqlite3_db_handle(m_stmt) : nullptr;
  if (!handle && conn) handle = conn->handle;
  setError(handle ? lastMessage(handle) : QString::fromUtf8(sqlite3_errstr(rc)));
}

void Query::setError(const QString& text) {
  m_error = text;
  if (const auto conn = m_conn.lock()) conn->owner->setError(text);
}

bool Query::writeRefused() const { return m_code == SQLITE_READONLY || m_code == SQLITE_CANTOPEN; }

bool Query::diskFull() const { return m_code == SQLITE_FULL; }

std::unique_lock<std::recursive_mutex> Query::hold() const {
  if (const std::shared_ptr<DbConnection> conn = m_conn.lock(); conn && conn->owner)
    return std::unique_lock<std::recursive_mutex>(conn->owner->m_use);
  return {};
}

// A statement whose connection has been closed (or whose Db is gone) runs no more.
bool Query::connectionAlive() {
  if (const std::shared_ptr<DbConnection> conn = m_conn.lock()) return true;
  m_hasRow = false;
  m_error = QStringLiteral("database is not open");
  return false;
}

bool Query::bindValue(int index, const QVariant& value) {
  const auto held = hold();
  if (!m_stmt || !connectionAlive()) return false;
  const int pos = index + 1;
  int rc = SQLITE_OK;
  if (!value.isValid() || value.isNull()) {
    rc = sqlite3_bind_null(m_stmt, pos);
  } else {
    switch (value.typeId()) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Long:
      case QMetaType::LongLong:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::Char:
      case QMetaType::SChar:
      case QMetaType::UChar:
        rc = sqlite3_bind_int64(m_stmt, pos, value.toLongLong());
        break;
      case QMetaType::ULong:
      case QMetaType::ULongLong:
        rc = sqlite3_bind_int64(m_stmt, pos, static_cast<sqlite3_int64>(value.toULongLong()));
        break;
      case QMetaType::Double:
      case QMetaType::Float:
        rc = sqlite3_bind_double(m_stmt, pos, value.toDouble());
        break;
      case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        rc = sqlite3_bind_blob(m_stmt, pos, bytes.constData(), static_cast<int>(bytes.size()),
                               SQLITE_TRANSIENT);
        break;
      }
      default: {
        const QByteArray utf8 = value.toString().toUtf8();
        rc = sqlite3_bind_text(m_stmt, pos, utf8.constData(), static_cast<int>(utf8.size()),
                               SQLITE_TRANSIENT);
        break;
      }
    }
  }
  if (rc != SQLITE_OK) {
    setError(rc);
    return false;
  }
  return true;
}

bool Query::bind(const QVariantList& values) {
  const auto held = hold();
  if (!m_stmt || !connectionAlive()) return false;
  for (int i = 0; i < values.size(); ++i) {
    if (!bindValue(i, values.at(i))) return false;
  }
  return true;
}

bool Query::next() {
  m_hasRow = false;
  const auto held = hold();
  if (!m_stmt || !connectionAlive()) return false;
  const int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) {
    m_hasRow = true;
    return true;
  }
  if (rc != SQLITE_DONE) setError(rc);
  return false;
}

bool Query::exec() {
  const auto held = hold();
  if (!m_stmt || !connectionAlive()) return false;
  int rc;
  while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
  }
  m_hasRow = false;
  if (rc != SQLITE_DONE) {
    setError(rc);
    return false;
  }
  return true;
}

bool Query::reset() {
  const auto held = hold();
  if (!m_stmt || !connectionAlive()) return false;
  m_hasRow = false;
  return sqlite3_reset(m_stmt) == SQLITE_OK;
}

void Query::invalidate() {
  if (m_stmt) sqlite3_finalize(m_stmt);
  m_stmt = nullptr;
  m_hasRow = false;
  if (m_error.isEmpty()) m_error = QStringLiteral("statement was invalidated");
}

int Query::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

QString Query::columnName(int index) const {
  return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, index)) : QString();
}

QStringList Query::columnNames() const {
  QStringList names;
  for (int i = 0; i < columnCount(); ++i) names << columnName(i);
  return names;
}

int Query::columnIndex(const QString& name) const {
  for (int i = 0; i < columnCount(); ++i) {
    if (columnName(i).compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QVariant Query::value(int index) const {
  if (!m_stmt || !m_hasRow || index < 0 || index >= columnCount()) return {};
  switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qint64>(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_BLOB: {
      const void* data = sqlite3_column_blob(m_stmt, index);
      const int size = sqlite3_column_bytes(m_stmt, index);
      return QVariant(QByteArray(static_cast<const char*>(data), size));
    }
    case SQLITE_NULL:
      return QVariant();
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
      const int size = sqlite3_column_bytes(m_stmt, index);
      return QVariant(QString::fromUtf8(text, size));
    }
  }
}

QVariant Query::value(const QString& name) const { return value(columnIndex(name)); }

bool Query::isNull(int index) const {
  return !m_stmt || !m_hasRow || sqlite3_column_type(m_stmt, index) == SQLITE_NULL;
}

QString Query::valueType(int index) const {
  if (!m_stmt || !m_hasRow) return QStringLiteral("null");
  switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
      return QStringLiteral("integer");
    case SQLITE_FLOAT:
      return QStringLiteral("float");
    case SQLITE_BLOB:
      return QStringLiteral("blob");
    case SQLITE_NULL:
      return QStringLiteral("null");
    default:
      return QStringLiteral("text");
  }
}

// ---------------------------------------------------------------- Db

Db::Db() = default;

Db::~Db() { close(); }

void Db::failNthStatement(int n) { g_failCountdown = n < 0 ? 0 : n; }

bool Db::consumeInjectedFailure() {
  if (g_failCountdown <= 0) return false;
  return --g_failCountdown == 0;
}

bool Db::open(const QString& path, const QByteArray& key, bool mustExist) {
  m_path = path;
  m_key = key;
  return open(mustExist);
}

bool Db::open(bool mustExist) {
  const Use use(*this);
  close();
  m_error.clear();
  if (m_path.isEmpty()) {
    m_error = QStringLiteral("no database file");
    return false;
  }
  if (mustExist && !QFileInfo::exists(m_path)) {
    m_error = QStringLiteral("database file does not exist");
    return false;
  }
  sqlite3* handle = openHandle(SQLITE_OPEN_READWRITE | (mustExist ? 0 : SQLITE_OPEN_CREATE));
  if (!handle) return false;
  m_conn = std::make_shared<DbConnection>(DbConnection{this, handle});
  return true;
}

sqlite3* Db::openHandle(int flags) {
  sqlite3* handle = nullptr;
  const QByteArray path = m_path.toUtf8();
  int rc = sqlite3_open_v2(path.constData(), &handle, flags, nullptr);
  if (rc != SQLITE_OK) {
    m_error = lastMessage(handle);
    sqlite3_close(handle);
    return nullptr;
  }
  // A file another process is writing to waits for its lock instead of failing at once
  // (which the opening would take for a file that does not fit the key).
  sqlite3_busy_timeout(handle, m_busyTimeoutMs);
  if (!m_key.isEmpty()) {
    rc = sqlite3_key(handle, m_key.constData(), static_cast<int>(m_key.size()));
    if (rc != SQLITE_OK) {
      m_error = lastMessage(handle);
      sqlite3_close(handle);
      return nullptr;
    }
  }
  setWriting(handle);
  return handle;
}

void Db::setBusyTimeout(int ms) {
  const Use use(*this);
  m_busyTimeoutMs = ms;
  if (m_conn && !m_lockWaitsOff) sqlite3_busy_timeout(m_conn->handle, ms);
}

void Db::noteFailure(int rc) {
  const Use use(*this);
  const int primary = rc & 0xFF;
  if (primary == SQLITE_BUSY && !m_lockWaitsOff && m_busyTimeoutMs > 0) ++m_lockWaits;
  if (m_lockStops == 0 || (primary != SQLITE_BUSY && primary != SQLITE_LOCKED)) return;
  ++m_lockHits;
  if (m_conn && !m_lockWaitsOff) {
    sqlite3_busy_timeout(m_conn->handle, 0);
    m_lockWaitsOff = true;
  }
}

Db::LockStop::LockStop(Db& db) : m_db(db) {
  const Use use(m_db);
  ++m_db.m_lockStops;
  m_hitsBefore = m_db.m_lockHits;
}

Db::LockStop::~LockStop() {
  const Use use(m_db);
  if (--m_db.m_lockStops > 0) return;
  if (m_db.m_lockWaitsOff && m_db.m_conn)
    sqlite3_busy_timeout(m_db.m_conn->handle, m_db.m_busyTimeoutMs);
  m_db.m_lockWaitsOff = false;
}

bool Db::LockStop::stopped() const {
  const Use use(m_db);
  return m_db.m_lockHits > m_hitsBefore;
}

void Db::regainWrites() {
  const Use use(*this);
  if (!m_conn) return;
  sqlite3* current = m_conn->handle;
  if (sqlite3_db_readonly(current, "main") != 1 || sqlite3_next_stmt(current, nullptr) ||
      !sqlite3_get_autocommit(current) || !QFileInfo(m_path).isWritable())
    return;
  const QString error = m_error;
  sqlite3* handle = openHandle(SQLITE_OPEN_READWRITE);
  m_error = error;
  if (!handle) return;
  // Still read-only (the system refuses the write), or no longer the file the key fits:
  // the connection stays as it is.
  if (sqlite3_db_readonly(handle, "main") != 0 ||
      sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
          SQLITE_OK) {
    sqlite3_close(handle);
    return;
  }
  close();
  m_conn = std::make_shared<DbConnection>(DbConnection{this, handle});
}

// sqlite3_close_v2 keeps the handle until the last statement on it is finalized; those
// statements see the connection gone and run no more.
void Db::close() {
  const Use use(*this);
  m_catalogue.clear();
  m_lockWaitsOff = false;
  if (m_conn) {
    sqlite3_close_v2(m_conn->handle);
    m_conn.reset();
  }
}

bool Db::exec(const QString& sql) {
  const Use use(*this);
  if (!m_conn) {
    m_error = QStringLiteral("database is not open");
    return false;
  }
  if (consumeInjectedFailure()) {
    m_error = QStringLiteral("injected failure");
    return false;
  }
  char* message = nullptr;
  const int rc = sqlite3_exec(m_conn->handle, sql.toUtf8().constData(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    noteFailure(rc);
    m_error = (rc & 0xFF) == SQLITE_CANTOPEN ? unwritableFolder(m_path)
              : message                      ? QString::fromUtf8(message)
                                             : QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_free(message);
    return false;
  }
  return true;
}

Query Db::prepare(const QString& sql) { return Query(*this, sql); }

// A value that cannot be bound (more values than parameters, say) fails the statement:
// it is returned invalid with the bind's error and never runs.
Query Db::query(const QString& sql, const QVariantList& values) {
  Query q(*this, sql);
  if (q.isValid() && !q.bind(values)) q.invalidate();
  return q;
}

QVariant CatalogueRows::value(qsizetype row, const QString& column) const {
  const auto at = std::find_if(columns.cbegin(), columns.cend(), [&](const QString& name) {
    return name.compare(column, Qt::CaseInsensitive) == 0;
  });
  if (at == columns.cend() || row < 0 || row >= rows.size()) return {};
  return rows.at(row).value(at - columns.cbegin());
}

CatalogueRows Db::catalogue(const QString& sql, const QVariantList& values) {
  const Use use(*this);
  // The values' types are part of the key: 1 and "1" may find different rows.
  QString key = sql;
  for (const QVariant& value : values)
    key += QChar(0x1f) + QString::number(value.typeId()) + QChar(0x1e) + value.toString();
  if (const auto kept = m_catalogue.constFind(key); kept != m_catalogue.cend()) return *kept;
  CatalogueRows read;
  Query q = query(sql, values);
  read.columns = q.columnNames();
  while (q.next()) {
    QVariantList row;
    row.reserve(read.columns.size());
    for (int i = 0; i < read.columns.size(); ++i) row << q.value(i);
    read.rows << row;
  }
  read.ok = !q.failed();
  read.error = q.error();
  if (read.ok && m_conn) m_catalogue.insert(key, read);
  return read;
}

void Db::forgetCatalogue() {
  const Use use(*this);
  m_catalogue.clear();
}

qint64 Db::lastInsertId() const {
  const Use use(*this);
  return m_conn ? sqlite3_last_insert_rowid(m_conn->handle) : 0;
}

bool Db::inTransaction() const {
  const Use use(*this);
  return m_conn && sqlite3_get_autocommit(m_conn->handle) == 0;
}

int Db::changes() const {
  const Use use(*this);
  return m_conn ? sqlite3_changes(m_conn->handle) : 0;
}
