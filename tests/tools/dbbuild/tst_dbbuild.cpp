// The database builder, the shipped file and the fixture catalogue.
#include "DbBuilder.h"
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/EncDecDB.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// Tests the builder from three sides: the shipped file as it stands, fresh builds from the shipped
// SQL sources, and fixture databases made by TestEnv. Qt Test calls init and cleanup around each
// test function and each data row, so every row of the broken catalogue table gets a full build
// cycle of its own. Files the tests write go into a QTemporaryDir; the shipped one is only read.
class TestDbBuild : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void shippedFileOpensOnlyWithKey();
  void brokenCatalogueIsRefused_data();
  void brokenCatalogueIsRefused();
  void checkMustOnlyRead();
  void fixtureDb();

private:
  // An optional, so that its lifetime is one test run: init constructs it and cleanup destroys it,
  // even when a QVERIFY has returned early.
  std::optional<ProcessState> m_state;
};

namespace {
// Forces a first read of the file. Opening with a wrong key succeeds, as the tests below show, so
// only a read proves the key. count(*) yields one row even for an empty schema, so false means the
// query failed.
bool probe(Db& db) { return db.query(QStringLiteral("SELECT count(*) FROM sqlite_master")).next(); }

// Returns -1 when no row comes back, a value no count can have, so a failed query can't pass for
// an empty table.
qint64 single(Db& db, const QString& sql) {
  Query q = db.query(sql);
  return q.next() ? q.value(0).toLongLong() : -1;
}

DbBuilder::Spec shippedSpec(const QString& out) {
  const QString db = TestEnv::sourceDir() + QStringLiteral("/resources/db");
  DbBuilder::Spec spec;
  spec.schemaFile = db + QStringLiteral("/schema.sql");
  spec.sqlFiles = DbBuilder::sqlFilesIn(db + QStringLiteral("/catalogue"));
  spec.checkFiles = DbBuilder::sqlFilesIn(db + QStringLiteral("/checks"));
  spec.outFile = out;
  return spec;
}
}  // namespace

void TestDbBuild::init() { m_state.emplace(); }

void TestDbBuild::cleanup() { m_state.reset(); }

void TestDbBuild::shippedFileOpensOnlyWithKey() {
  QVERIFY(QFile::exists(TestEnv::shippedDbFile()));
  const QByteArray key = EncDecDB::connectionKey();
  Db right;
  QVERIFY(right.open(TestEnv::shippedDbFile(), key, true));
  QVERIFY(probe(right));
  QCOMPARE(single(right, QStringLiteral("PRAGMA user_version")), EncDecDB::ProgramUserVersion);
  QCOMPARE(single(right, QStringLiteral("SELECT count(*) FROM Question")), qint64(8));
  QCOMPARE(single(right, QStringLiteral("SELECT count(*) FROM Narvex")), qint64(0));
  right.close();

  QFile file(TestEnv::shippedDbFile());
  QVERIFY(file.open(QIODevice::ReadOnly));
  // An unencrypted SQLite file starts with this text, so the raw bytes tell whether the file is
  // keyed without going through Db.
  const bool plainHeader = file.read(16).startsWith("SQLite format 3");
  if (EncDecDB::Staging != 1) {
    QVERIFY(plainHeader);
    return;
  }
  QVERIFY(!plainHeader);
  QCOMPARE(key.size(), 12);
  // The second wrong key is 12 bytes long like the right one, so it is refused for its content and
  // not for its length.
  for (const QByteArray& wrong : {QByteArray(), QByteArray("not-the-key!")}) {
    Db db;
    QVERIFY(db.open(TestEnv::shippedDbFile(), wrong, true));
    QVERIFY(!probe(db));
  }
}

void TestDbBuild::brokenCatalogueIsRefused_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QString>("violation");
  QTest::newRow("question missing") << "DELETE FROM Question WHERE id = 8;"
                                    << "Question: no row 8 with fld \"StoryJudgement\"";
  QTest::newRow("question key") << "UPDATE Question SET fld = 'MCGrowth' WHERE id = 2;"
                                << "Question: no row 2 with fld \"MCGroth\"";
  QTest::newRow("third answer") << "INSERT INTO NXAnswer (Question_id) VALUES (3);"
                                << "NXAnswer: question 3 has 3 answers, expected 2";
  QTest::newRow("domain order") << "UPDATE StoryProblemClass SET id = 9 WHERE id = 2;"
                                << "StoryProblemClass: no row 2 \"Activity\"";
  // Issue 1 moves to concern 2, which leaves concern 1 with ids 2, 3 and 4: three issues instead
  // of four.
  QTest::newRow("quad gap") << "UPDATE StoryIssue SET StoryConcern_id = 2 WHERE id = 1;"
                            << "StoryConcern 1: 3 issues (ids 2..4), expected 4 in a row";
  QTest::newRow("concern caption twice")
      << "UPDATE StoryConcern SET caption = (SELECT caption FROM StoryConcern WHERE id = 1) "
         "WHERE id = 2;"
      << "caption \"";
  QTest::newRow("element twice in a domain")
      << "UPDATE StoryProblem SET caption = (SELECT caption FROM StoryProblem WHERE id = 1) "
         "WHERE id = 2;"
      << "expected once in each of 4";
  QTest::newRow("throughline caption") << "UPDATE Throughline SET caption = 'Main' WHERE id = 1;"
                                       << "Throughline: no row 1 \"Main Character Throughline\"";
  QTest::newRow("mode per throughline")
      << "DELETE FROM ThroughlineMOE WHERE caption = 'Drama - Overall Story';"
      << "ThroughlineMOE: 0 rows \"Drama - Overall Story\", expected 1";
  // The inserted key differs from the existing one only in case, yet the expected count is 2, so
  // the check has to compare keys without regard to case.
  QTest::newRow("help key twice") << "INSERT INTO Dictionary (fld) VALUES ('scenestructure');"
                                  << "Dictionary: 2 rows with key \"SceneStructure\", expected 1";
  QTest::newRow("help key missing") << "DELETE FROM Dictionary WHERE fld = 'Narvex';"
                                    << "Dictionary: 0 rows with key \"Narvex\", expected 1";
  QTest::newRow("project row shipped") << "INSERT INTO StoryWeaving (Narvex_id) VALUES (1);"
                                       << "project table StoryWeaving ships with rows";
  QTest::newRow("caption misspelt")
      << "UPDATE StoryConcern SET caption = 'Conceptualising' WHERE caption = 'Conceptualizing';"
      << "theory: concern \"Conceptualising\"";
  // Swaps the space after the colon for a newline. The phrase must occur in the note of question
  // 8, otherwise replace() changes nothing and the row finds no violation.
  QTest::newRow("line break in a paragraph")
      << "UPDATE Question SET note = replace(note, 'personal side: ', 'personal side:' || "
         "char(10)) "
         "WHERE id = 8;"
      << "Question StoryJudgement note: a hard line break inside a paragraph";
}

void TestDbBuild::brokenCatalogueIsRefused() {
  QFETCH(QString, sql);
  QFETCH(QString, violation);
  QTemporaryDir dir;
  const QString broken = dir.filePath(QStringLiteral("99_broken.sql"));
  {
    // The inner scope destroys f, which flushes and closes the file before build reads it.
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(sql.toUtf8());
  }
  DbBuilder::Spec spec = shippedSpec(dir.filePath(QStringLiteral("out.db")));
  spec.sqlFiles << broken;
  const QStringList errors = DbBuilder::build(spec);
  // One damaged row may trip several checks, so a single entry containing the text is enough.
  QVERIFY2(!errors.filter(violation).isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
  QVERIFY(!QFile::exists(spec.outFile));
  QVERIFY(!QFile::exists(spec.outFile + QStringLiteral(".tmp")));

  // The same spec without the broken file must build, which ties the refusal above to that one
  // statement.
  spec.sqlFiles.removeLast();
  QCOMPARE(DbBuilder::build(spec), QStringList());
  QVERIFY(QFile::exists(spec.outFile));
}

void TestDbBuild::checkMustOnlyRead() {
  QTemporaryDir dir;
  Db db;
  QVERIFY(db.open(dir.filePath(QStringLiteral("c.db"))));
  QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('x');")));
  const QString check = dir.filePath(QStringLiteral("c.sql"));
  QFile f(check);
  QVERIFY(f.open(QIODevice::WriteOnly));
  // Three statements give three entries: the first SELECT returns one row, "bad x"; the DELETE is
  // refused before it runs; the last names a column that doesn't exist and fails to prepare.
  f.write(
      "-- one violation per row\nSELECT 'bad ' || a FROM t;\nDELETE FROM t;\nSELECT nope FROM "
      "t;\n");
  f.close();
  const QStringList found = DbBuilder::runChecks(db, {check});
  QCOMPARE(found.size(), 3);
  QCOMPARE(found.at(0), QStringLiteral("c.sql: bad x"));
  QVERIFY(found.at(1).contains(QStringLiteral("must be a SELECT")));
  QVERIFY(found.at(2).contains(QStringLiteral("nope")));
  QCOMPARE(db.query(QStringLiteral("SELECT count(*) FROM t")).next(), true);
}

void TestDbBuild::fixtureDb() {
  QTemporaryDir dir;
  for (const QByteArray& key : {QByteArray(), QByteArray("fixture-key")}) {
    // The key's length keeps the paths apart: fixture0.db for the plain file, fixture11.db for the
    // keyed one.
    const QString path = dir.filePath(QStringLiteral("fixture%1.db").arg(key.size()));
    auto db = TestEnv::createFixtureDb(path, key);
    QVERIFY(db);
    QCOMPARE(single(*db, QStringLiteral("PRAGMA user_version")), EncDecDB::ProgramUserVersion);
    QCOMPARE(single(*db, QStringLiteral("SELECT count(*) FROM StoryProblem")), qint64(256));
    QCOMPARE(
        single(*db, QStringLiteral("SELECT count(*) FROM Dictionary WHERE fld = 'FixtureSection'")),
        qint64(2));
    QVERIFY(db->query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('t')")).exec());
    db.reset();
    Db unkeyed;
    QVERIFY(unkeyed.open(path, {}, true));
    // Opened without a key, the plain fixture must be readable and the keyed one must not.
    QCOMPARE(probe(unkeyed), key.isEmpty());
  }
}

QTEST_GUILESS_MAIN(TestDbBuild)
#include "tst_dbbuild.moc"
