/*
 * Connects tests to the servers that the fixtures run, and provides small fakes for servers that
 * stay silent, are slow or offer no TLS. Connection data is read from the env files on each call;
 * a missing file shows as empty texts and port 0, which the ready checks report as not running.
 * The useFor functions hand that data to the program's settings. The fakes listen on loopback
 * ports picked by the kernel. FakeStatisticServer serves its clients on one thread with poll, is
 * stopped through a pipe, and shares its record with the test under a mutex.
 */
#include "support/TestServers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mysql.h>

namespace {
QString serversDir() {
  const QString env = qEnvironmentVariable("NARVEX_TEST_SERVERS_DIR");
  return env.isEmpty() ? QStringLiteral(NARVEX_TEST_SERVERS_DIR) : env;
}

QHash<QString, QString> readEnvFile(const QString& relative) {
  QHash<QString, QString> values;
  QFile f(serversDir() + QLatin1Char('/') + relative);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return values;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // The split is at the first '=', so a value may contain more of them: "PASSWORD=a=b" gives
    // "a=b". Lines without '=' or with nothing before it are skipped.
    if (eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
  }
  return values;
}

QString https(const char* key) {
  return readEnvFile(QStringLiteral("https/https.env")).value(QString::fromLatin1(key));
}
}  // namespace

namespace TestServers {
// Without the connection file PORT is empty, and toInt() turns that into 0.
bool httpsReady() { return httpsPort() > 0; }
int httpsPort() { return https("PORT").toInt(); }
QString httpsBaseUrl() { return https("BASE_URL"); }
QString caFile() { return https("CA_FILE"); }
QString untrustedCaFile() { return https("UNTRUSTED_CA_FILE"); }
QString httpsRoot() { return https("ROOT"); }

// QTemporaryDir replaces the XXXXXX with a unique ending, so tests that share the server do not
// overwrite each other's files.
HttpsSite::HttpsSite() : m_dir(httpsRoot() + QStringLiteral("/site-XXXXXX")) {
  // The server runs as the same user; keep the folder readable for it anyway.
  QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther);
}

QString HttpsSite::prefix() const { return QLatin1Char('/') + QFileInfo(m_dir.path()).fileName(); }

// path must begin with '/', since it is joined to the folder name as it is. Missing folders on the
// way are created.
void HttpsSite::put(const QString& path, const QByteArray& body, int status,
                    const QByteArray& contentType) {
  const QString file = m_dir.path() + path;
  QDir().mkpath(QFileInfo(file).absolutePath());
  auto write = [](const QString& name, const QByteArray& data) {
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
      qWarning("cannot write %s", qPrintable(name));
  };
  // Side files of an earlier put go first: after a put with 404, a put with 200 at the same path
  // would otherwise still answer 404. The body is written last, when its status and type are
  // already in place.
  QFile::remove(file + QStringLiteral(".status"));
  QFile::remove(file + QStringLiteral(".type"));
  if (status != 200) write(file + QStringLiteral(".status"), QByteArray::number(status));
  if (!contentType.isEmpty()) write(file + QStringLiteral(".type"), contentType);
  write(file, body);
}

void HttpsSite::remove(const QString& path) {
  const QString file = m_dir.path() + path;
  QFile::remove(file);
  QFile::remove(file + QStringLiteral(".status"));
  QFile::remove(file + QStringLiteral(".type"));
}

QString HttpsSite::url(const QString& path) const { return httpsBaseUrl() + prefix() + path; }

MariaDb mariadb() {
  const auto v = readEnvFile(QStringLiteral("mariadb/mariadb.env"));
  MariaDb m;
  m.host = v.value(QStringLiteral("HOST"));
  m.port = v.value(QStringLiteral("PORT")).toInt();
  m.database = v.value(QStringLiteral("DATABASE"));
  m.user = v.value(QStringLiteral("USER"));
  m.password = v.value(QStringLiteral("PASSWORD"));
  m.adminUser = v.value(QStringLiteral("ADMIN_USER"));
  m.adminPassword = v.value(QStringLiteral("ADMIN_PASSWORD"));
  m.caFile = v.value(QStringLiteral("CA_FILE"));
  m.untrustedCaFile = v.value(QStringLiteral("UNTRUSTED_CA_FILE"));
  m.clearTextUser = v.value(QStringLiteral("CLEAR_TEXT_USER"));
  return m;
}

// Each call opens and closes a connection of its own. result stays nullopt until a branch below
// fills it, so every failure ends in nullopt.
std::optional<QList<QStringList>> adminQuery(const QString& sql) {
  const MariaDb m = mariadb();
  if (!m.ready()) {
    qWarning("the MariaDB test server is not running");
    return std::nullopt;
  }
  MYSQL* c = mysql_init(nullptr);
  if (!c) return std::nullopt;
  // In seconds; a server that hangs makes the query fail instead of holding up the test.
  unsigned int timeout = 5;
  mysql_options(c, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(c, MYSQL_OPT_READ_TIMEOUT, &timeout);
  mysql_options(c, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
  std::optional<QList<QStringList>> result;
  const QByteArray query = sql.toUtf8();
  // The steps run in order and stop at the first failure, which mysql_error then describes. The
  // character set is fixed before the query is sent, because both the query and the rows are
  // handled as UTF-8.
  if (!mysql_real_connect(c, m.host.toUtf8().constData(), m.adminUser.toUtf8().constData(),
                          m.adminPassword.toUtf8().constData(), m.database.toUtf8().constData(),
                          static_cast<unsigned int>(m.port), nullptr, 0) ||
      mysql_set_character_set(c, "utf8mb4") != 0 ||
      mysql_real_query(c, query.constData(), static_cast<unsigned long>(query.size())) != 0) {
    qWarning("admin query failed: %s", mysql_error(c));
  } else if (MYSQL_RES* res = mysql_store_result(c)) {
    QList<QStringList> rows;
    const unsigned int n = mysql_num_fields(res);
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
      // The lengths belong to the row just fetched, so they are asked for again in each round.
      // They keep values that contain zero bytes whole.
      const unsigned long* lengths = mysql_fetch_lengths(res);
      QStringList values;
      for (unsigned int i = 0; i < n; ++i)
        values << (row[i] ? QString::fromUtf8(row[i], static_cast<qsizetype>(lengths[i]))
                          : QString());
      rows << values;
    }
    mysql_free_result(res);
    result = rows;
  } else if (mysql_field_count(c) == 0) {
    // No result set is normal for a statement such as INSERT: a field count of 0 says that no rows
    // were due. With a higher count the rows were due but could not be read, which is the failure
    // below.
    result = QList<QStringList>();
  } else {
    qWarning("admin query failed: %s", mysql_error(c));
  }
  // Closed only here, because mysql_error needs the handle in the branches above.
  mysql_close(c);
  return result;
}

void setSetting(AppConfig::Key key, const QString& value) {
  // The variable must be set before the reload that makes it take effect. It stays set for later
  // test functions of the same process.
  qputenv(AppConfig::environmentName(key).toLatin1().constData(), value.toUtf8());
  AppConfig::reload();
}

void useForStatistics() {
  const MariaDb m = mariadb();
  using K = AppConfig::Key;
  setSetting(K::StatHost, m.host);
  setSetting(K::StatPort, QString::number(m.port));
  setSetting(K::StatDatabase, m.database);
  setSetting(K::StatUser, m.user);
  setSetting(K::StatPassword, m.password);
  setSetting(K::StatTls, QStringLiteral("1"));
  setSetting(K::StatCaFile, m.caFile);
}

void useForUpdateCheck(const HttpsSite& site) {
  using K = AppConfig::Key;
  setSetting(K::UpdateServer, httpsBaseUrl());
  // The server setting holds no path, so the site's folder goes into each path, as in
  // "/site-Ab12Cd/narvex/nxVersion.js".
  setSetting(K::UpdateVersionPath, site.prefix() + QStringLiteral("/narvex/nxVersion.js"));
  setSetting(K::UpdatePagePath, site.prefix() + QStringLiteral("/narvex/index.php"));
  setSetting(K::UpdateCaFile, caFile());
}

namespace {
// A TCP socket bound to 127.0.0.1 on a free port; -1 on failure.
int boundSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free port; getsockname below reads back which one it took.
  // port is written only on success.
  addr.sin_port = 0;
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(addr.sin_port);
  return fd;
}
}  // namespace

// The kernel has just handed out this port as free and the socket is closed without ever
// listening, so a connection is refused. Nothing reserves the port afterwards, so it should be
// used soon.
int deadPort() {
  int port = 0;
  const int fd = boundSocket(port);
  if (fd < 0) return 9;  // the discard port: nothing listens there on a test machine
  ::close(fd);
  return port;
}

SilentListener::SilentListener() {
  m_fd = boundSocket(m_port);
  // As no connection is ever accepted, waiting clients stay in the backlog of 16.
  if (m_fd >= 0 && ::listen(m_fd, 16) != 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  // Port 0 tells the test that listening failed.
  if (m_fd < 0) m_port = 0;
}

SilentListener::~SilentListener() {
  if (m_fd >= 0) ::close(m_fd);
}

// What the server thread and the test share. The mutex guards received and connections. The other
// fields are set before the thread starts and are not changed while it runs, so they are read
// without a lock.
struct FakeStatisticServer::State {
  Mode mode = Mode::Silent;
  int intervalMs = 1000;
  int listenFd = -1;
  int port = 0;
  // run() polls the read end [0]; the destructor writes to [1] to end the loop.
  int wakePipe[2] = {-1, -1};
  std::thread thread;
  mutable std::mutex mutex;
  QByteArray received;
  int connections = 0;

  struct Client {
    int fd;
    // How many bytes of the greeting this client has been sent, from 0 to its full size.
    qsizetype sent;
  };

  void run() {
    const QByteArray hello = greeting();
    std::vector<Client> clients;
    for (;;) {
      // Built anew in each round, as clients come and go: entry 0 is the wake pipe, entry 1 the
      // listener, and client i sits at i + 2.
      std::vector<pollfd> fds{{wakePipe[0], POLLIN, 0}, {listenFd, POLLIN, 0}};
      for (const Client& c : clients) fds.push_back({c.fd, POLLIN, 0});
      // Only a drip with a client connected needs to wake by time; -1 waits until a descriptor has
      // something to report.
      const int timeout = mode == Mode::Drip && !clients.empty() ? intervalMs : -1;
      const int ready = ::poll(fds.data(), fds.size(), timeout);
      // A failed poll, for example one interrupted by a signal, is simply tried again.
      if (ready < 0) continue;
      if (fds[0].revents) break;
      if (ready == 0) {  // a drip interval passed
        // Reached only after a whole interval without events, so traffic from a client starts the
        // wait afresh. MSG_NOSIGNAL turns a closed connection into an error instead of a SIGPIPE
        // that would end the test process.
        for (Client& c : clients) {
          if (c.sent < hello.size() &&
              ::send(c.fd, hello.constData() + c.sent, 1, MSG_NOSIGNAL) == 1)
            ++c.sent;
        }
        continue;
      }
      // Runs backwards so that erasing a client shifts only those already handled: with three
      // clients, erasing 1 moves 2 to 1, and client 0 still matches entry 2 of fds. New clients
      // are accepted after this loop, because they have no entry in fds yet.
      for (std::size_t i = clients.size(); i-- > 0;) {
        if (!fds[i + 2].revents) continue;
        char buffer[4096];
        const ssize_t n = ::recv(clients[i].fd, buffer, sizeof buffer, 0);
        if (n > 0) {
          std::lock_guard lock(mutex);
          received.append(buffer, n);
        } else {
          ::close(clients[i].fd);
          clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      if (fds[1].revents & POLLIN) {
        const int fd = ::accept(listenFd, nullptr, nullptr);
        if (fd >= 0) {
          {
            // Counted before the greeting goes out, so a test whose client has read the greeting
            // finds it in connections().
            std::lock_guard lock(mutex);
            ++connections;
          }
          Client c{fd, 0};
          if (mode == Mode::NoTls && ::send(fd, hello.constData(), hello.size(), MSG_NOSIGNAL) > 0)
            c.sent = hello.size();
          clients.push_back(c);
        }
      }
    }
    for (const Client& c : clients) ::close(c.fd);
  }
};

FakeStatisticServer::FakeStatisticServer(Mode mode, int dripIntervalMs) : m_state(new State) {
  m_state->mode = mode;
  m_state->intervalMs = dripIntervalMs;
  m_state->listenFd = boundSocket(m_state->port);
  // After a failure no thread is started and port() gives 0; the destructor copes with this
  // through joinable() and the checks for -1.
  if (m_state->listenFd < 0 || ::listen(m_state->listenFd, 16) != 0 ||
      ::pipe(m_state->wakePipe) != 0) {
    qWarning("the fake statistics server cannot listen");
    m_state->port = 0;
    return;
  }
  m_state->thread = std::thread([s = m_state] { s->run(); });
}

FakeStatisticServer::~FakeStatisticServer() {
  if (m_state->thread.joinable()) {
    const char stop = 's';
    // The byte ends even a poll without a time limit. Once the thread is joined nothing else uses
    // the state, so only then are the descriptors closed and the state deleted.
    if (::write(m_state->wakePipe[1], &stop, 1) != 1) qWarning("cannot stop the fake server");
    m_state->thread.join();
  }
  for (int fd : {m_state->listenFd, m_state->wakePipe[0], m_state->wakePipe[1]})
    if (fd >= 0) ::close(fd);
  delete m_state;
}

int FakeStatisticServer::port() const { return m_state->port; }

int FakeStatisticServer::connections() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->connections;
}

QByteArray FakeStatisticServer::received() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->received;
}

QByteArray FakeStatisticServer::greeting() {
  // Capabilities: long password, connect with db, protocol 4.1, secure connection,
  // plugin auth; no TLS (0x800).
  const quint32 caps = 0x1 | 0x8 | 0x200 | 0x8000 | 0x80000;
  QByteArray p;
  p.append('\x0a');
  // Appending a C string stops at its zero byte, so the terminator is added separately; pieces
  // that contain zero bytes are given with their length.
  p.append("5.5.5-10.11.0-fake");
  p.append('\0');
  p.append("\x01\x00\x00\x00", 4);  // connection id
  p.append("abcdefgh", 8);          // scramble, first part
  p.append('\0');
  // The capabilities are 0x88209 in all and are sent in two halves, low byte first: 09 82 here,
  // and 08 00 after the status.
  p.append(static_cast<char>(caps & 0xff));
  p.append(static_cast<char>((caps >> 8) & 0xff));
  p.append('\x21');         // utf8 collation
  p.append("\x02\x00", 2);  // status: autocommit
  p.append(static_cast<char>((caps >> 16) & 0xff));
  p.append(static_cast<char>((caps >> 24) & 0xff));
  // The 8 bytes of the first part, the 12 of the second and its closing zero byte.
  p.append('\x15');  // scramble length 21
  p.append(QByteArray(10, '\0'));
  p.append("ijklmnopqrst", 12);  // scramble, second part
  p.append('\0');
  p.append("mysql_native_password");
  p.append('\0');
  QByteArray packet;
  // The header holds the payload's length in three bytes, low byte first, without the header
  // itself: the payload here is 86 bytes, so 56 00 00 in hex, and the whole packet is 90 bytes.
  packet.append(static_cast<char>(p.size() & 0xff));
  packet.append(static_cast<char>((p.size() >> 8) & 0xff));
  packet.append(static_cast<char>((p.size() >> 16) & 0xff));
  packet.append('\0');  // sequence number
  return packet + p;
}
}  // namespace TestServers
