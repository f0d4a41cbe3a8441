// Where the writer's typing waits while another program holds the database's write lock, the
// open project's document holds it: a question comes only where the project closes. Showing a
// row or a card (another one or the one shown) writes nothing first and asks nothing; every
// panel shows the document's value, typing included, and the keys typed right after the click
// go on into the window. Nothing that shows a page or a row (the question's own page among
// them) changes a field whose write waits or what that write stores, and the notice of the
// failed write moves nothing the writer points at. A question that stands while the lock ends
// closes by itself once what it asks about is stored, and the project change that raised it
// goes on. The question and its Copy name and carry only the fields typed in. One value shown
// in two places (an act card's caption and a weaving card's headline) shows the typing of
// either in both, and what is stored holds all of it; signposts chosen on several acts while
// the lock holds are all stored.
#include "support/MainWindowFixture.h"
#include "support/ModalHelper.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "gui/app/QtMessageService.h"
#include "gui/characters/ctCharacter.h"
#include "gui/controls/SegmentedButton.h"
#include "gui/controls/dbDesktopRadioGroup.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"
#include "gui/editors/ctHelp.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/genre/ctGenre.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/questions/ThroughlinesPage.h"
#include "gui/text/TextAreas.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/dbDesktopTextField.h"
#include "gui/text/nxTextField.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {
// Where the typing waits.
enum class Place { ActNotes, WeavingNotes };
const QString kQuestion = QStringLiteral("What you typed has not been saved.");
// Typed before the click and right after it: keys of the display's keyboard.
const QString kBefore = QStringLiteral(" typed");
const QString kAfter = QStringLiteral(" then");
}  // namespace
Q_DECLARE_METATYPE(Place)

class TestPendingQuestion : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void sameRowAsksNothing_data();
  void sameRowAsksNothing();
  void otherRowAsksNothing();
  void questionGoesOnceTheLockEnds();
  void manyFieldsGoTogether();
  void questionNamesOnlyTheTypedFields();
  void oneValueInTwoPanels_data();
  void oneValueInTwoPanels();
  void signpostsOfSeveralActs_data();
  void signpostsOfSeveralActs();
  void questionPageKeepsTheTyping_data();
  void questionPageKeepsTheTyping();
  void pressShowsWhatIsStored();
  void signpostGoesWithItsDomain_data();
  void buttonStoresWholeOrWaits_data();
  void leavingACharacterAsksNothing();
  void buttonStoresWholeOrWaits();
  void updateWaitsForTheLock();
  void signpostGoesWithItsDomain();
  void choiceStaysWithItsDomain();
  void copyCarriesAllThatWaits();
  void noticeMovesNothing();
  void encodingPressLeavesTheWeavingCard();
  void exclusiveLockStandsNothingStill();

private:
  void exec(const QString& sql) const { QVERIFY2(Globals::db->exec(sql), qPrintable(sql)); }
  QString cell(const QString& sql) const;
  // The stored text of throughline 1's row.
  QString card(const char* column) const;
  void openProject();
  void holdLock(const char* kind = "IMMEDIATE");
  // A click on the throughline row of the Encoding page, as the display delivers it.
  bool clickThroughline(int row);
  // Shows the place (a press on its row) and puts the cursor at the end of its text.
  QWidget* typingAt(Place place);
  // A press on the row the place shows (on the throughline's row, as the display delivers it).
  bool pressRowAgain(Place place);

  QTemporaryDir m_dir;
  QString m_dbPath;
  // The other program's connection that holds the write lock.
  Db m_holder;
  std::optional<ProcessState> m_state;
  wStart* m_window = nullptr;
};

void TestPendingQuestion::initTestCase() {
  m_dbPath = m_dir.filePath(QStringLiteral("question.db"));
  m_window = MainWindowFixture::open(m_dbPath);
  QVERIFY(m_window);
}

void TestPendingQuestion::cleanupTestCase() {
  delete m_window;
  Globals::reset();
}

// Story 1 has the rows of its Main Character and Overall Story throughlines.
void TestPendingQuestion::init() {
  m_state.emplace();
  const QString sql = MainWindowFixture::emptyProjectsSql();
  exec(sql + QStringLiteral(
                 "INSERT INTO Narvex (id, SDTitle) VALUES (1, 'Story');"
                 "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, sp1Notes) "
                 "VALUES (1, 1, 'Leaves home', 'At night ليلاً'), (1, 2, 'War', NULL);"));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject_Opening();
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestPendingQuestion::cleanup() {
  m_holder.close();
  PendingSave::discardAll();
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  m_state.reset();
}

QString TestPendingQuestion::cell(const QString& sql) const {
  Query q = Globals::db->query(sql);
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

QString TestPendingQuestion::card(const char* column) const {
  return cell(
      QStringLiteral("SELECT %1 FROM StoryDevelopment WHERE Narvex_id=1 AND Throughline_id=1")
          .arg(QLatin1String(column)));
}

void TestPendingQuestion::openProject() {
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  QTreeWidgetItem* row = UserInput::row(m_window->lbProject, QStringLiteral("Story"));
  QVERIFY(row);
  row->setSelected(true);
  QCOMPARE(openProjectId(), qint64(1));
}

void TestPendingQuestion::holdLock(const char* kind) {
  QVERIFY(m_holder.open(m_dbPath, {}, true));
  QVERIFY(m_holder.exec(QStringLiteral("BEGIN %1").arg(QLatin1String(kind))));
}

bool TestPendingQuestion::clickThroughline(int row) {
  QTableWidget* list = m_window->ctCardboard1->lbSPJ();
  QTableWidgetItem* item = list->item(row, 1);
  if (!item) return false;
  return UserInput::clickOnDisplay(list->viewport(), UserInput::Press::Tap,
                                   list->visualItemRect(item).center());
}

QWidget* TestPendingQuestion::typingAt(Place place) {
  QWidget* control = nullptr;
  if (place == Place::ActNotes) {
    m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
    if (!clickThroughline(0)) return nullptr;
    if (!QTest::qWaitFor([this] { return m_window->ctCardboard1->card(0)->isBound(); }, 5000))
      return nullptr;
    control = m_window->ctCardboard1->card(0)->sp_Notes();
  } else {
    m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
    ctCardDeck* deck = m_window->ctWeaving1->deck(1);
    // What a press of the deck does (the page's scrolled room may hide it on a small screen).
    deck->press();
    if (!QTest::qWaitFor([this] { return !m_window->gbWeavingInfo->arrID.isEmpty(); }, 5000))
      return nullptr;
    control = m_window->whatNotes;
  }
  if (!UserInput::clickOnDisplay(control, UserInput::Press::Tap)) return nullptr;
  QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
  return control;
}

bool TestPendingQuestion::pressRowAgain(Place place) {
  if (place == Place::ActNotes) return clickThroughline(0);
  m_window->ctWeaving1->deck(1)->press();
  return true;
}

void TestPendingQuestion::sameRowAsksNothing_data() {
  QTest::addColumn<Place>("place");
  QTest::newRow("throughline row on Encoding") << Place::ActNotes;
  QTest::newRow("deck card on Weaving") << Place::WeavingNotes;
}

// Typing waits for the lock; the writer presses the row shown once more and goes on typing at
// once: nothing is asked, the cards keep what was typed, and the keys go on into the field.
// Once the lock ends, all of it is stored.
void TestPendingQuestion::sameRowAsksNothing() {
  QFETCH(Place, place);
  RecordingMessages messages;
  // Were it asked, the question is answered with Discard, and the test fails on its record.
  messages.onShow = [&messages](const RecordingMessages::Entry&) {
    messages.queue(MessageService::Answer::Alternate);
  };
  openProject();
  QWidget* field = typingAt(place);
  QVERIFY(field);
  const QString stored = UserInput::textOf(field);
  holdLock();
  QVERIFY(UserInput::typeOnDisplay(m_window, kBefore));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  for (int round = 0; round < 3; ++round) {
    QVERIFY(pressRowAgain(place));
    // Back into the field and on with the typing, right after the click.
    QVERIFY(UserInput::clickOnDisplay(field, UserInput::Press::Tap));
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(UserInput::typeOnDisplay(m_window, kAfter));
  }
  QCOMPARE(messages.messages(), QStringList());
  QString typed = stored + kBefore;
  for (int round = 0; round < 3; ++round) typed += kAfter;
  QCOMPARE(UserInput::textOf(field), typed);
  QVERIFY(field->isVisible());
  if (!Shots::folder().isEmpty()) Shots::take(m_window, QStringLiteral("samerow"));
  m_holder.close();
  QTRY_COMPARE(card("sp1Notes"), typed);
  QTRY_COMPARE(PendingSave::notice(), QString());
  QCOMPARE(messages.messages(), QStringList());
}

// Typing in the first act waits for the lock; the writer chooses another throughline and back:
// nothing is asked, the cards show the other throughline and then the typing again, and once
// the lock ends it is stored.
void TestPendingQuestion::otherRowAsksNothing() {
  RecordingMessages messages;
  messages.onShow = [&messages](const RecordingMessages::Entry&) {
    messages.queue(MessageService::Answer::Alternate);
  };
  openProject();
  QWidget* field = typingAt(Place::ActNotes);
  QVERIFY(field);
  const QString stored = UserInput::textOf(field);
  holdLock();
  QVERIFY(UserInput::typeOnDisplay(m_window, kBefore));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QVERIFY(clickThroughline(1));
  QTRY_COMPARE(m_window->ctCardboard1->card(0)->idTL(), qint64(2));
  QCOMPARE(TextAreas::plainText(m_window->ctCardboard1->card(0)->sp_Headline()),
           QStringLiteral("War"));
  QVERIFY(clickThroughline(0));
  QTRY_COMPARE(m_window->ctCardboard1->card(0)->idTL(), qint64(1));
  QCOMPARE(UserInput::textOf(field), stored + kBefore);
  QCOMPARE(messages.messages(), QStringList());
  m_holder.close();
  QTRY_COMPARE(card("sp1Notes"), stored + kBefore);
  QTRY_COMPARE(PendingSave::notice(), QString());
  QCOMPARE(messages.messages(), QStringList());
}

// Typing in the first act waits for the lock; the writer chooses another project and the
// question stands (the program's own box). The lock ends meanwhile: the typing is stored, the
// box closes by itself, unanswered, and the other project opens.
void TestPendingQuestion::questionGoesOnceTheLockEnds() {
  // The program's own box.
  QtMessageService boxes;
  Dialogs::install(&boxes);
  exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (2, 'Zeta');"));
  m_window->lbProject_Opening();
  openProject();
  QWidget* field = typingAt(Place::ActNotes);
  QVERIFY(field);
  const QString stored = UserInput::textOf(field);
  holdLock();
  QVERIFY(UserInput::typeOnDisplay(m_window, kBefore));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);

  ModalHelper::Unanswered seen;
  ModalHelper::expectToGo(
      seen,
      [this](QWidget* modal) {
        if (!Shots::folder().isEmpty()) Shots::take(modal->window(), QStringLiteral("question"));
        m_holder.close();
      },
      QStringLiteral("Discard"));
  QTreeWidgetItem* other = UserInput::row(m_window->lbProject, QStringLiteral("Zeta"));
  QVERIFY(other);
  // The press raises the question, which stands while its release arrives.
  UserInput::clickOnDisplay(m_window->lbProject->viewport(), UserInput::Press::Tap,
                            m_window->lbProject->visualItemRect(other).center());
  QTRY_VERIFY_WITH_TIMEOUT(!seen.text.isEmpty(), 30000);
  QTRY_VERIFY_WITH_TIMEOUT(!seen.box, 30000);
  QCOMPARE(seen.text, kQuestion);
  QVERIFY(!seen.answered);
  QCOMPARE(card("sp1Notes"), stored + kBefore);
  QTRY_COMPARE(openProjectId(), qint64(2));
  QTRY_COMPARE(PendingSave::notice(), QString());
}

// Eight fields of five panels typed and chosen while the lock holds: leaving the project asks
// once, naming every one; the question goes by itself once the lock ends, and all of them are
// stored, in one write.
void TestPendingQuestion::manyFieldsGoTogether() {
  RecordingMessages messages;
  QStringList asked;
  messages.onShow = [&](const RecordingMessages::Entry& entry) {
    asked << entry.explanation;
    m_holder.close();
  };
  exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (2, 'Zeta');"));
  m_window->lbProject_Opening();
  openProject();
  QWidget* notes = typingAt(Place::ActNotes);
  QVERIFY(notes);
  holdLock();
  QTest::keyClicks(notes, QStringLiteral(" N1"));
  ctCardboardDetails* act = m_window->ctCardboard1->card(0);
  act->sp_Headline()->setFocus();
  QTest::keyClicks(act->sp_Headline(), QStringLiteral("H2"));
  m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  m_window->tpNarrative->setCurrentIndex(0);
  QTest::keyClicks(m_window->ctGenre1->taGenreNotes, QStringLiteral("G3"));
  m_window->tpNarrative->setCurrentIndex(1);
  QTest::keyClicks(m_window->ctNarrativeDevice1->SAMQuestion, QStringLiteral("Q4"));
  QTest::keyClicks(m_window->ctNarrativeDevice1->txtAge, QStringLiteral("45"));
  m_window->tpNarrative->setCurrentIndex(2);
  m_window->ctPOP1->taAlternateWorld->selectAll();
  QTest::keyClicks(m_window->ctPOP1->taAlternateWorld, QStringLiteral("W6"));
  m_window->tpNarrative->setCurrentIndex(3);
  QTest::keyClicks(m_window->ctPOV1->taPOVNotes, QStringLiteral("P7"));
  m_window->ctPOV1->rgPOVPerson->setSelectedIndex(2);
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM StorySGNarrative")), QStringLiteral("0"));

  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  QTRY_COMPARE(openProjectId(), qint64(0));
  QCOMPARE(asked.size(), 1);
  for (const QString& place : {QStringLiteral("\u201CSignpost headline\u201D"),
                               QStringLiteral("\u201CSignpost notes\u201D"),
                               QStringLiteral("Genre"), QStringLiteral("Narrative Device"),
                               QStringLiteral("Narrative Space"), QStringLiteral("Point of View")})
    QVERIFY2(asked.first().contains(place),
             qPrintable(place + QStringLiteral(": ") + asked.first()));
  QVERIFY(card("sp1Notes").endsWith(QStringLiteral(" N1")));
  QVERIFY(card("sp1Headline").endsWith(QStringLiteral("H2")));
  QCOMPARE(cell(QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id=1")), QStringLiteral("G3"));
  const QString narrative = QStringLiteral(
      "SELECT SAMQuestion || '|' || SAMAge || '|' || AlternateWorld || '|' || POVNotes || '|' || "
      "POVPersonID FROM StorySGNarrative WHERE Narvex_id=1");
  QCOMPARE(cell(narrative), QStringLiteral("Q4|45|W6|P7|2"));
  QTRY_COMPARE(PendingSave::notice(), QString());
}

// Only the character's Motivation notes are typed while the lock holds: the question of the
// project's change names those notes alone, and Copy carries their text alone, though the
// character's name and other notes hold texts too.
void TestPendingQuestion::questionNamesOnlyTheTypedFields() {
  RecordingMessages messages;
  messages.queue(MessageService::Answer::Cancel);
  messages.queue(MessageService::Answer::Alternate);
  openProject();
  m_window->tpMain->setCurrentIndex(PageNavigation::Characters);
  ctCharacter* character = m_window->ctCharacters[0];
  TextAreas::setPlainText(character->txtCharacterName, QStringLiteral("Ada"));
  TextAreas::setPlainText(character->taCharacterNotes[1], QStringLiteral("Other notes"));
  QVERIFY(PendingSave::flushAll());
  character->tpDimension->setCurrentIndex(0);
  QPlainTextEdit* motivation = character->taCharacterNotes[0];
  holdLock();
  QVERIFY(UserInput::clickOnDisplay(motivation, UserInput::Press::Tap));
  QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral("Wants home")));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();

  QCOMPARE(messages.messages(), (QStringList{kQuestion, kQuestion}));
  const QString explanation = messages.entries().first().explanation;
  QVERIFY2(explanation.startsWith(
               QStringLiteral("Not saved: \u201CNotes\u201D on Characters \u25B8 Protagonist "
                              "\u25B8 Motivation (Need)\n\n")),
           qPrintable(explanation));
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Wants home"));
}

void TestPendingQuestion::oneValueInTwoPanels_data() {
  QTest::addColumn<bool>("notes");
  QTest::addColumn<bool>("encodingFirst");
  QTest::newRow("caption, Encoding then Weaving") << false << true;
  QTest::newRow("caption, Weaving then Encoding") << false << false;
  QTest::newRow("notes, Encoding then Weaving") << true << true;
  QTest::newRow("notes, Weaving then Encoding") << true << false;
}

// The act card's caption (notes) and the weaving card's headline (notes) are one value. Typed
// in one panel while the lock holds, it shows in the other as typed when that panel shows the
// card; typed on there, and once the lock ends, the stored value holds both typings.
void TestPendingQuestion::oneValueInTwoPanels() {
  QFETCH(bool, notes);
  QFETCH(bool, encodingFirst);
  RecordingMessages messages;
  openProject();
  const char* column = notes ? "sp1Notes" : "sp1Headline";
  const QString stored = card(column);
  ctCardboardDetails* act = m_window->ctCardboard1->card(0);
  const auto onEncoding = [&]() -> QWidget* {
    if (!typingAt(Place::ActNotes)) return nullptr;
    return notes ? static_cast<QWidget*>(act->sp_Notes()) : act->sp_Headline();
  };
  const auto onWeaving = [&]() -> QWidget* {
    if (!typingAt(Place::WeavingNotes)) return nullptr;
    return notes ? static_cast<QWidget*>(m_window->whatNotes) : m_window->whatHeadline;
  };
  const auto typeAtEnd = [this](QWidget* field, const QString& text) {
    if (!UserInput::clickOnDisplay(field, UserInput::Press::Tap)) return false;
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    return UserInput::typeOnDisplay(m_window, text);
  };
  holdLock();
  QWidget* first = encodingFirst ? onEncoding() : onWeaving();
  QVERIFY(first);
  QVERIFY(typeAtEnd(first, QStringLiteral(" M11")));
  QTRY_COMPARE(UserInput::textOf(first), stored + QStringLiteral(" M11"));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QWidget* second = encodingFirst ? onWeaving() : onEncoding();
  QVERIFY(second);
  QCOMPARE(UserInput::textOf(second), stored + QStringLiteral(" M11"));
  QVERIFY(typeAtEnd(second, QStringLiteral(" V11")));
  const QString both = stored + QStringLiteral(" M11 V11");
  QTRY_COMPARE(UserInput::textOf(second), both);
  m_holder.close();
  QTRY_COMPARE(card(column), both);
  QTRY_COMPARE(PendingSave::notice(), QString());
  // Both panels show it, the first one shown again too.
  QWidget* again = encodingFirst ? onEncoding() : onWeaving();
  QCOMPARE(again, first);
  QCOMPARE(UserInput::textOf(first), both);
  QTest::qWait(2 * PendingSave::PauseMs);
  QCOMPARE(card(column), both);
  QCOMPARE(messages.messages(), QStringList());
}

void TestPendingQuestion::signpostsOfSeveralActs_data() {
  QTest::addColumn<bool>("pressRow");
  QTest::newRow("act tabs between") << false;
  QTest::newRow("a press on the row shown between") << true;
}

// The lock holds; a signpost is chosen on each of three acts, with the act's tab between (and
// a press on the row shown). Every act's card shows its choice, and once the lock ends all
// three are stored.
void TestPendingQuestion::signpostsOfSeveralActs() {
  QFETCH(bool, pressRow);
  RecordingMessages messages;
  // The Main Character's throughline is chosen down to its Problem: its signposts show.
  exec(QStringLiteral("UPDATE Narvex SET Q3TLMC='2-3-1-4' WHERE id=1"));
  openProject();
  QVERIFY(typingAt(Place::ActNotes));
  ctCardboard* board = m_window->ctCardboard1;
  holdLock();
  for (int act = 0; act < 3; ++act) {
    board->tpSPJO()->setCurrentIndex(act);
    QVERIFY(UserInput::clickSegment(board->card(act)->sbtnSignposts(), act + 1));
    QTRY_COMPARE(board->card(act)->sbtnSignposts()->selectedIndex(), act + 1);
    QTRY_VERIFY(!PendingSave::notice().isEmpty());
    if (pressRow) QVERIFY(clickThroughline(0));
  }
  for (int act = 0; act < 3; ++act)
    QCOMPARE(board->card(act)->sbtnSignposts()->selectedIndex(), act + 1);
  QCOMPARE(card("spPattern"), QString());
  m_holder.close();
  QTRY_COMPARE(card("spPattern"), QStringLiteral("2-3-4-0"));
  QTRY_COMPARE(PendingSave::notice(), QString());
  QVERIFY(clickThroughline(1));
  QVERIFY(clickThroughline(0));
  for (int act = 0; act < 3; ++act)
    QCOMPARE(board->card(act)->sbtnSignposts()->selectedIndex(), act + 1);
}

void TestPendingQuestion::questionPageKeepsTheTyping_data() {
  QTest::addColumn<bool>("notes");
  QTest::addColumn<bool>("tryAgainFirst");
  QTest::newRow("caption, the lock ends while asked") << false << false;
  QTest::newRow("notes, the lock ends while asked") << true << false;
  QTest::newRow("caption, Try Again, then the lock ends") << false << true;
}

// Typing at the end of the first act's caption (or notes) waits for the lock; the writer
// presses another deck's card on Weaving, then another project. The question shows the act's
// page, which keeps the card and its typing as they were: nothing is emptied, the question
// offers Copy each time it is asked, and once the lock ends the box closes by itself and the
// stored cell holds the old text with the typing.
void TestPendingQuestion::questionPageKeepsTheTyping() {
  QFETCH(bool, notes);
  QFETCH(bool, tryAgainFirst);
  QtMessageService boxes;
  Dialogs::install(&boxes);
  exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (2, 'Zeta');"));
  m_window->lbProject_Opening();
  openProject();
  QVERIFY(typingAt(Place::ActNotes));
  ctCardboardDetails* act = m_window->ctCardboard1->card(0);
  QWidget* field = notes ? static_cast<QWidget*>(act->sp_Notes()) : act->sp_Headline();
  const char* column = notes ? "sp1Notes" : "sp1Headline";
  const QString stored = card(column);
  QVERIFY(UserInput::clickOnDisplay(field, UserInput::Press::Tap));
  QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
  holdLock();
  QVERIFY(UserInput::typeOnDisplay(m_window, kBefore));
  const QString typed = stored + kBefore;
  QTRY_COMPARE(UserInput::textOf(field), typed);
  QTRY_VERIFY(!PendingSave::notice().isEmpty());

  m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  m_window->ctWeaving1->deck(2)->press();
  QTRY_COMPARE(m_window->gbWeavingInfo->arrID.value(2).toLongLong(), qint64(2));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);

  // What the question's page shows while each box stands, and the buttons it offers.
  QStringList shownWhileAsked;
  QList<bool> copyOffered;
  const auto look = [&, field](QWidget* box) {
    shownWhileAsked << UserInput::textOf(field);
    bool copy = false;
    for (const QAbstractButton* b : box->findChildren<QAbstractButton*>())
      copy = copy || b->text() == QLatin1String("Copy");
    copyOffered << copy;
  };
  ModalHelper::Unanswered seen;
  const auto lastQuestion = [&] {
    ModalHelper::expectToGo(
        seen,
        [&](QWidget* box) {
          look(box);
          m_holder.close();
        },
        QStringLiteral("Discard"));
  };
  if (tryAgainFirst) {
    ModalHelper::onNextModal([&](QWidget* box) {
      look(box);
      lastQuestion();
      for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
        if (b->text() == QLatin1String("Try Again")) b->click();
    });
  } else {
    lastQuestion();
  }
  QTreeWidgetItem* other = UserInput::row(m_window->lbProject, QStringLiteral("Zeta"));
  QVERIFY(other);
  // The press raises the question, which stands while its release arrives.
  UserInput::clickOnDisplay(m_window->lbProject->viewport(), UserInput::Press::Tap,
                            m_window->lbProject->visualItemRect(other).center());
  QTRY_VERIFY_WITH_TIMEOUT(!seen.text.isEmpty(), 30000);
  QTRY_VERIFY_WITH_TIMEOUT(!seen.box, 30000);
  QCOMPARE(seen.text, kQuestion);
  QVERIFY(!seen.answered);
  QCOMPARE(shownWhileAsked, QStringList(tryAgainFirst ? 2 : 1, typed));
  QCOMPARE(copyOffered, QList<bool>(tryAgainFirst ? 2 : 1, true));
  QTRY_COMPARE(openProjectId(), qint64(2));
  QCOMPARE(card(column), typed);
  QTRY_COMPARE(PendingSave::notice(), QString());
}

// The Main Character's row is shown on Encoding; on Throughlines its Domain and Concern are
// chosen anew (first by hand, then by the star from another throughline) and saved. Back on
// Encoding, a press on the row shown shows the signposts of what is stored now, and a signpost
// chosen there is stored as the one the card shows, also once the row is loaded anew.
void TestPendingQuestion::pressShowsWhatIsStored() {
  RecordingMessages messages;
  openProject();
  QVERIFY(typingAt(Place::ActNotes));
  ctCardboardDetails* act = m_window->ctCardboard1->card(0);
  const auto signposts = [act] {
    QStringList captions;
    for (int i = 0; i < act->sbtnSignposts()->segmentCount(); ++i)
      captions << act->sbtnSignposts()->segmentCaption(i);
    return captions;
  };
  const QStringList before = signposts();
  const auto choose = [this](int level, int segment) {
    SegmentedButton* button = m_window->sbtnOverall[std::size_t(level)];
    QTest::mouseClick(button->segmentButton(segment), Qt::LeftButton);
  };
  for (const int domain : {1, 2}) {
    m_window->tpMain->setCurrentIndex(PageNavigation::Throughlines);
    m_window->popThroughline->setCurrentIndex(0);
    choose(0, domain);
    choose(1, 0);
    const QStringList concerns = Globals::nx->Signposts[0].toStringList();
    QCOMPARE(concerns.size(), 4);
    // (The button takes no press while it says the last save is being made.)
    QTRY_VERIFY(m_window->btnAddUpdate->isEnabled());
    m_window->btnAddUpdate->click();
    QCOMPARE(cell(QStringLiteral("SELECT Q3TLMC FROM Narvex WHERE id=1")),
             QStringLiteral("%1-1-0-0").arg(domain + 1));
    m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
    QVERIFY(clickThroughline(0));
    QStringList expected = concerns;
    expected[0] += QLatin1Char('*');
    QCOMPARE(signposts(), expected);
    QVERIFY(signposts() != before);
  }
  // A signpost chosen on the card is stored as the card shows it.
  const QString chosen = act->sbtnSignposts()->segmentCaption(2);
  QVERIFY(UserInput::clickSegment(act->sbtnSignposts(), 2));
  QTRY_COMPARE(card("spPattern"), QStringLiteral("3-0-0-0"));
  QVERIFY(clickThroughline(1));
  QVERIFY(clickThroughline(0));
  QCOMPARE(act->sbtnSignposts()->selectedIndex(), 2);
  QCOMPARE(act->sbtnSignposts()->segmentCaption(2), chosen);
  QCOMPARE(messages.messages(), QStringList());
}

void TestPendingQuestion::signpostGoesWithItsDomain_data() {
  QTest::addColumn<bool>("update");
  QTest::newRow("throughlines saved") << true;
  QTest::newRow("project closed unsaved") << false;
}

// The Main Character's Domain is chosen anew on Throughlines and not saved; a signpost chosen
// on Encoding among the new Domain's signposts waits for it: saving the Throughlines stores
// both, closing the project unsaved stores neither (and asks nothing), so that what is stored
// always names the signpost the writer chose.
void TestPendingQuestion::signpostGoesWithItsDomain() {
  QFETCH(bool, update);
  RecordingMessages messages;
  exec(QStringLiteral("UPDATE Narvex SET Q3TLMC='2-3-1-4' WHERE id=1"));
  openProject();
  m_window->tpMain->setCurrentIndex(PageNavigation::Throughlines);
  m_window->popThroughline->setCurrentIndex(0);
  QTest::mouseClick(m_window->sbtnOverall[0]->segmentButton(0), Qt::LeftButton);
  QTest::mouseClick(m_window->sbtnOverall[1]->segmentButton(0), Qt::LeftButton);
  QCOMPARE(Globals::nx->Q3TL[0].Domain, qint64(1));
  QVERIFY(typingAt(Place::ActNotes));
  ctCardboardDetails* act = m_window->ctCardboard1->card(0);
  const QString chosen = act->sbtnSignposts()->segmentCaption(2);
  QVERIFY(UserInput::clickSegment(act->sbtnSignposts(), 2));
  QCOMPARE(act->sbtnSignposts()->selectedIndex(), 2);
  QTest::qWait(PendingSave::BusyWaitMs);
  QCOMPARE(card("spPattern"), QString());
  if (update) {
    m_window->tpMain->setCurrentIndex(PageNavigation::Throughlines);
    QTRY_VERIFY(m_window->btnAddUpdate->isEnabled());
    m_window->btnAddUpdate->click();
    QTRY_COMPARE(card("spPattern"), QStringLiteral("3-0-0-0"));
    QCOMPARE(cell(QStringLiteral("SELECT Q3TLMC FROM Narvex WHERE id=1")).left(2),
             QStringLiteral("1-"));
  } else {
    m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
    m_window->lbProject->clearSelection();
    QCOMPARE(openProjectId(), qint64(0));
    QCOMPARE(card("spPattern"), QString());
    QCOMPARE(cell(QStringLiteral("SELECT Q3TLMC FROM Narvex WHERE id=1")),
             QStringLiteral("2-3-1-4"));
  }
  QCOMPARE(messages.messages(), QStringList());
  // Opened again: the card shows what is stored, named as chosen.
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  openProject();
  QVERIFY(typingAt(Place::ActNotes));
  QCOMPARE(act->sbtnSignposts()->selectedIndex(), update ? 2 : -1);
  if (update) QCOMPARE(act->sbtnSignposts()->segmentCaption(2), chosen);
}

// A signpost is a choice among the four of one Domain. The Main Character's Domain is changed
// on Throughlines and not saved, a signpost chosen among it on act 1, and the Domain put back
// to the stored one: act 1 shows what is stored for that Domain again, and a choice on act 2
// stores act 2 alone. Shown the new Domain again, act 1 shows the choice made among it.
void TestPendingQuestion::choiceStaysWithItsDomain() {
  RecordingMessages messages;
  exec(
      QStringLiteral("UPDATE Narvex SET Q3TLMC='2-3-1-4' WHERE id=1;"
                     "UPDATE StoryDevelopment SET spPattern='2-0-0-0' WHERE Narvex_id=1 AND "
                     "Throughline_id=1"));
  openProject();
  ctCardboard* board = m_window->ctCardboard1;
  const auto domain = [this, board](int segment) {
    m_window->tpMain->setCurrentIndex(PageNavigation::Throughlines);
    m_window->popThroughline->setCurrentIndex(0);
    QTest::mouseClick(m_window->sbtnOverall[0]->segmentButton(segment), Qt::LeftButton);
    QTest::mouseClick(m_window->sbtnOverall[1]->segmentButton(2), Qt::LeftButton);
    QCOMPARE(Globals::nx->Q3TL[0].Domain, qint64(segment + 1));
    m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
    QVERIFY(clickThroughline(0));
    board->tpSPJO()->setCurrentIndex(0);
  };
  domain(0);
  QVERIFY(typingAt(Place::ActNotes));
  ctCardboardDetails* first = board->card(0);
  // Nothing is chosen among the new Domain yet.
  QCOMPARE(first->sbtnSignposts()->selectedIndex(), -1);
  QVERIFY(UserInput::clickSegment(first->sbtnSignposts(), 2));
  QCOMPARE(first->sbtnSignposts()->selectedIndex(), 2);
  domain(1);
  QCOMPARE(first->sbtnSignposts()->selectedIndex(), 1);
  board->tpSPJO()->setCurrentIndex(1);
  QVERIFY(UserInput::clickSegment(board->card(1)->sbtnSignposts(), 3));
  QTRY_COMPARE(card("spPattern"), QStringLiteral("2-4-0-0"));
  QCOMPARE(first->sbtnSignposts()->selectedIndex(), 1);
  domain(0);
  QCOMPARE(first->sbtnSignposts()->selectedIndex(), 2);
  QCOMPARE(board->card(1)->sbtnSignposts()->selectedIndex(), -1);
  QCOMPARE(card("spPattern"), QStringLiteral("2-4-0-0"));
  QCOMPARE(messages.messages(), QStringList());
}

// The Premise is changed and Update! pressed while another program holds the lock; then a
// character's note is typed, and the project is closed. The question names Update!'s changed
// texts each under its name (and nothing of the row that did not change), shows the page of
// the first it names, offers Copy, and Copy puts every waiting text on the clipboard, each
// under its name. Try Again stores all of it once the lock has ended.
void TestPendingQuestion::copyCarriesAllThatWaits() {
  RecordingMessages messages;
  openProject();
  holdLock();
  m_window->tpMain->setCurrentIndex(PageNavigation::Premise);
  const QString premise = QStringLiteral("Love wins \u062D\u0628 \u7231 \U0001F496");
  TextAreas::setPlainText(m_window->taPremise, premise);
  QTRY_VERIFY(m_window->btnAddUpdate->isEnabled());
  m_window->btnAddUpdate->click();
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("The project was not saved")});
  m_window->tpMain->setCurrentIndex(PageNavigation::Characters);
  ctCharacter* character = m_window->ctCharacters[0];
  character->tpDimension->setCurrentIndex(0);
  QPlainTextEdit* motivation = character->taCharacterNotes[0];
  QVERIFY(UserInput::clickOnDisplay(motivation, UserInput::Press::Tap));
  QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral("Wants home")));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  // Copy, then Try Again once the lock has ended.
  QList<int> pages;
  messages.onShow = [&](const RecordingMessages::Entry& entry) {
    if (entry.message != kQuestion) return;
    pages << m_window->tpMain->currentIndex();
    if (pages.size() == 2) m_holder.close();
  };
  messages.clear();
  messages.queue(MessageService::Answer::Cancel);
  messages.queue(MessageService::Answer::Action);
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  QCOMPARE(messages.messages(), (QStringList{kQuestion, kQuestion}));
  const QString explanation = messages.entries().first().explanation;
  QVERIFY2(explanation.startsWith(QStringLiteral(
               "Not saved: \u201CPremise\u201D on Premise\n\u201CNotes\u201D on Characters "
               "\u25B8 Protagonist \u25B8 Motivation (Need)\n\n")),
           qPrintable(explanation));
  QVERIFY2(explanation.contains(QStringLiteral("Copy puts it on the clipboard")),
           qPrintable(explanation));
  QCOMPARE(pages, (QList<int>{PageNavigation::Premise, PageNavigation::Premise}));
  QCOMPARE(QGuiApplication::clipboard()->text(),
           QStringLiteral("\u201CPremise\u201D on Premise:\n") + premise +
               QStringLiteral("\n\n\u201CNotes\u201D on Characters \u25B8 Protagonist \u25B8 "
                              "Motivation (Need):\nWants home"));
  QCOMPARE(cell(QStringLiteral("SELECT Premise FROM Narvex WHERE id=1")), premise);
  QCOMPARE(cell(QStringLiteral("SELECT NotesMotivation FROM NXCharacters WHERE Narvex_id=1")),
           QStringLiteral("Wants home"));
  QCOMPARE(openProjectId(), qint64(0));
}

// Update! pressed while another program holds the lock: the window says that the project is
// not saved yet and why, nothing of it is stored, and it waits with the typing: once the lock
// ends the new title and the act's notes are stored together, with nothing more said, and the
// caption line and the project list name the project by the new title.
void TestPendingQuestion::updateWaitsForTheLock() {
  RecordingMessages messages;
  openProject();
  QWidget* notes = typingAt(Place::ActNotes);
  QVERIFY(notes);
  holdLock();
  QTest::keyClicks(notes, QStringLiteral(" U7"));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  const QString title =
      QStringLiteral("Retitled \u0639\u0646\u0648\u0627\u0646 \u6807\u9898 \U0001F600");
  m_window->StoryTitle->setText(title);
  QTRY_VERIFY(m_window->btnAddUpdate->isEnabled());
  QVERIFY(UserInput::clickOnDisplay(m_window->btnAddUpdate, UserInput::Press::Tap));
  QTRY_COMPARE(messages.messages(), QStringList{QStringLiteral("The project was not saved")});
  QVERIFY2(messages.last().explanation.contains(QStringLiteral("database is locked")),
           qPrintable(messages.last().explanation));
  QCOMPARE(cell(QStringLiteral("SELECT SDTitle FROM Narvex WHERE id=1")), QStringLiteral("Story"));
  QVERIFY(!card("sp1Notes").endsWith(QStringLiteral(" U7")));
  QVERIFY(!PendingSave::notice().isEmpty());
  m_holder.close();
  QTRY_COMPARE(cell(QStringLiteral("SELECT SDTitle FROM Narvex WHERE id=1")), title);
  QVERIFY(card("sp1Notes").endsWith(QStringLiteral(" U7")));
  QTRY_COMPARE(PendingSave::notice(), QString());
  QCOMPARE(messages.messages().size(), 1);
  QCOMPARE(m_window->lblStoryCaption->text(), title);
  QCOMPARE(m_window->lbProject->selectedItems().value(0)
               ? m_window->lbProject->selectedItems().first()->text(0)
               : QString(),
           title);
}

void TestPendingQuestion::buttonStoresWholeOrWaits_data() {
  QTest::addColumn<bool>("board");
  QTest::newRow("Set! after a signpost") << false;
  QTest::newRow("Add to Sceneboard!") << true;
}

// A button that stores, pressed while another program holds the lock: nothing of its change
// is stored (no half of it), nothing is said but the notice, the window shows the change as
// waiting; once the lock ends all of it is stored together.
void TestPendingQuestion::buttonStoresWholeOrWaits() {
  QFETCH(bool, board);
  RecordingMessages messages;
  exec(
      QStringLiteral("UPDATE Narvex SET Q3TLMC='2-3-1-4' WHERE id=1;"
                     "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline) "
                     "VALUES (1, 3, 'Stranger'), (1, 4, 'Pair');"));
  openProject();
  const QString weaving = QStringLiteral("SELECT pattern FROM StoryWeaving WHERE Narvex_id=1");
  if (board) {
    QVERIFY(typingAt(Place::WeavingNotes));
    holdLock();
    QVERIFY(m_window->btnAction->isEnabled());
    m_window->btnAction->click();
    QCOMPARE(m_window->ctWeaving1->board().cards().size(), 1);
  } else {
    QVERIFY(typingAt(Place::ActNotes));
    ctCardboardDetails* act = m_window->ctCardboard1->card(0);
    holdLock();
    QVERIFY(UserInput::clickSegment(act->sbtnSignposts(), 1));
    QTRY_VERIFY(!PendingSave::notice().isEmpty());
    act->popPSRDomain()->setCurrentIndex(2);
    act->popPSRConcern()->setCurrentIndex(act->popPSRConcern()->count() - 1);
    QVERIFY(act->btnSetPSR()->isEnabled());
    QVERIFY(UserInput::clickOnDisplay(act->btnSetPSR(), UserInput::Press::Tap));
    QTRY_VERIFY(!act->btnSetPSR()->isEnabled());
    QCOMPARE(act->sbtnSignposts()->selectedIndex(), 1);
  }
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(card("spPattern"), QString());
  QCOMPARE(card("joPSRPattern"), QString());
  QCOMPARE(cell(weaving), QStringLiteral("<no row>"));
  m_holder.close();
  if (board) {
    QTRY_VERIFY(!cell(weaving).isEmpty() && cell(weaving) != QStringLiteral("<no row>"));
  } else {
    QTRY_COMPARE(card("spPattern"), QStringLiteral("2-0-0-0"));
    QVERIFY(!card("joPSRPattern").isEmpty());
  }
  QTRY_COMPARE(PendingSave::notice(), QString());
  QCOMPARE(messages.messages(), QStringList());
}

// Typing in a character's notes while another program holds the lock, then another
// character shown and this one again: nothing is asked, the typing stays where it was typed,
// the other character shows its own notes, and all is stored once the lock ends.
void TestPendingQuestion::leavingACharacterAsksNothing() {
  RecordingMessages messages;
  exec(
      QStringLiteral("INSERT INTO NXCharacters (Narvex_id, Characters_id, NotesMotivation) "
                     "VALUES (1, 2, 'Rival \u0645\u0646\u0627\u0641\u0633 \u5BF9\u624B')"));
  openProject();
  m_window->tpMain->setCurrentIndex(PageNavigation::Characters);
  ctCharacter* protagonist = m_window->ctCharacters[0];
  ctCharacter* antagonist = m_window->ctCharacters[1];
  QPlainTextEdit* notes = protagonist->taCharacterNotes[0];
  QVERIFY(UserInput::clickOnDisplay(notes, UserInput::Press::Tap));
  holdLock();
  QTest::keyClicks(notes, QStringLiteral("Wants home"));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  for (int round = 0; round < 2; ++round) {
    QVERIFY(UserInput::clickTab(m_window->tpArchetypes, 1));
    QCOMPARE(antagonist->taCharacterNotes[0]->toPlainText(),
             QStringLiteral("Rival \u0645\u0646\u0627\u0641\u0633 \u5BF9\u624B"));
    QVERIFY(UserInput::clickTab(m_window->tpArchetypes, 0));
    QCOMPARE(notes->toPlainText(), QStringLiteral("Wants home"));
  }
  QCOMPARE(messages.messages(), QStringList());
  const QString stored = QStringLiteral(
      "SELECT NotesMotivation FROM NXCharacters WHERE Narvex_id=1 AND Characters_id=1");
  QCOMPARE(cell(stored), QStringLiteral("<no row>"));
  m_holder.close();
  QTRY_COMPARE(cell(stored), QStringLiteral("Wants home"));
  QTRY_COMPARE(PendingSave::notice(), QString());
  QCOMPARE(messages.messages(), QStringList());
}

// The notice comes when a write fails and goes once it is stored; whatever the writer points
// at (the throughline list, the act tabs and fields, the page tabs, the buttons along the
// bottom, the help) stays where it was meanwhile, and a press right after the notice came
// lands on what it was aimed at.
void TestPendingQuestion::noticeMovesNothing() {
  RecordingMessages messages;
  openProject();
  QWidget* field = typingAt(Place::ActNotes);
  QVERIFY(field);
  ctCardboard* board = m_window->ctCardboard1;
  QList<QWidget*> targets{field};
  targets << board->lbSPJ() << board->tpSPJO()->tabBar() << board->card(0)->sp_Headline()
          << m_window->tpMain->tabBar() << m_window->btnAddUpdate;
  targets << m_window->ctHTML;
  const auto places = [&targets] {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<QRect> rects;
    for (const QWidget* w : targets) rects << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return rects;
  };
  const QList<QRect> before = places();
  holdLock();
  QVERIFY(UserInput::typeOnDisplay(m_window, kBefore));
  QTRY_VERIFY(m_window->lblSaveNotice->isVisible());
  QCOMPARE(places(), before);
  // Aimed at the second act's tab as the notice came.
  QVERIFY(UserInput::clickOnDisplay(board->tpSPJO()->tabBar(), UserInput::Press::Tap,
                                    board->tpSPJO()->tabBar()->tabRect(1).center()));
  QTRY_COMPARE(board->tpSPJO()->currentIndex(), 1);
  QCOMPARE(board->card(0)->sbtnSignposts()->selectedIndex(), -1);
  m_holder.close();
  QTRY_VERIFY(m_window->lblSaveNotice->isHidden());
  QCOMPARE(places(), before);
  QCOMPARE(messages.messages(), QStringList());
}

// Typing in a weaving card's notes waits for the lock; on Encoding, a press on a throughline
// row asks nothing and stays on Encoding: the weaving card keeps its typing where it is, and
// its write goes in once the lock ends.
void TestPendingQuestion::encodingPressLeavesTheWeavingCard() {
  RecordingMessages messages;
  // Were it asked, the question is answered with Discard, and the test fails on its record.
  messages.onShow = [&messages](const RecordingMessages::Entry&) {
    messages.queue(MessageService::Answer::Alternate);
  };
  openProject();
  QWidget* field = typingAt(Place::WeavingNotes);
  QVERIFY(field);
  const QString stored = UserInput::textOf(field);
  holdLock();
  QVERIFY(UserInput::typeOnDisplay(m_window, kBefore));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  for (const int row : {0, 1, 0}) {
    QVERIFY(clickThroughline(row));
    QTRY_COMPARE(m_window->ctCardboard1->card(0)->idTL(), qint64(row + 1));
    QCOMPARE(m_window->tpMain->currentIndex(), int(PageNavigation::Encoding));
  }
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(UserInput::textOf(field), stored + kBefore);
  m_holder.close();
  QTRY_COMPARE(card("sp1Notes"), stored + kBefore);
  QTRY_COMPARE(PendingSave::notice(), QString());
  QCOMPARE(messages.messages(), QStringList());
}

// Another program holds an exclusive lock (its long transaction spilled its cache, or it
// commits a large change), which stops reads too. A page change, a press on the throughline
// shown, a signpost and Set! each answer at once: what they show of the theory's catalogue was
// read once and kept, and the project's rows are the document's. What cannot be read is told
// in the notice, which asks nothing and goes once reads get through again; the signpost and the
// inner perspective wait and are stored once the lock ends.
void TestPendingQuestion::exclusiveLockStandsNothingStill() {
  RecordingMessages messages;
  exec(QStringLiteral("UPDATE Narvex SET Q3TLMC='2-3-1-4' WHERE id=1;"));
  openProject();
  QVERIFY(typingAt(Place::ActNotes));
  ctCardboardDetails* act = m_window->ctCardboard1->card(0);
  // The menus read once, as the writer looks at them.
  act->popPSRDomain()->setCurrentIndex(2);
  act->popPSRConcern()->setCurrentIndex(act->popPSRConcern()->count() - 1);
  act->popPSRDomain()->setCurrentIndex(0);
  holdLock("EXCLUSIVE");

  QStringList slow;
  const auto timed = [&slow](const char* what, const std::function<void()>& step) {
    QElapsedTimer clock;
    clock.start();
    step();
    // A read that waited the connection's own seconds would take all of the bound.
    if (clock.elapsed() >= Db::DefaultBusyTimeoutMs / 2)
      slow << QStringLiteral("%1: %2 ms").arg(QLatin1String(what)).arg(clock.elapsed());
  };
  // Weaving was never shown: its board cannot be read, and the notice says so, asking nothing.
  timed("a page never shown and back", [this] {
    m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
    m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  });
  QVERIFY(m_window->lblSaveNotice->isVisible());
  QCOMPARE(m_window->lblSaveNotice->toolTip(), readLockedMessage());
  timed("the row shown pressed", [this] { QVERIFY(clickThroughline(0)); });
  timed("a signpost", [act] { QVERIFY(UserInput::clickSegment(act->sbtnSignposts(), 1)); });
  timed("Set!", [act] {
    act->popPSRDomain()->setCurrentIndex(2);
    act->popPSRConcern()->setCurrentIndex(act->popPSRConcern()->count() - 1);
    QVERIFY(act->btnSetPSR()->isEnabled());
    QVERIFY(UserInput::clickOnDisplay(act->btnSetPSR(), UserInput::Press::Tap));
  });
  QCOMPARE(slow, QStringList());
  QTRY_VERIFY(!act->btnSetPSR()->isEnabled());
  QCOMPARE(act->sbtnSignposts()->selectedIndex(), 1);
  // The write's notice comes first while the choices wait.
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  QCOMPARE(m_window->lblSaveNotice->toolTip(), PendingSave::notice());
  QCOMPARE(messages.messages(), QStringList());

  m_holder.close();
  QTRY_COMPARE(card("spPattern"), QStringLiteral("2-0-0-0"));
  QTRY_COMPARE(card("joDomainIDX"), QStringLiteral("2"));
  QVERIFY(!card("joPSRPattern").isEmpty());
  QTRY_COMPARE(PendingSave::notice(), QString());
  // Once reads get through again the notice goes.
  QTRY_VERIFY(m_window->lblSaveNotice->isHidden());
  QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestPendingQuestion)
#include "tst_pendingquestion.moc"
