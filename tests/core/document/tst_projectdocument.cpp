// The open project's document: it holds what the writer changed until a write stores it, a
// write stores the values as they stand when it is made, all in one transaction, and what
// changed again meanwhile still waits; two places that show one value hear each other.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestProjectDocument : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void readsTheStoredRowOnFirstUse();
  void writeStoresTheValuesAsTheyStandWhenMade();
  void valueChangedWhileItsWriteRuns_data();
  void valueChangedWhileItsWriteRuns();
  void twoPlacesOfOneValue_data();
  void twoPlacesOfOneValue();
  void signpostsOfSeveralActs();
  void signpostWaitsForItsDomain();
  void discardTakesBackEveryChoice();
  void charactersGoWithTheRest();
  void narrativeFieldsGoWithTheRest();
  void retriesAfterALock_data();
  void retriesAfterALock();
  void writeIsWholeOrNothing();
  void firstWriteMakesTheRow();
  void discardShowsTheStoredValues();
  void anotherProjectGetsAnotherDocument();

private:
  QVariant stored(int throughline, const QString& column);
  // Stores what waits as the writer does; true when it went in.
  bool write(ProjectDocument& document);
  std::unique_ptr<QTemporaryDir> m_dir;
  std::optional<ProcessState> m_state;
};

void TestProjectDocument::initTestCase() { m_dir = std::make_unique<QTemporaryDir>(); }

// Project 7 has a Main Character row (31) with a caption, notes and signposts; its Overall
// Story has no row yet.
void TestProjectDocument::init() {
  m_state.emplace();
  static int files = 0;
  Globals::db = TestEnv::createSchemaDb(m_dir->filePath(QStringLiteral("p%1.db").arg(++files)));
  QVERIFY(Globals::db);
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO Narvex (id, SDTitle) VALUES (7, 'Seven');"
      "INSERT INTO StoryDevelopment (id, Narvex_id, Throughline_id, sp1Headline, sp1Notes, "
      "spPattern, joDomainIDX, joPSRPattern) VALUES (31, 7, 1, 'Head', 'Notes', '2-0-0-0', 1, "
      "'1-0-0-0');")));
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 7;
}

void TestProjectDocument::cleanup() { m_state.reset(); }

QVariant TestProjectDocument::stored(int throughline, const QString& column) {
  Query q = Globals::db->query(
      QStringLiteral("SELECT %1 FROM StoryDevelopment WHERE Narvex_id=7 AND Throughline_id=?")
          .arg(column),
      {throughline});
  return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
}

bool TestProjectDocument::write(ProjectDocument& document) {
  ProjectDocument::Snapshot snapshot = document.changes();
  if (!ProjectDocument::store(*Globals::db, snapshot)) return false;
  document.stored(snapshot);
  return true;
}

void TestProjectDocument::readsTheStoredRowOnFirstUse() {
  ProjectDocument* document = ProjectDocument::current();
  QVERIFY(document);
  QCOMPARE(document->value(1, QStringLiteral("sp1Headline")).toString(), QStringLiteral("Head"));
  QCOMPARE(document->rowId(1), qint64(31));
  QCOMPARE(document->signposts(1), (std::array<int, 4>{2, 0, 0, 0}));
  QVERIFY(document->value(2, QStringLiteral("sp1Headline")).toString().isEmpty());
  QCOMPARE(document->rowId(2), qint64(0));
  QVERIFY(!document->waits());
  // The same model gets the same document; a project not saved, none.
  QCOMPARE(ProjectDocument::current(), document);
  Globals::nx = std::make_shared<Narvex>();
  QVERIFY(!ProjectDocument::current());
}

// Code may set the same value while a write waits: the write made later takes what the
// document holds then, and a write taken before stores what it took.
void TestProjectDocument::writeStoresTheValuesAsTheyStandWhenMade() {
  ProjectDocument* document = ProjectDocument::current();
  QSignalSpy changed(document, &ProjectDocument::changed);
  document->setValue(1, QStringLiteral("sp1Headline"), QStringLiteral("Head M11"));
  QCOMPARE(changed.count(), 1);
  QVERIFY(document->waits(1, QStringLiteral("sp1Headline")));
  document->setValue(1, QStringLiteral("sp1Headline"), QStringLiteral("Head M11 K12"));
  QVERIFY(write(*document));
  QCOMPARE(stored(1, QStringLiteral("sp1Headline")).toString(), QStringLiteral("Head M11 K12"));
  QVERIFY(!document->waits());
  // The same value again is no change.
  document->setValue(1, QStringLiteral("sp1Headline"), QStringLiteral("Head M11 K12"));
  QCOMPARE(changed.count(), 2);
  QVERIFY(!document->waits());
}

// The writer types on while a write is on its way: what was typed after the values were
// taken waits for the next write, also where it went back to what was stored before.
void TestProjectDocument::valueChangedWhileItsWriteRuns_data() {
  QTest::addColumn<QString>("meanwhile");
  QTest::newRow("typed on") << QStringLiteral("Head AB C");
  QTest::newRow("back to what was stored") << QStringLiteral("Head");
}

void TestProjectDocument::valueChangedWhileItsWriteRuns() {
  QFETCH(QString, meanwhile);
  ProjectDocument* document = ProjectDocument::current();
  const QString column = QStringLiteral("sp1Headline");
  document->setValue(1, column, QStringLiteral("Head AB"));
  ProjectDocument::Snapshot snapshot = document->changes();
  document->setValue(1, column, meanwhile);
  QVERIFY(ProjectDocument::store(*Globals::db, snapshot));
  QSignalSpy changed(document, &ProjectDocument::changed);
  document->stored(snapshot);
  QCOMPARE(stored(1, column).toString(), QStringLiteral("Head AB"));
  QCOMPARE(document->value(1, column).toString(), meanwhile);
  QVERIFY(document->waits(1, column));
  // The writer hears that something waits, where nothing had before.
  QCOMPARE(changed.count(), meanwhile == QLatin1String("Head") ? 1 : 0);
  QVERIFY(write(*document));
  QCOMPARE(stored(1, column).toString(), meanwhile);
  QVERIFY(!document->waits());
}

// One value shown in two places (an act's caption on Encoding, the card's headline on
// Weaving): each hears the other's typing at once, and the last typing is what is stored.
void TestProjectDocument::twoPlacesOfOneValue_data() {
  QTest::addColumn<bool>("encodingFirst");
  QTest::newRow("Encoding, then Weaving") << true;
  QTest::newRow("Weaving, then Encoding") << false;
}

void TestProjectDocument::twoPlacesOfOneValue() {
  QFETCH(bool, encodingFirst);
  QObject encoding;
  QObject weaving;
  QObject* first = encodingFirst ? &encoding : &weaving;
  QObject* second = encodingFirst ? &weaving : &encoding;
  ProjectDocument* document = ProjectDocument::current();
  QSignalSpy heard(document, &ProjectDocument::valueChanged);
  const QString column = QStringLiteral("sp1Headline");
  document->setValue(1, column, QStringLiteral("Head M11"), first);
  // The first write fails (a lock): the value waits.
  Db::failNthStatement(1);
  {
    RecordingMessages messages;
    QVERIFY(!write(*document));
  }
  document->setValue(1, column, QStringLiteral("Head M11 V11"), second);
  QCOMPARE(heard.count(), 2);
  QCOMPARE(heard.at(0).at(2).value<const QObject*>(), first);
  QCOMPARE(heard.at(1).at(2).value<const QObject*>(), second);
  QVERIFY(write(*document));
  QCOMPARE(stored(1, column).toString(), QStringLiteral("Head M11 V11"));
}

// Signposts chosen on several acts while writes fail are all kept: the order stored is made
// from the document when it is written, never from a copy taken at a choice.
void TestProjectDocument::signpostsOfSeveralActs() {
  RecordingMessages messages;
  ProjectDocument* document = ProjectDocument::current();
  for (int act = 0; act < 4; ++act) {
    document->setSignpost(1, act, act + 1);
    Db::failNthStatement(1);
    QVERIFY(!write(*document));
  }
  QCOMPARE(document->signposts(1), (std::array<int, 4>{1, 2, 3, 4}));
  QCOMPARE(stored(1, QStringLiteral("spPattern")).toString(), QStringLiteral("2-0-0-0"));
  QVERIFY(write(*document));
  QCOMPARE(stored(1, QStringLiteral("spPattern")).toString(), QStringLiteral("1-2-3-4"));
  document->setSignpost(1, 2, 0);
  QVERIFY(write(*document));
  QCOMPARE(stored(1, QStringLiteral("spPattern")).toString(), QStringLiteral("1-2-0-4"));
}

// A signpost is one of the four of its Domain: chosen among a Domain not saved yet, it waits
// for the Update! that saves that Domain and goes in the same write; meanwhile the acts show,
// under each Domain, only what was chosen among it and what is stored for it. A choice never
// lands on an act under another Domain, and what was stored under the Domain before is no
// choice of the Domain saved after it.
void TestProjectDocument::signpostWaitsForItsDomain() {
  // The Main Character's stored Domain is 2, with the signpost 2 in act 1 ("2-0-0-0").
  QVERIFY(Globals::db->exec(QStringLiteral("UPDATE Narvex SET Q3TLMC='2-3-1-4' WHERE id=7")));
  ProjectDocument* document = ProjectDocument::current();
  QVERIFY(document);
  QCOMPARE(document->storedDomain(1), qint64(2));
  // The Domain changed to 4 on Throughlines, not saved: act 1 gets the signpost 3 among it.
  document->setSignpost(1, 0, 3, nullptr, 4);
  QCOMPARE(document->signposts(1, 4), (std::array<int, 4>{3, 0, 0, 0}));
  // Back on the stored Domain, act 1 shows what is stored, and nothing of it waits.
  QCOMPARE(document->signposts(1, 2), (std::array<int, 4>{2, 0, 0, 0}));
  QCOMPARE(document->signposts(1), (std::array<int, 4>{2, 0, 0, 0}));
  QVERIFY(!document->waits());
  // A choice on act 2 among the stored Domain stores act 2 alone; act 1 keeps its own.
  document->setSignpost(1, 1, 4, nullptr, 2);
  document->setValue(1, QStringLiteral("sp1Headline"), QStringLiteral("Head 2"));
  QVERIFY(document->waits(1, QStringLiteral("spPattern")));
  QVERIFY(write(*document));
  QCOMPARE(stored(1, QStringLiteral("sp1Headline")).toString(), QStringLiteral("Head 2"));
  QCOMPARE(stored(1, QStringLiteral("spPattern")).toString(), QStringLiteral("2-4-0-0"));
  QVERIFY(!document->waits());
  QCOMPARE(document->signposts(1, 4), (std::array<int, 4>{3, 0, 0, 0}));
  // A write without the Domain's Update! leaves the choice among Domain 4 out.
  document->setValue(1, QStringLiteral("sp1Notes"), QStringLiteral("Notes 2"));
  QVERIFY(write(*document));
  QCOMPARE(stored(1, QStringLiteral("spPattern")).toString(), QStringLiteral("2-4-0-0"));
  // Update! saves Domain 4: its choice goes in the same write, and the signposts chosen among
  // Domain 2 are none of Domain 4's.
  QSignalSpy heard(document, &ProjectDocument::valueChanged);
  document->setProjectRow({{{QStringLiteral("Q3TLMC"), QStringLiteral("4-1-1-1")}}});
  QVERIFY(write(*document));
  QCOMPARE(stored(1, QStringLiteral("spPattern")).toString(), QStringLiteral("3-0-0-0"));
  QCOMPARE(document->storedDomain(1), qint64(4));
  QCOMPARE(document->signposts(1), (std::array<int, 4>{3, 0, 0, 0}));
  QCOMPARE(document->signposts(1, 2), (std::array<int, 4>{0, 0, 0, 0}));
  QVERIFY(!document->waits());
  QCOMPARE(heard.count(), 1);
  // Under the stored Domain, at once.
  document->setSignpost(1, 2, 1, nullptr, 4);
  QVERIFY(write(*document));
  QCOMPARE(stored(1, QStringLiteral("spPattern")).toString(), QStringLiteral("3-0-1-0"));
  // An Update! that keeps the Domain keeps the signposts.
  document->setProjectRow({{{QStringLiteral("Q3TLMC"), QStringLiteral("4-2-1-1")}}});
  QVERIFY(write(*document));
  QCOMPARE(stored(1, QStringLiteral("spPattern")).toString(), QStringLiteral("3-0-1-0"));
}

// A discard takes back the choices among every Domain.
void TestProjectDocument::discardTakesBackEveryChoice() {
  QVERIFY(Globals::db->exec(QStringLiteral("UPDATE Narvex SET Q3TLMC='2-3-1-4' WHERE id=7")));
  ProjectDocument* document = ProjectDocument::current();
  document->setSignpost(1, 0, 3, nullptr, 4);
  document->setSignpost(1, 3, 1, nullptr, 2);
  QVERIFY(document->waits());
  QSignalSpy heard(document, &ProjectDocument::valueChanged);
  document->discard();
  QCOMPARE(heard.count(), 1);
  QCOMPARE(document->signposts(1, 4), (std::array<int, 4>{0, 0, 0, 0}));
  QCOMPARE(document->signposts(1), (std::array<int, 4>{2, 0, 0, 0}));
  QVERIFY(document->changes().isEmpty());
}

// A character is held and stored as the encoding is: in the same write, the row made on the
// first write, a change made while the write runs still waiting, a discard back to the
// stored row; a slot never stored reads as none.
void TestProjectDocument::charactersGoWithTheRest() {
  ProjectDocument* document = ProjectDocument::current();
  QVERIFY(document);
  QVERIFY(!document->character(2));
  CharacterRow row;
  row.name = QStringLiteral("Mentor \u0645\u0631\u0634\u062F \u5E08");
  row.notes[1] = QStringLiteral("Keeps the map");
  row.team = 2;
  document->setCharacter(2, row);
  document->setValue(1, QStringLiteral("sp1Notes"), QStringLiteral("Notes 2"));
  QVERIFY(document->charactersWait());
  ProjectDocument::Snapshot snapshot = document->changes();
  row.notes[1] += QStringLiteral(" and the key");
  document->setCharacter(2, row);
  QVERIFY(ProjectDocument::store(*Globals::db, snapshot));
  document->stored(snapshot);
  Query q =
      Globals::db->query(QStringLiteral("SELECT CharacterName, NotesPurpose FROM NXCharacters "
                                        "WHERE Narvex_id=7 AND Characters_id=3"));
  QVERIFY(q.next());
  QCOMPARE(q.value(0).toString(), row.name);
  QCOMPARE(q.value(1).toString(), QStringLiteral("Keeps the map"));
  QCOMPARE(stored(1, QStringLiteral("sp1Notes")).toString(), QStringLiteral("Notes 2"));
  QVERIFY(document->charactersWait());
  QSignalSpy shown(document, &ProjectDocument::characterChanged);
  document->discard();
  QCOMPARE(shown.count(), 1);
  QCOMPARE(document->character(2)->notes[1], QStringLiteral("Keeps the map"));
  QVERIFY(!document->waits());
}

// The narrative panels' fields and the genre notes are held and stored as the encoding is:
// in the same write, the narrative row made by the first write and changed by the next, a
// choice stored as its index, a change made while the write runs still waiting, a failure
// part-way storing nothing.
void TestProjectDocument::narrativeFieldsGoWithTheRest() {
  ProjectDocument* document = ProjectDocument::current();
  QVERIFY(document);
  QVERIFY(document->field(QStringLiteral("POVNotes")).isNull());
  QSignalSpy heard(document, &ProjectDocument::fieldChanged);
  const QString notes =
      QStringLiteral("Told by \u0627\u0644\u0631\u0627\u0648\u064A \u8BB2\u8FF0\u8005 \U0001F600");
  document->setField(QStringLiteral("POVNotes"), notes, this);
  document->setField(QStringLiteral("POVPersonID"), qint64(2));
  document->setField(QStringLiteral("GenreNotes"), QStringLiteral("Love story"));
  document->setField(QStringLiteral("NoSuchColumn"), QStringLiteral("x"));
  document->setValue(1, QStringLiteral("sp1Notes"), QStringLiteral("Notes 2"));
  QCOMPARE(heard.count(), 3);
  QCOMPARE(heard.first().at(1).value<const QObject*>(), this);
  const auto narrative = [](const QString& column) {
    Query q =
        Globals::db->query(QStringLiteral("SELECT %1, (SELECT count(*) FROM StorySGNarrative) FROM "
                                          "StorySGNarrative WHERE Narvex_id=7")
                               .arg(column));
    return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString()}
                    : QStringList{QStringLiteral("<no row>")};
  };
  const auto genreNotes = [] {
    Query q = Globals::db->query(QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id=7"));
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
  };
  {
    RecordingMessages messages;
    Db::failNthStatement(6);
    QVERIFY(!write(*document));
    Db::failNthStatement(0);
    QCOMPARE(narrative(QStringLiteral("POVNotes")), QStringList{QStringLiteral("<no row>")});
    QCOMPARE(genreNotes(), QString());
    QCOMPARE(stored(1, QStringLiteral("sp1Notes")).toString(), QStringLiteral("Notes"));
  }
  ProjectDocument::Snapshot snapshot = document->changes();
  document->setField(QStringLiteral("POVNotes"), notes + QStringLiteral(" again"));
  QVERIFY(ProjectDocument::store(*Globals::db, snapshot));
  document->stored(snapshot);
  QCOMPARE(narrative(QStringLiteral("POVNotes")), (QStringList{notes, QStringLiteral("1")}));
  QCOMPARE(narrative(QStringLiteral("POVPersonID")), (QStringList{"2", "1"}));
  QCOMPARE(genreNotes(), QStringLiteral("Love story"));
  QCOMPARE(stored(1, QStringLiteral("sp1Notes")).toString(), QStringLiteral("Notes 2"));
  QVERIFY(document->waits());
  // The next write changes the row it made.
  QVERIFY(write(*document));
  QCOMPARE(narrative(QStringLiteral("POVNotes")),
           (QStringList{notes + QStringLiteral(" again"), QStringLiteral("1")}));
  QCOMPARE(narrative(QStringLiteral("POVPersonID")), (QStringList{"2", "1"}));
  QVERIFY(!document->waits());
  // Read anew, the document holds what is stored; a discard shows it again.
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 7;
  document = ProjectDocument::current();
  QCOMPARE(document->field(QStringLiteral("POVPersonID")).toLongLong(), qint64(2));
  document->setField(QStringLiteral("GenreNotes"), QStringLiteral("Crime"));
  document->discard();
  QCOMPARE(document->field(QStringLiteral("GenreNotes")).toString(), QStringLiteral("Love story"));
  QVERIFY(!document->waits());
}

// Another program holds the write lock: the write fails after the short wait, says so, and
// keeps everything waiting; every later try stores the document as it stands then, whatever
// was changed between the tries.
void TestProjectDocument::retriesAfterALock_data() {
  QTest::addColumn<bool>("changeBetween");
  QTest::addColumn<bool>("changeAfter");
  QTest::newRow("nothing changed between") << false << false;
  QTest::newRow("changed during the lock") << true << false;
  QTest::newRow("changed after the lock") << false << true;
  QTest::newRow("changed during and after") << true << true;
}

void TestProjectDocument::retriesAfterALock() {
  QFETCH(bool, changeBetween);
  QFETCH(bool, changeAfter);
  Db other;
  QVERIFY(other.open(Globals::db->databaseFile(), {}, true));
  QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
  Globals::db->setBusyTimeout(50);
  ProjectDocument* document = ProjectDocument::current();
  QString expected = QStringLiteral("Head 1");
  document->setValue(1, QStringLiteral("sp1Headline"), expected);
  document->setSignpost(2, 1, 3);
  {
    RecordingMessages messages;
    QVERIFY(!write(*document));
    // Told in words where nothing holds the message (the window's writer holds it).
    QVERIFY2(messages.last().message.startsWith(
                 QStringLiteral("Your change could not be saved now: another program is using "
                                "the story file")),
             qPrintable(messages.last().message));
  }
  if (changeBetween) {
    expected = QStringLiteral("Head 2");
    document->setValue(1, QStringLiteral("sp1Headline"), expected);
  }
  QVERIFY(document->waits());
  QCOMPARE(stored(1, QStringLiteral("sp1Headline")).toString(), QStringLiteral("Head"));
  QVERIFY(other.exec(QStringLiteral("COMMIT")));
  if (changeAfter) {
    expected = QStringLiteral("Head 3");
    document->setValue(1, QStringLiteral("sp1Headline"), expected);
  }
  QVERIFY(write(*document));
  QCOMPARE(stored(1, QStringLiteral("sp1Headline")).toString(), expected);
  QCOMPARE(stored(2, QStringLiteral("spPattern")).toString(), QStringLiteral("0-3-0-0"));
  QVERIFY(!document->waits());
}

// A write of several rows, Update!'s row of the project first among them, that fails at any
// of its statements leaves nothing of it stored, not the new title either, and keeps all of it
// waiting; once no statement fails, all of it is stored.
void TestProjectDocument::writeIsWholeOrNothing() {
  ProjectDocument* document = ProjectDocument::current();
  const QString title = QStringLiteral("Retitled \u0639\u0646\u0648\u0627\u0646 \u6807\u9898");
  Globals::nx->StoryData[0] = title;
  Globals::nx->QNotes[0] = QStringLiteral("Answered");
  document->setProjectRow(Globals::nx->storedRow(std::nullopt));
  document->setValue(1, QStringLiteral("sp1Notes"), QStringLiteral("More notes"));
  document->setValue(2, QStringLiteral("jo1Headline"), QStringLiteral("Overall"));
  document->setWeaving(QStringLiteral("31:1:0"));
  const auto project = [](const char* column) {
    Query q = Globals::db->query(
        QStringLiteral("SELECT %1 FROM Narvex WHERE id=7").arg(QLatin1String(column)));
    return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
  };
  // Every statement of the write fails in turn, until the write has no statement left to fail.
  int failing = 1;
  for (;; ++failing) {
    QVERIFY2(failing < 100, "the write never went in");
    RecordingMessages messages;
    Db::failNthStatement(failing);
    const bool written = write(*document);
    Db::failNthStatement(0);
    if (written) break;
    const QByteArray at = "statement " + QByteArray::number(failing) + " failing";
    QVERIFY2(project("SDTitle") == QLatin1String("Seven"), at.constData());
    QVERIFY2(project("Q1Note").isEmpty(), at.constData());
    QVERIFY2(stored(1, QStringLiteral("sp1Notes")).toString() == QLatin1String("Notes"),
             at.constData());
    QVERIFY2(stored(2, QStringLiteral("jo1Headline")).toString() == QLatin1String("<no row>"),
             at.constData());
    QVERIFY2(document->waits() && document->projectRowWaits(), at.constData());
  }
  // Update!'s row alone takes a statement for each of its parts.
  QVERIFY2(failing > 8, qPrintable(QString::number(failing)));
  QCOMPARE(project("SDTitle"), title);
  QCOMPARE(project("Q1Note"), QStringLiteral("Answered"));
  QCOMPARE(stored(1, QStringLiteral("sp1Notes")).toString(), QStringLiteral("More notes"));
  QCOMPARE(stored(2, QStringLiteral("jo1Headline")).toString(), QStringLiteral("Overall"));
  Query weaving = Globals::db->query(QStringLiteral("SELECT pattern FROM StoryWeaving"));
  QVERIFY(weaving.next());
  QCOMPARE(weaving.value(0).toString(), QStringLiteral("31:1:0"));
  QVERIFY(!document->waits() && !document->projectRowWaits());
}

void TestProjectDocument::firstWriteMakesTheRow() {
  ProjectDocument* document = ProjectDocument::current();
  QSignalSpy made(document, &ProjectDocument::rowMade);
  document->setValue(3, QStringLiteral("sp2Notes"), QStringLiteral("Impact"));
  QVERIFY(write(*document));
  QCOMPARE(made.count(), 1);
  QCOMPARE(made.at(0).at(0).toInt(), 3);
  QCOMPARE(document->rowId(3), made.at(0).at(1).toLongLong());
  QCOMPARE(stored(3, QStringLiteral("sp2Notes")).toString(), QStringLiteral("Impact"));
  // One row a throughline, however often it is written.
  document->setValue(3, QStringLiteral("sp2Notes"), QStringLiteral("Impact 2"));
  QVERIFY(write(*document));
  Query rows = Globals::db->query(
      QStringLiteral("SELECT count(*) FROM StoryDevelopment WHERE Throughline_id=3"));
  QVERIFY(rows.next());
  QCOMPARE(rows.value(0).toInt(), 1);
}

void TestProjectDocument::discardShowsTheStoredValues() {
  ProjectDocument* document = ProjectDocument::current();
  document->setValue(1, QStringLiteral("sp1Headline"), QStringLiteral("Typed"));
  QSignalSpy heard(document, &ProjectDocument::valueChanged);
  document->discard();
  QCOMPARE(heard.count(), 1);
  QCOMPARE(document->value(1, QStringLiteral("sp1Headline")).toString(), QStringLiteral("Head"));
  QVERIFY(!document->waits());
  QVERIFY(document->changes().isEmpty());
}

// The project opened again (a new model) is read anew.
void TestProjectDocument::anotherProjectGetsAnotherDocument() {
  ProjectDocument* document = ProjectDocument::current();
  QCOMPARE(document->value(1, QStringLiteral("sp1Headline")).toString(), QStringLiteral("Head"));
  QVERIFY(Globals::db->exec(QStringLiteral("UPDATE StoryDevelopment SET sp1Headline='Elsewhere'")));
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 7;
  document = ProjectDocument::current();
  QCOMPARE(document->value(1, QStringLiteral("sp1Headline")).toString(),
           QStringLiteral("Elsewhere"));
}

QTEST_GUILESS_MAIN(TestProjectDocument)
#include "tst_projectdocument.moc"
