// The question about what waits, asked while another program holds the database's write lock
// and the project closes, shows the first value it names where it stands: the page, the
// throughline's row and act on the Encoding board, the character's slot and its dimension,
// the Narrative sub-page, in the window shown behind the question, with the field scrolled
// into view holding the typing that waits. Wherever the writer went after typing, and however
// small the window. Once answered, the window is back where the writer was.
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "gui/characters/ctCharacter.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {
const QString kQuestion = QStringLiteral("What you typed has not been saved.");
const QString kTyped = QStringLiteral(" waits");

// Where the writer types, and where they go after.
enum class Typing { ActNotes, WeavingCardNotes, CharacterNotes, PointOfViewNotes };

// What the window shows: the page, the board's row and act, the slot, the dimension, the
// Narrative sub-page.
struct Shown {
  int page = -1;
  int row = -1;
  int act = -1;
  int slot = -1;
  int dimension = -1;
  int narrative = -1;
  bool operator==(const Shown&) const = default;
};

QString describe(const Shown& s) {
  return QStringLiteral("page %1, row %2, act %3, slot %4, dimension %5, narrative %6")
      .arg(s.page)
      .arg(s.row)
      .arg(s.act)
      .arg(s.slot)
      .arg(s.dimension)
      .arg(s.narrative);
}

// Scrolls the pages that hold the control until it shows, or (away) until it shows no more.
void scroll(QWidget* control, bool away) {
  for (QWidget* w = control->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
      if (!away) {
        area->ensureWidgetVisible(control, 0, 0);
        continue;
      }
      QScrollBar* bar = area->verticalScrollBar();
      const int top = control->mapTo(area->widget(), QPoint(0, 0)).y();
      bar->setValue(top > area->widget()->height() / 2 ? bar->minimum() : bar->maximum());
    }
}

// Whether the writer sees some of the control.
bool seen(const QWidget* control) {
  return control->isVisible() && !control->visibleRegion().isEmpty();
}
}  // namespace
Q_DECLARE_METATYPE(Typing)

class TestQuestionPlace : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void questionShowsTheTypingThatWaits_data();
  void questionShowsTheTypingThatWaits();

private:
  void exec(const QString& sql) const { QVERIFY2(Globals::db->exec(sql), qPrintable(sql)); }
  Shown shown() const;
  // Makes the place show (as the writer does) and puts the cursor at the end of its field.
  QWidget* typeAt(Typing typing);
  // Goes elsewhere on the field's page, as the writer may after typing.
  void goElsewhere(Typing typing);
  // The control that shows the typing where the question names it.
  QWidget* namedField(Typing typing) const;

  QTemporaryDir m_dir;
  QString m_dbPath;
  // The other program's connection that holds the write lock.
  Db m_holder;
  std::optional<ProcessState> m_state;
  wStart* m_window = nullptr;
};

void TestQuestionPlace::initTestCase() {
  m_dbPath = m_dir.filePath(QStringLiteral("question.db"));
  m_window = MainWindowFixture::open(m_dbPath);
  QVERIFY(m_window);
  // The least size, at which the pages scroll.
  QVERIFY(MainWindowFixture::resizeContent(m_window, QSize(1280, 800)));
}

void TestQuestionPlace::cleanupTestCase() {
  delete m_window;
  Globals::reset();
}

// Story 1 has the rows of its Main Character and Overall Story throughlines.
void TestQuestionPlace::init() {
  m_state.emplace();
  const QString sql = MainWindowFixture::emptyProjectsSql();
  exec(sql + QStringLiteral(
                 "INSERT INTO Narvex (id, SDTitle) VALUES (1, 'Story');"
                 "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, sp1Notes) "
                 "VALUES (1, 1, 'Leaves home', 'At night'), (1, 2, 'War', 'Ruins');"));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject_Opening();
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
  QTreeWidgetItem* row = UserInput::row(m_window->lbProject, QStringLiteral("Story"));
  QVERIFY(row);
  row->setSelected(true);
  QCOMPARE(openProjectId(), qint64(1));
}

void TestQuestionPlace::cleanup() {
  m_holder.close();
  PendingSave::discardAll();
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  m_state.reset();
}

Shown TestQuestionPlace::shown() const {
  Shown s;
  s.page = m_window->tpMain->currentIndex();
  if (s.page == PageNavigation::Encoding) {
    s.row = m_window->ctCardboard1->selectedRow();
    s.act = m_window->ctCardboard1->tpSPJO()->currentIndex();
  } else if (s.page == PageNavigation::Characters) {
    s.slot = m_window->tpArchetypes->currentIndex();
    s.dimension = m_window->ctCharacters[size_t(s.slot)]->tpDimension->currentIndex();
  } else if (s.page == PageNavigation::Narrative) {
    s.narrative = m_window->tpNarrative->currentIndex();
  }
  return s;
}

QWidget* TestQuestionPlace::typeAt(Typing typing) {
  QWidget* field = nullptr;
  switch (typing) {
    case Typing::ActNotes: {
      // The Main Character's row, its first act.
      m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
      ctCardboard* board = m_window->ctCardboard1;
      QTableWidget* list = board->lbSPJ();
      scroll(list, false);
      if (!UserInput::clickOnDisplay(list->viewport(), UserInput::Press::Tap,
                                     list->visualItemRect(list->item(0, 1)).center()) ||
          !QTest::qWaitFor([board] { return board->card(0)->isBound(); }, 5000))
        return nullptr;
      field = board->card(0)->sp_Notes();
      break;
    }
    case Typing::WeavingCardNotes:
      // The Overall Story's first card: its signpost notes.
      m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
      m_window->ctWeaving1->deck(2)->press();
      if (!QTest::qWaitFor([this] { return !m_window->gbWeavingInfo->arrID.isEmpty(); }, 5000))
        return nullptr;
      field = m_window->whatNotes;
      break;
    case Typing::CharacterNotes:
      // The Protagonist's motivation.
      m_window->tpMain->setCurrentIndex(PageNavigation::Characters);
      m_window->tpArchetypes->setCurrentIndex(0);
      m_window->ctCharacters[0]->tpDimension->setCurrentIndex(0);
      field = m_window->ctCharacters[0]->taCharacterNotes[0];
      break;
    case Typing::PointOfViewNotes:
      m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
      m_window->tpNarrative->setCurrentIndex(3);
      field = m_window->ctPOV1->taPOVNotes;
      break;
  }
  scroll(field, false);
  if (!UserInput::clickOnDisplay(field, UserInput::Press::Tap)) return nullptr;
  QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
  return field;
}

void TestQuestionPlace::goElsewhere(Typing typing) {
  switch (typing) {
    case Typing::ActNotes:
      // The Overall Story's row.
      scroll(m_window->ctCardboard1->lbSPJ(), false);
      QVERIFY(UserInput::clickCell(m_window->ctCardboard1->lbSPJ(), 1, 1));
      QTRY_COMPARE(m_window->ctCardboard1->card(0)->idTL(), qint64(2));
      break;
    case Typing::WeavingCardNotes:
      // The Main Character's row on the board, before the Overall Story's card was typed in.
      break;
    case Typing::CharacterNotes:
      m_window->ctCharacters[0]->tpDimension->setCurrentIndex(2);
      m_window->tpArchetypes->setCurrentIndex(3);
      break;
    case Typing::PointOfViewNotes:
      m_window->tpNarrative->setCurrentIndex(1);
      break;
  }
}

QWidget* TestQuestionPlace::namedField(Typing typing) const {
  switch (typing) {
    case Typing::ActNotes:
    case Typing::WeavingCardNotes:
      return m_window->ctCardboard1->card(0)->sp_Notes();
    case Typing::CharacterNotes:
      return m_window->ctCharacters[0]->taCharacterNotes[0];
    case Typing::PointOfViewNotes:
      return m_window->ctPOV1->taPOVNotes;
  }
  return nullptr;
}

void TestQuestionPlace::questionShowsTheTypingThatWaits_data() {
  QTest::addColumn<Typing>("typing");
  QTest::addColumn<int>("where");  // the page left for at last
  QTest::addColumn<Shown>("expected");
  // Whether the field is out of sight before the writer leaves for the last page: scrolled
  // away on its page (the act card's page does not scroll at this size), or on another page.
  QTest::addColumn<bool>("hidden");
  QTest::newRow("an act's notes, another throughline pressed after")
      << Typing::ActNotes << int(PageNavigation::Premise)
      << Shown{PageNavigation::Encoding, 0, 0, -1, -1, -1} << false;
  QTest::newRow("a weaving card's notes, no throughline chosen on Encoding")
      << Typing::WeavingCardNotes << int(PageNavigation::StoryData)
      << Shown{PageNavigation::Encoding, 1, 0, -1, -1, -1} << true;
  QTest::newRow("a character's notes, another slot and dimension after")
      << Typing::CharacterNotes << int(PageNavigation::Encoding)
      << Shown{PageNavigation::Characters, -1, -1, 0, 0, -1} << true;
  QTest::newRow("the point of view's notes, another sub-page after")
      << Typing::PointOfViewNotes << int(PageNavigation::Weaving)
      << Shown{PageNavigation::Narrative, -1, -1, -1, -1, 3} << true;
}

void TestQuestionPlace::questionShowsTheTypingThatWaits() {
  QFETCH(Typing, typing);
  QFETCH(int, where);
  QFETCH(Shown, expected);
  QFETCH(bool, hidden);
  RecordingMessages messages;
  QWidget* field = typeAt(typing);
  QVERIFY(field);
  const QString typed = UserInput::textOf(field) + kTyped;
  QVERIFY(m_holder.open(m_dbPath, {}, true));
  QVERIFY(m_holder.exec(QStringLiteral("BEGIN IMMEDIATE")));
  QVERIFY(UserInput::typeOnDisplay(m_window, kTyped));
  QTRY_COMPARE(UserInput::textOf(field), typed);
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  // Elsewhere on the field's page, scrolled away from the field, then another page.
  goElsewhere(typing);
  if (QTest::currentTestFailed()) return;
  QWidget* named = namedField(typing);
  scroll(named, true);
  QCOMPARE(!seen(named), hidden);
  m_window->tpMain->setCurrentIndex(where);

  // What the window shows behind the question; Discard lets the project close.
  std::optional<Shown> asked;
  QString fieldText;
  bool fieldSeen = false;
  messages.onShow = [&](const RecordingMessages::Entry& entry) {
    if (entry.message != kQuestion) return;
    asked = shown();
    fieldText = UserInput::textOf(named);
    fieldSeen = seen(named);
    messages.queue(MessageService::Answer::Alternate);
  };
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  QCOMPARE(messages.messages(), QStringList{kQuestion});
  QVERIFY(asked);
  QVERIFY2(*asked == expected,
           qPrintable(describe(*asked) + QStringLiteral(" | expected ") + describe(expected) +
                      QStringLiteral("\n") + messages.entries().first().explanation));
  QCOMPARE(fieldText, typed);
  QVERIFY2(fieldSeen, qPrintable(messages.entries().first().explanation));
  QCOMPARE(openProjectId(), qint64(0));
  // Back where the writer was.
  QCOMPARE(m_window->tpMain->currentIndex(), int(PageNavigation::StoryData));
}

QTEST_MAIN(TestQuestionPlace)

#include "tst_questionplace.moc"
