// Where the program finds its resources, also before the application object exists: the
// database file is keyed that early, with the settings read from there.
#include "core/app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestAppPaths : public QObject {
  Q_OBJECT
private slots:
  void resourcesBeforeTheApplicationObject();
};

void TestAppPaths::resourcesBeforeTheApplicationObject() {
  QVERIFY(!QCoreApplication::instance());
  const QByteArray given = qgetenv("NARVEX_RESOURCES");
  qunsetenv("NARVEX_RESOURCES");
  const QString before = QDir::currentPath();
  QTemporaryDir elsewhere;
  QVERIFY(QDir::setCurrent(elsewhere.path()));

  // Found from the program's own folder, not from the current one, and the same folder
  // once the application object is there.
  const QString early = AppPaths::resourceDir();
  QString later;
  {
    int argc = 1;
    char name[] = "tst_apppaths";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    later = AppPaths::resourceDir();
  }
  QDir::setCurrent(before);
  qputenv("NARVEX_RESOURCES", given);
  QCOMPARE(early, later);
  QVERIFY2(!early.startsWith(elsewhere.path()), qPrintable(early));
}

QTEST_APPLESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
