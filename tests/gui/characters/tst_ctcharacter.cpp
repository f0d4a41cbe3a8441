/*
 * Drives a character panel through its widgets and checks what it shows, what it writes to
 * NXCharacters and what it tells the user. A test fills a CharacterTestDb, binds a panel to a slot
 * and to the project id in Globals::nx, then types or clicks and compares texts, rows and write
 * counts. To change project, a test empties the panel with setIdx(-1), sets the new id and loads
 * with setIdx(slot). Typing is saved after a pause, by PendingSave::flushAll() or along with a
 * choice, so one of these comes before typed text is read back from the table.
 */
#include "CharacterTestDb.h"

#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include "gui/characters/ctCharacter.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/nxCharacterButton.h"
#include "gui/document/PendingSave.h"
#include "gui/popover/wSPJInfo.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace {
// Joins the button texts in array order, so one comparison checks both the traits and their
// positions.
QString captions(const ctCharacter& p) {
  QStringList list;
  for (const nxCharacterButton* b : p.btnCharacterTrait) list << b->text();
  return list.join(QLatin1Char(','));
}

// The captions of eight consecutive traits. The defaults of a slot start at 8 * slot + 1, so slot
// 3 shows elements(25), which is "Element 25" to "Element 32".
QString elements(int first) {
  QStringList list;
  for (int i = 0; i < 8; ++i) list << QStringLiteral("Element %1").arg(first + i);
  return list.join(QLatin1Char(','));
}

// The team colour is read from the label's palette, in the role that Qt paints label text with.
QColor headerColour(const ctCharacter& p) {
  return p.lblCharacter->palette().color(QPalette::WindowText);
}

// Hidden windows are left out, so a popover that was closed but not deleted yet does not count.
QList<wSPJInfo*> popovers() {
  QList<wSPJInfo*> list;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<wSPJInfo*>(w); p && p->isVisible()) list << p;
  return list;
}

// A panel as the window's layout leaves it, then bound to slot with the open project.
void bind(ctCharacter& p, int slot, qint64 project, bool reset = false) {
  // The first setIdx after construction only clears the loading guard. Without it the setIdx(slot)
  // below would be taken for the layout's call and would load nothing.
  p.setIdx(0);
  p.ResetAT = false;
  Globals::nx->id = project;
  p.ResetAT = reset;
  p.setIdx(slot);
}
}  // namespace

// Test functions declare the CharacterTestDb before the panels. Locals are destroyed in reverse
// order, so a panel is gone before the fixture resets Globals::db and Globals::nx.
class TestCtCharacter : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup();
  void builtAndPrimed();
  void noWritesWhileLoadingEmptyingResetting();
  void oneSavePerChange();
  void nothingStoredWithoutProject();
  void teamColour_data();
  void teamColour();
  void storedTraitsOverDefaults();
  void editHistoryStaysWithCharacter();
  void loadFailureStopsSaving();
  void failedSaveToldOnce_data();
  void failedSaveToldOnce();
  void notesKeptForLoad_data();
  void notesKeptForLoad();
  void traitHighlight();
  void prompt();

private:
  // Built anew by init() and destroyed by cleanup(), so its lifetime spans one test function or
  // one data row.
  std::optional<ProcessState> m_state;
};

void TestCtCharacter::cleanup() {
  // A failed check returns from the test function at once and can leave popovers open. They are
  // closed here so that the next test's popover count starts at zero.
  for (wSPJInfo* p : popovers()) p->close();
  m_state.reset();
}

void TestCtCharacter::builtAndPrimed() {
  CharacterTestDb db;
  ctCharacter p;
  QCOMPARE(p.size(), QSize(758, 450));
  QCOMPARE(p.idx(), -1);
  // Filling the fixture has already changed rows, so the count is compared with this starting
  // value and not with zero.
  const int before = db.writes();
  p.setIdx(0);  // the window's layout: clears the loading guard, loads nothing
  QCOMPARE(p.lblCharacter->text(), QStringLiteral("Character (Dynamic Pair: DP)"));
  QCOMPARE(p.lblSelection[0]->text(), QStringLiteral("Your selection: "));
  p.setIdx(0);  // the window's opening: defaults
  QCOMPARE(p.lblCharacter->text(), QStringLiteral("Protagonist (Dynamic Pair: Antagonist)"));
  QCOMPARE(captions(p), elements(1));
  // Label k names the traits of buttons 2k and 2k+1, so label 3 shows buttons 6 and 7.
  QCOMPARE(p.lblSelection[3]->text(), QStringLiteral("You selected: Element 7, Element 8"));
  QCOMPARE(db.writes(), before);
  // The notes tab panel grows with the panel.
  p.resize(758, 732);
  // Qt holds back the resize event of a hidden widget until it is shown, so the height is checked
  // after show().
  p.show();
  // The panel grew from 450 to 732, and the tab panel takes the whole difference of 282.
  QCOMPARE(p.tpDimension->height(), 149 + 282);
}

void TestCtCharacter::noWritesWhileLoadingEmptyingResetting() {
  CharacterTestDb db;
  RecordingMessages messages;
  // Slot 3 gets the default traits of archetype 2 (9 to 16) and not its own (25 to 32), so the
  // captions tell whether the stored list or the defaults were loaded.
  db.store(3, 5, QStringLiteral("Dora"), 1, 2, QStringLiteral("9-10-11-12-13-14-15-16"));
  ctCharacter p;
  bind(p, 3, 0);
  const int before = db.writes();
  p.setIdx(-1);
  Globals::nx->id = 5;
  p.setIdx(3);  // stored character
  QCOMPARE(p.txtCharacterName->text(), QStringLiteral("Dora"));
  QCOMPARE(p.cbSex->currentIndex(), 1);
  QCOMPARE(p.rgTeam->selectedIndex(), 2);
  QCOMPARE(p.taCharacterNotes[3]->toPlainText(), QStringLiteral("n3"));
  QCOMPARE(captions(p), elements(9));
  // The archetype on a button comes from its trait, not from the panel's slot: trait 9 belongs to
  // archetype 2, while the header still names the slot's own archetype.
  QCOMPARE(p.btnCharacterTrait[0]->CharacterArchetypeName, QStringLiteral("Antagonist"));
  QCOMPARE(p.lblCharacter->text(), QStringLiteral("Distraction (Dynamic Pair: Guardian)"));
  QCOMPARE(db.writes(), before);

  // Leaves the first tab and highlights a trait, so that the emptying below has a tab, a
  // description and a switch label to reset.
  p.tpDimension->setCurrentIndex(2);
  p.btnCharacterTrait[1]->click();
  p.setIdx(-1);  // emptied
  QCOMPARE(p.txtCharacterName->text(), QString());
  QCOMPARE(p.cbSex->currentIndex(), 0);
  QCOMPARE(p.rgTeam->selectedIndex(), -1);
  QVERIFY(!p.rgTeam->isEnabled());
  QCOMPARE(headerColour(p), QColor(Qt::black));
  // Emptying clears the character's own data but leaves the header text, the trait captions and
  // the selection labels as they were.
  QCOMPARE(p.lblCharacter->text(), QStringLiteral("Distraction (Dynamic Pair: Guardian)"));
  QCOMPARE(p.taCharacterNotes[0]->toPlainText(), QString());
  QCOMPARE(p.tpDimension->currentIndex(), 0);
  QCOMPARE(p.taDescription->toPlainText(), QString());
  QVERIFY(p.lblSwitch[1]->isHidden());
  QCOMPARE(captions(p), elements(9));
  QCOMPARE(p.lblSelection[0]->text(), QStringLiteral("You selected: Element 9, Element 10"));
  QCOMPARE(db.writes(), before);

  // With this flag set, the load shows the slot's defaults in place of the stored traits and then
  // clears the flag. The row keeps its old list until the next save.
  p.ResetAT = true;  // "Reset traits to default!"
  p.setIdx(3);
  QCOMPARE(captions(p), elements(25));
  QVERIFY(!p.ResetAT);
  QCOMPARE(db.writes(), before);
  QCOMPARE(db.traitIds(3, 5), QStringLiteral("9-10-11-12-13-14-15-16"));
  // The next change stores the defaults shown.
  p.txtCharacterName->setText(QStringLiteral("Dot"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(db.traitIds(3, 5), QStringLiteral("25-26-27-28-29-30-31-32"));
  // The new name and the default traits go into the row in one write.
  QCOMPARE(db.writes(), before + 1);
  QVERIFY(messages.messages().isEmpty());
}

void TestCtCharacter::oneSavePerChange() {
  CharacterTestDb db;
  ctCharacter p;
  bind(p, 4, 7);
  p.show();
  // Slot 4 may choose its team. Slots 0 and 1 may not, as teamColour() checks.
  QVERIFY(p.rgTeam->isEnabled());
  const int before = db.writes();
  p.txtCharacterName->setFocus();
  // A key writes nothing by itself; the typing is written once it pauses.
  QTest::keyClicks(p.txtCharacterName, QStringLiteral("A"));
  QCOMPARE(db.writes(), before);
  // The save comes from the event loop once typing pauses, so the count is polled. Project 7 had
  // no row for this character, so this first save inserts one.
  QTRY_COMPARE(db.writes(), before + 1);
  // Kept to show that later saves update this row and do not replace it with a new one.
  const qint64 id = db.cell(QStringLiteral("SELECT id FROM NXCharacters")).toLongLong();
  // A choice is written at once, with the typing not written yet.
  QTest::keyClicks(p.txtCharacterName, QStringLiteral("b"));
  QTest::keyClicks(p.taCharacterNotes[1], QStringLiteral("n"));
  p.cbSex->setCurrentIndex(3);
  p.rgTeam->button(2)->click();
  // Three writes in all: the pause after "A", the sex choice, which takes the pending "b" and "n"
  // with it, and the team choice.
  QCOMPARE(db.writes(), before + 3);
  QCOMPARE(db.cell(QStringLiteral("SELECT count(*) FROM NXCharacters")).toInt(), 1);
  QCOMPARE(db.cell(QStringLiteral("SELECT id FROM NXCharacters")).toLongLong(), id);
  // Characters_id is slot + 1, hence 5 for slot 4, and the traits are that slot's defaults, 8 * 4
  // + 1 = 33 to 40. They are stored although no trait was touched.
  QCOMPARE(db.cell(QStringLiteral("SELECT CharacterName || '|' || NotesPurpose || '|' || "
                                  "CharacterSex || '|' || CharacterTeamID || '|' || "
                                  "CharacterTraidIDs || '|' || Characters_id || '|' || Narvex_id "
                                  "FROM NXCharacters"))
               .toString(),
           QStringLiteral("Ab|n|3|2|33-34-35-36-37-38-39-40|5|7"));
}

void TestCtCharacter::nothingStoredWithoutProject() {
  CharacterTestDb db;
  ctCharacter p;
  // Project id 0 stands for no open project: the panel works on screen but has no row to save to.
  bind(p, 5, 0);
  const int before = db.writes();
  p.txtCharacterName->setText(QStringLiteral("x"));
  p.taCharacterNotes[0]->setPlainText(QStringLiteral("y"));
  p.cbSex->setCurrentIndex(1);
  p.rgTeam->button(1)->click();
  // The team click still colours the header, so the missing write is not due to a click that had
  // no effect.
  QCOMPARE(headerColour(p), QColor(0xFF, 0, 0));
  QCOMPARE(db.writes(), before);
}

void TestCtCharacter::teamColour_data() {
  QTest::addColumn<int>("slot");
  QTest::addColumn<int>("stored");
  QTest::addColumn<int>("shown");
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<bool>("enabled");
  // The teams of slots 0 and 1 are fixed to 0 and 1. The stored value is overridden and the choice
  // is disabled; other slots show what is stored, where -1 means no team and a black header.
  QTest::newRow("protagonist, stored other") << 0 << 2 << 0 << QColor(0, 144, 81) << false;
  QTest::newRow("antagonist, stored none") << 1 << -1 << 1 << QColor(0xFF, 0, 0) << false;
  QTest::newRow("guardian, protagonist") << 2 << 0 << 0 << QColor(0, 144, 81) << true;
  QTest::newRow("reason, antagonist") << 4 << 1 << 1 << QColor(0xFF, 0, 0) << true;
  QTest::newRow("emotion, other") << 5 << 2 << 2 << QColor(0, 0, 0xFF) << true;
  QTest::newRow("sceptic, none") << 7 << -1 << -1 << QColor(0, 0, 0) << true;
}

void TestCtCharacter::teamColour() {
  QFETCH(int, slot);
  QFETCH(int, stored);
  QFETCH(int, shown);
  QFETCH(QColor, colour);
  QFETCH(bool, enabled);
  CharacterTestDb db;
  db.store(slot, 2, QString(), 0, stored, QString());
  ctCharacter p;
  // Set before the load so that a stored -1 has to clear it. A load that skipped "no team" would
  // leave 2 selected here.
  p.rgTeam->setSelectedIndex(2);  // a team from an earlier character
  bind(p, slot, 2);
  QCOMPARE(p.rgTeam->selectedIndex(), shown);
  QCOMPARE(headerColour(p), colour);
  QCOMPARE(p.rgTeam->isEnabled(), enabled);
}

void TestCtCharacter::storedTraitsOverDefaults() {
  CharacterTestDb db;
  RecordingMessages messages;
  ctCharacter p;
  bind(p, 2, 0);  // defaults 17..24 and the header
  // Button 0 takes trait 9. "x" is no number and 999 no known trait, so buttons 1 and 3 keep their
  // defaults 18 and 20. A repeated id is accepted (9 is also on button 6), and entries after the
  // eighth are ignored.
  db.store(2, 3, QString(), 0, 2, QStringLiteral("9-x-64-999-7-8-9-10-11-12"));
  p.setIdx(-1);
  Globals::nx->id = 3;
  p.setIdx(2);
  QCOMPARE(captions(p), QStringLiteral("Element 9,Element 18,Element 64,Element 20,Element 7,"
                                       "Element 8,Element 9,Element 10"));
  // Trait 64 belongs to archetype 8, since (64 - 1) / 8 + 1 = 8, so the button carries that
  // archetype's data inside the panel of slot 2.
  QCOMPARE(p.btnCharacterTrait[2]->CharacterArchetypeName, QStringLiteral("Sceptic"));
  QCOMPARE(p.btnCharacterTrait[2]->CharacterArchetypeDPName, QStringLiteral("Sidekick"));
  QCOMPARE(p.btnCharacterTrait[2]->CharacterQuad, QStringLiteral("Passenger"));
  QCOMPARE(p.btnCharacterTrait[2]->CharacterIDDP, 7);
  QCOMPARE(p.btnCharacterTrait[2]->CharacterTraitDimension,
           QStringLiteral("Methodology: Decision"));
  QCOMPARE(p.btnCharacterTrait[2]->CharacterTreatDictionary, QStringLiteral("<p>Trait 64.</p>"));
  QCOMPARE(p.lblCharacter->text(), QStringLiteral("Guardian (Dynamic Pair: Distraction)"));
  QVERIFY(messages.messages().isEmpty());
  // A save writes the eight ids now on the buttons.
  p.cbSex->setCurrentIndex(1);
  QCOMPARE(db.traitIds(2, 3), QStringLiteral("9-18-64-20-7-8-9-10"));
  // An empty list changes no button; a project without a row shows the defaults.
  db.store(6, 3, QString(), 0, 2, QString());
  ctCharacter q;
  bind(q, 6, 3);
  // This panel never loaded defaults before the empty list, so its eight captions are still blank
  // and join to seven commas.
  QCOMPARE(captions(q), QStringList(8, QString()).join(QLatin1Char(',')));
  ctCharacter r;
  bind(r, 7, 3);
  QCOMPARE(captions(r), elements(57));
}

// Notes typed and deleted again leave an empty area with an edit history; the next
// character (stored with empty notes, or without a row) must not be able to undo into them.
void TestCtCharacter::editHistoryStaysWithCharacter() {
  CharacterTestDb db;
  RecordingMessages messages;
  db.store(2, 3, QStringLiteral("Ann"), 0, 2, QString());
  db.store(2, 4, QStringLiteral("Bea"), 0, 2, QString());
  QVERIFY(Globals::db
              ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = '' "
                                     "WHERE Narvex_id = 4"))
              .exec());
  // Project 4 has a row with an empty first note and project 5 has no row, so both ways to reach
  // an empty note are covered.
  for (const qint64 next : {qint64(4), qint64(5)}) {
    ctCharacter p;
    bind(p, 2, 3);
    QPlainTextEdit* notes = p.taCharacterNotes[0];
    // Edits made through a cursor go onto the document's undo stack. The area ends up empty, so
    // the next load finds the text it wants already there and must still drop the history.
    QTextCursor cursor(notes->document());
    cursor.insertText(QStringLiteral("Ann's secret"));
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    QVERIFY(notes->document()->isEmpty());
    QVERIFY(notes->document()->isUndoAvailable());
    p.setIdx(-1);
    Globals::nx->id = next;
    p.setIdx(2);
    QVERIFY(!notes->document()->isUndoAvailable());
    // An undo that still had a step would bring the previous character's text back.
    notes->undo();
    QCOMPARE(notes->toPlainText(), QString());
  }
  QVERIFY(messages.messages().isEmpty());
}

// An open keeps the notes for the load that follows; whatever that load finds, no note of
// the previous character survives it and nothing is written.
void TestCtCharacter::notesKeptForLoad_data() {
  // The expected value is the prefix of the four notes: "m" means "m0" to "m3", and an empty value
  // means four blank notes.
  QTest::addColumn<qint64>("next");
  QTest::addColumn<bool>("edited");
  QTest::addColumn<bool>("fails");
  QTest::addColumn<QString>("expected");
  QTest::newRow("other project") << qint64(4) << false << false << QStringLiteral("m");
  QTest::newRow("same project") << qint64(3) << false << false << QStringLiteral("n");
  QTest::newRow("same project, edited") << qint64(3) << true << false << QStringLiteral("n");
  QTest::newRow("no row") << qint64(5) << false << false << QString();
  QTest::newRow("no row, edited") << qint64(5) << true << false << QString();
  QTest::newRow("load fails") << qint64(4) << false << true << QString();
}

void TestCtCharacter::notesKeptForLoad() {
  QFETCH(qint64, next);
  QFETCH(bool, edited);
  QFETCH(bool, fails);
  QFETCH(QString, expected);
  CharacterTestDb db;
  RecordingMessages messages;
  db.store(2, 3, QStringLiteral("Ann"), 0, 2, QString());
  db.store(2, 4, QStringLiteral("Bea"), 0, 2, QString());
  QVERIFY(Globals::db
              ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = 'm0', "
                                     "NotesPurpose = 'm1', NotesEvaluation = 'm2', "
                                     "NotesMethodology = 'm3' WHERE Narvex_id = 4"))
              .exec());
  ctCharacter p;
  bind(p, 2, 3);
  QCOMPARE(p.taCharacterNotes[3]->toPlainText(), QStringLiteral("n3"));
  if (edited) {
    // Typed and undone: the same text as loaded, but with an edit history to drop.
    QTextCursor cursor(p.taCharacterNotes[0]->document());
    cursor.insertText(QStringLiteral("Ann's secret"));
    // Undoing puts the loaded text back but leaves a redo step, which is the history that the next
    // load has to drop.
    p.taCharacterNotes[0]->undo();
    QCOMPARE(p.taCharacterNotes[0]->toPlainText(), QStringLiteral("n0"));
    QVERIFY(p.taCharacterNotes[0]->document()->isRedoAvailable());
    // Any save still waiting from the edit is written now, so it cannot be counted as a write of
    // the load.
    QVERIFY(PendingSave::flushAll());
  }
  const int before = db.writes();
  // Makes the setIdx(-1) below leave the notes in place. The load that follows must then replace
  // or clear them itself.
  p.KeepNotesForLoad = true;
  p.setIdx(-1);
  Globals::nx->id = next;
  // Set after the emptying, so that the statement that fails is the first one of the load.
  if (fails) Db::failNthStatement(1);
  p.setIdx(2);
  QCOMPARE(db.writes(), before);
  for (int k = 0; k < 4; ++k) {
    QPlainTextEdit* notes = p.taCharacterNotes[k];
    QCOMPARE(notes->toPlainText(), expected.isEmpty() ? QString() : expected + QString::number(k));
    // Both directions are checked, because the edited rows arrive here with a redo step and not an
    // undo step.
    QVERIFY(!notes->document()->isUndoAvailable());
    QVERIFY(!notes->document()->isRedoAvailable());
    QVERIFY(!notes->document()->isModified());
    QCOMPARE(notes->textCursor().position(), 0);
  }
  QCOMPARE(messages.messages().isEmpty(), !fails);
  // The next plain emptying clears again.
  p.setIdx(-1);
  QCOMPARE(p.taCharacterNotes[0]->toPlainText(), QString());
}

void TestCtCharacter::loadFailureStopsSaving() {
  CharacterTestDb db;
  RecordingMessages messages;
  // These are not slot 2's defaults (17 to 24), so traits left over from project 5 can be told
  // from freshly loaded ones.
  db.store(2, 5, QStringLiteral("Ann"), 0, 2, QStringLiteral("1-2-3-4-5-6-7-8"));
  ctCharacter p;
  bind(p, 2, 5);
  QCOMPARE(captions(p), elements(1));
  // Another project whose row cannot be read: the buttons still hold project 5's traits.
  p.setIdx(-1);
  Globals::nx->id = 6;
  Db::failNthStatement(1);
  p.setIdx(2);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
  QCOMPARE(captions(p), elements(1));
  const int before = db.writes();
  // Saving now would put project 5's traits into a row of project 6. The team click matters most
  // here, since a choice is otherwise written at once.
  p.txtCharacterName->setText(QStringLiteral("Bob"));
  p.rgTeam->button(0)->click();
  QCOMPARE(db.writes(), before);
  // The next load that succeeds allows saving again.
  p.setIdx(2);
  // Project 6 has no row for this character, so the successful load replaces the leftover traits
  // with the defaults from 8 * 2 + 1 = 17.
  QCOMPARE(captions(p), elements(17));
  p.txtCharacterName->setText(QStringLiteral("Bobby"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(db.traitIds(2, 6), QStringLiteral("17-18-19-20-21-22-23-24"));
  QCOMPARE(db.traitIds(2, 5), QStringLiteral("1-2-3-4-5-6-7-8"));
}

void TestCtCharacter::failedSaveToldOnce_data() {
  QTest::addColumn<QString>("cause");
  QTest::addColumn<QString>("message");
  QTest::newRow("project deleted elsewhere")
      << QStringLiteral("DELETE FROM Narvex WHERE id = 4")
      << QStringLiteral(
             "The project no longer exists: it was deleted elsewhere. Nothing was saved.");
  // With query_only on, SQLite refuses writes but still answers reads, so the row count below can
  // be queried while saving fails.
  QTest::newRow("read-only database") << QStringLiteral("PRAGMA query_only = ON")
                                      << QStringLiteral(
                                             "DB Error: attempt to write a readonly "
                                             "database");
}

// A save that fails for a cause that lasts is told once, not once per key (a project gone by
// its message, a read-only database by the notice of the window): the panel then takes no more
// typing that could not be stored, until the next load, and keeps what was typed on screen.
void TestCtCharacter::failedSaveToldOnce() {
  QFETCH(QString, cause);
  QFETCH(QString, message);
  CharacterTestDb db;
  RecordingMessages messages;
  ctCharacter p;
  bind(p, 3, 4);
  p.show();
  QVERIFY(Globals::db->exec(cause));
  p.txtCharacterName->setFocus();
  QTest::keyClicks(p.txtCharacterName, QStringLiteral("Dora"));
  QTest::keyClicks(p.taCharacterNotes[0], QStringLiteral("needs"));
  // A choice saves at once, so the failure has happened by the next line without waiting for the
  // typing pause.
  p.cbSex->setCurrentIndex(2);
  // The two causes are told in different places: a deleted project through a message, a read-only
  // database through the notice of PendingSave.
  const bool gone = message.startsWith(QLatin1String("The project"));
  QCOMPARE(messages.messages(), gone ? QStringList{message} : QStringList());
  if (!gone) QVERIFY2(PendingSave::notice().startsWith(message), qPrintable(PendingSave::notice()));
  QCOMPARE(db.cell(QStringLiteral("SELECT count(*) FROM NXCharacters")).toInt(), 0);
  QCOMPARE(p.txtCharacterName->text(), QStringLiteral("Dora"));
  QVERIFY(p.txtCharacterName->isReadOnly());
  QVERIFY(p.taCharacterNotes[0]->isReadOnly());
  QCOMPARE(p.taCharacterNotes[0]->toPlainText(), QStringLiteral("needs"));
  QVERIFY(!p.cbSex->isEnabled());
  QVERIFY(!p.rgTeam->isEnabled());

  // The next load may be edited and saved again; the name the failed save did not store is
  // still there and goes with it.
  QVERIFY(
      Globals::db->exec(QStringLiteral("PRAGMA query_only = OFF; INSERT OR IGNORE INTO "
                                       "Narvex (id, SDTitle) VALUES (4, 'Again')")));
  // Loads without a setIdx(-1) first, which would have cleared the name that was not stored. The
  // "Eve" typed below therefore follows "Dora".
  p.setIdx(3);
  QVERIFY(!p.txtCharacterName->isReadOnly());
  QVERIFY(p.cbSex->isEnabled());
  QVERIFY(p.rgTeam->isEnabled());
  QTest::keyClicks(p.txtCharacterName, QStringLiteral("Eve"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(db.cell(QStringLiteral("SELECT CharacterName FROM NXCharacters WHERE Narvex_id = 4"))
               .toString(),
           QStringLiteral("DoraEve"));
  // The successful save adds no message of its own, and the earlier failure is not told again.
  QCOMPARE(messages.messages().size(), gone ? 1 : 0);
  QTRY_COMPARE(PendingSave::notice(), QString());
}

void TestCtCharacter::traitHighlight() {
  CharacterTestDb db;
  ctCharacter p;
  bind(p, 1, 0);
  p.show();
  // Slot 1 starts at trait 9, so buttons 0 and 3 hold traits 9 and 12, whose texts are expected in
  // the description.
  QTest::mouseClick(p.btnCharacterTrait[0], Qt::LeftButton);
  QCOMPARE(p.btnCharacterTrait[0]->width(), 125);
  QVERIFY(p.btnCharacterTrait[0]->font().bold());
  QVERIFY(p.lblSwitch[0]->isVisible());
  QCOMPARE(p.taDescription->toPlainText(), QStringLiteral("<p>Trait 9.</p>"));
  QTest::mouseClick(p.btnCharacterTrait[3], Qt::LeftButton);
  // One trait is highlighted at a time: the second click gives the first button its full width and
  // normal font back.
  QCOMPARE(p.btnCharacterTrait[0]->width(), 150);
  QVERIFY(!p.btnCharacterTrait[0]->font().bold());
  QVERIFY(!p.lblSwitch[0]->isVisible());
  QCOMPARE(p.btnCharacterTrait[3]->width(), 125);
  QVERIFY(p.lblSwitch[3]->isVisible());
  // QRect::right() is x + width - 1, so 149 is the last pixel of a full 150-wide button. The
  // switch label ends there, in the space the narrowed button gave up.
  QCOMPARE(p.lblSwitch[3]->geometry().right(), p.btnCharacterTrait[3]->x() + 149);
  QCOMPARE(p.taDescription->toPlainText(), QStringLiteral("<p>Trait 12.</p>"));
  QCOMPARE(p.tpDimension->currentIndex(), 0);
}

void TestCtCharacter::prompt() {
  CharacterTestDb db;
  ctCharacter p;
  bind(p, 2, 0);
  p.show();
  // The name holds characters with a meaning in HTML. They must arrive escaped in the popover, or
  // the name would be read as markup.
  p.txtCharacterName->setText(QStringLiteral("<b>&\""));
  p.rgTeam->button(1)->click();
  p.Button1->click();
  QCOMPARE(popovers().size(), 1);
  const QString html = popovers().first()->html();
  QVERIFY(html.contains(QStringLiteral(
      "<p>Please help me to develop the <strong>Guardian</strong> called &lt;b&gt;&amp;&quot; "
      "who belongs to team 'Antagonist':</p>\n\n<p><strong>Motivation</strong>: Element 17, "
      "Element 18. <br>Describe: What does the Guardian NEED?")));
  QVERIFY(html.contains(QStringLiteral("<h1>Character Development</h1>")));
  p.Button1->click();
  // A second click opens another popover and leaves the first one open.
  QCOMPARE(popovers().size(), 2);
  for (wSPJInfo* w : popovers()) w->close();
  // Without a character there is nothing to ask about.
  p.setIdx(-1);
  p.Button1->click();
  QVERIFY(popovers().isEmpty());
}

// Supplies main() with a QApplication. The moc file is included after it because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestCtCharacter)
#include "tst_ctcharacter.moc"
