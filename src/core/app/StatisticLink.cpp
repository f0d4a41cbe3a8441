/*
 * Drives the MariaDB client's non-blocking calls by hand: a _start or _cont call returns the
 * events it is waiting for, wait() polls the socket for them, and the answer goes into the next
 * _cont call until the status is zero. connect() has to succeed before execute() does anything.
 * When wait() gives up, m_broken is set and the connection is dropped whole, because a
 * half-finished exchange cannot be resumed; after that execute() returns false until connect()
 * succeeds again.
 */
#include "core/app/StatisticLink.h"

#include "core/app/AppConfig.h"

#include <QFile>
#include <QStringList>

#include <mysql.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include <poll.h>
#include <sys/socket.h>

namespace {
using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The longest single wait, so that giving up is noticed quickly.
constexpr milliseconds kSlice(50);

// Lets the unique_ptr in execute() close the statement on each of its return paths.
struct StmtClose {
  void operator()(MYSQL_STMT* s) const { mysql_stmt_close(s); }
};
}  // namespace

StatisticSettings StatisticSettings::fromConfig() {
  using K = AppConfig::Key;
  StatisticSettings s;
  s.host = AppConfig::value(K::StatHost).toUtf8();
  // A negative setting such as -1 becomes 0 instead of wrapping round to a huge unsigned number.
  s.port = static_cast<unsigned int>(qMax(0, AppConfig::intValue(K::StatPort)));
  s.database = AppConfig::value(K::StatDatabase).toUtf8();
  s.user = AppConfig::value(K::StatUser).toUtf8();
  s.password = AppConfig::value(K::StatPassword).toUtf8();
  // Sending the password in clear takes an explicit off; a value not understood keeps TLS
  // on and connects nowhere.
  const QString tls = AppConfig::value(K::StatTls).trimmed().toLower();
  const QStringList on{QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("on"),
                       QStringLiteral("yes")};
  const QStringList off{QStringLiteral("0"), QStringLiteral("false"), QStringLiteral("off"),
                        QStringLiteral("no")};
  // " Off " is trimmed and lowered to "off", giving tls false and usable true; "maybe" is in
  // neither list, giving tls true and usable false.
  s.tls = !off.contains(tls);
  s.usable = on.contains(tls) || off.contains(tls);
  s.caFile = QFile::encodeName(AppConfig::value(K::StatCaFile).trimmed());
  s.timeoutSeconds = qMax(1, AppConfig::intValue(K::StatConnectTimeout));
  return s;
}

// The flag is held by reference, so it must outlive this link.
StatisticLink::StatisticLink(const std::atomic<bool>& abandoned) : m_abandoned(abandoned) {}

StatisticLink::~StatisticLink() { close(); }

// Without a handle this does nothing, so connect(), the cut-off paths and the destructor can each
// call it without checking first.
void StatisticLink::close() {
  if (!m_db) return;
  // After a cut-off exchange the server may still hold the connection half-way; shutting
  // the socket first makes the close return at once instead of waiting for it.
  if (m_broken) {
    const my_socket fd = mysql_get_socket(m_db);
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  }
  mysql_close(m_db);
  m_db = nullptr;
  m_connected = false;
  m_broken = false;
}

// The result is in the library's own event bits, so callers pass it straight to the next _cont
// call.
int StatisticLink::wait(int status, Deadline deadline) const {
  pollfd pfd{};
  pfd.fd = mysql_get_socket(m_db);
  if (status & MYSQL_WAIT_READ) pfd.events |= POLLIN;
  if (status & MYSQL_WAIT_WRITE) pfd.events |= POLLOUT;
  if (status & MYSQL_WAIT_EXCEPT) pfd.events |= POLLPRI;
  // The far maximum stands for "the library set no limit" and so drops out of the minimum below.
  Deadline libraryLimit = Deadline::max();
  if (status & MYSQL_WAIT_TIMEOUT)
    libraryLimit = SteadyClock::now() + milliseconds(mysql_get_timeout_value_ms(m_db));
  for (;;) {
    const Deadline now = SteadyClock::now();
    // Tested before the library's limit, so that when both have passed the exchange ends instead
    // of going on.
    if (m_abandoned.load() || now >= deadline) return -1;
    if (now >= libraryLimit) return MYSQL_WAIT_TIMEOUT;
    // With 200 ms to the deadline and 30 ms to the library's limit this waits 30 ms; without a
    // library limit it waits the 50 ms slice.
    const auto left = std::min({kSlice, std::chrono::duration_cast<milliseconds>(deadline - now),
                                std::chrono::duration_cast<milliseconds>(libraryLimit - now)});
    // Less than a millisecond left is cut to 0, which would make poll return at once and the loop
    // spin; hence at least 1.
    const int r = ::poll(&pfd, 1, std::max(1, static_cast<int>(left.count())));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) continue;
    int ready = 0;
    // A hang-up or socket error counts as readable, so that the library goes on to read and meets
    // the error itself.
    if (pfd.revents & (POLLIN | POLLHUP | POLLERR)) ready |= MYSQL_WAIT_READ;
    if (pfd.revents & POLLOUT) ready |= MYSQL_WAIT_WRITE;
    if (pfd.revents & POLLPRI) ready |= MYSQL_WAIT_EXCEPT;
    return ready ? ready : (status & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE));
  }
}

bool StatisticLink::connect(const StatisticSettings& s, Deadline deadline) {
  close();
  if (!s.usable) return false;
  m_db = mysql_init(nullptr);
  if (!m_db) return false;
  const unsigned int timeout = static_cast<unsigned int>(s.timeoutSeconds);
  const my_bool off = 0;
  const my_bool on = 1;
  // Has to be set before the first _start call; the null argument takes the library's default
  // stack size.
  mysql_options(m_db, MYSQL_OPT_NONBLOCK, nullptr);
  // These limits apply to single steps inside the library; the deadline given to wait() bounds the
  // exchange as a whole.
  mysql_options(m_db, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(m_db, MYSQL_OPT_READ_TIMEOUT, &timeout);
  mysql_options(m_db, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
  mysql_options(m_db, MYSQL_OPT_RECONNECT, &off);
  mysql_options(m_db, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  if (s.tls) {
    mysql_options(m_db, MYSQL_OPT_SSL_ENFORCE, &on);
    mysql_options(m_db, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &on);
    if (!s.caFile.isEmpty()) mysql_options(m_db, MYSQL_OPT_SSL_CA, s.caFile.constData());
  } else {
    // Without TLS only a login whose password never crosses the wire may run: the
    // challenge-and-response methods. A server that asks for another (the password as
    // it is, or encrypted with a key the server itself hands over) gets no answer.
    mysql_options(m_db, MYSQL_ENABLE_CLEARTEXT_PLUGIN, &off);
    mysql_options(m_db, MARIADB_OPT_RESTRICTED_AUTH, "mysql_native_password,client_ed25519");
  }
  MYSQL* result = nullptr;
  int status =
      mysql_real_connect_start(&result, m_db, s.host.constData(), s.user.constData(),
                               s.password.constData(), s.database.constData(), s.port, nullptr, 0);
  while (status) {
    status = wait(status, deadline);
    if (status < 0) {
      // Set before close(), which reads it to decide whether to shut the socket first.
      m_broken = true;
      close();
      return false;
    }
    status = mysql_real_connect_cont(&result, m_db, status);
  }
  // A null result means the connection was refused or failed; close() then frees the handle made
  // by mysql_init.
  m_connected = result != nullptr;
  if (!m_connected) close();
  return m_connected;
}

// A statement the server rejects returns false but leaves the connection open for the next one; a
// cut-off exchange closes it. params must hold one entry for each placeholder in sql, since no
// count is passed along.
bool StatisticLink::execute(const QByteArray& sql, st_mysql_bind* params, qint64* insertId,
                            Deadline deadline) {
  if (!isConnected()) return false;
  std::unique_ptr<MYSQL_STMT, StmtClose> stmt(mysql_stmt_init(m_db));
  if (!stmt) return false;
  int rc = 0;
  int status = mysql_stmt_prepare_start(&rc, stmt.get(), sql.constData(),
                                        static_cast<unsigned long>(sql.size()));
  // Works on the outer status on purpose: after it returns, a negative status tells a cut-off
  // exchange from one that ran to its end with an error in rc.
  auto drive = [&](auto cont) {
    while (status) {
      status = wait(status, deadline);
      if (status < 0) return false;
      status = cont(status);
    }
    return true;
  };
  // The order matters: parameters can be bound only once the prepare has completed without error.
  bool finished = drive([&](int st) { return mysql_stmt_prepare_cont(&rc, stmt.get(), st); }) &&
                  rc == 0 && mysql_stmt_bind_param(stmt.get(), params) == 0;
  if (finished) {
    status = mysql_stmt_execute_start(&rc, stmt.get());
    finished = drive([&](int st) { return mysql_stmt_execute_cont(&rc, stmt.get(), st); });
  }
  if (status < 0) {
    // Cut off: the statement and the connection are given up together.
    m_broken = true;
    // Closing a statement sends a message to the server, so the socket is shut before the
    // statement is released.
    const my_socket fd = mysql_get_socket(m_db);
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
    stmt.reset();
    close();
    return false;
  }
  if (!finished || rc != 0) return false;
  if (insertId) *insertId = static_cast<qint64>(mysql_stmt_insert_id(stmt.get()));
  return true;
}
