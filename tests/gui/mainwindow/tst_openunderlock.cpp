// A project chosen in the list while another program holds a lock on the story file. Under a
// lock that stops reads (an exclusive one) the project is not opened at all: the window stands
// still no longer than one short wait, shows nothing empty in place of what is stored, says in
// words that the project could not be opened yet, takes no typing and stores nothing for it
// (Update! leaves its row as it was); once the lock ends it opens by itself, whole. A lock that
// comes while the opening reads undoes the opening as a whole. Under a read or write lock the
// project simply opens. The question asked while Update!'s row waits names only what changed.
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "gui/characters/CharactersPage.h"
#include "gui/characters/ctCharacter.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/questions/MainCharacterPage.h"
#include "gui/text/TextAreas.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <optional>

#include <sqlite3.h>

namespace {
const QString kTitle = QStringLiteral("Story \u0642\u0635\u0629 \u6545\u4E8B \U0001F4D6");
const QString kUnopened = QStringLiteral("could not be opened yet");

// The statements the window's connection starts while one lives: under an exclusive lock
// each of them waits the connection's short wait.
class StatementCount final {
public:
  explicit StatementCount(sqlite3* handle) : m_handle(handle) {
    sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementCount::onStatement, this);
  }
  ~StatementCount() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
  StatementCount(const StatementCount&) = delete;
  StatementCount& operator=(const StatementCount&) = delete;
  const QStringList& statements() const { return m_statements; }

private:
  static int onStatement(unsigned /*type*/, void* self, void* statement, void* /*sql*/) {
    static_cast<StatementCount*>(self)->m_statements
        << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
    return 0;
  }
  sqlite3* m_handle = nullptr;
  QStringList m_statements;
};
}  // namespace

class TestOpenUnderLock : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void openUnderLock_data();
  void openUnderLock();
  void lockDuringTheOpening();
  void questionNamesOnlyWhatChanged();

private:
  void exec(const QString& sql) const { QVERIFY2(Globals::db->exec(sql), qPrintable(sql)); }
  QString cell(const QString& sql) const;
  // Every column of project 1's row, as stored.
  QString storedRow() const;
  void holdLock(const QString& begin);
  QTreeWidgetItem* row() const;
  // The window shows project 1 whole, as stored.
  void verifyOpened() const;

  QTemporaryDir m_dir;
  QString m_dbPath;
  // The other program's connection.
  Db m_holder;
  std::optional<ProcessState> m_state;
  wStart* m_window = nullptr;
};

void TestOpenUnderLock::initTestCase() {
  m_dbPath = m_dir.filePath(QStringLiteral("openlock.db"));
  m_window = MainWindowFixture::open(m_dbPath);
  QVERIFY(m_window);
}

void TestOpenUnderLock::cleanupTestCase() {
  delete m_window;
  Globals::reset();
}

void TestOpenUnderLock::init() {
  m_state.emplace();
  const QString sql = MainWindowFixture::emptyProjectsSql();
  exec(sql + QStringLiteral("INSERT INTO Narvex (id, SDTitle, SDIdea, SDMainCharacter, Q1MC, "
                            "Q2Story, Q3TLMC, Q1Note) VALUES (1, '%1', 'An idea', 'Ada', "
                            "'1-2-1-2', '2-1-2-1', '2-3-1-4', 'Her notes');"
                            "INSERT INTO NXCharacters (CharacterName, Characters_id, Narvex_id) "
                            "VALUES ('Bea \u0628\u064A\u0627', 1, 1);")
                 .arg(kTitle));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject_Opening();
}

void TestOpenUnderLock::cleanup() {
  m_holder.close();
  PendingSave::discardAll();
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  m_state.reset();
}

QString TestOpenUnderLock::cell(const QString& sql) const {
  Query q = Globals::db->query(sql);
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

QString TestOpenUnderLock::storedRow() const {
  Query q = Globals::db->query(QStringLiteral("SELECT * FROM Narvex WHERE id=1"));
  if (!q.next()) return QStringLiteral("<no row>");
  QStringList values;
  for (int c = 0; c < q.columnCount(); ++c)
    values << q.columnName(c) + QLatin1Char('=') + q.valueType(c) + QLatin1Char(':') +
                  q.value(c).toString();
  return values.join(QLatin1Char('\n'));
}

void TestOpenUnderLock::holdLock(const QString& begin) {
  QVERIFY(m_holder.open(m_dbPath, {}, true));
  for (const QString& statement : begin.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    Query q = m_holder.query(statement);
    QVERIFY2(!q.failed(), qPrintable(q.error()));
    q.next();
    QVERIFY2(!q.hasError(), qPrintable(q.error()));
  }
}

QTreeWidgetItem* TestOpenUnderLock::row() const {
  for (int i = 0; i < m_window->lbProject->topLevelItemCount(); ++i)
    if (m_window->lbProject->topLevelItem(i)->data(0, Qt::UserRole).toLongLong() == 1)
      return m_window->lbProject->topLevelItem(i);
  return nullptr;
}

void TestOpenUnderLock::verifyOpened() const {
  QCOMPARE(openProjectId(), qint64(1));
  QCOMPARE(m_window->unopenedProject(), qint64(0));
  QCOMPARE(m_window->lblStoryCaption->text(), kTitle);
  QCOMPARE(m_window->StoryTitle->text(), kTitle);
  QVERIFY(m_window->StoryTitle->isEnabled());
  QCOMPARE(m_window->StoryIdea->text(), QStringLiteral("An idea"));
  QCOMPARE(m_window->MainCharacter->text(), QStringLiteral("Ada"));
  QCOMPARE(m_window->sbtnMainCharacter[0]->selectedIndex(), 0);
  QCOMPARE(m_window->sbtnMainCharacter[1]->selectedIndex(), 1);
  QCOMPARE(TextAreas::plainText(m_window->QMCNotes), QStringLiteral("Her notes"));
  QCOMPARE(Globals::nx->Q3TL[0].Pattern(), QStringLiteral("2-3-1-4"));
  QVERIFY(m_window->mainCharacterPage->isEnabled());
  QCOMPARE(TextAreas::plainText(m_window->ctCharacters[0]->txtCharacterName),
           QStringLiteral("Bea \u0628\u064A\u0627"));
  QVERIFY(OpenDocument::document());
}

void TestOpenUnderLock::openUnderLock_data() {
  QTest::addColumn<QString>("begin");
  QTest::addColumn<bool>("opens");
  QTest::newRow("read lock") << QStringLiteral("BEGIN; SELECT count(*) FROM Narvex") << true;
  QTest::newRow("write lock") << QStringLiteral("BEGIN IMMEDIATE") << true;
  QTest::newRow("exclusive lock") << QStringLiteral("BEGIN EXCLUSIVE") << false;
}

void TestOpenUnderLock::openUnderLock() {
  QFETCH(QString, begin);
  QFETCH(bool, opens);
  RecordingMessages messages;
  const QString before = storedRow();
  QTreeWidgetItem* item = row();
  QVERIFY(item);
  holdLock(begin);

  // The window stands still for each statement that waits for the lock: one wait at most.
  const int waitsBefore = Globals::db->lockWaits();
  QStringList waited;
  {
    const StatementCount count(Globals::db->handle());
    item->setSelected(true);
    waited = count.statements();
  }
  const int waits = Globals::db->lockWaits() - waitsBefore;
  QVERIFY2(waits <= 1, qPrintable(QString::number(waits)));
  QCOMPARE(messages.messages(), QStringList());
  if (opens) {
    verifyOpened();
    return;
  }
  // The project's row, read first, found the file locked, and the opening stopped there: no
  // read of the project's rows came after it (what else waited is the emptying of the pages:
  // catalogue lists and help).
  QVERIFY2(waited.value(0).startsWith(QLatin1String("SELECT * FROM Narvex")),
           qPrintable(waited.join(QLatin1Char('\n'))));
  for (const QString& statement : waited.mid(1))
    for (const QString& table : StoryTables::projectTableNames())
      QVERIFY2(!statement.contains(table), qPrintable(statement));
  // Not open, and said so; nothing empty shown in place of what is stored.
  QCOMPARE(openProjectId(), qint64(0));
  QCOMPARE(m_window->unopenedProject(), qint64(1));
  QVERIFY(!OpenDocument::document());
  const QString caption = m_window->lblStoryCaption->text();
  QVERIFY2(caption.contains(kUnopened) && caption.contains(QStringLiteral("nothing is lost")),
           qPrintable(caption));
  QVERIFY(!m_window->StoryTitle->isEnabled());
  QVERIFY(!m_window->mainCharacterPage->isEnabled());
  QVERIFY(!m_window->charactersPage->isEnabled());
  QVERIFY(m_window->lbProject->isEnabled());
  m_window->tpMain->setCurrentIndex(PageNavigation::MainCharacter);
  QCoreApplication::processEvents();
  Shots::take(m_window, QStringLiteral("unopened-page"));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  QCoreApplication::processEvents();
  Shots::take(m_window, QStringLiteral("unopened-storydata"));

  // What is typed where the window lets no one type, then Update!, Export and Delete: nothing
  // stored, nothing asked.
  m_window->StoryTitle->setText(QStringLiteral("Typed"));
  m_window->btnAddUpdate->click();
  m_window->btnExport->click();
  m_window->btnDelete->click();
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(openProjectId(), qint64(0));

  m_holder.close();
  QTRY_COMPARE(m_window->unopenedProject(), qint64(0));
  verifyOpened();
  m_window->tpMain->setCurrentIndex(PageNavigation::MainCharacter);
  QCoreApplication::processEvents();
  Shots::take(m_window, QStringLiteral("opened-page"));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  QCOMPARE(storedRow(), before);
  QCOMPARE(cell(QStringLiteral("SELECT count(*) FROM Narvex")), QStringLiteral("1"));
  QCOMPARE(messages.messages(), QStringList());
}

// The lock comes after the project's row was read, while the pages read their own rows: what
// the earlier pages showed goes again, and the project opens whole once the lock ends.
void TestOpenUnderLock::lockDuringTheOpening() {
  RecordingMessages messages;
  QTreeWidgetItem* item = row();
  QVERIFY(item);
  bool taken = false;
  const QMetaObject::Connection lockNow =
      connect(m_window->StoryTitle, &nxTextField::textChanged, this, [&] {
        if (std::exchange(taken, true)) return;
        holdLock(QStringLiteral("BEGIN EXCLUSIVE"));
      });
  item->setSelected(true);
  disconnect(lockNow);
  QVERIFY(taken);
  QCOMPARE(openProjectId(), qint64(0));
  QCOMPARE(m_window->unopenedProject(), qint64(1));
  QCOMPARE(m_window->StoryTitle->text(), QString());
  QCOMPARE(m_window->sbtnMainCharacter[0]->selectedIndex(), -1);
  QVERIFY(m_window->lblStoryCaption->text().contains(kUnopened));
  m_window->btnAddUpdate->click();
  m_holder.close();
  // A press on the row opens it at once.
  emit m_window->lbProject->itemPressed(item, 0);
  QCOMPARE(m_window->unopenedProject(), qint64(0));
  verifyOpened();
  QCOMPARE(messages.messages(), QStringList());
}

// Update!'s row waits behind an exclusive lock with one text changed: the question on leaving
// the project names that one alone.
void TestOpenUnderLock::questionNamesOnlyWhatChanged() {
  RecordingMessages messages;
  QTreeWidgetItem* item = row();
  QVERIFY(item);
  item->setSelected(true);
  verifyOpened();
  holdLock(QStringLiteral("BEGIN EXCLUSIVE"));
  m_window->StoryIdea->setText(QStringLiteral("A new idea"));
  m_window->btnAddUpdate->click();
  QTRY_VERIFY(!PendingSave::notice().isEmpty());
  messages.queue(MessageService::Answer::Alternate);
  m_window->lbProject->clearSelection();
  QStringList questions;
  for (const RecordingMessages::Entry& entry : messages.entries())
    if (entry.message == QLatin1String("What you typed has not been saved."))
      questions << entry.explanation;
  QCOMPARE(questions.size(), 1);
  QVERIFY2(questions.first().startsWith(
               QStringLiteral("Not saved: \u201CStory Idea\u201D on Story Data\n\n")),
           qPrintable(questions.first()));
}

QTEST_MAIN(TestOpenUnderLock)
#include "tst_openunderlock.moc"
