// The proposed export file name and the order texts of the project list.
#include "core/projects/ProjectStore.h"

#include <QTest>

class TestProjectStore : public QObject {
  Q_OBJECT
private slots:
  void exportFileName_data();
  void exportFileName();
  void orders();
};

void TestProjectStore::exportFileName_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("shownTitle");
  QTest::newRow("plain") << "Moon"
                         << "Moon";
  QTest::newRow("separators") << "a/b\\c"
                              << "a_b_c";
  QTest::newRow("reserved") << "x:*?\"<>|y"
                            << "x_______y";
  QTest::newRow("line break") << "one\ntwo"
                              << "one_two";
  QTest::newRow("dots stay") << "../up"
                             << ".._up";
}

void TestProjectStore::exportFileName() {
  QFETCH(QString, title);
  QFETCH(QString, shownTitle);
  const QDateTime at(QDate(2025, 2, 17), QTime(20, 5, 3));
  const QString name = ProjectStore::exportFileName(title, at);
  QVERIFY2(name.startsWith(QStringLiteral("Narvex '") + shownTitle + QStringLiteral("' ")),
           qPrintable(name));
  QVERIFY2(name.endsWith(QStringLiteral(" 20-5-3.js")), qPrintable(name));
  QVERIFY(!name.contains(QLatin1Char('/')));
  QVERIFY(!name.contains(QLatin1Char('\\')));
}

void TestProjectStore::orders() {
  QCOMPARE(ProjectStore::orderFor(0, false), QStringLiteral("SDTitle ASC"));
  QCOMPARE(ProjectStore::orderFor(1, true), QStringLiteral("tsCreated DESC"));
  QCOMPARE(ProjectStore::orderFor(7, false), QStringLiteral("tsUpdated DESC"));
  QVERIFY(ProjectStore::isListedOrder(QStringLiteral("tsUpdated DESC")));
  QVERIFY(!ProjectStore::isListedOrder(QStringLiteral("tsUpdated DESC; DROP TABLE Narvex")));
  QVERIFY(!ProjectStore::isListedOrder(QStringLiteral("id")));
}

QTEST_GUILESS_MAIN(TestProjectStore)
#include "tst_projectstore.moc"
