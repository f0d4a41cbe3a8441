// Where the writer's typing waits while another program holds the database's write lock, a
// question comes only where the writer leaves a row for another one. Showing the row a panel
// shows already (the throughline row selected on Encoding, the weaving card shown) loads
// nothing, writes nothing first and asks nothing, and the keys typed right after the click go
// on into the window. A question that stands while the lock ends closes by itself once what
// it asks about is stored, and the row change that raised it goes on. The question and its
// Copy name and carry only the fields typed in. One stored cell typed in two places (an act
// card's caption and a weaving card's headline) keeps the last typing, whichever panel's
// write runs last.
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
#include "gui/controls/PendingSave.h"
#include "gui/controls/TabPanel.h"
#include "gui/controls/TextAreas.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/mainwindow/wStart.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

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
  void questionGoesOnceTheLockEnds();
  void questionNamesOnlyTheTypedFields();
  void lastTypingOfACellIsStored();

private:
  void exec(const QString& sql) const { QVERIFY2(Globals::db->exec(sql), qPrintable(sql)); }
  QString cell(const QString& sql) const;
  // The stored text of throughline 1's row.
  QString card(const char* column) const;
  void openProject();
  void holdLock();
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
  QString sql = QStringLiteral("DELETE FROM Narvex;");
  for (const QString& table : StoryTables::projectTableNames())
    if (table != QLatin1String("Narvex")) sql += QStringLiteral("DELETE FROM %1;").arg(table);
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
  QTreeWidgetItem* row = m_window->lbProject->topLevelItem(0);
  QVERIFY(row);
  row->setSelected(true);
  QCOMPARE(openProjectId(), qint64(1));
}

void TestPendingQuestion::holdLock() {
  QVERIFY(m_holder.open(m_dbPath, {}, true));
  QVERIFY(m_holder.exec(QStringLiteral("BEGIN IMMEDIATE")));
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

// Typing in the first act waits for the lock; the writer chooses another throughline and the
// question stands (the program's own box). The lock ends meanwhile: the typing is stored, the
// box closes by itself, unanswered, and the act cards show the throughline chosen.
void TestPendingQuestion::questionGoesOnceTheLockEnds() {
  // The program's own box.
  QtMessageService boxes;
  Dialogs::install(&boxes);
  openProject();
  QWidget* field = typingAt(Place::ActNotes);
  QVERIFY(field);
  const QString stored = UserInput::textOf(field);
  holdLock();
  QVERIFY(UserInput::typeOnDisplay(m_window, kBefore));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());

  ModalHelper::Unanswered seen;
  ModalHelper::expectToGo(
      seen,
      [this](QWidget* modal) {
        if (!Shots::folder().isEmpty()) Shots::take(modal->window(), QStringLiteral("question"));
        m_holder.close();
      },
      QStringLiteral("Discard"));
  // The press raises the question, which stands while its release arrives: what the click
  // came to is checked below.
  clickThroughline(1);
  QTRY_VERIFY_WITH_TIMEOUT(!seen.text.isEmpty(), 30000);
  QTRY_VERIFY_WITH_TIMEOUT(!seen.box, 30000);
  QCOMPARE(seen.text, kQuestion);
  QVERIFY(!seen.answered);
  QCOMPARE(card("sp1Notes"), stored + kBefore);
  // The row change went on: the cards show the Overall Story's row.
  QTRY_COMPARE(m_window->ctCardboard1->card(0)->idTL(), qint64(2));
  QCOMPARE(TextAreas::plainText(m_window->ctCardboard1->card(0)->sp_Headline()),
           QStringLiteral("War"));
  QCOMPARE(PendingSave::notice(), QString());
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

// The act card's caption and the weaving card's headline are one stored cell. Typed in the
// caption and then in the headline while the lock holds, the headline's typing is stored, even
// when the caption's write runs last once the lock ends; the act card shows it when its
// throughline is shown again.
void TestPendingQuestion::lastTypingOfACellIsStored() {
  RecordingMessages messages;
  openProject();
  QVERIFY(typingAt(Place::ActNotes));
  QLineEdit* caption = m_window->ctCardboard1->card(0)->sp_Headline();
  PendingSave* captionSave = caption->findChild<PendingSave*>();
  QVERIFY(captionSave);
  holdLock();
  const QString older = QStringLiteral(" older");
  const QString newer = QStringLiteral(" newer");
  QVERIFY(UserInput::clickOnDisplay(caption, UserInput::Press::Tap));
  QTest::keyClick(caption, Qt::Key_End);
  QVERIFY(UserInput::typeOnDisplay(m_window, older));
  QTRY_VERIFY(!PendingSave::notice().isEmpty());

  m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  m_window->ctWeaving1->deck(1)->press();
  QLineEdit* headline = m_window->whatHeadline;
  QCOMPARE(headline->text(), QStringLiteral("Leaves home"));
  PendingSave* headlineSave = headline->findChild<PendingSave*>();
  QVERIFY(headlineSave);
  QVERIFY(UserInput::clickOnDisplay(headline, UserInput::Press::Tap));
  QTest::keyClick(headline, Qt::Key_End);
  QVERIFY(UserInput::typeOnDisplay(m_window, newer));
  const QString last = QStringLiteral("Leaves home") + newer;
  QTRY_COMPARE(headline->text(), last);

  m_holder.close();
  // The panel of the newer typing writes first, the other's last.
  headlineSave->flush();
  captionSave->flush();
  QTRY_VERIFY(!PendingSave::anyPending());
  QCOMPARE(card("sp1Headline"), last);
  QCOMPARE(PendingSave::notice(), QString());
  QTRY_VERIFY(!PendingSave::anyPending());
  // The act card, its throughline shown again.
  QVERIFY(typingAt(Place::ActNotes));
  QCOMPARE(caption->text(), last);
  QTest::qWait(2 * PendingSave::PauseMs);
  QCOMPARE(card("sp1Headline"), last);
  QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestPendingQuestion)
#include "tst_pendingquestion.moc"
