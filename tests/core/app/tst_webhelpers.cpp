// GetHTML and IsConnected against the HTTPS test server on 127.0.0.1.
#include "support/ProcessState.h"
#include "support/TestServers.h"

#include "core/app/MyFunctions.h"
#include "core/app/WebTransfer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <optional>

class TestWebHelpers : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void getHtmlFetchesBody();
  void getHtmlSendsUserAgent();
  void getHtmlRefuses_data();
  void getHtmlRefuses();
  void isConnected();
  void updateCaFileIsNotUsed();

private:
  MyFunctions m_mf;
  // Held in an optional so that init() can build a new one before each test function or data row
  // and cleanup() can destroy it afterwards, also when the test has failed.
  std::optional<ProcessState> m_state;
};

void TestWebHelpers::init() { m_state.emplace(); }

void TestWebHelpers::cleanup() { m_state.reset(); }

// Qt Test runs this once, before the first init(), so the CA file is set while m_state is still
// empty.
void TestWebHelpers::initTestCase() {
  QVERIFY(TestServers::httpsReady());
  // The helpers trust the system's certificates; here that store is the test CA.
  WebTransfer::setDefaultCaFile(TestServers::caFile());
}

void TestWebHelpers::getHtmlFetchesBody() {
  TestServers::HttpsSite site;
  // The literal is cut after \x9F because a hex escape takes in every hex digit that follows it,
  // and the "e" would become part of the number. The four escaped bytes are two UTF-8 letters, so
  // the comparison fails unless GetHTML() decodes the body as UTF-8.
  const QString page = QString::fromUtf8(
      "<p>Gr\xC3\xBC\xC3\x9F"
      "e</p>");
  site.put(QStringLiteral("/page.html"), page.toUtf8(), 200, "text/html; charset=utf-8");
  QCOMPARE(m_mf.GetHTML(site.url(QStringLiteral("/page.html"))), page);
  // The scheme is matched without regard to letter case.
  QCOMPARE(m_mf.GetHTML(site.url(QStringLiteral("/page.html")).replace("https:", "HTTPS:")), page);
}

void TestWebHelpers::getHtmlSendsUserAgent() {
  const QString echo = m_mf.GetHTML(TestServers::httpsBaseUrl() + QStringLiteral("/__echo"));
  // A reply that is not JSON gives an empty object, so the next check fails and prints the raw
  // text.
  const QJsonObject o = QJsonDocument::fromJson(echo.toUtf8()).object();
  QVERIFY2(!o.isEmpty(), qPrintable(echo));
  QVERIFY2(echo.contains("Mozilla/5.0 (Windows NT 10.0; WOW64; Trident/7.0; rv:11.0) like Gecko"),
           qPrintable(echo));
  QVERIFY(echo.contains(QStringLiteral("GET")));
}

void TestWebHelpers::getHtmlRefuses_data() {
  QTest::addColumn<QString>("url");
  QTest::addColumn<QString>("caFile");
  const QString base = TestServers::httpsBaseUrl();
  QTest::newRow("untrusted certificate") << base + "/__echo" << TestServers::untrustedCaFile();
  // "https://" inside a plain address does not switch TLS on: plain HTTP to a TLS port fails.
  QTest::newRow("https only in the query")
      << QString(base).replace("https:", "http:") + "/__echo?next=https://x" << QString();
  QTest::newRow("file scheme") << "file:///etc/hostname" << QString();
  QTest::newRow("no scheme") << base.mid(8) + "/__echo" << QString();
  QTest::newRow("refused connection")
      << QStringLiteral("https://127.0.0.1:%1/").arg(TestServers::deadPort()) << QString();
}

void TestWebHelpers::getHtmlRefuses() {
  QFETCH(QString, url);
  QFETCH(QString, caFile);
  // An empty column stands for the test CA, so such a row is refused for its address and not for
  // its certificate.
  WebTransfer::setDefaultCaFile(caFile.isEmpty() ? TestServers::caFile() : caFile);
  QCOMPARE(m_mf.GetHTML(url), QString());
  WebTransfer::setDefaultCaFile(TestServers::caFile());
}

void TestWebHelpers::isConnected() {
  // One m_mf serves the whole function, so these steps also need IsConnected() to take the host
  // from the setting at each call.
  TestServers::setSetting(AppConfig::Key::ConnectTestHost, TestServers::httpsBaseUrl());
  QVERIFY(m_mf.IsConnected());
  // A status that is not 200 still brings response headers.
  TestServers::setSetting(AppConfig::Key::ConnectTestHost,
                          TestServers::httpsBaseUrl() + QStringLiteral("/__status/404"));
  QVERIFY(m_mf.IsConnected());

  TestServers::setSetting(AppConfig::Key::ConnectTestHost,
                          QStringLiteral("https://127.0.0.1:%1").arg(TestServers::deadPort()));
  QVERIFY(!m_mf.IsConnected());
  // A server that never answers: false after the one-second time-out.
  TestServers::SilentListener silent;
  TestServers::setSetting(AppConfig::Key::ConnectTestHost,
                          QStringLiteral("https://127.0.0.1:%1").arg(silent.port()));
  QVERIFY(!m_mf.IsConnected());
  TestServers::setSetting(AppConfig::Key::ConnectTestHost,
                          TestServers::httpsBaseUrl() + QStringLiteral("/__slow"));
  QVERIFY(!m_mf.IsConnected());
}

void TestWebHelpers::updateCaFileIsNotUsed() {
  // The update check's CA file trusts the test server for the update check only.
  TestServers::setSetting(AppConfig::Key::UpdateCaFile, TestServers::caFile());
  // With the default CA file cleared, a request could succeed here only if the helpers picked up
  // UpdateCaFile, which does trust this server.
  WebTransfer::setDefaultCaFile(QString());
  const QString url = TestServers::httpsBaseUrl() + QStringLiteral("/__echo");
  QCOMPARE(m_mf.GetHTML(url), QString());
  TestServers::setSetting(AppConfig::Key::ConnectTestHost, TestServers::httpsBaseUrl());
  QVERIFY(!m_mf.IsConnected());
  WebTransfer::setDefaultCaFile(TestServers::caFile());
  // The same address works once the default CA file is back, which shows that the empty result
  // above came from the certificate and not from a server that was down.
  QVERIFY(!m_mf.GetHTML(url).isEmpty());
}

QTEST_GUILESS_MAIN(TestWebHelpers)
#include "tst_webhelpers.moc"
