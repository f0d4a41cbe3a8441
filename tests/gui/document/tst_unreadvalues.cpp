// What the panels of an open project show of a value they could not read because another
// program holds an exclusive lock on the story file: never an empty value that takes typing,
// but the words that it waits, in a control that takes no change; the lock ended, the value is
// read by itself within a few probes and shown, and the control takes typing again, which is
// stored. Under a read or a write lock reads get through: the value shows at once.
#include "support/MainWindowFixture.h"
#include "support/OtherProgram.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/document/ProjectDocument.h"
#include "core/encoding/SignpostBoard.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "gui/characters/ctCharacter.h"
#include "gui/controls/RadioGroup.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/genre/ctGenre.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/text/TextAreas.h"
#include "gui/text/UnreadMark.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/dbDesktopTextField.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <optional>

namespace {
enum class Reader {
  GenreNotes,
  DeviceAge,
  DeviceQuestion,
  AlternateWorld,
  PointOfViewNotes,
  ActHeadline,
  ActNotes,
  WeavingNotes,
  CharacterName,
  CharacterNotes
};
// What another program holds on the story file.
using Lock = OtherProgram::Lock;

// Within a few probes of the reads: generous for a loaded machine.
constexpr int kFewProbesMs = 40 * DbReads::probeIntervalMs;

bool isReadOnly(const QWidget* w) {
  if (auto* field = qobject_cast<const QLineEdit*>(w)) return field->isReadOnly();
  if (auto* area = qobject_cast<const QPlainTextEdit*>(w)) return area->isReadOnly();
  if (auto* area = qobject_cast<const QTextEdit*>(w)) return area->isReadOnly();
  return !w->isEnabled();
}

QString placeholder(const QWidget* w) {
  if (auto* field = qobject_cast<const QLineEdit*>(w)) return field->placeholderText();
  if (auto* area = qobject_cast<const QPlainTextEdit*>(w)) return area->placeholderText();
  if (auto* area = qobject_cast<const QTextEdit*>(w)) return area->placeholderText();
  return {};
}
}  // namespace
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Lock)

class TestUnreadValues : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void unreadValueWaitsAndIsReadAgain_data();
  void unreadValueWaitsAndIsReadAgain();
  void shownAtOnceWhileReadsGetThrough_data();
  void shownAtOnceWhileReadsGetThrough();
  void boardRowWaitsAndIsReadAgain();
  void sceneboardWaitsAndIsReadAgain();

private:
  void exec(const QString& sql) const { QVERIFY2(Globals::db->exec(sql), qPrintable(sql)); }
  QVariant cell(const QString& sql) const;
  void openProject();
  // Every value of the project is read anew from the file at its next use, as after opening.
  void freshDocument();
  void hold(Lock lock);
  void release();
  static void addReaderRows(const std::function<void(const char*, Reader)>& row);
  // What is done before the lock so that the reader shows the project when it is shown again
  // (an act card is bound to its throughline by a press in the list).
  void prepare(Reader reader);
  QWidget* show(Reader reader);
  // Away from the reader's page and back.
  QWidget* showAgain(Reader reader);
  QString stored(Reader reader) const;
  static QString storedBefore(Reader reader);

  QTemporaryDir m_dir;
  QString m_dbPath;
  // The other program's connection.
  Db m_holder;
  std::optional<ProcessState> m_state;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

void TestUnreadValues::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  m_dbPath = m_dir.filePath(QStringLiteral("unread.db"));
  m_window = MainWindowFixture::open(m_dbPath);
  QVERIFY(m_window);
}

void TestUnreadValues::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestUnreadValues::init() {
  m_state.emplace();
  const QString sql = MainWindowFixture::emptyProjectsSql();
  exec(sql + QStringLiteral(
                 "INSERT INTO Narvex (id, SDTitle, GenreNotes) VALUES (1, 'Story', 'Noir');"
                 "INSERT INTO StorySGNarrative (Narvex_id, SAMAge, SAMQuestion, AlternateWorld, "
                 "POVNotes) VALUES (1, '12', 'Who knew?', 'Mars', 'Close third');"
                 "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, sp1Notes) "
                 "VALUES (1, 1, 'Leaves home', 'At night'), (1, 2, 'War', NULL);"
                 "INSERT INTO NXCharacters (Narvex_id, Characters_id, CharacterName, "
                 "NotesMotivation, CharacterSex, CharacterTeamID) "
                 "VALUES (1, 1, 'Ada', 'Wants out', 1, 0);"));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject_Opening();
  m_messages->clear();
}

void TestUnreadValues::cleanup() {
  release();
  PendingSave::discardAll();
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  m_state.reset();
}

QVariant TestUnreadValues::cell(const QString& sql) const {
  Query q = Globals::db->query(sql);
  return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
}

void TestUnreadValues::openProject() {
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  QTreeWidgetItem* row = m_window->lbProject->topLevelItem(0);
  QVERIFY(row);
  row->setSelected(true);
  QCOMPARE(openProjectId(), qint64(1));
}

void TestUnreadValues::freshDocument() {
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  ProjectDocument::forget();
}

void TestUnreadValues::hold(Lock lock) { QVERIFY(OtherProgram::hold(m_holder, m_dbPath, lock)); }

void TestUnreadValues::release() { OtherProgram::release(m_holder); }

void TestUnreadValues::addReaderRows(const std::function<void(const char*, Reader)>& row) {
  const std::pair<const char*, Reader> readers[] = {
      {"genre notes", Reader::GenreNotes},
      {"device age", Reader::DeviceAge},
      {"device question", Reader::DeviceQuestion},
      {"alternate world", Reader::AlternateWorld},
      {"point-of-view notes", Reader::PointOfViewNotes},
      {"act headline", Reader::ActHeadline},
      {"act notes", Reader::ActNotes},
      {"weaving notes", Reader::WeavingNotes},
      {"character name", Reader::CharacterName},
      {"character notes", Reader::CharacterNotes}};
  for (const auto& [name, reader] : readers) row(name, reader);
}

void TestUnreadValues::prepare(Reader reader) {
  if (reader == Reader::ActHeadline || reader == Reader::ActNotes) QVERIFY(show(reader));
}

QWidget* TestUnreadValues::show(Reader reader) {
  const auto narrative = [this](int subPage) {
    m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
    m_window->tpNarrative->setCurrentIndex(subPage);
  };
  switch (reader) {
    case Reader::GenreNotes:
      narrative(0);
      return m_window->ctGenre1->taGenreNotes;
    case Reader::DeviceAge:
      narrative(1);
      return m_window->ctNarrativeDevice1->txtAge;
    case Reader::DeviceQuestion:
      narrative(1);
      return m_window->ctNarrativeDevice1->SAMQuestion;
    case Reader::AlternateWorld:
      narrative(2);
      return m_window->ctPOP1->taAlternateWorld;
    case Reader::PointOfViewNotes:
      narrative(3);
      return m_window->ctPOV1->taPOVNotes;
    case Reader::ActHeadline:
    case Reader::ActNotes: {
      m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
      // Bound already (prepare), the cards show their throughline again; else a press binds
      // them.
      if (m_window->ctCardboard1->selectedRow() < 0 &&
          !UserInput::clickCell(m_window->ctCardboard1->lbSPJ(), 0, 1))
        return nullptr;
      ctCardboardDetails* card = m_window->ctCardboard1->card(0);
      if (reader == Reader::ActHeadline) return card->sp_Headline();
      return card->sp_Notes();
    }
    case Reader::WeavingNotes:
      m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
      m_window->ctWeaving1->deck(1)->press();
      return m_window->whatNotes;
    case Reader::CharacterName:
    case Reader::CharacterNotes: {
      m_window->tpMain->setCurrentIndex(PageNavigation::Characters);
      // The panel reads its slot's character as the page loads it for the open project.
      ctCharacter* panel = m_window->ctCharacters[0];
      panel->setIdx(0);
      if (reader == Reader::CharacterName) return panel->txtCharacterName;
      return panel->taCharacterNotes[0];
    }
  }
  return nullptr;
}

QWidget* TestUnreadValues::showAgain(Reader reader) {
  switch (reader) {
    case Reader::DeviceAge:
    case Reader::DeviceQuestion:
    case Reader::AlternateWorld:
    case Reader::PointOfViewNotes:
      m_window->tpNarrative->setCurrentIndex(0);
      break;
    case Reader::GenreNotes:
      m_window->tpNarrative->setCurrentIndex(1);
      break;
    default:
      break;
  }
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  return show(reader);
}

QString TestUnreadValues::stored(Reader reader) const {
  const auto narrative = [this](const char* column) {
    return cell(QStringLiteral("SELECT %1 FROM StorySGNarrative WHERE Narvex_id=1")
                    .arg(QLatin1String(column)))
        .toString();
  };
  const auto card = [this](const char* column) {
    return cell(QStringLiteral(
                    "SELECT %1 FROM StoryDevelopment WHERE Narvex_id=1 AND Throughline_id=1")
                    .arg(QLatin1String(column)))
        .toString();
  };
  const auto character = [this](const char* column) {
    return cell(QStringLiteral("SELECT %1 FROM NXCharacters WHERE Narvex_id=1 AND Characters_id=1")
                    .arg(QLatin1String(column)))
        .toString();
  };
  switch (reader) {
    case Reader::GenreNotes:
      return cell(QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id=1")).toString();
    case Reader::DeviceAge:
      return narrative("SAMAge");
    case Reader::DeviceQuestion:
      return narrative("SAMQuestion");
    case Reader::AlternateWorld:
      return narrative("AlternateWorld");
    case Reader::PointOfViewNotes:
      return narrative("POVNotes");
    case Reader::ActHeadline:
      return card("sp1Headline");
    case Reader::ActNotes:
    case Reader::WeavingNotes:
      return card("sp1Notes");
    case Reader::CharacterName:
      return character("CharacterName");
    case Reader::CharacterNotes:
      return character("NotesMotivation");
  }
  return {};
}

QString TestUnreadValues::storedBefore(Reader reader) {
  switch (reader) {
    case Reader::GenreNotes:
      return QStringLiteral("Noir");
    case Reader::DeviceAge:
      return QStringLiteral("12");
    case Reader::DeviceQuestion:
      return QStringLiteral("Who knew?");
    case Reader::AlternateWorld:
      return QStringLiteral("Mars");
    case Reader::PointOfViewNotes:
      return QStringLiteral("Close third");
    case Reader::ActHeadline:
      return QStringLiteral("Leaves home");
    case Reader::ActNotes:
    case Reader::WeavingNotes:
      return QStringLiteral("At night");
    case Reader::CharacterName:
      return QStringLiteral("Ada");
    case Reader::CharacterNotes:
      return QStringLiteral("Wants out");
  }
  return {};
}

void TestUnreadValues::unreadValueWaitsAndIsReadAgain_data() {
  QTest::addColumn<Reader>("reader");
  addReaderRows([](const char* name, Reader reader) { QTest::newRow(name) << reader; });
}

// Shown while another program holds the file exclusively, the control says that its value
// waits and takes no typing, also when shown again under the lock; the lock ended, the value
// shows by itself and the control takes typing, which is stored over nothing it did not read.
void TestUnreadValues::unreadValueWaitsAndIsReadAgain() {
  QFETCH(Reader, reader);
  openProject();
  prepare(reader);
  freshDocument();
  hold(Lock::Exclusive);

  QWidget* control = show(reader);
  QVERIFY(control);
  QVERIFY2(isReadOnly(control), "a value not read takes no typing");
  QCOMPARE(TextAreas::plainText(control), QString());
  // A narrow field shows the start of the words, its tool tip all of them.
  QVERIFY2(!placeholder(control).isEmpty() && UnreadMark::words().startsWith(placeholder(control)),
           qPrintable(placeholder(control)));
  QCOMPARE(control->toolTip(), UnreadMark::words());
  if (reader == Reader::DeviceQuestion && !Shots::folder().isEmpty())
    Shots::take(m_window, QStringLiteral("unread-narrative-device"));
  // The panel's choices wait too: none is shown as if it were stored.
  const QList<RadioGroup*> choices = reader == Reader::PointOfViewNotes
                                         ? m_window->ctPOV1->findChildren<RadioGroup*>()
                                         : QList<RadioGroup*>();
  for (const RadioGroup* choice : choices) {
    QVERIFY(!choice->isEnabled());
    QCOMPARE(choice->selectedIndex(), -1);
  }
  control->setFocus();
  QTest::keyClicks(control, QStringLiteral("xy"));
  QCOMPARE(TextAreas::plainText(control), QString());
  // Shown again, still under the lock: it waits still.
  control = showAgain(reader);
  QVERIFY(control);
  QVERIFY(isReadOnly(control));
  QCOMPARE(TextAreas::plainText(control), QString());
  QCOMPARE(control->toolTip(), UnreadMark::words());

  release();
  const QString before = storedBefore(reader);
  QTRY_COMPARE_WITH_TIMEOUT(TextAreas::plainText(control), before, kFewProbesMs);
  QVERIFY(!isReadOnly(control));
  QVERIFY(control->toolTip() != UnreadMark::words());
  QCOMPARE(stored(reader), before);
  for (const RadioGroup* choice : choices) QVERIFY(choice->isEnabled());

  control->setFocus();
  QTest::keyClick(control, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(control, QStringLiteral("!"));
  QCOMPARE(TextAreas::plainText(control), before + QStringLiteral("!"));
  control->clearFocus();
  QTRY_COMPARE(stored(reader), before + QStringLiteral("!"));
}

void TestUnreadValues::shownAtOnceWhileReadsGetThrough_data() {
  QTest::addColumn<Reader>("reader");
  QTest::addColumn<Lock>("lock");
  addReaderRows([](const char* name, Reader reader) {
    QTest::addRow("%s, read lock", name) << reader << Lock::Read;
    QTest::addRow("%s, write lock", name) << reader << Lock::Write;
  });
}

// A reader or a writer elsewhere stops no read: the value shows at once and takes typing.
void TestUnreadValues::shownAtOnceWhileReadsGetThrough() {
  QFETCH(Reader, reader);
  QFETCH(Lock, lock);
  openProject();
  prepare(reader);
  freshDocument();
  hold(lock);
  QWidget* control = show(reader);
  QVERIFY(control);
  QCOMPARE(TextAreas::plainText(control), storedBefore(reader));
  QVERIFY(!isReadOnly(control));
  QVERIFY(!DbReads::instance().locked());
}

// The Encoding list's row of a throughline whose cards could not be read says so in its cells
// and cannot be chosen; the lock ended, it shows the headlines and binds the cards.
void TestUnreadValues::boardRowWaitsAndIsReadAgain() {
  openProject();
  freshDocument();
  hold(Lock::Exclusive);
  m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  QTableWidget* list = m_window->ctCardboard1->lbSPJ();
  QVERIFY(list->rowCount() >= 1);
  QTableWidgetItem* first = list->item(0, 1);
  QVERIFY(first);
  QCOMPARE(first->text(), UnreadMark::shortWords());
  QCOMPARE(first->toolTip(), UnreadMark::words());
  QVERIFY(!(first->flags() & Qt::ItemIsSelectable));
  UserInput::clickCell(list, 0, 1);
  QVERIFY(!m_window->ctCardboard1->card(0)->isBound());

  release();
  QTRY_COMPARE_WITH_TIMEOUT(list->item(0, 1)->text(), QStringLiteral("Leaves home"), kFewProbesMs);
  QCOMPARE(list->item(1, 1)->text(), QStringLiteral("War"));
  QVERIFY(list->item(0, 1)->toolTip().isEmpty());
  QVERIFY(UserInput::clickCell(list, 0, 1));
  ctCardboardDetails* card = m_window->ctCardboard1->card(0);
  QVERIFY(card->isBound());
  QCOMPARE(TextAreas::plainText(card->sp_Headline()), QStringLiteral("Leaves home"));
}

// The scene board whose order could not be read says so across it and takes no card; the
// lock ended, it shows the stored order, and a card placed then is stored after it.
void TestUnreadValues::sceneboardWaitsAndIsReadAgain() {
  openProject();
  // One card placed and stored.
  m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  ctWeaving* board = m_window->ctWeaving1;
  QVERIFY(board->addCard(Weaving::Card{
      cell(QStringLiteral("SELECT id FROM StoryDevelopment WHERE Throughline_id=1")).toLongLong(),
      1, 0}));
  QCOMPARE(board->board().cards().size(), 1);
  const QString order = ProjectDocument::current()->weaving().value_or(QString());
  QVERIFY(!order.isEmpty());
  QTRY_VERIFY(!ProjectDocument::current()->waits());

  freshDocument();
  hold(Lock::Exclusive);
  m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  auto* note = board->findChild<QLabel*>(QStringLiteral("lblBoardUnread"));
  QVERIFY2(note && note->isVisible(), "the board says that its order waits");
  QVERIFY(!board->lbSceneBoard()->isEnabled());
  QCOMPARE(note->text(), UnreadMark::words());
  // Nothing is placed on a board not read.
  QVERIFY(!board->addCard(Weaving::Card{1, 2, 0}));
  QCOMPARE(board->board().cards().size(), 0);

  release();
  QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), kFewProbesMs);
  QVERIFY(board->lbSceneBoard()->isEnabled());
  QCOMPARE(board->board().cards().size(), 1);
  QCOMPARE(ProjectDocument::current()->weaving().value_or(QString()), order);
}

QTEST_MAIN(TestUnreadValues)
#include "tst_unreadvalues.moc"
