// The usage-statistics row against the MariaDB test server.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingStatistic.h"
#include "support/TestServers.h"

#include "core/app/AppConfig.h"
#include "core/app/AppStatistic.h"
#include "core/app/Clock.h"

#include <QElapsedTimer>
#include <QTest>

#include <QUuid>
#include <optional>

namespace {
QString uniqueToken() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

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

private:
  std::optional<ProcessState> m_state;
};

void TestAppStatistic::initTestCase() { QVERIFY(TestServers::mariadb().ready()); }

void TestAppStatistic::init() {
  m_state.emplace();
  TestServers::useForStatistics();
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
  QCOMPARE(rowsFor(token)->size(), 1);
  // And again for Stop, after a Start whose connection is dropped.
  Clock::advance(120);
  statistic.Stop();
  QCOMPARE(rowsFor(token)->first().at(5), QStringLiteral("0-0-0 0:2:0"));
}

void TestAppStatistic::unreachableServerIsSilentAndBounded_data() {
  QTest::addColumn<bool>("silentServer");
  QTest::newRow("refused") << false;
  QTest::newRow("never answers") << true;
}

void TestAppStatistic::unreachableServerIsSilentAndBounded() {
  QFETCH(bool, silentServer);
  TestServers::SilentListener listener;
  QVERIFY(listener.port() > 0);
  TestServers::setSetting(
      AppConfig::Key::StatPort,
      QString::number(silentServer ? listener.port() : TestServers::deadPort()));
  TestServers::setSetting(AppConfig::Key::StatConnectTimeout, QStringLiteral("1"));
  RecordingMessages messages;
  QElapsedTimer timer;
  timer.start();
  {
    RecordingStatistic statistic;
    statistic.Start(QStringLiteral("u"), QStringLiteral("c"), QStringLiteral("s"), uniqueToken());
    statistic.Stop();
  }
  // Three connection attempts of one second each; the bound is generous on purpose.
  QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
  QVERIFY(messages.entries().isEmpty());
  qputenv(AppConfig::environmentName(AppConfig::Key::StatConnectTimeout).toLatin1().constData(),
          "3");
  AppConfig::reload();
}

QTEST_GUILESS_MAIN(TestAppStatistic)
#include "tst_appstatistic.moc"
