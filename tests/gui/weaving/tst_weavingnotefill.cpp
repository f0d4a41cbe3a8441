// A weaving card's long note in the rich notes of the Weaving page: it goes in in small parts over
// several turns of the event loop, the stored note whole all the while; what the writer types
// meanwhile (each key as the display delivers it) goes in where typed, is stored whole with the
// rest of the note, and Ctrl+Z takes it back, never a part of the note; another card chosen, or
// the page left, while the note fills shows and keeps the right note.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/document/OpenDocument.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/WindowPlace.h"
#include "gui/text/TextAreas.h"
#include "gui/weaving/WeavingPage.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <memory>
#include <optional>

namespace {
// A writer's note of about n characters, Latin, Arabic, Chinese and emoji mixed, in lines of
// some 80.
QString noteOf(qsizetype n) {
  const QString words = QString::fromUtf8(
      "The keeper counts the stairs again \u0627\u0644\u0645\u0646\u0627\u0631\u0629 "
      "\u706f\u5854\u5b88\u62a4\u8005 \U0001F3EE\U0001F30A ");
  QString note;
  note.reserve(n + words.size());
  while (note.size() < n) note += words;
  note.truncate(n);
  for (qsizetype i = 80; i < note.size(); i += 81)
    if (!note.at(i).isSurrogate()) note[i] = QLatin1Char('\n');
  return note;
}

// The most characters the notes take into their document in one go: laying out more in one
// call stood the page still for a tenth of a second and more.
constexpr int kLargestPart = 20000;
}  // namespace

class TestWeavingNoteFill : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void noteGoesInOverTurnsInSmallParts();
  void keysWhileFillingLandWhereTypedAndAreStored();
  void undoTakesBackKeysNeverTheNote();
  void otherCardOrPageLeftWhileFilling_data();
  void otherCardOrPageLeftWhileFilling();

private:
  QString stored(qint64 rowId);
  // The characters the notes' document holds.
  int inArea() const { return m_page->whatNotes->document()->characterCount() - 1; }
  QString shown() const { return m_page->whatNotes->toPlainText(); }
  // The notes have the keyboard, the cursor at position.
  void putCursor(int position);
  bool type(const QString& keys) { return UserInput::typeOnDisplay(m_host.get(), keys); }
  bool undo() { return UserInput::chordOnDisplay(m_host.get(), {"Control_L", "z"}); }
  // Runs the event loop until the notes hold the text whole and take keys, at most a minute.
  bool waitUntilWhole(const QString& text);

  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
  std::optional<RecordingMessages> m_messages;
  std::unique_ptr<QWidget> m_host;
  WeavingPage* m_page = nullptr;
  QString m_note;
};

void TestWeavingNoteFill::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("fill.db")));
  QVERIFY(Globals::db);
  Globals::dbversion = TestEnv::programDbVersionText();
  m_note = noteOf(600000);
}

// Story 7's Main Character card holds the long note, its Overall Story card a short one.
void TestWeavingNoteFill::init() {
  m_state.emplace();
  m_messages.emplace();
  QVERIFY(
      Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment; DELETE FROM StoryWeaving;"
                                       "DELETE FROM Narvex; INSERT INTO Narvex (id) VALUES (7);")));
  QVERIFY(Globals::db
              ->query(QStringLiteral("INSERT INTO StoryDevelopment (id, Narvex_id, Throughline_id, "
                                     "sp1Headline, sp1Notes) VALUES (31, 7, 1, 'Leaves home', ?), "
                                     "(32, 7, 2, 'War', 'A short note \u706f\u5854 \U0001F3EE.')"),
                      {m_note})
              .exec());
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = 7;
  m_host = std::make_unique<QWidget>();
  m_host->resize(834, 840);
  WindowPlace::setOrigin(m_host.get(), {22, 110});
  m_page = new WeavingPage(m_host.get());
  m_page->ctWeaving1->DBShowCards();
  m_host->show();
  m_host->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
}

void TestWeavingNoteFill::cleanup() {
  m_host.reset();
  if (m_messages) QCOMPARE(m_messages->messages(), QStringList());
  m_messages.reset();
  m_state.reset();
}

void TestWeavingNoteFill::cleanupTestCase() {
  if (wStart::exists()) delete wStart::instance();
  Globals::reset();
}

QString TestWeavingNoteFill::stored(qint64 rowId) {
  Query q = Globals::db->query(QStringLiteral("SELECT sp1Notes FROM StoryDevelopment WHERE id=?"),
                               {rowId});
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

void TestWeavingNoteFill::putCursor(int position) {
  QTextEdit* notes = m_page->whatNotes;
  notes->setFocus(Qt::MouseFocusReason);
  QTextCursor cursor = notes->textCursor();
  cursor.setPosition(position);
  notes->setTextCursor(cursor);
}

bool TestWeavingNoteFill::waitUntilWhole(const QString& text) {
  QTextEdit* notes = m_page->whatNotes;
  return QTest::qWaitFor([&] { return inArea() == text.size() && !notes->isReadOnly(); }, 60000);
}

// The card's note goes in over several turns, no part larger than the page lays out at once,
// while whoever reads the notes reads the note whole; the stored note is never touched.
void TestWeavingNoteFill::noteGoesInOverTurnsInSmallParts() {
  QTextEdit* notes = m_page->whatNotes;
  int largest = 0;
  int parts = 0;
  connect(notes->document(), &QTextDocument::contentsChange, this, [&](int, int, int added) {
    largest = std::max(largest, added);
    parts += added > 0 ? 1 : 0;
  });
  int turns = 0;
  QTimer turn;
  connect(&turn, &QTimer::timeout, this, [&turns] { ++turns; });
  turn.start(0);
  m_page->ctWeaving1->deck(1)->press();
  QVERIFY2(inArea() < m_note.size(), "the note went in whole in one call");
  QVERIFY(m_note.startsWith(shown()));
  QCOMPARE(TextAreas::plainText(notes), m_note);
  QVERIFY(notes->isReadOnly());
  const int turnsAtShow = turns;
  QVERIFY(waitUntilWhole(m_note));
  turn.stop();
  QCOMPARE(shown(), m_note);
  QVERIFY2(turns - turnsAtShow >= 2, qPrintable(QString::number(turns - turnsAtShow)));
  QVERIFY2(parts >= m_note.size() / kLargestPart, qPrintable(QString::number(parts)));
  QVERIFY2(largest <= kLargestPart, qPrintable(QString::number(largest)));
  QVERIFY(notes->acceptRichText());
  OpenDocument::storeNow();
  QCOMPARE(stored(31), m_note);
}

// Keys typed into the part shown go in where typed at once and are stored with the whole note,
// also while the rest still comes in; the parts that follow leave the cursor where it is.
void TestWeavingNoteFill::keysWhileFillingLandWhereTypedAndAreStored() {
  m_page->ctWeaving1->deck(1)->press();
  putCursor(5);
  QVERIFY(type(QStringLiteral("ab")));
  const int partShown = inArea();
  QVERIFY2(partShown < m_note.size() + 2, "the note was whole before the keys");
  QString expected = m_note;
  expected.insert(5, QStringLiteral("ab"));
  QCOMPARE(TextAreas::plainText(m_page->whatNotes), expected);
  OpenDocument::storeNow();
  QCOMPARE(stored(31), expected);

  QTRY_VERIFY(inArea() > partShown);
  QVERIFY(type(QStringLiteral("c")));
  expected.insert(7, QLatin1Char('c'));
  QCOMPARE(TextAreas::plainText(m_page->whatNotes), expected);
  QVERIFY(waitUntilWhole(expected));
  QCOMPARE(shown(), expected);
  QCOMPARE(m_page->whatNotes->textCursor().position(), 8);
  OpenDocument::storeNow();
  QCOMPARE(stored(31), expected);
}

// Ctrl+Z takes back the keys typed while the note fills, also once it is whole, and never a
// part of the note: the note is whole in the notes and stored whole after each.
void TestWeavingNoteFill::undoTakesBackKeysNeverTheNote() {
  m_page->ctWeaving1->deck(1)->press();
  QTextEdit* notes = m_page->whatNotes;
  putCursor(5);
  QVERIFY(type(QStringLiteral("ab")));
  const int partShown = inArea();
  QVERIFY2(partShown < m_note.size() + 2, "the note was whole before the keys");
  QTRY_VERIFY(inArea() > partShown);
  // A part that came in between two keys parts them: each is a step of its own then.
  QString typedOnce = m_note;
  typedOnce.insert(5, QLatin1Char('a'));
  QVERIFY(undo());
  if (TextAreas::plainText(notes) == typedOnce) QVERIFY(undo());
  QCOMPARE(TextAreas::plainText(notes), m_note);
  QVERIFY(m_note.startsWith(shown()));
  const int afterUndo = inArea();
  // Nothing more to take back: the note's parts stay.
  QVERIFY(undo());
  QVERIFY(inArea() >= afterUndo);
  QCOMPARE(TextAreas::plainText(notes), m_note);
  OpenDocument::storeNow();
  QCOMPARE(stored(31), m_note);

  // Typed again while it fills, taken back once it is whole.
  putCursor(3);
  QVERIFY(type(QStringLiteral("x")));
  QString expected = m_note;
  expected.insert(3, QLatin1Char('x'));
  QCOMPARE(TextAreas::plainText(notes), expected);
  QVERIFY(waitUntilWhole(expected));
  QVERIFY(undo());
  QCOMPARE(shown(), m_note);
  QCOMPARE(TextAreas::plainText(notes), m_note);
  QVERIFY(undo());
  QCOMPARE(shown(), m_note);
  OpenDocument::storeNow();
  QCOMPARE(stored(31), m_note);
  // The notes take keys as ever.
  putCursor(0);
  QVERIFY(type(QStringLiteral("y")));
  OpenDocument::storeNow();
  QCOMPARE(stored(31), QLatin1Char('y') + m_note);
}

void TestWeavingNoteFill::otherCardOrPageLeftWhileFilling_data() {
  QTest::addColumn<bool>("typeFirst");
  QTest::addColumn<bool>("leavePage");
  QTest::newRow("another card") << false << false;
  QTest::newRow("another card, typed into the part shown") << true << false;
  QTest::newRow("page left") << false << true;
  QTest::newRow("page left, typed into the part shown") << true << true;
}

// Another card chosen while the note fills shows that card's note, and the long one stays stored
// as it was with what was typed into it; chosen again, it fills whole. The page left while the
// note fills shows it whole when it is back.
void TestWeavingNoteFill::otherCardOrPageLeftWhileFilling() {
  QFETCH(bool, typeFirst);
  QFETCH(bool, leavePage);
  const QString other = QStringLiteral("A short note \u706f\u5854 \U0001F3EE.");
  m_page->ctWeaving1->deck(1)->press();
  QString expected = m_note;
  if (typeFirst) {
    putCursor(5);
    QVERIFY(type(QStringLiteral("ab")));
    expected.insert(5, QStringLiteral("ab"));
  }
  QVERIFY2(inArea() < expected.size(), "the note was whole first");
  if (leavePage) {
    m_page->hide();
    QVERIFY(QTest::qWaitFor([this, &expected] { return inArea() == expected.size(); }, 60000));
    m_page->show();
    QVERIFY(waitUntilWhole(expected));
    QCOMPARE(shown(), expected);
    QCOMPARE(TextAreas::plainText(m_page->whatNotes), expected);
    OpenDocument::storeNow();
    QCOMPARE(stored(31), expected);
    return;
  }
  m_page->ctWeaving1->deck(2)->press();
  QCOMPARE(m_page->gbWeavingInfo->title(), QStringLiteral("OS: Signpost 1"));
  QCOMPARE(shown(), other);
  QCOMPARE(stored(31), expected);
  // Turns go by: nothing of the long note comes into the other card's notes.
  QTest::qWait(200);
  QCOMPARE(shown(), other);
  QCOMPARE(TextAreas::plainText(m_page->whatNotes), other);
  QVERIFY(!m_page->whatNotes->isReadOnly());
  OpenDocument::storeNow();
  QCOMPARE(stored(32), other);
  QCOMPARE(stored(31), expected);

  m_page->ctWeaving1->deck(1)->press();
  QVERIFY(inArea() < expected.size());
  QVERIFY(waitUntilWhole(expected));
  QCOMPARE(shown(), expected);
  QCOMPARE(stored(31), expected);
  QVERIFY(Shots::take(m_host.get(), QStringLiteral("weave-long-note")));
}

QTEST_MAIN(TestWeavingNoteFill)
#include "tst_weavingnotefill.moc"
