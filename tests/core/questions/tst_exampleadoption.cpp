// Adopting an example's complete narvex into the stored project: the main row and the
// four encoding rows, in one transaction.
#include "ExamplesTestDb.h"
#include "core/questions/ExampleAdoption.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include <QTest>

#include <optional>

using ExampleAdoption::Outcome;

namespace {

// A saved project with its own answers, notes and update time.
qint64 addProject() {
  // Only Q1MC and Q3TLMC hold a pattern, so both replacing an old answer and filling an empty one
  // can be seen. The title, the note and the fixed update time serve as markers for columns the
  // copy must leave alone.
  Query q = ExamplesTestDb::db().query(QStringLiteral(
      "INSERT INTO Narvex (SDTitle, Q1MC, Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS, Q1Note, "
      "tsUpdated) VALUES ('Mine', '1-0-0-0', '', '1-1-0-0', '', '', '', 'note', "
      "'2024-01-02 03:04:05')"));
  q.exec();
  // Read straight after the insert, because a further insert on the connection would change the
  // value.
  return ExamplesTestDb::db().lastInsertId();
}

void addEncodingRow(qint64 project, int throughline) {
  // The headline, the index 7 and 'psr' mark a row that existed before the copy. Only spPattern is
  // expected to change, so its zero pattern shows whether the row was written.
  Query q = ExamplesTestDb::db().query(
      QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, "
                     "spPattern, joDomainIDX, joPSRPattern) VALUES (?, ?, 'kept', '0-0-0-0', 7, "
                     "'psr')"),
      {project, throughline});
  q.exec();
}

QVariantMap mainRow(qint64 project) {
  // value(0) yields an empty map when no row matches, so a missing project fails a comparison
  // instead of reading past the end of the list.
  return ExamplesTestDb::rows(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {project})
      .value(0);
}
QList<QVariantMap> encodingRows(qint64 project) {
  // The order by throughline lets the tests take rows[t - 1] as the row of throughline t.
  return ExamplesTestDb::rows(
      QStringLiteral("SELECT * FROM StoryDevelopment WHERE Narvex_id=? ORDER BY Throughline_id"),
      {project});
}

}  // namespace

// Each slot builds its own example database, adds projects, points Globals::nx->id at one of them
// and then runs the adoption. Results are read back with plain SQL rather than from the model, so
// the checks see what was stored. The fixture is local to the slot and is gone before cleanup()
// drops the process state.
class TestExampleAdoption : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void writesMainRowAndFourEncodingRows_data();
  void writesMainRowAndFourEncodingRows();
  void vanishedExampleIsNoSuccess();
  void failureWritesNothing_data();
  void failureWritesNothing();
  void unsavedOrCancelledWritesNothing();

private:
  // The test object lives through the whole run, so the state sits in an optional that init() and
  // cleanup() rebuild around each slot and each data row.
  std::optional<ProcessState> m_state;
};

void TestExampleAdoption::writesMainRowAndFourEncodingRows_data() {
  QTest::addColumn<QList<int>>("present");  // throughlines with an encoding row before
  // The three rows cover inserting all four encoding rows, a mix of inserts and updates, and
  // updating all four.
  QTest::newRow("none") << QList<int>{};
  QTest::newRow("some") << QList<int>{2, 4};
  QTest::newRow("all") << QList<int>{1, 2, 3, 4};
}

void TestExampleAdoption::writesMainRowAndFourEncodingRows() {
  QFETCH(QList<int>, present);
  ExamplesTestDb fixture;
  // A second project that is not the current one. A write without a condition on the project would
  // change it too.
  const qint64 other = addProject();
  const qint64 project = addProject();
  Globals::nx->id = project;
  for (int t : present) addEncodingRow(project, t);
  addEncodingRow(other, 1);

  // The second pass meets four existing rows whatever the data row was. It must update them, so
  // the count stays at four instead of growing to eight.
  for (int pass = 0; pass < 2; ++pass) {
    RecordingMessages messages;
    // The answer is queued before the call because copyNarvex asks for confirmation and goes on
    // only with Action.
    messages.queue(MessageService::Answer::Action);
    QCOMPARE(ExampleAdoption::copyNarvex(12, QStringLiteral("Alpha")), Outcome::Copied);
    QCOMPARE(messages.messages(), (QStringList{"You can use the complete narvex of 'Alpha' for "
                                               "your own story.",
                                               "The narvex has been copied."}));

    const QVariantMap row = mainRow(project);
    QCOMPARE(row.value("Q1MC").toString(), QStringLiteral("2-1-1-2"));
    QCOMPARE(row.value("Q2Story").toString(), QStringLiteral("2-2-2-2"));
    QCOMPARE(row.value("Q3TLMC").toString(), QStringLiteral("1-2-3-4"));
    QCOMPARE(row.value("Q3TLOS").toString(), QStringLiteral("4-1-1-1"));
    QCOMPARE(row.value("Q3TLIC").toString(), QStringLiteral("3-1-1-1"));
    QCOMPARE(row.value("Q3TLRS").toString(), QStringLiteral("2-2-2-1"));
    QCOMPARE(row.value("SDTitle").toString(), QStringLiteral("Mine"));
    QCOMPARE(row.value("Q1Note").toString(), QStringLiteral("note"));
    // Adopting a narvex leaves the stored update time as it was.
    QCOMPARE(row.value("tsUpdated").toString(), QStringLiteral("2024-01-02 03:04:05"));

    const QList<QVariantMap> rows = encodingRows(project);
    QCOMPARE(rows.size(), 4);
    // Expected encoding patterns of the example, listed by throughline id from 1 to 4 and so read
    // with t - 1.
    const QStringList patterns{"4-3-2-1", "1-3-2-4", "2-4-1-3", "3-1-4-2"};
    for (int t = 1; t <= 4; ++t) {
      const QVariantMap& r = rows[t - 1];
      QCOMPARE(r.value("Throughline_id").toInt(), t);
      QCOMPARE(r.value("spPattern").toString(), patterns[t - 1]);
      // An existing row keeps its headline, index and psr pattern because it is updated in place.
      // A freshly added row reads as empty text and 0 there. With {2, 4} present, rows 2 and 4
      // still say "kept" while rows 1 and 3 are blank.
      const bool kept = present.contains(t);
      QCOMPARE(r.value("sp1Headline").toString(), kept ? QStringLiteral("kept") : QString());
      QCOMPARE(r.value("joDomainIDX").toInt(), kept ? 7 : 0);
      QCOMPARE(r.value("joPSRPattern").toString(), kept ? QStringLiteral("psr") : QString());
    }
  }
  // The other project is untouched.
  QCOMPARE(mainRow(other).value("Q1MC").toString(), QStringLiteral("1-0-0-0"));
  // This project had one encoding row, for throughline 1, and its pattern must still be the zero
  // one.
  QCOMPARE(encodingRows(other).value(0).value("spPattern").toString(), QStringLiteral("0-0-0-0"));
}

void TestExampleAdoption::vanishedExampleIsNoSuccess() {
  ExamplesTestDb fixture;
  const qint64 project = addProject();
  Globals::nx->id = project;
  RecordingMessages messages;
  messages.queue(MessageService::Answer::Action);
  // No example has this id. The question comes first and is answered with Action, so the failure
  // shows up only afterwards, as the second of two messages.
  QCOMPARE(ExampleAdoption::copyNarvex(999, QStringLiteral("Gone")), Outcome::Failed);
  QCOMPARE(messages.entries().size(), 2);
  QVERIFY(messages.messages()[1].startsWith(QStringLiteral("Ooops - ")));
  // No success message follows.
  for (const QString& shown : messages.messages())
    QVERIFY(!shown.contains(QStringLiteral("copied")));
  QCOMPARE(mainRow(project).value("Q1MC").toString(), QStringLiteral("1-0-0-0"));
  QVERIFY(encodingRows(project).isEmpty());
}

void TestExampleAdoption::failureWritesNothing_data() {
  // After the main row at statement 3, each throughline takes a check and then a write. Check n is
  // therefore statement 2n + 2 and write n is 2n + 3, which gives 6 for the second check and 11
  // for the fourth write. Adding a statement to the adoption shifts these numbers.
  QTest::addColumn<int>("failAt");  // the statement that fails, counted from the example query
  QTest::addColumn<QString>("message");
  // Failing reads are reported with "Error: " and failing writes with "DB Error: ".
  QTest::newRow("example query") << 1 << "Error: injected failure";
  QTest::newRow("main row") << 3 << "DB Error: injected failure";
  QTest::newRow("second check") << 6 << "Error: injected failure";
  QTest::newRow("fourth write") << 11 << "DB Error: injected failure";
}

void TestExampleAdoption::failureWritesNothing() {
  QFETCH(int, failAt);
  QFETCH(QString, message);
  ExamplesTestDb fixture;
  const qint64 project = addProject();
  Globals::nx->id = project;
  // With this row present, the first throughline is an update. When statement 6 fails, the main
  // row and this update have already run, so the old values below can only come from a rollback.
  addEncodingRow(project, 1);
  RecordingMessages messages;
  // Armed after the setup, since the inserts above would otherwise count as statements.
  Db::failNthStatement(failAt);
  // UseNarvex is called directly to skip the confirmation, which leaves the error as the only
  // message.
  QVERIFY(!ExampleAdoption::UseNarvex(12));
  // Disarmed before reading back, so the checks' own queries run normally.
  Db::failNthStatement(0);
  QCOMPARE(messages.messages(), QStringList{message});
  QCOMPARE(mainRow(project).value("Q1MC").toString(), QStringLiteral("1-0-0-0"));
  const QList<QVariantMap> rows = encodingRows(project);
  // At failure 11 the rows for throughlines 2 and 3 had been written already, so a single
  // remaining row shows that they were undone as well.
  QCOMPARE(rows.size(), 1);
  QCOMPARE(rows[0].value("spPattern").toString(), QStringLiteral("0-0-0-0"));
}

void TestExampleAdoption::unsavedOrCancelledWritesNothing() {
  ExamplesTestDb fixture;
  const qint64 project = addProject();
  {
    RecordingMessages messages;
    // The project is in the database, but Globals::nx->id has not been set to it, so the story
    // counts as not saved. No answer is queued because the call must return before asking.
    QCOMPARE(ExampleAdoption::copyNarvex(12, QStringLiteral("Alpha")), Outcome::NotSaved);
    QCOMPARE(messages.messages(), QStringList{"Please save your story first!"});
  }
  Globals::nx->id = project;
  RecordingMessages messages;
  messages.queue(MessageService::Answer::Cancel);
  QCOMPARE(ExampleAdoption::copyNarvex(12, QStringLiteral("Alpha")), Outcome::Cancelled);
  // Only the question was shown. Cancelling ends the call without a further message.
  QCOMPARE(messages.entries().size(), 1);
  QCOMPARE(messages.entries()[0].action, QStringLiteral("Use Complete Narvex"));
  QVERIFY(messages.entries()[0].cancelShown);
  QCOMPARE(mainRow(project).value("Q1MC").toString(), QStringLiteral("1-0-0-0"));
  QVERIFY(encodingRows(project).isEmpty());
}

QTEST_GUILESS_MAIN(TestExampleAdoption)
#include "tst_exampleadoption.moc"
