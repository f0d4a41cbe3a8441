// The update check against the HTTPS test server.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestServers.h"
#include "support/UrlRecorder.h"

#include "core/app/AppConfig.h"
#include "core/app/AppVersion.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/app/UpdateCheck.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <optional>

#include <memory>

using TestServers::setSetting;
using K = AppConfig::Key;

// One HTTPS site serves all tests, so what a test puts there stays until it is replaced or
// removed. Each test therefore publishes the reply it needs, and init points the settings at the
// site again.
class TestUpdateCheck : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();
  void cleanup();
  void reply_data();
  void reply();
  void transferFailsSilently_data();
  void transferFailsSilently();
  void question_data();
  void question();
  void taskKeepsTheCallerResponsive_data();
  void taskKeepsTheCallerResponsive();
  void taskCancelledWhenDestroyed();

private:
  std::unique_ptr<TestServers::HttpsSite> m_site;
  std::optional<ProcessState> m_state;
};

void TestUpdateCheck::cleanup() { m_state.reset(); }

void TestUpdateCheck::initTestCase() {
  // A failure here makes Qt Test skip every test, so none of them runs without a working server.
  QVERIFY(TestServers::httpsReady());
  m_site = std::make_unique<TestServers::HttpsSite>();
  QVERIFY(m_site->isValid());
  Globals::mf = std::make_unique<MyFunctions>();
}

void TestUpdateCheck::init() {
  m_state.emplace();
  // Comes after the new process state and gives every test a configuration that works. A test then
  // changes just the setting it is about.
  TestServers::useForUpdateCheck(*m_site);
  // In seconds. Short, because the rows with a server that never answers wait for it to run out.
  setSetting(K::UpdateTimeout, QStringLiteral("2"));
}

void TestUpdateCheck::cleanupTestCase() { Globals::reset(); }

void TestUpdateCheck::reply_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("version");  // null: the check ends silently
  QTest::newRow("object") << QByteArray(R"({"Version":"1.2.3"})") << 200 << QStringLiteral("1.2.3");
  QTest::newRow("other members, white space")
      << QByteArray("{ \"Url\": \"https://elsewhere.invalid\",\n \"Version\": \"2.0b\" }") << 200
      << QStringLiteral("2.0b");
  QTest::newRow("404") << QByteArray() << 404 << QString();
  // The body alone would be accepted, so it is the status that rejects it. The redirect row works
  // the same way.
  QTest::newRow("error status with object") << QByteArray(R"({"Version":"9"})") << 500 << QString();
  QTest::newRow("redirect not followed") << QByteArray(R"({"Version":"9"})") << 302 << QString();
  QTest::newRow("not JSON") << QByteArray("<html><body>Version 9</body></html>") << 200
                            << QString();
  QTest::newRow("array") << QByteArray(R"(["Version","9"])") << 200 << QString();
  // Member names are matched with their letter case: "version" is not "Version".
  QTest::newRow("no Version") << QByteArray(R"({"version":"9"})") << 200 << QString();
  QTest::newRow("Version not text") << QByteArray(R"({"Version":9})") << 200 << QString();
  QTest::newRow("empty body") << QByteArray() << 200 << QString();
  QByteArray big(R"({"Version":"9"})");
  // White space after the object is valid JSON, so only the length can reject this body: 15 bytes
  // of object plus kMaxBodyBytes of spaces is 15 over the limit.
  big.append(QByteArray(UpdateCheck::kMaxBodyBytes, ' '));
  QTest::newRow("too long") << big << 200 << QString();
}

void TestUpdateCheck::reply() {
  QFETCH(QByteArray, body);
  QFETCH(int, status);
  QFETCH(QString, version);
  // The path is removed instead of being given a 404 reply, because the rows before this one left
  // a body there.
  if (status == 404)
    m_site->remove(QStringLiteral("/narvex/nxVersion.js"));
  else
    m_site->put(QStringLiteral("/narvex/nxVersion.js"), body, status);
  const auto published = UpdateCheck::publishedVersion();
  // Tests for null, not for empty: a row that expects silence passes a null QString, and the check
  // must then return no value at all.
  QCOMPARE(published.has_value(), !version.isNull());
  if (published) QCOMPARE(*published, version);
}

void TestUpdateCheck::transferFailsSilently_data() {
  QTest::addColumn<QString>("what");
  QTest::newRow("untrusted certificate") << QStringLiteral("untrusted");
  QTest::newRow("system store only") << QStringLiteral("system store");
  QTest::newRow("host name not in certificate") << QStringLiteral("localhost");
  QTest::newRow("plain http") << QStringLiteral("http");
  QTest::newRow("no server") << QStringLiteral("dead");
  QTest::newRow("never answers") << QStringLiteral("slow");
  QTest::newRow("no TLS greeting") << QStringLiteral("silent");
}

void TestUpdateCheck::transferFailsSilently() {
  QFETCH(QString, what);
  // The site offers a version that differs from the running one. If a transfer succeeded against
  // expectation, run() would ask, and the recorded message would fail the test.
  m_site->put(QStringLiteral("/narvex/nxVersion.js"), R"({"Version":"99"})");
  const QString port = QString::number(TestServers::httpsPort());
  // Lives until the end of the function, so its port is still held while run() tries to connect.
  // Only the "silent" row uses it.
  TestServers::SilentListener silent;
  // Each branch replaces one setting of the working configuration from init, so the failure can be
  // put down to that setting.
  if (what == QLatin1String("untrusted"))
    setSetting(K::UpdateCaFile, TestServers::untrustedCaFile());
  else if (what == QLatin1String("system store"))
    setSetting(K::UpdateCaFile, QString());
  else if (what == QLatin1String("localhost"))
    setSetting(K::UpdateServer, QStringLiteral("https://localhost:") + port);
  else if (what == QLatin1String("http"))
    setSetting(K::UpdateServer, QStringLiteral("http://127.0.0.1:") + port);
  else if (what == QLatin1String("dead"))
    setSetting(K::UpdateServer,
               QStringLiteral("https://127.0.0.1:%1").arg(TestServers::deadPort()));
  else if (what == QLatin1String("slow"))
    setSetting(K::UpdateVersionPath, QStringLiteral("/__slow/narvex/nxVersion.js"));
  else if (what == QLatin1String("silent"))
    setSetting(K::UpdateServer, QStringLiteral("https://127.0.0.1:%1").arg(silent.port()));
  RecordingMessages messages;
  UrlRecorder browser;
  QElapsedTimer timer;
  timer.start();
  // A check that fails must not hold up the program: the outcome is the same Continue as when the
  // user declines.
  QCOMPARE(UpdateCheck::run(appVersionText()), UpdateCheck::Outcome::Continue);
  // The time-out is two seconds; the bound is generous on purpose.
  QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
  QVERIFY(messages.entries().isEmpty());
  QVERIFY(browser.urls.isEmpty());
}

void TestUpdateCheck::question_data() {
  QTest::addColumn<QString>("published");
  QTest::addColumn<bool>("asks");
  QTest::addColumn<bool>("visit");  // the answer
  // The comparison ignores letter case, so the running version in capitals counts as the same and
  // nothing is asked.
  QTest::newRow("same but letter case") << appVersionText().toUpper() << false << false;
  // Versions are compared for being different, not for their order: an older published one brings
  // up the same question.
  QTest::newRow("older, Cancel") << QStringLiteral("0.0.1") << true << false;
  QTest::newRow("newer, Cancel") << QStringLiteral("99.0.0") << true << false;
  QTest::newRow("newer, Visit website!") << QStringLiteral("99.0.0") << true << true;
}

void TestUpdateCheck::question() {
  QFETCH(QString, published);
  QFETCH(bool, asks);
  QFETCH(bool, visit);
  // The reply names a page of its own; only the configured one is ever opened.
  m_site->put(QStringLiteral("/narvex/nxVersion.js"),
              QByteArray(R"({"Version":")") + published.toUtf8() +
                  QByteArray(R"(","Page":"https://elsewhere.invalid/"})"));
  RecordingMessages messages;
  // Queued in every row; where nothing is asked the answer stays unused, and the count of entries
  // below shows that.
  messages.queue(visit ? MessageService::Answer::Action : MessageService::Answer::Cancel);
  UrlRecorder browser;
  const auto outcome = UpdateCheck::run(appVersionText());
  // Quit comes back only when the user chose to visit the website; in the other rows the caller
  // goes on.
  QCOMPARE(outcome, visit ? UpdateCheck::Outcome::Quit : UpdateCheck::Outcome::Continue);
  QCOMPARE(messages.entries().size(), asks ? 1 : 0);
  if (asks) {
    const auto& e = messages.entries().first();
    QCOMPARE(e.icon, MessageDialog::Icon::Caution);
    QCOMPARE(e.message, QStringLiteral("A new version of Narvex is available!"));
    QCOMPARE(e.explanation, QStringLiteral("You can download it on the website. PLEASE EXPORT YOUR "
                                           "PROJECTS BEFORE UPDATING NARVEX!"));
    QCOMPARE(e.action, QStringLiteral("Visit website!"));
    QVERIFY(e.cancelShown);
  }
  if (visit)
    QCOMPARE(browser.urls, QList<QUrl>{QUrl(m_site->url(QStringLiteral("/narvex/index.php")))});
  else
    QVERIFY(browser.urls.isEmpty());
}

void TestUpdateCheck::taskKeepsTheCallerResponsive_data() {
  QTest::addColumn<bool>("slow");
  QTest::addColumn<bool>("found");
  QTest::newRow("answers") << false << true;
  QTest::newRow("never answers") << true << false;
}

void TestUpdateCheck::taskKeepsTheCallerResponsive() {
  QFETCH(bool, slow);
  QFETCH(bool, found);
  m_site->put(QStringLiteral("/narvex/nxVersion.js"), R"({"Version":"7.7"})");
  if (slow) setSetting(K::UpdateVersionPath, QStringLiteral("/__slow/narvex/nxVersion.js"));
  UpdateCheckTask task;
  // Watches from before start(), so a result that arrives early is not missed.
  QSignalSpy finished(&task, &UpdateCheckTask::finished);
  // The caller's event loop goes on while the transfer waits.
  int ticks = 0;
  QTimer ticker;
  connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
  ticker.start(50);
  QElapsedTimer timer;
  timer.start();
  task.start();
  // start() must return without waiting for the transfer. In the slow row a blocking call would
  // take about the two seconds of the time-out.
  QVERIFY(timer.elapsed() < 500);
  // wait() runs this thread's event loop, which is what lets the ticker count while the transfer
  // is pending.
  QVERIFY(finished.wait(10000));
  QCOMPARE(finished.size(), 1);
  // The signal carries whether a version was found, then its text, which is empty when there was
  // none.
  QCOMPARE(finished.first().at(0).toBool(), found);
  QCOMPARE(finished.first().at(1).toString(), found ? QStringLiteral("7.7") : QString());
  // Two seconds leave room for about 40 ticks of 50 ms; asking for 10 allows for a busy machine.
  // The quick row may finish before the first tick, so it is not checked.
  if (slow) QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));  // the 2 s time-out
}

void TestUpdateCheck::taskCancelledWhenDestroyed() {
  setSetting(K::UpdateVersionPath, QStringLiteral("/__slow/narvex/nxVersion.js"));
  // Replaces the two seconds from init, so that a prompt end can come only from the cancellation
  // and not from the time-out.
  setSetting(K::UpdateTimeout, QStringLiteral("30"));
  QElapsedTimer timer;
  {
    UpdateCheckTask task;
    QSignalSpy finished(&task, &UpdateCheckTask::finished);
    task.start();
    // Gives the transfer time to get under way, so that the task is destroyed in the middle of it.
    QTest::qWait(300);
    // Started as the last step of the block, so the time measured is that of the destructors at
    // the closing brace.
    timer.start();
  }
  // Ends within about a second, not after the thirty-second time-out.
  QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
