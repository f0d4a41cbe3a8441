// The one place that writes a project's rows: the statements it runs carry the test that the
// project's row exists, a project gone is said and gets nothing, and a failure is handed back.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/ProjectRows.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// Compared as a whole with the recorded messages, so a change of wording in ProjectRows has to be
// made here too.
const QString kGone =
    QStringLiteral("The project no longer exists: it was deleted elsewhere. Nothing was saved.");
}

// The tests share one database whose schema is built once; init brings the rows back to a single
// project with id 1 and no StoryWeaving rows.
class TestProjectRows : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void guardedForms_data();
  void guardedForms();
  void writesOnlyWhileTheProjectExists();
  void rowByItsOwnKey();

private:
  // First column of the first row, or an invalid QVariant when there is no row. toInt() turns that
  // into 0, so a count expected to be 0 would not reveal a missing row.
  QVariant cell(const QString& sql) const;
  QTemporaryDir m_dir;
  // Declared after m_dir and therefore destroyed before it, so the connection is closed before the
  // folder is removed.
  std::unique_ptr<Db> m_db;
  std::optional<ProcessState> m_state;
};

void TestProjectRows::initTestCase() {
  m_db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("rows.db")));
  QVERIFY(m_db);
}

void TestProjectRows::init() {
  m_state.emplace();
  // Both tables are cleared by name, because the tests delete projects and leave StoryWeaving rows
  // behind. Project 1 is put back for the next test.
  QVERIFY(
      m_db->exec(QStringLiteral("DELETE FROM Narvex; DELETE FROM StoryWeaving;"
                                "INSERT INTO Narvex (id, SDTitle) VALUES (1, 'One')")));
}

void TestProjectRows::cleanup() { m_state.reset(); }

QVariant TestProjectRows::cell(const QString& sql) const {
  Query q = m_db->query(sql);
  return q.next() ? q.value(0) : QVariant();
}

void TestProjectRows::guardedForms_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QString>("guarded");
  QTest::addColumn<QString>("guardedRow");
  // VALUES cannot carry a WHERE, so the list becomes a SELECT that yields no row once the project
  // is gone. The guard adds one placeholder at the end: two values become three, with the
  // project's id bound last.
  QTest::newRow("insert") << "INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (?, ?)"
                          << "INSERT INTO StoryWeaving (Narvex_id, pattern) SELECT ?, ? WHERE "
                             "EXISTS (SELECT 1 FROM Narvex WHERE id=?)"
                          << "";
  // The WHERE inside the brackets belongs to the sub-query and stays as it is. The guard goes
  // behind the whole list, so its placeholder still comes last.
  QTest::newRow("insert with a sub-query")
      << "INSERT INTO t (a, b) VALUES (?, (SELECT x FROM y WHERE id=?))"
      << "INSERT INTO t (a, b) SELECT ?, (SELECT x FROM y WHERE id=?) WHERE EXISTS (SELECT 1 "
         "FROM Narvex WHERE id=?)"
      << "";
  // The brackets around the old condition matter because AND binds tighter than OR. Without them a
  // row matching id=? would be updated even with the project gone. The row form adds no
  // placeholder: it compares with the Narvex_id of the row being written.
  QTest::newRow("update")
      << "UPDATE StoryWeaving SET pattern=? WHERE id=? OR Narvex_id=?"
      << "UPDATE StoryWeaving SET pattern=? WHERE (id=? OR Narvex_id=?) AND EXISTS (SELECT 1 FROM "
         "Narvex WHERE id=?)"
      << "UPDATE StoryWeaving SET pattern=? WHERE (id=? OR Narvex_id=?) AND EXISTS (SELECT 1 FROM "
         "Narvex WHERE Narvex.id = StoryWeaving.Narvex_id)";
  // The first WHERE is the sub-query's; the condition to wrap is the outer one after it.
  QTest::newRow("update setting a sub-query")
      << "UPDATE t SET a=(SELECT b FROM c WHERE id=?) WHERE id=?"
      << "UPDATE t SET a=(SELECT b FROM c WHERE id=?) WHERE (id=?) AND EXISTS (SELECT 1 FROM "
         "Narvex WHERE id=?)"
      << "UPDATE t SET a=(SELECT b FROM c WHERE id=?) WHERE (id=?) AND EXISTS (SELECT 1 FROM "
         "Narvex WHERE Narvex.id = t.Narvex_id)";
  QTest::newRow("several rows of values") << "INSERT INTO t (a) VALUES (?), (?)"
                                          << ""
                                          << "";
  QTest::newRow("update of every row") << "UPDATE t SET a=?"
                                       << ""
                                       << "";
  QTest::newRow("delete") << "DELETE FROM t WHERE id=?"
                          << ""
                          << "";
}

void TestProjectRows::guardedForms() {
  QFETCH(QString, sql);
  QFETCH(QString, guarded);
  QFETCH(QString, guardedRow);
  QCOMPARE(ProjectRows::guarded(sql), guarded);
  QCOMPARE(ProjectRows::guardedRow(sql), guardedRow);
}

void TestProjectRows::writesOnlyWhileTheProjectExists() {
  RecordingMessages messages;
  const QString insert =
      QStringLiteral("INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (?, ?)");
  const QString update = QStringLiteral("UPDATE StoryWeaving SET pattern=? WHERE Narvex_id=?");
  // The project's id is passed apart from the statement's values. The list holds just the two that
  // the caller's own placeholders need.
  ProjectRows::Change change = ProjectRows::change(*m_db, 1, insert, {1, QStringLiteral("a")});
  QVERIFY(change);
  QCOMPARE(change.rows(), 1);
  // An update that matches no row of an existing project is no failure.
  change = ProjectRows::change(*m_db, 1, update, {QStringLiteral("b"), 5});
  // Zero rows alone must not be read as a missing project: the update looked for Narvex_id 5 while
  // project 1 exists.
  QVERIFY(change);
  QCOMPARE(change.rows(), 0);
  QVERIFY(messages.entries().isEmpty());

  // Deleted by another connection: nothing is written, and that is said each time.
  Db other;
  // A second connection to the same file, so m_db can learn of the deletion only from the database
  // itself.
  QVERIFY(other.open(m_dir.filePath(QStringLiteral("rows.db")), {}, true));
  QVERIFY(other.exec(QStringLiteral("DELETE FROM Narvex WHERE id=1")));
  // The row with pattern 'a' is still there and matches Narvex_id 1, so it is the guard alone that
  // keeps 'c' out.
  change = ProjectRows::change(*m_db, 1, update, {QStringLiteral("c"), 1});
  QVERIFY(change.projectGone());
  QVERIFY(!change);
  QVERIFY(ProjectRows::change(*m_db, 1, insert, {1, QStringLiteral("d")}).projectGone());
  QCOMPARE(messages.messages(), QStringList(2, kGone));
  QCOMPARE(cell(QStringLiteral("SELECT group_concat(pattern) FROM StoryWeaving")).toString(),
           QStringLiteral("a"));

  // A failed statement is handed back with its message and nothing is said.
  messages.clear();
  // Makes this connection refuse writes, which gives a real statement failure. It is switched off
  // again right after the call, since the later checks and tests use the same connection.
  QVERIFY(m_db->exec(QStringLiteral("PRAGMA query_only = ON")));
  change = ProjectRows::change(*m_db, 1, insert, {1, QStringLiteral("e")});
  QVERIFY(m_db->exec(QStringLiteral("PRAGMA query_only = OFF")));
  // The project is gone at this point as well, yet the failed statement is reported as Failed and
  // not as projectGone().
  QCOMPARE(change.status(), ProjectRows::Change::Status::Failed);
  QCOMPARE(change.message(), QStringLiteral("attempt to write a readonly database"));
  QVERIFY(messages.entries().isEmpty());
  // A form it does not take runs nothing.
  QCOMPARE(ProjectRows::change(*m_db, 1, QStringLiteral("DELETE FROM StoryWeaving"), {}).status(),
           ProjectRows::Change::Status::Failed);
  // The row 'a' is still there, so the unguarded DELETE did not run.
  QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM StoryWeaving")).toInt(), 1);
}

// A row named by its own key is written only while the project it belongs to exists; a row
// gone (with its project) counts as the project gone.
void TestProjectRows::rowByItsOwnKey() {
  RecordingMessages messages;
  QVERIFY(m_db->exec(QStringLiteral(
      "INSERT INTO Narvex (id) VALUES (2);"
      "INSERT INTO StoryWeaving (id, Narvex_id, pattern) VALUES (11, 1, 'a'), (12, 2, 'b')")));
  const QString update = QStringLiteral("UPDATE StoryWeaving SET pattern=? WHERE id=?");
  // No project id is passed; the guard finds the project through row 11's own Narvex_id.
  QVERIFY(ProjectRows::changeRow(*m_db, update, {QStringLiteral("x"), 11}));
  QVERIFY(m_db->exec(QStringLiteral("DELETE FROM Narvex WHERE id=2")));
  // Row 12 outlives its project, while row 13 in the next call never existed. Both come back the
  // same way, each with its own message.
  QVERIFY(ProjectRows::changeRow(*m_db, update, {QStringLiteral("y"), 12}).projectGone());
  QVERIFY(ProjectRows::changeRow(*m_db, update, {QStringLiteral("z"), 13}).projectGone());
  QCOMPARE(messages.messages(), QStringList(2, kGone));
  // Row 11 took 'x', and row 12 kept 'b' although the update named it by its key.
  QCOMPARE(cell(QStringLiteral("SELECT group_concat(pattern) FROM StoryWeaving")).toString(),
           QStringLiteral("x,b"));
}

QTEST_GUILESS_MAIN(TestProjectRows)
#include "tst_projectrows.moc"
