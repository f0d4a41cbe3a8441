#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <mutex>

struct sqlite3;
struct sqlite3_stmt;

class Db;

// What a statement shares with the connection it was prepared on. The Db owns it and
// drops it when the connection closes, so a statement that outlives its Db (or its
// open connection) finds it gone and reports "database is not open" instead of
// reaching into freed memory.
struct DbConnection {
  Db* owner = nullptr;
  sqlite3* handle = nullptr;
};

// One prepared statement over the SQLCipher C API. A failed prepare or bind leaves the
// query invalid with its error text; every later call on it reports that failure again.
class Query final {
public:
  Query() = default;
  Query(Db& db, const QString& sql);
  ~Query();
  Query(Query&& other) noexcept;
  Query& operator=(Query&& other) noexcept;
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  bool isValid() const { return m_stmt != nullptr; }
  // Binds the values in order to the statement's "?" parameters (1-based in SQL).
  bool bind(const QVariantList& values);
  bool bindValue(int index, const QVariant& value);  // index 0-based

  // Steps once. True when a row is available; false at the end or on an error
  // (then hasError() is true and error() tells why).
  bool next();
  // Runs the statement to its end (for changes). True on success.
  bool exec();
  bool reset();

  int columnCount() const;
  QString columnName(int index) const;
  QStringList columnNames() const;
  int columnIndex(const QString& name) const;  // letter case ignored; -1 when absent
  QVariant value(int index) const;
  QVariant value(const QString& name) const;
  bool isNull(int index) const;
  // The declared type of a column of the current row's value: "integer", "float", "text",
  // "blob" or "null".
  QString valueType(int index) const;

  bool hasError() const { return !m_error.isEmpty(); }
  // Not prepared, or failed since.
  bool failed() const { return !isValid() || hasError(); }
  QString error() const { return m_error; }
  // True when the statement failed because the database takes no writes for a cause that
  // stays until someone acts: the file or its folder cannot be written, or the connection
  // only reads. A lock another connection holds, a full disk or any other failure passes.
  bool writeRefused() const;
  // True when the statement failed for want of space: the disk that holds the database (or
  // its journal) is full.
  bool diskFull() const;

private:
  friend class Db;
  void invalidate();  // finalizes the statement; the error text stays
  void setError(int rc);
  void setError(const QString& text);
  bool connectionAlive();
  // Holds the statement's connection for one use (see Db::Use); holds nothing once the
  // connection is gone.
  std::unique_lock<std::recursive_mutex> hold() const;
  std::weak_ptr<DbConnection> m_conn;
  sqlite3_stmt* m_stmt = nullptr;
  QString m_error;
  // SQLite's primary result code of the failure; 0 for a failure of our own.
  int m_code = 0;
  bool m_hasRow = false;
};

// The rows a read of the theory's catalogue gave (see Db::catalogue).
struct CatalogueRows {
  // False when the read failed; error tells why.
  bool ok = false;
  QString error;
  QStringList columns;
  QList<QVariantList> rows;
  // The value of the named column (letter case ignored) in the row; null when either is absent.
  QVariant value(qsizetype row, const QString& column) const;
};

// The connection to one SQLite/SQLCipher database file.
class Db final {
public:
  Db();
  ~Db();
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  // The database file to use (set before open()).
  void setDatabaseFile(const QString& path) { m_path = path; }
  QString databaseFile() const { return m_path; }
  // The encryption key to set right after opening (empty: a plain file).
  void setEncryptionKey(const QByteArray& key) { m_key = key; }
  bool hasEncryptionKey() const { return !m_key.isEmpty(); }

  // How long a statement waits for a lock another connection or process holds before
  // it fails with "database is locked". A change applies to the open connection at once.
  static constexpr int DefaultBusyTimeoutMs = 5000;
  // What the program's connection waits once its window is open: a statement on the window's
  // thread stands it still no longer for another program's lock, and fails instead.
  static constexpr int ShortBusyTimeoutMs = 50;
  void setBusyTimeout(int ms);
  int busyTimeout() const { return m_busyTimeoutMs; }

  // Opens the file (creating it when absent unless mustExist) and keys it.
  bool open(bool mustExist = false);
  bool open(const QString& path, const QByteArray& key = {}, bool mustExist = false);
  void close();
  bool isOpen() const { return m_conn != nullptr; }
  // SQLite opens a file it may not write read-only, and the connection stays so when the
  // file becomes writable. This opens it anew, read-write, once the file allows it; nothing
  // happens while a statement or a transaction of the connection is open.
  void regainWrites();

  // Runs one or more statements without results. True on success.
  bool exec(const QString& sql);
  // Prepares one statement; check Query::isValid / error.
  Query prepare(const QString& sql);
  // Prepares, binds and returns the query ready for next()/exec().
  Query query(const QString& sql, const QVariantList& values = {});

  // The rows of a statement that reads only the theory's catalogue (the story elements, the
  // throughlines, the genres, the patterns), which nothing but the help editor changes: read
  // once while the connection is open and kept, so that showing them again waits for no other
  // program's lock. A failed read is not kept: the next call reads again.
  CatalogueRows catalogue(const QString& sql, const QVariantList& values = {});
  // Drops what catalogue() kept: the help editor has changed a catalogue text.
  void forgetCatalogue();

  qint64 lastInsertId() const;
  // True while a transaction is open on the connection.
  bool inTransaction() const;
  int changes() const;
  QString errorText() const { return m_error; }
  sqlite3* handle() const {
    const Use use(*this);
    return m_conn ? m_conn->handle : nullptr;
  }

  // How many statements of the connection have waited its wait for another connection's lock
  // and failed all the same: each stood its thread still for the whole wait. What a step makes
  // wait tells how long a lock stands the window still, whatever the machine's speed.
  int lockWaits() const {
    const Use use(*this);
    return m_lockWaits;
  }

  // Work of many statements that is of no use once another program's lock has stopped one of
  // them (a report, an export, a page's first filling). Within a LockStop the first statement
  // a lock stops waits the connection's wait, as every statement does; every later one of the
  // connection fails at once rather than waiting again, until the outermost LockStop ends.
  // stopped() tells whether a lock stopped a statement since this LockStop began. LockStops
  // nest, and may be made on any thread that uses the connection.
  class LockStop final {
  public:
    explicit LockStop(Db& db);
    ~LockStop();
    LockStop(const LockStop&) = delete;
    LockStop& operator=(const LockStop&) = delete;
    bool stopped() const;

  private:
    Db& m_db;
    int m_hitsBefore = 0;
  };

  // Test hook: the Nth statement from now (1 = the next one) fails to prepare with
  // the error text "injected failure". 0 switches the hook off. Applies to every
  // connection of the process.
  static void failNthStatement(int n);

  // The connection is used by one thread at a time. Each use (a statement prepared, bound,
  // stepped or reset, an exec, the handle taken, the connection opened or closed) holds the
  // connection for its own length; a Use holds it from its making to its end, so that work
  // of several statements on one thread (a write in one transaction) runs whole while every
  // other thread's use of the connection waits. A thread may nest uses.
  class Use final {
  public:
    explicit Use(const Db& db) : m_lock(db.m_use) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

  private:
    std::unique_lock<std::recursive_mutex> m_lock;
  };

private:
  friend class Query;
  bool consumeInjectedFailure();
  // A new handle on the file with the flags, waiting for locks and keyed; null (with the
  // error text) when that fails.
  sqlite3* openHandle(int flags);
  void setError(const QString& text) { m_error = text; }
  // A statement failed with the result code: within a LockStop, a lock stops the waits.
  void noteFailure(int rc);
  std::shared_ptr<DbConnection> m_conn;
  QString m_path;
  QByteArray m_key;
  QString m_error;
  int m_busyTimeoutMs = DefaultBusyTimeoutMs;
  QHash<QString, CatalogueRows> m_catalogue;
  mutable std::recursive_mutex m_use;
  // The LockStops open, the statements a lock stopped within them, and whether the
  // connection waits no more for locks meanwhile.
  int m_lockStops = 0;
  int m_lockHits = 0;
  int m_lockWaits = 0;
  bool m_lockWaitsOff = false;
};
