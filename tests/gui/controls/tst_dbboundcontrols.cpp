/*
 * Loads single database columns into text fields, text areas, popup menus and radio groups, and
 * compares what each control then shows. One schema database is opened for the whole run, while
 * the rows are replaced before each test, so a test inserts the rows it needs itself. The usual
 * path is to insert a row, give a control its table, column and key column through bind, call
 * dbSelect with a key and read the control back. Where a RecordingMessages is in place, it shows
 * whether a load reported an error or stayed silent.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/controls/StandardTexts.h"
#include "gui/controls/dbDesktopPopupMenu.h"
#include "gui/controls/dbDesktopRadioGroup.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/dbDesktopTextField.h"

#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
const QString kTable = QStringLiteral("StorySGNarrative");
const QString kKey = QStringLiteral("Narvex_id");

// A template, because the four kinds of control are used here only through three members of the
// same name. It just sets the names; the tests start the load themselves with dbSelect.
template <typename Control>
void bind(Control& control, const QString& column) {
  control.dbTable = kTable;
  control.dbFieldName = column;
  control.dbWhereFieldName = kKey;
}
}  // namespace

class TestDbBoundControls : public QObject {
  Q_OBJECT
private slots:
  // Qt Test calls initTestCase, init, cleanup and cleanupTestCase by their names, around the run
  // and around each test; the other private slots are the tests.
  void initTestCase();
  void init();
  void cleanupTestCase();
  void cleanup();
  void loadAppliesStoredValues();
  void nullAndMissingRows();
  void popupMenuByTagAndRadioByPosition();
  void severalRowsWithOneKey();
  void failedLoadIsReported();
  void unknownNamesRunNoStatement();
  void standardTexts();

private:
  QTemporaryDir m_dir;
  // Optional, so that init can build it and cleanup can destroy it around each test, although the
  // test object lives for the whole run.
  std::optional<ProcessState> m_state;
};

// Qt Test calls this after a failed test as well, so one test's ProcessState ends before init
// builds the next.
void TestDbBoundControls::cleanup() { m_state.reset(); }

void TestDbBoundControls::initTestCase() {
  Globals::db = TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("bound.db")), "key");
  // When this check fails, Qt Test runs none of the tests, so they can use Globals::db without
  // checking it.
  QVERIFY(Globals::db);
}

// The stories 1 to 8 exist.
void TestDbBoundControls::init() {
  m_state.emplace();
  // Keys are reused between tests: story 4 has one row in loadAppliesStoredValues and two in
  // severalRowsWithOneKey. Without the deletion the rows of an earlier test would be found too.
  QVERIFY(Globals::db->exec(
      QStringLiteral("DELETE FROM StorySGNarrative; DELETE FROM Narvex;"
                     "INSERT INTO Narvex (id) VALUES (1), (2), (3), (4), (5), (6), (7), (8)")));
}

void TestDbBoundControls::cleanupTestCase() { Globals::reset(); }

void TestDbBoundControls::loadAppliesStoredValues() {
  // Story 4 differs from story 3 in each loaded column, so a load that ignored the key and ended
  // on the later row would show "other" instead of "forty".
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, SAMAge, DFP, SAMAgeID, SAMWaterID) "
                     "VALUES (3, 'forty', 'one\ntwo', 1, 2), (4, 'other', 'x', 0, 0)")));
  RecordingMessages messages;
  dbDesktopTextField age;
  bind(age, QStringLiteral("SAMAge"));
  // Set to show that a stored text takes precedence over Standard.
  age.Standard = QStringLiteral("standard");
  dbDesktopTextArea dfp;
  bind(dfp, QStringLiteral("DFP"));
  dbDesktopPopupMenu ageId;
  bind(ageId, QStringLiteral("SAMAgeID"));
  // isIDX keeps its default in this test, and the stored number is then a position counted from 0:
  // 1 selects "b" here, and 2 selects "z" in the radio group below.
  ageId.addItems({QStringLiteral("a"), QStringLiteral("b")});
  dbDesktopRadioGroup water;
  bind(water, QStringLiteral("SAMWaterID"));
  water.setItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});

  age.dbSelect(qint64(3));
  dfp.dbSelect(qint64(3));
  ageId.dbSelect(qint64(3));
  water.dbSelect(qint64(3));
  QCOMPARE(age.text(), QStringLiteral("forty"));
  QCOMPARE(dfp.toPlainText(), QStringLiteral("one\ntwo"));
  QCOMPARE(ageId.currentIndex(), 1);
  QCOMPARE(water.selectedIndex(), 2);
  // Looks at the button itself, since the group could report index 2 without having checked it.
  QVERIFY(water.button(2)->isChecked());

  // A stored index outside the rows or buttons is ignored and does not stop the load.
  QVERIFY(
      Globals::db->exec(QStringLiteral("UPDATE StorySGNarrative SET SAMAgeID = 9, SAMWaterID = -1 "
                                       "WHERE Narvex_id = 3")));
  // The menu has rows 0 and 1, so 9 is too high, and -1 lies below the first button. The
  // selections 1 and 2 left by the first load must survive.
  ageId.dbSelect(qint64(3));
  water.dbSelect(qint64(3));
  QCOMPARE(ageId.currentIndex(), 1);
  QCOMPARE(water.selectedIndex(), 2);
  // -1, what a menu without a selected row stores, loads as nothing too.
  QVERIFY(Globals::db->exec(
      QStringLiteral("UPDATE StorySGNarrative SET SAMAgeID = -1 WHERE Narvex_id = 3")));
  ageId.dbSelect(qint64(3));
  QCOMPARE(ageId.currentIndex(), 1);
  // Covers all the loads above: an index that cannot be applied is skipped without a message.
  QVERIFY(messages.entries().isEmpty());
}

void TestDbBoundControls::nullAndMissingRows() {
  // Three ways to have no value: SAMAge is NULL, AlternateWorld is an empty string, and DFP,
  // SAMAgeID and SAMWaterID are not written at all.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO StorySGNarrative (Narvex_id, SAMAge, AlternateWorld) VALUES (5, NULL, '')")));
  dbDesktopTextField age;
  bind(age, QStringLiteral("SAMAge"));
  age.Standard = QStringLiteral("standard");
  dbDesktopTextArea world;
  bind(world, QStringLiteral("AlternateWorld"));
  world.Standard = StandardTexts::AlternateWorld();
  dbDesktopTextArea dfp;  // empty Standard
  bind(dfp, QStringLiteral("DFP"));
  // Gives the load something to remove; otherwise an empty area would also pass if dbSelect had
  // done nothing.
  dfp.setPlainText(QStringLiteral("typed"));
  dbDesktopPopupMenu ageId;
  bind(ageId, QStringLiteral("SAMAgeID"));
  ageId.addItems({QStringLiteral("a"), QStringLiteral("b")});
  // Starting at 1 keeps the two outcomes apart: a missing row leaves 1, an empty column gives 0.
  ageId.setCurrentIndex(1);
  dbDesktopRadioGroup water;
  bind(water, QStringLiteral("SAMWaterID"));
  water.setItems({QStringLiteral("x"), QStringLiteral("y")});
  water.setSelectedIndex(1);

  // No row for the key: every control keeps what it shows.
  age.setText(QStringLiteral("kept"));
  // Story 6 exists in Narvex but has no row in StorySGNarrative. These loads come before those of
  // story 5, which overwrite the starting values.
  age.dbSelect(qint64(6));
  ageId.dbSelect(qint64(6));
  water.dbSelect(qint64(6));
  QCOMPARE(age.text(), QStringLiteral("kept"));
  QCOMPARE(ageId.currentIndex(), 1);
  QCOMPARE(water.selectedIndex(), 1);

  // NULL or empty: the text controls show Standard, the others index 0.
  age.dbSelect(qint64(5));
  world.dbSelect(qint64(5));
  dfp.dbSelect(qint64(5));
  ageId.dbSelect(qint64(5));
  water.dbSelect(qint64(5));
  QCOMPARE(age.text(), QStringLiteral("standard"));
  // The standard text separates its lines with carriage returns and the text area returns line
  // feeds, so the expected text is converted in a copy.
  QCOMPARE(world.toPlainText(),
           QString(StandardTexts::AlternateWorld()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  QCOMPARE(dfp.toPlainText(), QString());
  QCOMPARE(ageId.currentIndex(), 0);
  QCOMPARE(water.selectedIndex(), 0);
  // A menu told which row a column never written means selects that row.
  ageId.setNullIndex(1);
  // The previous load left the menu at 0, so 1 can only come from the null index.
  ageId.dbSelect(qint64(5));
  QCOMPARE(ageId.currentIndex(), 1);
}

void TestDbBoundControls::popupMenuByTagAndRadioByPosition() {
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO StorySGNarrative (Narvex_id, SAMKindID, SAMLikeID) VALUES (2, 30, 2)")));
  dbDesktopPopupMenu kind;
  bind(kind, QStringLiteral("SAMKindID"));
  // With isIDX off, the stored value is looked up among the tags given to addItem instead of being
  // used as a position: 30 is found at row 1.
  kind.isIDX = false;
  kind.addItem(QStringLiteral("ten"), 10);
  kind.addItem(QStringLiteral("thirty"), 30);
  kind.addItem(QStringLiteral("thirty again"), 30);
  kind.dbSelect(qint64(2));
  QCOMPARE(kind.currentIndex(), 1);  // the lower of two equal tags

  QVERIFY(Globals::db->exec(QStringLiteral("UPDATE StorySGNarrative SET SAMKindID = 99")));
  // Row 2 is neither the result of the last load nor the first row, so a reset or a new match
  // would be noticed.
  kind.setCurrentIndex(2);
  kind.dbSelect(qint64(2));
  QCOMPARE(kind.currentIndex(), 2);  // no tag matches: unchanged

  // Text tags are equal without regard to letter case.
  QVERIFY(Globals::db->exec(QStringLiteral("UPDATE StorySGNarrative SET SAMKindID = 'adult'")));
  // Appended as row 3 behind the numeric tags.
  kind.addItem(QStringLiteral("Adult"), QStringLiteral("Adult"));
  kind.dbSelect(qint64(2));
  QCOMPARE(kind.currentIndex(), 3);

  dbDesktopRadioGroup like;
  bind(like, QStringLiteral("SAMLikeID"));
  // A radio group has no tags; with isIDX off it counts positions from 1, so the stored 2 gives
  // index 1. With the default setting, 2 gave index 2 in loadAppliesStoredValues.
  like.isIDX = false;
  like.setItems({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
  like.dbSelect(qint64(2));
  QCOMPARE(like.selectedIndex(), 1);  // the second button
}

// When several rows match the key, the value of the last one stays in the control.
void TestDbBoundControls::severalRowsWithOneKey() {
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO StorySGNarrative (Narvex_id, SAMLike) VALUES (4, 'first'), (4, 'last')")));
  dbDesktopTextField like;
  bind(like, QStringLiteral("SAMLike"));
  like.dbSelect(qint64(4));
  QCOMPARE(like.text(), QStringLiteral("last"));
}

void TestDbBoundControls::failedLoadIsReported() {
  RecordingMessages messages;
  dbDesktopTextField age;
  bind(age, QStringLiteral("SAMAge"));
  age.setText(QStringLiteral("unchanged"));
  // Counts from this call, not from the statements init has already run, so the first statement of
  // dbSelect is the one that fails. Nothing else may use the database in between.
  Db::failNthStatement(1);
  age.dbSelect(qint64(1));
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
  // A failed load neither clears the text nor falls back to Standard.
  QCOMPARE(age.text(), QStringLiteral("unchanged"));
}

void TestDbBoundControls::unknownNamesRunNoStatement() {
  RecordingMessages messages;
  dbDesktopTextField field;
  bind(field, QStringLiteral("SAMAge"));
  // Used as SQL text, this name would end one statement and begin another that drops NXAnswer. It
  // has to be refused as an unknown table, with a single message.
  field.dbTable = QStringLiteral("Narvex; DROP TABLE NXAnswer");
  field.setText(QStringLiteral("kept"));
  field.dbSelect(qint64(1));
  QCOMPARE(messages.entries().size(), 1);
  QVERIFY(messages.messages().first().startsWith(QStringLiteral("Error: ")));
  QCOMPARE(field.text(), QStringLiteral("kept"));
  // count(*) returns a row even for an empty table, so next() succeeds exactly when NXAnswer still
  // exists.
  QVERIFY(Globals::db->query(QStringLiteral("SELECT count(*) FROM NXAnswer")).next());

  // Names are matched without regard to letter case.
  messages.clear();
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, SAMAge) VALUES (1, 'stored')")));
  // Table and key column are both spelled in another case. The field still shows "kept", so
  // "stored" proves that the row was read.
  field.dbTable = QStringLiteral("storysgnarrative");
  field.dbWhereFieldName = QStringLiteral("NARVEX_ID");
  field.dbSelect(qint64(1));
  QVERIFY(messages.entries().isEmpty());
  QCOMPARE(field.text(), QStringLiteral("stored"));
}

void TestDbBoundControls::standardTexts() {
  // The texts' lines end in a carriage return; the golden files hold them with line feeds.
  const auto golden = [](const char* name) {
    // The name replaces %1: "antagonism" reads tests/gui/controls/antagonism.golden.txt.
    return TestEnv::sourceText(QStringLiteral("tests/gui/controls/%1.golden.txt").arg(name))
        .replace(QLatin1Char('\n'), QLatin1Char('\r'));
  };
  QCOMPARE(StandardTexts::AlternateWorld(), golden("alternate_world"));
  QCOMPARE(StandardTexts::Antagonism(), golden("antagonism"));
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestDbBoundControls)
#include "tst_dbboundcontrols.moc"
