// The proposed export file name, the order texts of the project list and reading a
// project's row to open it.
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/projects/ProjectStore.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestProjectStore : public QObject {
  Q_OBJECT
private slots:
  void exportFileName_data();
  void exportFileName();
  void orders();
  void readProject();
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

// Every column of the row, found by name in any letter case; no record for a missing key;
// a failing query gives its message and no record.
void TestProjectStore::readProject() {
  const ProcessState state;
  QTemporaryDir dir;
  const std::unique_ptr<Db> db = TestEnv::createSchemaDb(dir.filePath(QStringLiteral("p.db")));
  QVERIFY(db);
  QVERIFY(db->exec(QStringLiteral(
      "INSERT INTO Narvex (SDTitle, Q3TLOS, Premise) VALUES ('Moon', '1-2-0-0', 'Lost')")));
  const qint64 id = db->lastInsertId();

  std::optional<ProjectStore::ProjectRecord> record;
  QVERIFY(ProjectStore::readProject(*db, id, record));
  QVERIFY(record);
  QCOMPARE(record->text(QStringLiteral("sdtitle")), QStringLiteral("Moon"));
  QCOMPARE(record->text(QStringLiteral("Q3TLOS")), QStringLiteral("1-2-0-0"));
  QCOMPARE(record->text(QStringLiteral("Premise")), QStringLiteral("Lost"));
  QCOMPARE(record->value(QStringLiteral("id")).toLongLong(), id);
  QVERIFY(!record->value(QStringLiteral("NoSuchColumn")).isValid());

  QVERIFY(ProjectStore::readProject(*db, id + 1, record));
  QVERIFY(!record);

  QVERIFY(db->exec(QStringLiteral("ALTER TABLE Narvex RENAME TO NarvexAway")));
  const OpResult failed = ProjectStore::readProject(*db, id, record);
  QVERIFY(!failed);
  QVERIFY(failed.message().contains(QStringLiteral("Narvex")));
  QVERIFY(!record);
}

QTEST_GUILESS_MAIN(TestProjectStore)
#include "tst_projectstore.moc"
