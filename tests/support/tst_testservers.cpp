// The test servers' fixtures are up and the helper finds them.
#include "support/ProcessState.h"
#include "support/TestServers.h"

#include <QFile>
#include <QTest>

#include <optional>

// Both tests ask TestServers whether a server is ready before they use it, so a fixture that is
// down fails there and not in a later comparison. The HTTPS test then follows one page from the
// helper to its file and URL, and the MariaDB test reads the table's columns from the server
// itself.
class TestTestServers : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void httpsFixture();
  void mariadbFixture();

private:
  // Optional, so that init and cleanup give each test function a state of its own, put back even
  // when a check fails.
  std::optional<ProcessState> m_state;
};

void TestTestServers::init() { m_state.emplace(); }

void TestTestServers::cleanup() { m_state.reset(); }

void TestTestServers::httpsFixture() {
  QVERIFY(TestServers::httpsReady());
  QVERIFY(TestServers::httpsBaseUrl().startsWith(QStringLiteral("https://127.0.0.1:")));
  QVERIFY(QFile::exists(TestServers::caFile()));
  QVERIFY(QFile::exists(TestServers::untrustedCaFile()));
  TestServers::HttpsSite site;
  QVERIFY(site.isValid());
  site.put(QStringLiteral("/a/b.txt"), "body", 503);
  // The site's prefix stands between root and path on disk as in the URL; a page put with status
  // 503 still has its file.
  QVERIFY(QFile::exists(TestServers::httpsRoot() + site.prefix() + QStringLiteral("/a/b.txt")));
  QCOMPARE(site.url(QStringLiteral("/a/b.txt")),
           TestServers::httpsBaseUrl() + site.prefix() + QStringLiteral("/a/b.txt"));
}

void TestTestServers::mariadbFixture() {
  const auto m = TestServers::mariadb();
  QVERIFY(m.ready());
  QCOMPARE(m.host, QStringLiteral("127.0.0.1"));
  QCOMPARE(m.database, QStringLiteral("statistik"));
  const auto rows = TestServers::adminQuery(QStringLiteral(
      "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA='statistik' "
      "AND TABLE_NAME='narvex' ORDER BY ORDINAL_POSITION"));
  QVERIFY(rows);
  QStringList columns;
  for (const auto& r : *rows) columns << r.value(0);
  // Compared in table order, so an added, missing or moved column fails.
  QCOMPARE(columns,
           (QStringList{QStringLiteral("id"), QStringLiteral("user"), QStringLiteral("compid"),
                        QStringLiteral("systemversion"), QStringLiteral("appversion"),
                        QStringLiteral("tsquit"), QStringLiteral("sessionduration")}));
}

QTEST_GUILESS_MAIN(TestTestServers)
#include "tst_testservers.moc"
