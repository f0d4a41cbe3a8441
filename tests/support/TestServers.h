#pragma once

// The test servers on 127.0.0.1, started by CTest fixtures (tests/support/servers):
//
//   https    an HTTPS server (Python http.server + ssl) with a certificate for 127.0.0.1
//            from a test CA made at setup. It serves the files below its served root;
//            a file "<path>.status" beside a file holds the status code sent with it,
//            "<path>.type" its content type; a missing file answers 404. Special paths:
//              /__status/<code>      that status with a short text body
//              /__slow[/...]         accepts the request and never answers
//              /__echo               200, the request's method, path and headers as JSON
//              /__redirect?to=<url>  302 to <url>
//   mariadb  a MariaDB server with the database "statistik", its table narvex and the
//            statistics account (INSERT, UPDATE and SELECT(id) on narvex only), plus an
//            admin account for reading rows back. It speaks TLS with a certificate for
//            127.0.0.1 from a test CA of its own, made at setup.
//
// A test declares the servers it needs in the tests.cmake beside it:
//     narvex_use_test_servers(core/app/tst_thing https mariadb)
// CTest then starts them before the test (also for `ctest -R tst_thing`) and stops
// them after the last test that needs them. The fixtures write their connection data
// to <build>/test-servers/{https/https.env, mariadb/mariadb.env}; the functions below
// read them (NARVEX_TEST_SERVERS_DIR in the environment overrides the folder).
// Tests that share the HTTPS server put their files into an HttpsSite of their own.

#include "core/app/AppConfig.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace TestServers {
// ---- HTTPS
bool httpsReady();  // the fixture's connection file exists
int httpsPort();
QString httpsBaseUrl();     // "https://127.0.0.1:<port>", no trailing slash
QString caFile();           // the test CA that signed the server's certificate (PEM)
QString untrustedCaFile();  // a CA that did not sign it (PEM)
QString httpsRoot();        // the served folder

// A folder of its own below the served root; removed when the object is destroyed.
class HttpsSite final {
public:
  HttpsSite();
  HttpsSite(const HttpsSite&) = delete;
  HttpsSite& operator=(const HttpsSite&) = delete;
  bool isValid() const { return m_dir.isValid(); }
  QString prefix() const;  // "/<folder name>"
  // Serves body at prefix() + path with the status code (and content type if given).
  void put(const QString& path, const QByteArray& body, int status = 200,
           const QByteArray& contentType = {});
  void remove(const QString& path);
  QString url(const QString& path) const;  // httpsBaseUrl() + prefix() + path

private:
  QTemporaryDir m_dir;
};

// ---- MariaDB
struct MariaDb {
  QString host;
  int port = 0;
  QString database;
  QString user;  // the statistics account
  QString password;
  QString adminUser;  // all rights on the database
  QString adminPassword;
  QString caFile;           // the test CA that signed the server's certificate (PEM)
  QString untrustedCaFile;  // a CA that did not sign it (PEM)
  // An account with the statistics account's rights whose login (PAM) asks the client for
  // the password as it is; empty when the server could not make one.
  QString clearTextUser;
  bool ready() const { return port > 0; }
};
MariaDb mariadb();
// Runs one statement as the admin account on the database. The rows of a result as
// text (NULL as a null QString); an empty list for statements without a result;
// nullopt (with a warning) on failure.
std::optional<QList<QStringList>> adminQuery(const QString& sql);

// ---- Settings
// Overrides one setting for this process (environment variable + AppConfig::reload()).
void setSetting(AppConfig::Key key, const QString& value);
// Points the statistics settings at the MariaDB test server, with TLS verified against
// its test CA.
void useForStatistics();
// Points the update check at the site: server, version path "<prefix>/narvex/nxVersion.js",
// page path "<prefix>/narvex/index.php", CA file of the test CA.
void useForUpdateCheck(const HttpsSite& site);
// A port on 127.0.0.1 where nothing listens (connections are refused).
int deadPort();
// Listens on 127.0.0.1 and never accepts or answers: the kernel completes the TCP
// connection, after which the client waits for a greeting that never comes.
class SilentListener final {
public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int port() const { return m_port; }

private:
  int m_fd = -1;
  int m_port = 0;
};

// A fake statistics server on 127.0.0.1, run by a thread of the test process: it accepts
// every connection and then, by its mode, never says anything (Silent), sends a server
// greeting one byte per interval (Drip), or sends at once a greeting that offers no TLS
// (NoTls). It records what the clients send. Stops when destroyed.
class FakeStatisticServer final {
public:
  enum class Mode { Silent, Drip, NoTls };
  explicit FakeStatisticServer(Mode mode, int dripIntervalMs = 1000);
  ~FakeStatisticServer();
  FakeStatisticServer(const FakeStatisticServer&) = delete;
  FakeStatisticServer& operator=(const FakeStatisticServer&) = delete;
  int port() const;
  int connections() const;  // accepted so far
  QByteArray received() const;

  // The server greeting the fake sends: protocol 10, without the TLS capability.
  static QByteArray greeting();

private:
  struct State;
  State* m_state;
};
}  // namespace TestServers
