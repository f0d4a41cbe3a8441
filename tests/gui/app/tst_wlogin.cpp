// The start window: layout, the opening with its update check and hand-off (against the
// HTTPS and MariaDB test servers), the closing rule and the schema-version tool.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingStatistic.h"
#include "support/TestEnv.h"
#include "support/TestServers.h"
#include "support/UrlRecorder.h"

#include "gui/app/App.h"
#include "gui/app/wLogin.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/AppConfig.h"
#include "core/app/AppStatistic.h"
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/app/UpdateCheck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTest>

#include <QTimer>
#include <QUuid>
#include <optional>

#include <memory>

using K = AppConfig::Key;

namespace {
// The statistics rows this test process wrote (its salt makes its user value unique).
QList<QStringList> statisticRows() {
  const auto rows = TestServers::adminQuery(
      QStringLiteral("SELECT user, compid, systemversion, appversion FROM narvex WHERE user = '%1'")
          .arg(AppStatistic::userValue()));
  return rows.value_or(QList<QStringList>{{QStringLiteral("query failed")}});
}

struct Run {
  bool appQuit = false;  // the application quit by itself
  QPointer<wLogin> login;
};

// Notes the application's own request to quit (the Quit event that quit() sends).
class QuitWatch final : public QObject {
public:
  bool asked = false;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Quit) asked = true;
    return false;
  }
};

// Runs the event loop with the action until the application quits or the start window
// is gone. The test stops the loop with exit(), which closes no window and does not
// count as the application quitting.
Run runLoop(const std::function<void(wLogin*)>& action) {
  Run run;
  run.login = wLogin::instance();
  // The owner's side of the hand-off, as main connects it.
  QObject::connect(run.login, &wLogin::OpenMainWindow, qApp, [] { wStart::instance()->Show(); });
  QuitWatch quit;
  qApp->installEventFilter(&quit);
  QTimer poll;
  // Timers due in the same turn still run after a quit: they must not count as the test's.
  QObject::connect(&poll, &QTimer::timeout, qApp, [&] {
    if (!quit.asked && (!run.login || !run.login->isVisible())) QCoreApplication::exit(0);
  });
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(0); });
  QTimer::singleShot(0, qApp, [&] {
    action(run.login);
    poll.start(20);
  });
  guard.start(60000);
  qApp->exec();
  qApp->removeEventFilter(&quit);
  run.appQuit = quit.asked;
  return run;
}
}  // namespace

class TestWLogin : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void layout();
  void opening_data();
  void opening();
  void respondsWhileServersHang();
  void closingQuitsUntilHandOff();
  void schemaVersionTool_data();
  void schemaVersionTool();

private:
  std::unique_ptr<TestServers::HttpsSite> m_site;
  std::optional<ProcessState> m_state;
};

void TestWLogin::initTestCase() {
  QVERIFY(TestServers::httpsReady());
  QVERIFY(TestServers::mariadb().ready());
  qApp->setQuitOnLastWindowClosed(false);
  m_site = std::make_unique<TestServers::HttpsSite>();
  TestServers::setSetting(K::StatSalt, QUuid::createUuid().toString());
  Globals::mf = std::make_unique<MyFunctions>();
  const QString dir = TestEnv::isolateDataDir().path();
  // The main window that the start window opens reads its answer texts and help from
  // the catalogue.
  Globals::db = TestEnv::createFixtureDb(dir + QStringLiteral("/wlogin.db"));
  QVERIFY(Globals::db);
}

void TestWLogin::init() {
  m_state.emplace();
  TestServers::useForUpdateCheck(*m_site);
  TestServers::useForStatistics();
  TestServers::setSetting(K::UpdateTimeout, QStringLiteral("2"));
  TestServers::setSetting(K::StatConnectTimeout, QStringLiteral("3"));
  TestServers::setSetting(K::StatStopWait, QStringLiteral("3"));
  Globals::nxStatistic = std::make_unique<RecordingStatistic>();
}

void TestWLogin::cleanup() {
  Globals::nxStatistic.reset();
  if (wStart::exists()) delete wStart::instance();
  delete wLogin::instance();
  m_state.reset();
}

void TestWLogin::cleanupTestCase() { Globals::reset(); }

void TestWLogin::layout() {
  wLogin* w = wLogin::instance();
  QCOMPARE(w->windowTitle(), QStringLiteral("Narvex"));
  QCOMPARE(w->size(), QSize(452, 217));
  QCOMPARE(w->minimumSize(), QSize(64, 64));
  QCOMPARE(w->maximumSize(), QSize(32000, 32000));
  QVERIFY(!(w->windowFlags() & Qt::WindowFullscreenButtonHint));
  QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  QCOMPARE(w->cnvLogo->geometry(), QRect(20, 20, 100, 100));
  QCOMPARE(w->cnvLogo->pixmap().size(), QSize(100, 100));
  QCOMPARE(w->gbDB->geometry(), QRect(20, 152, 100, 52));
  QCOMPARE(w->gbDB->title(), QStringLiteral("Set DB Version"));
  QCOMPARE(w->gbDB->font().pointSize(), 11);
  QVERIFY(w->gbDB->isVisibleTo(w));
  QCOMPARE(QRect(w->txtDBVersion->mapTo(w, QPoint(0, 0)), w->txtDBVersion->size()),
           QRect(27, 175, 41, 22));
  QCOMPARE(QRect(w->Button1->mapTo(w, QPoint(0, 0)), w->Button1->size()), QRect(74, 175, 43, 20));
  QCOMPARE(w->txtDBVersion->text(), QString());
  QCOMPARE(w->Button1->text(), QStringLiteral("Set!"));
  QVERIFY(!w->Button1->isDefault());
  QVERIFY(!w->Button1->autoDefault());
  QCOMPARE(w->txtDBVersion->nextInFocusChain(), static_cast<QWidget*>(w->Button1));
  QVERIFY(w->closeApp());
}

void TestWLogin::opening_data() {
  QTest::addColumn<QString>("published");  // null: neither server can be reached
  QTest::addColumn<bool>("visit");
  QTest::addColumn<bool>("asks");
  QTest::addColumn<bool>("early");  // the transfer started before the window (as the opening does)
  QTest::newRow("same version but letter case")
      << App::Version().toUpper() << false << false << false;
  QTest::newRow("older, Cancel") << QStringLiteral("0.9") << false << true << false;
  QTest::newRow("newer, Visit website!") << QStringLiteral("99.0") << true << true << false;
  QTest::newRow("no servers") << QString() << false << false << false;
  QTest::newRow("fetched early, newer, Cancel") << QStringLiteral("99.0") << false << true << true;
  QTest::newRow("fetched early, same") << App::Version() << false << false << true;
}

void TestWLogin::opening() {
  QFETCH(QString, published);
  QFETCH(bool, visit);
  QFETCH(bool, asks);
  QFETCH(bool, early);
  if (published.isNull()) {
    TestServers::setSetting(K::UpdateServer,
                            QStringLiteral("https://127.0.0.1:%1").arg(TestServers::deadPort()));
    TestServers::setSetting(K::StatPort, QString::number(TestServers::deadPort()));
    Globals::nxStatistic = std::make_unique<RecordingStatistic>();
  } else {
    m_site->put(QStringLiteral("/narvex/nxVersion.js"),
                QByteArray(R"({"Version":")") + published.toUtf8() + QByteArray(R"("})"));
  }
  RecordingMessages messages;
  messages.queue(visit ? MessageService::Answer::Action : MessageService::Answer::Cancel);
  UrlRecorder browser;
  // While the question shows, the opening has hidden the group and set the height.
  bool groupHidden = false;
  int height = 0;
  messages.onShow = [&](const RecordingMessages::Entry&) {
    groupHidden = !wLogin::instance()->gbDB->isVisible();
    height = wLogin::instance()->height();
  };
  const qsizetype rowsBefore = statisticRows().size();
  if (early) {
    wLogin::startUpdateCheck();
    // The transfer ends before the window exists, however long it takes on a busy machine.
    const auto* transfer = qApp->findChild<UpdateCheckTask*>();
    QVERIFY(transfer);
    QTRY_VERIFY_WITH_TIMEOUT(transfer->isDone(), 20000);
    // The window uses that transfer's answer: a second one would find nothing.
    m_site->remove(QStringLiteral("/narvex/nxVersion.js"));
  }

  const Run run = runLoop([](wLogin* w) { w->show(); });
  QVERIFY(Globals::nxStatistic->waitForIdle(10000));

  QCOMPARE(messages.entries().size(), asks ? 1 : 0);
  if (asks) {
    QCOMPARE(messages.entries().first().message,
             QStringLiteral("A new version of Narvex is available!"));
    QVERIFY(groupHidden);
    QCOMPARE(height, 163);
  }
  const QList<QStringList> rows = statisticRows();
  if (visit) {
    // The download page, then the application quits: no main window, no statistics row.
    QVERIFY(run.appQuit);
    QCOMPARE(browser.urls, QList<QUrl>{QUrl(m_site->url(QStringLiteral("/narvex/index.php")))});
    QVERIFY(!wStart::exists());
    QCOMPARE(rows.size(), rowsBefore);
  } else {
    // The hand-off: the run's row, the main window, the start window closed without
    // quitting the application.
    QVERIFY(!run.appQuit);
    QVERIFY(browser.urls.isEmpty());
    QVERIFY(wStart::exists());
    QVERIFY(wStart::instance()->isVisible());
    QTRY_VERIFY(!run.login);  // closed and deleted
    if (published.isNull()) {
      QCOMPARE(rows.size(), rowsBefore);
      return;
    }
    QCOMPARE(rows.size(), rowsBefore + 1);
    QCOMPARE(rows.last(), (QStringList{AppStatistic::userValue(), AppStatistic::computerValue(),
                                       QSysInfo::prettyProductName(), App::Version()}));
  }
}

void TestWLogin::respondsWhileServersHang() {
  // Both servers accept and never answer: the start window is shown and the event loop
  // keeps running while the update check waits out its two-second time-out; the
  // statistics exchange holds nothing.
  TestServers::setSetting(K::UpdateVersionPath, QStringLiteral("/__slow/narvex/nxVersion.js"));
  TestServers::FakeStatisticServer statistics(TestServers::FakeStatisticServer::Mode::Silent);
  TestServers::setSetting(K::StatPort, QString::number(statistics.port()));
  TestServers::setSetting(K::StatConnectTimeout, QStringLiteral("30"));
  Globals::nxStatistic = std::make_unique<RecordingStatistic>();
  RecordingMessages messages;
  int ticks = 0;
  int ticksAtHandOff = -1;
  bool shownAtHandOff = false;
  // While it waits, the start window offers its owner the time to build the main window.
  QSignalSpy prepare(wLogin::instance(), &wLogin::PrepareMainWindow);
  int preparedAtHandOff = -1;
  QTimer ticker;
  connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
  ticker.start(50);
  connect(wLogin::instance(), &wLogin::OpenMainWindow, this, [&] {
    ticksAtHandOff = ticks;
    shownAtHandOff = wLogin::instance()->isVisible();
    preparedAtHandOff = int(prepare.count());
  });
  QElapsedTimer timer;
  timer.start();
  const Run run = runLoop([](wLogin* w) { w->show(); });
  QVERIFY(!run.appQuit);
  QVERIFY(shownAtHandOff);
  QCOMPARE(preparedAtHandOff, 1);
  QVERIFY2(ticksAtHandOff >= 10, qPrintable(QString::number(ticksAtHandOff)));
  QVERIFY(wStart::instance()->isVisible());
  QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
  QVERIFY(messages.entries().isEmpty());
  // The closing gives the hanging statistics exchange up after the stop wait.
  TestServers::setSetting(K::StatStopWait, QStringLiteral("1"));
  timer.restart();
  Globals::nxStatistic->Stop();
  Globals::nxStatistic.reset();
  QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

void TestWLogin::closingQuitsUntilHandOff() {
  // Closed before the hand-off (here: before it ever opened), the start window quits.
  const Run run = runLoop([](wLogin* w) { w->close(); });
  QVERIFY(run.appQuit);
}

void TestWLogin::schemaVersionTool_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("failStatement");
  QTest::addColumn<QString>("message");  // empty: none
  QTest::addColumn<int>("version");      // user_version afterwards
  const QString rejected =
      QStringLiteral("DB Error: the version must be a whole number from -2147483648 to 2147483647");
  QTest::newRow("empty") << QString() << false << QString() << 7;
  const QString current = QString::number(EncDecDB::ProgramUserVersion);
  QTest::newRow("the program's") << current << false
                                 << QStringLiteral("DB User Version was set to ") + current
                                 << int(EncDecDB::ProgramUserVersion);
  QTest::newRow("signs") << QStringLiteral("+12") << false
                         << QStringLiteral("DB User Version was set to +12") << 12;
  QTest::newRow("negative") << QStringLiteral("-2147483648") << false
                            << QStringLiteral("DB User Version was set to -2147483648")
                            << -2147483647 - 1;
  QTest::newRow("too large") << QStringLiteral("2147483648") << false << rejected << 7;
  QTest::newRow("statement") << QStringLiteral("1; DROP TABLE t") << false << rejected << 7;
  QTest::newRow("blank") << QStringLiteral(" 35") << false << rejected << 7;
  QTest::newRow("hex") << QStringLiteral("0x10") << false << rejected << 7;
  QTest::newRow("word") << QStringLiteral("abc") << false << rejected << 7;
  QTest::newRow("database fails") << QStringLiteral("36") << true
                                  << QStringLiteral("DB Error: injected failure") << 7;
}

void TestWLogin::schemaVersionTool() {
  QFETCH(QString, typed);
  QFETCH(bool, failStatement);
  QFETCH(QString, message);
  QFETCH(int, version);
  QVERIFY(
      Globals::db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS t (x); PRAGMA user_version=7")));
  RecordingMessages messages;
  wLogin* w = wLogin::instance();
  w->txtDBVersion->setText(typed);
  if (failStatement) Db::failNthStatement(1);
  QTest::mouseClick(w->Button1, Qt::LeftButton);
  QCOMPARE(messages.messages(), message.isEmpty() ? QStringList() : QStringList{message});
  Query q = Globals::db->query(QStringLiteral("PRAGMA user_version"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toInt(), version);
  Query table =
      Globals::db->query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 't'"));
  QVERIFY(table.next());
  QCOMPARE(table.value(0).toInt(), 1);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestWLogin test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_wlogin.moc"
