// The proposed export file name, the order texts of the project list and reading a
// project's row to open it.
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/projects/ProjectStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>

#include <optional>

class TestProjectStore : public QObject {
  Q_OBJECT
private slots:
  void exportFileName_data();
  void exportFileName();
  void exportFileNameFitsAFileSystem_data();
  void exportFileNameFitsAFileSystem();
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

// However long the title, the proposed name takes at most the 255 bytes of UTF-8 a file
// name may have: the title is cut, only as far as needed and between characters as the
// reader sees them, and the rest of the name stays whole. A file of that name can be made.
void TestProjectStore::exportFileNameFitsAFileSystem_data() {
  QTest::addColumn<QString>("title");
  QTest::newRow("short") << QStringLiteral("Moon");
  QTest::newRow("Latin letters") << QStringLiteral("The keeper counts the stairs. ").repeated(3400);
  QTest::newRow("two-byte letters") << QStringLiteral("\u00e9t\u00e9 ").repeated(30000);
  QTest::newRow("Arabic") << QStringLiteral("\u0645\u0631\u062d\u0628\u0627 ").repeated(20000);
  QTest::newRow("Chinese") << QStringLiteral("\u4f60\u597d\u4e16\u754c").repeated(25000);
  QTest::newRow("emoji") << QStringLiteral("a\U0001F600").repeated(30000);
  QTest::newRow("emoji joined")
      << QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467").repeated(20000);
  QTest::newRow("letters with accents") << QStringLiteral("e\u0301\u0323").repeated(40000);
  QTest::newRow("separators and controls")
      << (QStringLiteral("a/b\\c") + QChar(0) + QStringLiteral("d\n")).repeated(20000);
}

void TestProjectStore::exportFileNameFitsAFileSystem() {
  QFETCH(QString, title);
  const QDateTime at(QDate(2025, 2, 17), QTime(20, 5, 3));
  const QString name = ProjectStore::exportFileName(title, at);
  const QString whole = ProjectStore::exportFileName(QString(), at);
  QVERIFY2(name.toUtf8().size() <= 255, qPrintable(QString::number(name.toUtf8().size())));

  // "Narvex '" and the part after the title as for any title; between them a start of the
  // title fit for a file name.
  const qsizetype head = QStringLiteral("Narvex '").size();
  const qsizetype tail = whole.size() - head;
  QCOMPARE(name.first(head), whole.first(head));
  QCOMPARE(name.last(tail), whole.last(tail));
  const QString safe = ProjectStore::fileNamePart(title);
  const QString kept = name.sliced(head, name.size() - head - tail);
  QVERIFY(safe.startsWith(kept));
  if (kept.size() < safe.size()) {
    // Cut between two characters as the reader sees them, and only where the next one
    // would not fit.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, safe);
    graphemes.setPosition(kept.size());
    QVERIFY(graphemes.isAtBoundary());
    const qsizetype next = graphemes.toNextBoundary();
    QVERIFY(name.toUtf8().size() + safe.sliced(kept.size(), next - kept.size()).toUtf8().size() >
            255);
  }

  QTemporaryDir dir;
  QFile file(dir.filePath(name));
  QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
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
