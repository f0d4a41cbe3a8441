#include "ModelTestDb.h"
#include "core/document/ProjectDocument.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingNarvexView.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <optional>

#include <time.h>

namespace {
// Seconds between the database's local time now and the row's tsUpdated.
double updatedAge(qint64 id) {
  return ModelTestDb::row(QStringLiteral("SELECT (julianday(datetime('now','localtime')) - "
                                         "julianday(tsUpdated)) * 86400 AS age FROM Narvex "
                                         "WHERE id=?"),
                          {id})
      .value("age")
      .toDouble();
}

// How a writer fills each value of the project row, by its column, with the premise text
// that the window hands in. Every value that the model stores needs a filling here, so
// that what counts as its typing is tested.
struct Filling {
  const char* column;
  void (*fill)(Narvex& nx, QString& premise);
};
const Filling kFillings[] = {
    {"SDTitle", [](Narvex& nx, QString&) { nx.StoryData[0] = QStringLiteral("Harbour"); }},
    {"SDIdea", [](Narvex& nx, QString&) { nx.StoryData[1] = QStringLiteral("A ship"); }},
    {"SDMainCharacter", [](Narvex& nx, QString&) { nx.StoryData[2] = QStringLiteral("Mara"); }},
    {"SDImpactCharacter", [](Narvex& nx, QString&) { nx.StoryData[3] = QStringLiteral("Tom"); }},
    {"SDAIUrl",
     [](Narvex& nx, QString&) { nx.StoryData[4] = QStringLiteral("https://a.example"); }},
    {"Premise", [](Narvex&, QString& premise) { premise = QStringLiteral("Love wins"); }},
    {"Q1MC", [](Narvex& nx, QString&) { nx.QMainCharacter[3] = qint64(2); }},
    {"Q1Note", [](Narvex& nx, QString&) { nx.QNotes[0] = QStringLiteral("why"); }},
    {"Q2Story", [](Narvex& nx, QString&) { nx.QStory[0] = QStringLiteral("1"); }},
    {"Q2Note", [](Narvex& nx, QString&) { nx.QNotes[1] = QStringLiteral("how"); }},
    {"Q3TLMC", [](Narvex& nx, QString&) { nx.Q3TL[0].Domain = 1; }},
    {"Q3TLOS", [](Narvex& nx, QString&) { nx.Q3TL[1].Problem = 4; }},
    {"Q3TLIC", [](Narvex& nx, QString&) { nx.Q3TL[2].Concern = 2; }},
    {"Q3TLRS", [](Narvex& nx, QString&) { nx.Q3TL[3].Issue = 3; }},
    {"Q3Note",
     [](Narvex& nx, QString&) {
       nx.QNotes[2] = Narvex::throughlineNotesTemplate() + QStringLiteral("\rSituation");
     }},
};

// The columns of the row that others write: its key, its time stamps and the genre
// panel's notes, which that panel saves itself.
const QStringList kWrittenElsewhere{QStringLiteral("id"), QStringLiteral("tsCreated"),
                                    QStringLiteral("tsUpdated"), QStringLiteral("GenreNotes")};

QList<Narvex::StoredValue> storedValues(const Narvex& nx, const QString& premise) {
  QList<Narvex::StoredValue> values;
  for (const QList<Narvex::StoredValue>& part : nx.storedRow(premise)) values << part;
  return values;
}

// Stores the open project's row as Update! does: the model's row (with the premise of the
// window, when there is one) goes into the project's document, which writes it with
// everything else that waits, in one transaction. A write that failed leaves it waiting.
OpResult update(const std::optional<QString>& premise) {
  ProjectDocument* document = ProjectDocument::current();
  if (!document) return OpResult::failure(QStringLiteral("no open project"));
  document->setProjectRow(Globals::nx->storedRow(premise));
  ProjectDocument::Snapshot snapshot = document->changes();
  const OpResult stored = ProjectDocument::store(*Globals::db, snapshot);
  if (stored) document->stored(snapshot);
  return stored;
}

// Puts an old time stamp on the row, so that a later save shows in tsUpdated.
void backdate(qint64 id) {
  QVERIFY(ModelTestDb::db()
              .query(QStringLiteral("UPDATE Narvex SET tsUpdated='2001-02-03 04:05:06' WHERE id=?"),
                     {id})
              .exec());
}
}  // namespace

class TestNarvexPersistence : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  // Far from UTC, so that a time stamp in UTC instead of local time shows.
  void initTestCase() {
    qputenv("TZ", "UTC-14");
    tzset();
  }

  void insertWritesNullsEmptyTextsAndPatterns();
  void partialAnswersKeepTheirPlaces();
  void updateStampsTimeAndKeepsCreated();
  void updateWithoutViewKeepsPremise();
  void updateOfDeletedProjectSaysSo();
  void failingInsertWritesNothing_data();
  void failingInsertWritesNothing();
  void failingUpdateRollsBack_data();
  void failingUpdateRollsBack();
  void failingUpdateStatementRollsBackEarlierOnes();
  void everyColumnIsStoredOrWrittenElsewhere();
  void eachStoredValueIsTyping();
  void whatIsNoTyping();

private:
  std::optional<ProcessState> m_state;
};

void TestNarvexPersistence::init() { m_state.emplace(); }

void TestNarvexPersistence::cleanup() { m_state.reset(); }

void TestNarvexPersistence::insertWritesNullsEmptyTextsAndPatterns() {
  ModelTestDb env;
  RecordingMessages messages;
  RecordingNarvexView view;
  view.premise = QStringLiteral("The premise <b>'x'</b>");
  Narvex& nx = *Globals::nx;
  nx.StoryData[0] = QStringLiteral("Title");
  nx.StoryData[2] = QString();  // an empty text stays a text, nothing stays NULL
  QVERIFY(nx.InsertData());
  QVERIFY(nx.id > 0);
  QVERIFY(messages.entries().isEmpty());

  const QVariantMap r = env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {nx.id});
  QCOMPARE(r.value("SDTitle").toString(), QStringLiteral("Title"));
  QVERIFY(!r.value("SDIdea").isValid());
  QCOMPARE(r.value("SDMainCharacter"), QVariant(QString()));
  QVERIFY(!r.value("SDImpactCharacter").isValid());
  QVERIFY(!r.value("SDAIUrl").isValid());
  QCOMPARE(r.value("Premise").toString(), view.premise);
  QCOMPARE(r.value("Q1MC").toString(), QStringLiteral("---"));
  QCOMPARE(r.value("Q2Story").toString(), QStringLiteral("---"));
  for (const char* note : {"Q1Note", "Q2Note", "Q3Note"})
    QCOMPARE(r.value(note), QVariant(QString()));
  for (const char* tl : {"Q3TLMC", "Q3TLOS", "Q3TLIC", "Q3TLRS"})
    QCOMPARE(r.value(tl).toString(), QStringLiteral("0-0-0-0"));
  // tsUpdated is the local time of the save; tsCreated comes from the column's default.
  const QRegularExpression dateTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
  QVERIFY(dateTime.match(r.value("tsUpdated").toString()).hasMatch());
  QVERIFY(qAbs(updatedAge(nx.id)) < 5);
  QVERIFY(dateTime.match(r.value("tsCreated").toString()).hasMatch());
  QVERIFY(env.row(QStringLiteral("SELECT strftime('%d.%m.%Y, %H:%M', tsCreated) AS c FROM Narvex"))
              .value("c")
              .isValid());
}

void TestNarvexPersistence::partialAnswersKeepTheirPlaces() {
  ModelTestDb env;
  RecordingMessages messages;
  RecordingNarvexView view;
  Narvex& nx = *Globals::nx;
  nx.StoryData[0] = QStringLiteral("T");
  nx.QMainCharacter[2] = qint64(1);
  nx.QMainCharacter[3] = qint64(2);
  nx.QStory = {qint64(2), qint64(1), qint64(1), qint64(2)};
  nx.QNotes[2] = QStringLiteral("notes\nwith lines");
  nx.Q3TL[1].setPattern(QStringLiteral("2-3-1-4"));
  QVERIFY(nx.InsertData());
  const QVariantMap r = env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {nx.id});
  QCOMPARE(r.value("Q1MC").toString(), QStringLiteral("--1-2"));
  QCOMPARE(r.value("Q2Story").toString(), QStringLiteral("2-1-1-2"));
  QCOMPARE(r.value("Q3Note").toString(), QStringLiteral("notes\nwith lines"));
  QCOMPARE(r.value("Q3TLOS").toString(), QStringLiteral("2-3-1-4"));
  QCOMPARE(r.value("Q3TLMC").toString(), QStringLiteral("0-0-0-0"));
}

void TestNarvexPersistence::updateStampsTimeAndKeepsCreated() {
  ModelTestDb env;
  RecordingMessages messages;
  RecordingNarvexView view;
  Narvex& nx = *Globals::nx;
  nx.StoryData[0] = QStringLiteral("First");
  QVERIFY(nx.InsertData());
  backdate(nx.id);
  const QVariantMap before = env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {nx.id});

  nx.StoryData[0] = QStringLiteral("Second");
  QVERIFY(update(QStringLiteral("typed later")));
  const QVariantMap after = env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {nx.id});
  QCOMPARE(after.value("SDTitle").toString(), QStringLiteral("Second"));
  QCOMPARE(after.value("Premise").toString(), QStringLiteral("typed later"));
  QVERIFY(after.value("tsUpdated") != before.value("tsUpdated"));
  QVERIFY(qAbs(updatedAge(nx.id)) < 5);
  QCOMPARE(after.value("tsCreated"), before.value("tsCreated"));
  QCOMPARE(env.count(QStringLiteral("Narvex")), 1);
  QVERIFY(messages.entries().isEmpty());
}

// No window view installed (a save from outside the window): the premise is not known
// here, so the stored one stays; the rest is saved.
void TestNarvexPersistence::updateWithoutViewKeepsPremise() {
  ModelTestDb env;
  RecordingMessages messages;
  Narvex& nx = *Globals::nx;
  {
    RecordingNarvexView view;
    view.premise = QStringLiteral("kept premise");
    QVERIFY(nx.InsertData());
  }
  nx.StoryData[0] = QStringLiteral("saved without view");
  QVERIFY(update(std::nullopt));
  const QVariantMap row = env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {nx.id});
  QCOMPARE(row.value("Premise").toString(), QStringLiteral("kept premise"));
  QCOMPARE(row.value("SDTitle").toString(), QStringLiteral("saved without view"));
  QVERIFY(messages.entries().isEmpty());
}

// Another instance deleted the open project: the save says so and writes no row.
void TestNarvexPersistence::updateOfDeletedProjectSaysSo() {
  ModelTestDb env;
  RecordingMessages messages;
  RecordingNarvexView view;
  Narvex& nx = *Globals::nx;
  nx.StoryData[0] = QStringLiteral("Sea");
  QVERIFY(nx.InsertData());
  QVERIFY(env.db().exec(QStringLiteral("DELETE FROM Narvex")));
  nx.StoryData[1] = QStringLiteral("typed since");
  QVERIFY(!update(std::nullopt));
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral(
               "The project no longer exists: it was deleted elsewhere. Nothing was saved.")});
  QCOMPARE(env.count(QStringLiteral("Narvex")), 0);
  // No transaction is left open: the next save goes through.
  nx.id = 0;
  QVERIFY(nx.InsertData());
  QCOMPARE(env.count(QStringLiteral("Narvex")), 1);
}

void TestNarvexPersistence::failingInsertWritesNothing_data() {
  // Statements: savepoint, insert, four updates, release.
  QTest::addColumn<int>("failing");
  for (int n = 1; n <= 7; ++n) QTest::addRow("statement %d", n) << n;
}

void TestNarvexPersistence::failingInsertWritesNothing() {
  QFETCH(int, failing);
  ModelTestDb env;
  RecordingMessages messages;
  RecordingNarvexView view;
  Globals::nx->StoryData[0] = QStringLiteral("Title");
  Db::failNthStatement(failing);
  QVERIFY(!Globals::nx->InsertData());
  QCOMPARE(Globals::nx->id, 0);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("DB Error: injected failure")});
  QCOMPARE(env.count(QStringLiteral("Narvex")), 0);
  // The connection is usable afterwards and no transaction is left open.
  QVERIFY(Globals::nx->InsertData());
  QCOMPARE(env.count(QStringLiteral("Narvex")), 1);
}

void TestNarvexPersistence::failingUpdateRollsBack_data() {
  // Statements: savepoint, the throughlines' Domains read, four updates, the Domains read
  // again, the signposts of the Main Character (whose Domain changes) read, release.
  QTest::addColumn<int>("failing");
  for (int n = 1; n <= 9; ++n) QTest::addRow("statement %d", n) << n;
}

void TestNarvexPersistence::failingUpdateRollsBack() {
  QFETCH(int, failing);
  ModelTestDb env;
  RecordingMessages messages;
  RecordingNarvexView view;
  Narvex& nx = *Globals::nx;
  nx.StoryData[0] = QStringLiteral("Saved");
  QVERIFY(nx.InsertData());
  backdate(nx.id);
  const QVariantMap before = env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {nx.id});

  nx.StoryData[0] = QStringLiteral("Changed");
  nx.QMainCharacter[0] = qint64(1);
  nx.QStory[0] = qint64(2);
  nx.Q3TL[0].Domain = 3;
  Db::failNthStatement(failing);
  QVERIFY(!update(QStringLiteral("new premise")));
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("DB Error: injected failure")});
  QCOMPARE(env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {nx.id}), before);
  QVERIFY(update(QStringLiteral("new premise")));
  QCOMPARE(env.row(QStringLiteral("SELECT Premise FROM Narvex WHERE id=?"), {nx.id})
               .value(QStringLiteral("Premise"))
               .toString(),
           QStringLiteral("new premise"));
}

void TestNarvexPersistence::failingUpdateStatementRollsBackEarlierOnes() {
  ModelTestDb env;
  RecordingMessages messages;
  RecordingNarvexView view;
  Narvex& nx = *Globals::nx;
  nx.StoryData[0] = QStringLiteral("Saved");
  QVERIFY(nx.InsertData());
  // A real failure in the third statement, after two have written.
  QVERIFY(
      env.db().exec(QStringLiteral("CREATE TRIGGER no_story BEFORE UPDATE OF Q2Story ON Narvex "
                                   "BEGIN SELECT RAISE(ABORT, 'story is locked'); END")));
  const QVariantMap before = env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {nx.id});
  nx.StoryData[0] = QStringLiteral("Changed");
  nx.QMainCharacter[1] = qint64(2);
  QVERIFY(!update(std::nullopt));
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("DB Error: story is locked")});
  QCOMPARE(env.row(QStringLiteral("SELECT * FROM Narvex WHERE id=?"), {nx.id}), before);
}

// A column added to the project row is written by the model (and so has its typing tested
// below) or named as one that others write.
void TestNarvexPersistence::everyColumnIsStoredOrWrittenElsewhere() {
  ModelTestDb env;
  QStringList schema;
  for (const QVariantMap& column : env.rows(QStringLiteral("PRAGMA table_info(Narvex)")))
    schema << column.value(QStringLiteral("name")).toString();
  QStringList known = kWrittenElsewhere;
  for (const Narvex::StoredValue& v : storedValues(Narvex(), QString())) known << v.column;
  schema.sort();
  known.sort();
  QCOMPARE(schema, known);
}

// Each value that the model stores, filled as a writer fills it in a project never saved,
// is typing, and only that value; it reaches its column when saved, and a saved project
// holds no typing that a clearing would lose.
void TestNarvexPersistence::eachStoredValueIsTyping() {
  ModelTestDb env;
  RecordingMessages messages;
  RecordingNarvexView view;
  QVERIFY(!Narvex().holdsTyping(QString()));
  const QList<Narvex::StoredValue> fresh = storedValues(Narvex(), QString());
  for (const Narvex::StoredValue& value : fresh) {
    const QString& column = value.column;
    const auto filling =
        std::find_if(std::begin(kFillings), std::end(kFillings),
                     [&column](const Filling& f) { return column == QLatin1String(f.column); });
    QVERIFY2(filling != std::end(kFillings),
             qPrintable(column + QStringLiteral(": stored, but no filling tests its typing")));
    Narvex nx;
    QString premise;
    filling->fill(nx, premise);
    for (const Narvex::StoredValue& v : storedValues(nx, premise))
      QVERIFY2(v.typed == (v.column == column), qPrintable(column + QStringLiteral(" filled, ") +
                                                           v.column + QStringLiteral(" typed?")));
    QVERIFY2(nx.holdsTyping(premise), qPrintable(column));

    view.premise = premise;
    QVERIFY(nx.InsertData());
    const QString stored =
        env.row(QStringLiteral("SELECT %1 AS v FROM Narvex WHERE id=?").arg(column), {nx.id})
            .value(QStringLiteral("v"))
            .toString();
    QVERIFY2(stored != value.value.toString(), qPrintable(column + QStringLiteral(": ") + stored));
    QVERIFY2(!nx.holdsTyping(premise), qPrintable(column));
  }
  QVERIFY(messages.entries().isEmpty());
}

// What a new project holds before the writer puts anything in is no typing.
void TestNarvexPersistence::whatIsNoTyping() {
  const struct {
    const char* name;
    void (*fill)(Narvex& nx);
  } cases[] = {
      {"empty texts",
       [](Narvex& nx) {
         nx.StoryData.fill(QString());
         nx.QNotes.fill(QString());
       }},
      {"no answer chosen",
       [](Narvex& nx) {
         nx.QMainCharacter.fill(qint64(0));
         nx.QStory = {QStringLiteral("0"), QString(), qint64(0), QVariant()};
       }},
      {"the throughline notes' headings",
       [](Narvex& nx) { nx.QNotes[2] = Narvex::throughlineNotesTemplate(); }},
  };
  for (const auto& c : cases) {
    Narvex nx;
    c.fill(nx);
    QVERIFY2(!nx.holdsTyping(QString()), c.name);
  }
}

QTEST_GUILESS_MAIN(TestNarvexPersistence)
#include "tst_narvexpersistence.moc"
