// The usage-statistics row against the MariaDB test server (over verified TLS), and the
// exchanges' deadlines against fake servers that never answer or answer one byte at a
// time.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingStatistic.h"
#include "support/TestEnv.h"
#include "support/TestServers.h"

#include "core/app/AppConfig.h"
#include "core/app/AppPaths.h"
#include "core/app/AppStatistic.h"
#include "core/app/Clock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSettings>
#include <QSysInfo>
#include <QTest>

#include <QUuid>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QString uniqueToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The hash of a value without any salt: what no installation may send.
QString unsalted(const QByteArray& kind, const QByteArray& value) {
  return QString::fromLatin1(
      QCryptographicHash::hash(kind + value, QCryptographicHash::Sha256).toHex());
}

QByteArray loginName() {
  QByteArray login = qgetenv("USER");
  if (login.isEmpty()) login = qgetenv("LOGNAME");
  if (login.isEmpty()) login = qgetenv("USERNAME");
  return login;
}

// Passes every connection on 127.0.0.1 on to a server and keeps what the clients sent: the
// bytes as they cross the wire. Run by a thread of its own; stops when destroyed.
class WireRecorder final {
public:
  explicit WireRecorder(int serverPort) : m_serverPort(serverPort) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr = loopback(0);
    socklen_t len = sizeof addr;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0 ||
        ::listen(m_listener, 8) != 0)
      return;
    m_port = ntohs(addr.sin_port);
    m_thread = std::thread([this] { run(); });
  }
  ~WireRecorder() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_listener >= 0) ::close(m_listener);
  }
  WireRecorder(const WireRecorder&) = delete;
  WireRecorder& operator=(const WireRecorder&) = delete;
  int port() const { return m_port; }
  QByteArray sent() const {
    const std::lock_guard lock(m_mutex);
    return m_sent;
  }

private:
  static sockaddr_in loopback(int port) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    return addr;
  }
  // True while there is something to wait for on fd, false once m_stop is set.
  bool waitFor(pollfd* fds, nfds_t n) {
    while (!m_stop) {
      if (::poll(fds, n, 50) > 0) return true;
    }
    return false;
  }
  void run() {
    while (!m_stop) {
      pollfd listening{m_listener, POLLIN, 0};
      if (!waitFor(&listening, 1)) return;
      const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      const sockaddr_in addr = loopback(m_serverPort);
      if (server >= 0 &&
          ::connect(server, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0)
        pump(client, server);
      if (server >= 0) ::close(server);
      ::close(client);
    }
  }
  void pump(int client, int server) {
    char buffer[16384];
    for (;;) {
      pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
      if (!waitFor(fds, 2)) return;
      for (int i = 0; i < 2; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        if (i == 0) {
          const std::lock_guard lock(m_mutex);
          m_sent.append(buffer, n);
        }
        if (::send(fds[1 - i].fd, buffer, static_cast<size_t>(n), MSG_NOSIGNAL) != n) return;
      }
    }
  }

  int m_serverPort = 0;
  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  QByteArray m_sent;
  std::thread m_thread;
};

std::optional<QList<QStringList>> rowsFor(const QString& appversion) {
  return TestServers::adminQuery(
      QStringLiteral("SELECT user, compid, systemversion, appversion, tsquit, sessionduration "
                     "FROM narvex WHERE appversion = '%1'")
          .arg(appversion));
}
}  // namespace

class TestAppStatistic : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void durationText_data();
  void durationText();
  void sqlDateTime();
  void identityValues();
  void oneRowPerRun();
  void rejectedInsertUpdatesNoRow();
  void stopWithoutStartDoesNothing();
  void connectsAgainAtStart();
  void unreachableServerIsSilentAndBounded_data();
  void unreachableServerIsSilentAndBounded();
  void closingWaitsOnlyStopWait();
  void tls_data();
  void tls();
  void serverWithoutTlsLearnsNothing_data();
  void serverWithoutTlsLearnsNothing();
  void tlsOffNeverSendsThePassword_data();
  void tlsOffNeverSendsThePassword();
  void installationSalt();
  void saltOfTheRunWhenNoneCanBeKept();

private:
  std::optional<ProcessState> m_state;
};

void TestAppStatistic::initTestCase() { QVERIFY(TestServers::mariadb().ready()); }

void TestAppStatistic::init() {
  m_state.emplace();
  TestServers::useForStatistics();
  TestServers::setSetting(AppConfig::Key::StatConnectTimeout, QStringLiteral("5"));
  TestServers::setSetting(AppConfig::Key::StatStopWait, QStringLiteral("5"));
  Clock::setNow(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9)));
}

void TestAppStatistic::cleanup() { m_state.reset(); }

void TestAppStatistic::durationText_data() {
  QTest::addColumn<QDateTime>("from");
  QTest::addColumn<QDateTime>("to");
  QTest::addColumn<QString>("text");
  const QDateTime t0(QDate(2026, 1, 31), QTime(10, 0, 0));
  QTest::newRow("1h5m9s") << t0 << t0.addSecs(3909) << QStringLiteral("0-0-0 1:5:9");
  QTest::newRow("2 minutes") << t0 << t0.addSecs(120) << QStringLiteral("0-0-0 0:2:0");
  QTest::newRow("nothing") << t0 << t0 << QStringLiteral("0-0-0 0:0:0");
  QTest::newRow("over midnight") << QDateTime(QDate(2026, 3, 1), QTime(23, 0, 0))
                                 << QDateTime(QDate(2026, 3, 2), QTime(1, 0, 1))
                                 << QStringLiteral("0-0-0 2:0:1");
  QTest::newRow("years, short month")
      << t0 << QDateTime(QDate(2027, 3, 1), QTime(11, 0, 1)) << QStringLiteral("1-1-1 1:0:1");
  QTest::newRow("days") << t0 << QDateTime(QDate(2026, 2, 3), QTime(9, 59, 59))
                        << QStringLiteral("0-0-2 23:59:59");
  QTest::newRow("clock went back") << t0 << t0.addSecs(-60) << QStringLiteral("0-0-0 0:0:0");
}

void TestAppStatistic::durationText() {
  QFETCH(QDateTime, from);
  QFETCH(QDateTime, to);
  QFETCH(QString, text);
  QCOMPARE(AppStatistic::durationText(from, to), text);
}

void TestAppStatistic::sqlDateTime() {
  QCOMPARE(AppStatistic::sqlDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
           QStringLiteral("2026-03-04 05:06:07"));
}

void TestAppStatistic::identityValues() {
  TestServers::setSetting(AppConfig::Key::StatSalt, QStringLiteral("salt-a"));
  const QString user = AppStatistic::userValue();
  const QString computer = AppStatistic::computerValue();
  QCOMPARE(user.size(), 64);
  QCOMPARE(AppStatistic::userValue(), user);  // stable
  QVERIFY(user != computer);
  TestServers::setSetting(AppConfig::Key::StatSalt, QStringLiteral("salt-b"));
  QVERIFY(AppStatistic::userValue() != user);
  QVERIFY(AppStatistic::computerValue() != computer);
}

void TestAppStatistic::oneRowPerRun() {
  RecordingMessages messages;
  const QString token = uniqueToken();
  {
    RecordingStatistic statistic;
    statistic.Start(QStringLiteral("u1"), QStringLiteral("c1"),
                    QStringLiteral("Debian GNU/Linux 12"), token);
    QVERIFY(statistic.waitForIdle(10000));
    auto rows = rowsFor(token);
    QVERIFY(rows);
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->first().mid(0, 4), (QStringList{QStringLiteral("u1"), QStringLiteral("c1"),
                                                   QStringLiteral("Debian GNU/Linux 12"), token}));
    QVERIFY(rows->first().at(4).isNull());
    QVERIFY(rows->first().at(5).isNull());

    Clock::advance(3909);
    statistic.Stop();
    rows = rowsFor(token);
    QVERIFY(rows);
    QCOMPARE(rows->size(), 1);
    QCOMPARE(rows->first().at(4), QStringLiteral("2031-05-06 08:13:18"));
    QCOMPARE(rows->first().at(5), QStringLiteral("0-0-0 1:5:9"));
  }
  QVERIFY(messages.entries().isEmpty());
}

void TestAppStatistic::rejectedInsertUpdatesNoRow() {
  RecordingMessages messages;
  // A quit time no other test uses: any row the UPDATE touched would carry it.
  Clock::setNow(QDateTime(QDate(2032, 1, 2), QTime(3, 4, 5)));
  const QString token = uniqueToken();
  RecordingStatistic statistic;
  statistic.Start(QStringLiteral("u"), QStringLiteral("c"), QString(300, QLatin1Char('x')),
                  token);  // too long
  QVERIFY(statistic.waitForIdle(10000));
  QCOMPARE(rowsFor(token)->size(), 0);
  Clock::advance(120);
  statistic.Stop();
  const auto touched = TestServers::adminQuery(
      QStringLiteral("SELECT COUNT(*) FROM narvex WHERE tsquit = '2032-01-02 03:06:05'"));
  QVERIFY(touched);
  QCOMPARE(touched->first().first(), QStringLiteral("0"));
  QVERIFY(messages.entries().isEmpty());
}

void TestAppStatistic::stopWithoutStartDoesNothing() {
  Clock::setNow(QDateTime(QDate(2033, 1, 2), QTime(3, 4, 5)));
  RecordingStatistic statistic;
  statistic.Stop();
  const auto touched = TestServers::adminQuery(
      QStringLiteral("SELECT COUNT(*) FROM narvex WHERE YEAR(tsquit) = 2033"));
  QVERIFY(touched);
  QCOMPARE(touched->first().first(), QStringLiteral("0"));
}

void TestAppStatistic::connectsAgainAtStart() {
  // Made while the server was out of reach; Start connects anew and records.
  TestServers::setSetting(AppConfig::Key::StatPort, QString::number(TestServers::deadPort()));
  RecordingStatistic statistic;
  TestServers::useForStatistics();
  const QString token = uniqueToken();
  statistic.Start(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("s"), token);
  QVERIFY(statistic.waitForIdle(10000));
  QCOMPARE(rowsFor(token)->size(), 1);
  // And again for Stop, after a Start whose connection is dropped.
  Clock::advance(120);
  statistic.Stop();
  QCOMPARE(rowsFor(token)->first().at(5), QStringLiteral("0-0-0 0:2:0"));
}

void TestAppStatistic::unreachableServerIsSilentAndBounded_data() {
  QTest::addColumn<QString>("server");
  QTest::newRow("refused") << QStringLiteral("refused");
  QTest::newRow("never accepts") << QStringLiteral("listener");
  QTest::newRow("accepts, never answers") << QStringLiteral("silent");
  // One byte every 300 ms: no single read ever waits long enough to time out.
  QTest::newRow("drips one byte at a time") << QStringLiteral("drip");
}

void TestAppStatistic::unreachableServerIsSilentAndBounded() {
  QFETCH(QString, server);
  using Fake = TestServers::FakeStatisticServer;
  TestServers::SilentListener listener;
  std::unique_ptr<Fake> fake;
  int port = TestServers::deadPort();
  if (server == QLatin1String("listener")) port = listener.port();
  if (server == QLatin1String("silent")) fake = std::make_unique<Fake>(Fake::Mode::Silent);
  if (server == QLatin1String("drip")) fake = std::make_unique<Fake>(Fake::Mode::Drip, 300);
  if (fake) port = fake->port();
  QVERIFY(port > 0);
  TestServers::setSetting(AppConfig::Key::StatPort, QString::number(port));
  TestServers::setSetting(AppConfig::Key::StatConnectTimeout, QStringLiteral("1"));
  RecordingMessages messages;
  QElapsedTimer timer;
  timer.start();
  RecordingStatistic statistic;
  statistic.Start(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("s"), uniqueToken());
  // The caller never waits for the server.
  QVERIFY2(timer.elapsed() < 500, qPrintable(QString::number(timer.elapsed())));
  // Two exchanges (connect, Start) of one second in all each, however the server drips.
  QVERIFY(statistic.waitForIdle(8000));
  statistic.Stop();
  QVERIFY2(timer.elapsed() < 8000, qPrintable(QString::number(timer.elapsed())));
  QVERIFY(messages.entries().isEmpty());
}

void TestAppStatistic::closingWaitsOnlyStopWait() {
  // A start recorded on the real server; by the closing the server only drips.
  const QString token = uniqueToken();
  auto statistic = std::make_unique<RecordingStatistic>();
  statistic->Start(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("s"), token);
  QVERIFY(statistic->waitForIdle(10000));
  QCOMPARE(rowsFor(token)->size(), 1);
  TestServers::FakeStatisticServer drip(TestServers::FakeStatisticServer::Mode::Drip, 300);
  TestServers::setSetting(AppConfig::Key::StatPort, QString::number(drip.port()));
  TestServers::setSetting(AppConfig::Key::StatConnectTimeout, QStringLiteral("30"));
  TestServers::setSetting(AppConfig::Key::StatStopWait, QStringLiteral("1"));
  QElapsedTimer timer;
  timer.start();
  statistic->Stop();
  statistic.reset();  // the given-up exchange does not hold the end of the run either
  QVERIFY2(timer.elapsed() < 4000, qPrintable(QString::number(timer.elapsed())));
  QVERIFY(rowsFor(token)->first().at(5).isNull());
}

void TestAppStatistic::tls_data() {
  QTest::addColumn<QString>("tls");
  QTest::addColumn<QString>("caFile");
  QTest::addColumn<bool>("records");
  const auto m = TestServers::mariadb();
  QTest::newRow("verified") << QStringLiteral("1") << m.caFile << true;
  QTest::newRow("untrusted certificate") << QStringLiteral("1") << m.untrustedCaFile << false;
  QTest::newRow("system certificates only") << QStringLiteral("1") << QString() << false;
  QTest::newRow("missing CA file")
      << QStringLiteral("1") << QStringLiteral("/nonexistent.pem") << false;
  QTest::newRow("TLS off") << QStringLiteral("0") << QString() << true;
}

void TestAppStatistic::tls() {
  QFETCH(QString, tls);
  QFETCH(QString, caFile);
  QFETCH(bool, records);
  TestServers::setSetting(AppConfig::Key::StatTls, tls);
  TestServers::setSetting(AppConfig::Key::StatCaFile, caFile);
  RecordingMessages messages;
  const QString token = uniqueToken();
  RecordingStatistic statistic;
  statistic.Start(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("s"), token);
  // Two exchanges, each with its own deadline; sanitized on a loaded machine (load 20 on 8
  // cores) the two together once took more than ten seconds. What is stored is the check.
  QVERIFY(statistic.waitForIdle(60000));
  QCOMPARE(rowsFor(token)->size(), records ? 1 : 0);
  QVERIFY(messages.entries().isEmpty());
}

void TestAppStatistic::serverWithoutTlsLearnsNothing_data() {
  QTest::addColumn<QString>("tls");
  QTest::addColumn<bool>("connects");
  QTest::addColumn<bool>("learns");
  QTest::newRow("TLS required") << QStringLiteral("1") << true << false;
  QTest::newRow("TLS off") << QStringLiteral("0") << true << true;
  QTest::newRow("TLS off, in words") << QStringLiteral(" Off ") << true << true;
  // Only an explicit off sends the login in clear; a value not understood records nothing.
  QTest::newRow("empty") << QString() << false << false;
  QTest::newRow("not understood") << QStringLiteral("fasle") << false << false;
}

void TestAppStatistic::serverWithoutTlsLearnsNothing() {
  // A server that offers no TLS is treated like an unreachable one: the client sends it
  // neither the account nor anything else. With TLS off it would get the login.
  QFETCH(QString, tls);
  QFETCH(bool, connects);
  QFETCH(bool, learns);
  TestServers::FakeStatisticServer fake(TestServers::FakeStatisticServer::Mode::NoTls);
  TestServers::setSetting(AppConfig::Key::StatPort, QString::number(fake.port()));
  TestServers::setSetting(AppConfig::Key::StatConnectTimeout, QStringLiteral("1"));
  TestServers::setSetting(AppConfig::Key::StatTls, tls);
  RecordingMessages messages;
  {
    RecordingStatistic statistic;
    statistic.Start(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("s"), uniqueToken());
    QVERIFY(statistic.waitForIdle(8000));
  }
  QCOMPARE(fake.connections() >= 1, connects);
  const QByteArray user = TestServers::mariadb().user.toUtf8();
  QCOMPARE(fake.received().contains(user), learns);
  if (!learns) QVERIFY(fake.received().isEmpty());
  QVERIFY(messages.entries().isEmpty());
}

void TestAppStatistic::tlsOffNeverSendsThePassword_data() {
  QTest::addColumn<bool>("askedInClear");
  QTest::addColumn<bool>("records");
  // The statistics account answers a challenge: the row is written as with TLS.
  QTest::newRow("challenge login") << false << true;
  // An account whose login asks for the password itself: the client does not log in.
  QTest::newRow("login asks for the password") << true << false;
}

void TestAppStatistic::tlsOffNeverSendsThePassword() {
  // With TLS switched off explicitly, the real server reached through a recorder of what
  // crosses the wire: the password never does, in any login the server asks for.
  QFETCH(bool, askedInClear);
  QFETCH(bool, records);
  const TestServers::MariaDb m = TestServers::mariadb();
  WireRecorder wire(m.port);
  QVERIFY(wire.port() > 0);
  const QString password = askedInClear ? QStringLiteral("clear-") + uniqueToken() : m.password;
  if (askedInClear) {
    QVERIFY2(!m.clearTextUser.isEmpty(),
             "the MariaDB test server has no account whose login asks for the password");
    TestServers::setSetting(AppConfig::Key::StatUser, m.clearTextUser);
  }
  TestServers::setSetting(AppConfig::Key::StatPassword, password);
  TestServers::setSetting(AppConfig::Key::StatPort, QString::number(wire.port()));
  TestServers::setSetting(AppConfig::Key::StatTls, QStringLiteral("0"));
  RecordingMessages messages;
  const QString token = uniqueToken();
  {
    RecordingStatistic statistic;
    statistic.Start(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("s"), token);
    QVERIFY(statistic.waitForIdle(10000));
  }
  QVERIFY(!wire.sent().isEmpty());
  QVERIFY(!wire.sent().contains(password.toUtf8()));
  QCOMPARE(rowsFor(token)->size(), records ? 1 : 0);
  QVERIFY(messages.entries().isEmpty());
}

void TestAppStatistic::installationSalt() {
  const QString file = AppPaths::userSettingsFile();
  QFile::remove(file);
  const QString unsaltedUser = unsalted("user:", loginName());

  // A salt in the shipped settings: nothing is written for the user.
  TestServers::setSetting(AppConfig::Key::StatSalt, QStringLiteral("shipped"));
  AppStatistic::userValue();
  QVERIFY(!QFile::exists(file));

  // None shipped: a random one, made once and kept in the per-user settings.
  TestServers::setSetting(AppConfig::Key::StatSalt, QString());
  const QString user = AppStatistic::userValue();
  QVERIFY(user != unsaltedUser);
  QVERIFY(QFile::exists(file));
  QVERIFY(!(QFile::permissions(file) & (QFile::ReadOther | QFile::ReadGroup)));
  const QString salt = QSettings(file, QSettings::IniFormat).value("Statistics/Salt").toString();
  QCOMPARE(salt.size(), 64);
  QCOMPARE(AppStatistic::userValue(), user);
  QCOMPARE(AppStatistic::installationSalt(), salt);
  // Another installation gets another salt.
  QVERIFY(QFile::remove(file));
  QVERIFY(AppStatistic::userValue() != user);
  QVERIFY(AppStatistic::installationSalt() != salt);
}

// The per-user settings file cannot be written: the values still carry a salt, one of
// this run that is kept nowhere, never the bare hash that every installation shares.
void TestAppStatistic::saltOfTheRunWhenNoneCanBeKept() {
  TestServers::setSetting(AppConfig::Key::StatSalt, QString());
  const QString file = AppPaths::userSettingsFile();
  QFile::remove(file);
  QVERIFY(QDir().mkpath(file));  // a folder where the file belongs
  const auto removeFolder = qScopeGuard([&file] { QDir().rmdir(file); });
  // In the order of a run: the user value first.
  const QString user = AppStatistic::userValue();
  QCOMPARE(user.size(), 64);
  QVERIFY(user != unsalted("user:", loginName()));
  QByteArray machine = QSysInfo::machineUniqueId();
  if (machine.isEmpty()) machine = QSysInfo::machineHostName().toUtf8();
  const QString computer = AppStatistic::computerValue();
  QVERIFY(computer != unsalted("computer:", machine));
  // One salt for the whole run; none is claimed as kept.
  QCOMPARE(AppStatistic::userValue(), user);
  QCOMPARE(AppStatistic::computerValue(), computer);
  QVERIFY(AppStatistic::installationSalt().isEmpty());
  QVERIFY(QFileInfo(file).isDir());
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QCoreApplication app(argc, argv);
  TestAppStatistic test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_appstatistic.moc"
