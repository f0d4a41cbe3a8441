// Reading the shipped settings file: every value is taken whole, whatever it contains.
#include "support/ProcessState.h"

#include "core/app/AppConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Each data row holds one raw Password line. The test writes it into a temporary narvex.ini,
// points NARVEX_RESOURCES at that folder, reloads AppConfig and compares what it returns.
class TestAppConfig : public QObject {
  Q_OBJECT
private slots:
  // Qt Test runs init and cleanup around each data row, so no row sees the settings of the one
  // before.
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }  // puts NARVEX_RESOURCES back and re-reads
  void valuesAreReadWhole_data();
  void valuesAreReadWhole();

private:
  std::optional<ProcessState> m_state;
};

void TestAppConfig::valuesAreReadWhole_data() {
  QTest::addColumn<QByteArray>("line");  // as written in [Statistics]
  QTest::addColumn<QString>("expected");
  QTest::newRow("list and comment characters") << QByteArray("Password=,;\"=#") << ",;\"=#";
  QTest::newRow("comma inside") << QByteArray("Password=pass,word") << "pass,word";
  QTest::newRow("semicolon inside") << QByteArray("Password=pa;ss") << "pa;ss";
  QTest::newRow("quotes kept") << QByteArray("Password=\"quoted\"") << "\"quoted\"";
  // The file holds a, backslash, n, b: four characters that must not become a line break.
  QTest::newRow("backslash kept") << QByteArray("Password=a\\nb") << "a\\nb";
  QTest::newRow("blanks around dropped") << QByteArray("  Password =  x y  \r") << "x y";
  // The bytes in the file are UTF-8 and must be decoded as such.
  QTest::newRow("letters beyond ASCII") << QByteArray("Password=äß€") << "äß€";
  QTest::newRow("empty") << QByteArray("Password=") << "";
}

void TestAppConfig::valuesAreReadWhole() {
  QFETCH(QByteArray, line);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  QFile ini(dir.filePath(QStringLiteral("narvex.ini")));
  QVERIFY(ini.open(QIODevice::WriteOnly));
  // The commented-out Password must not count, and Salt and Port after the tested line show that
  // an unpaired quote does not swallow what follows.
  ini.write(
      "; comment, with; signs\n[General]\nSupportAddress=help@example.org\n"
      "[Statistics]\n# Password=commented-out\n" +
      line + "\nSalt=s,a;l#t\nPort=3307\n");
  // Closing flushes the buffered text, which reload must find on disk.
  ini.close();
  qputenv("NARVEX_RESOURCES", dir.path().toUtf8());
  AppConfig::reload();
  QCOMPARE(AppConfig::value(AppConfig::Key::StatPassword), expected);
  QCOMPARE(AppConfig::value(AppConfig::Key::StatSalt), QStringLiteral("s,a;l#t"));
  QCOMPARE(AppConfig::intValue(AppConfig::Key::StatPort), 3307);
  QCOMPARE(AppConfig::value(AppConfig::Key::SupportAddress), QStringLiteral("help@example.org"));
  QCOMPARE(AppConfig::value(AppConfig::Key::StatHost), QStringLiteral("127.0.0.1"));  // default
}

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_appconfig.moc"
