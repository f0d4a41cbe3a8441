// The roads of the main window that read much while another program holds the story file: an
// export, the report's Details, a page shown for the first time, and Add! of a mode of
// expression. Another program is a second connection to the same file that holds a read lock
// (an open read transaction), a write lock or an exclusive lock. No road stands the window
// still for more than a moment: a read stopped by the lock ends the work at once. What could not be
// done says so in words, writes nothing half, and is done (or can be done again) once the lock
// ends.
#include "support/MainWindowFixture.h"
#include "support/OtherProgram.h"
#include "support/ProcessState.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexImport.h"
#include "core/pages/PageNavigation.h"
#include "core/report/NarvexReport.h"
#include "gui/controls/RadioGroup.h"
#include "gui/document/PendingSave.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/placement/TabPanel.h"
#include "gui/projects/ReportPage.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {
// What another program holds.
using Lock = OtherProgram::Lock;
// The window stands still for each statement that waits its moment for the lock (50 ms): a step
// under a lock lets at most this many wait, whatever the machine's speed.
constexpr int kMostWaits = 2;
const QString kNotExported = QStringLiteral("another program is using the story file");
}  // namespace
Q_DECLARE_METATYPE(Lock)

class TestLockedRoads : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void exportUnderLock_data();
  void exportUnderLock();
  void reportDetailsUnderLock_data();
  void reportDetailsUnderLock();
  void pageFirstShownUnderLock_data();
  void pageFirstShownUnderLock();
  void addModeWaitsForTheLock();
  void addModeWaitingGoesWithItsProject();

private:
  void exec(const QString& sql) const { QVERIFY2(Globals::db->exec(sql), qPrintable(sql)); }
  QStringList modes() const;
  void openProject();
  void hold(Lock lock);
  void release();
  // Runs the press and tells how many statements waited for the lock meanwhile: the window
  // stood still for each of them (a road that waited for each of its reads took several).
  static int waitsOf(const std::function<void()>& press);

  QTemporaryDir m_dir;
  QString m_dbPath;
  // The other program's connection.
  Db m_holder;
  std::optional<ProcessState> m_state;
  std::optional<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

void TestLockedRoads::initTestCase() {
  m_dbPath = m_dir.filePath(QStringLiteral("locked.db"));
  m_window = MainWindowFixture::open(m_dbPath);
  QVERIFY(m_window);
  QCOMPARE(Globals::db->busyTimeout(), Db::ShortBusyTimeoutMs);
}

void TestLockedRoads::cleanupTestCase() {
  delete m_window;
  Globals::reset();
}

// Story 1 with a title, a character and an act card.
void TestLockedRoads::init() {
  m_state.emplace();
  m_messages.emplace();
  const QString sql = MainWindowFixture::emptyProjectsSql();
  exec(sql +
       QStringLiteral("INSERT INTO Narvex (id, SDTitle, SDIdea) VALUES (1, 'Harbour', 'A ship');"
                      "INSERT INTO NXCharacters (Narvex_id, Characters_id, CharacterName) "
                      "VALUES (1, 1, 'Mira');"
                      "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline) "
                      "VALUES (1, 1, 'Leaves home');"));
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject_Opening();
  openProject();
}

void TestLockedRoads::cleanup() {
  release();
  PendingSave::discardAll();
  m_window->reportPage->rgNX->setSelectedIndex(0);
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_window->lbProject->clearSelection();
  m_messages.reset();
  m_state.reset();
}

QStringList TestLockedRoads::modes() const {
  QStringList result;
  Query q = Globals::db->query(QStringLiteral(
      "SELECT Throughline_id, ModeOfExpression_id FROM StorySGTLMOE WHERE Narvex_id = 1"));
  while (q.next()) result << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
  return result;
}

void TestLockedRoads::openProject() {
  QTreeWidgetItem* row = UserInput::row(m_window->lbProject, QStringLiteral("Harbour"));
  QVERIFY(row);
  row->setSelected(true);
  QCOMPARE(openProjectId(), qint64(1));
}

void TestLockedRoads::hold(Lock lock) { QVERIFY(OtherProgram::hold(m_holder, m_dbPath, lock)); }

void TestLockedRoads::release() { OtherProgram::release(m_holder); }

int TestLockedRoads::waitsOf(const std::function<void()>& press) {
  const int before = Globals::db->lockWaits();
  press();
  return Globals::db->lockWaits() - before;
}

void TestLockedRoads::exportUnderLock_data() {
  QTest::addColumn<Lock>("lock");
  QTest::addColumn<bool>("exported");  // under the lock
  QTest::newRow("read lock") << Lock::Read << true;
  QTest::newRow("write lock") << Lock::Write << true;
  QTest::newRow("exclusive lock") << Lock::Exclusive << false;
}

// Under a lock that stops reads the export says so at once and writes no file; once the lock
// ends, the same press exports the whole project. Where reads get through, it exports.
void TestLockedRoads::exportUnderLock() {
  QFETCH(Lock, lock);
  QFETCH(bool, exported);
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Export ..."));
  RecordingFileDialogs files;
  const QString path = m_dir.filePath(QStringLiteral("harbour.js"));
  QFile::remove(path);
  hold(lock);
  files.choose(path);
  const int waits = waitsOf([this] { m_window->btnExport->click(); });
  QVERIFY2(waits <= kMostWaits, qPrintable(QStringLiteral("%1 waits").arg(waits)));
  QCOMPARE(QFile::exists(path), exported);
  if (!exported) {
    QVERIFY(files.requests().isEmpty());
    QCOMPARE(m_messages->last().message, QStringLiteral("Narvex was not exported"));
    QVERIFY2(m_messages->last().explanation.contains(kNotExported),
             qPrintable(m_messages->last().explanation));
    QVERIFY(m_messages->last().explanation.contains(QStringLiteral("Nothing is lost")));
    QCOMPARE(m_messages->entries().size(), 1);
    release();
    m_window->btnExport->click();
  }
  QVERIFY(QFile::exists(path));
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  for (const char* whole : {"Harbour", "Mira", "Leaves home"})
    QVERIFY2(text.contains(whole), whole);
}

void TestLockedRoads::reportDetailsUnderLock_data() {
  QTest::addColumn<Lock>("lock");
  QTest::addColumn<bool>("read");  // under the lock
  QTest::newRow("read lock") << Lock::Read << true;
  QTest::newRow("write lock") << Lock::Write << true;
  QTest::newRow("exclusive lock") << Lock::Exclusive << false;
}

// Details chosen under a lock that stops reads: the report says in words that it could not be
// read, at once, and shows itself whole once the lock ends.
void TestLockedRoads::reportDetailsUnderLock() {
  QFETCH(Lock, lock);
  QFETCH(bool, read);
  m_window->tpMain->setCurrentIndex(PageNavigation::Report);
  ReportPage* report = m_window->reportPage;
  QCOMPARE(report->rgNX->selectedIndex(), 0);
  hold(lock);
  const int waits = waitsOf([report] { report->rgNX->setSelectedIndex(1); });
  QVERIFY2(waits <= kMostWaits, qPrintable(QStringLiteral("%1 waits").arg(waits)));
  const auto whole = [report] {
    const QString page = report->html();
    return page.contains(QStringLiteral("Mira")) && page.contains(QStringLiteral("A ship")) &&
           !page.contains(NarvexReport::lockedContent());
  };
  QCOMPARE(whole(), read);
  if (!read) {
    QVERIFY(report->html().contains(NarvexReport::lockedContent()));
    // Nothing is asked, and no box stands in the writer's way.
    QVERIFY(m_messages->entries().isEmpty());
    QTest::qWait(2 * DbReads::probeIntervalMs);
    QVERIFY(!whole());
    release();
    QTRY_VERIFY(whole());
  }
}

void TestLockedRoads::pageFirstShownUnderLock_data() {
  QTest::addColumn<Lock>("lock");
  QTest::newRow("read lock") << Lock::Read;
  QTest::newRow("write lock") << Lock::Write;
  QTest::newRow("exclusive lock") << Lock::Exclusive;
}

// Every page shown while the catalogue has not been read yet (its rows are read once and kept)
// and the lock holds answers at once.
void TestLockedRoads::pageFirstShownUnderLock() {
  QFETCH(Lock, lock);
  hold(lock);
  QStringList slow;
  for (int page = PageNavigation::MainCharacter; page <= PageNavigation::Report; ++page) {
    Globals::db->forgetCatalogue();
    const int waits = waitsOf([this, page] { m_window->tpMain->setCurrentIndex(page); });
    if (waits > kMostWaits) slow << QStringLiteral("page %1: %2 waits").arg(page).arg(waits);
    m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  }
  QVERIFY2(slow.isEmpty(), qPrintable(slow.join(QStringLiteral(", "))));
}

// Add! pressed (twice) while another program holds an exclusive lock: nothing can be read, the
// press waits as the notice says, and the mode is stored once the lock ends, once.
void TestLockedRoads::addModeWaitsForTheLock() {
  ctPOP* panel = m_window->ctPOP1;
  m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  panel->cbMOE->setCurrentIndex(2);
  panel->cbTLMOE->setCurrentIndex(1);
  hold(Lock::Exclusive);
  for (int press = 0; press < 2; ++press) {
    const int waits = waitsOf([panel] { panel->btnMOEAdd->click(); });
    QVERIFY2(waits <= kMostWaits, qPrintable(QStringLiteral("%1 waits").arg(waits)));
  }
  QVERIFY(DbReads::instance().locked());
  // The choice stays where the writer made it, and nothing was asked.
  QCOMPARE(panel->cbMOE->currentIndex(), 2);
  QCOMPARE(panel->cbTLMOE->currentIndex(), 1);
  QVERIFY(m_messages->entries().isEmpty());
  QTest::qWait(2 * DbReads::probeIntervalMs);
  release();
  QTRY_COMPARE(modes(), QStringList{QStringLiteral("1:2")});
  QTRY_VERIFY(!DbReads::instance().locked());
  QTest::qWait(2 * DbReads::probeIntervalMs);
  QCOMPARE(modes(), QStringList{QStringLiteral("1:2")});
  QCOMPARE(panel->lbTLMOE->count(), 1);
  QCOMPARE(panel->cbMOE->currentIndex(), 0);
  QVERIFY(m_messages->entries().isEmpty());
}

// A press that waits for the lock is asked about when its project closes; discarded, it goes
// with its project: nothing is stored into a project that is not open any more.
void TestLockedRoads::addModeWaitingGoesWithItsProject() {
  ctPOP* panel = m_window->ctPOP1;
  m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  panel->cbMOE->setCurrentIndex(3);
  panel->cbTLMOE->setCurrentIndex(2);
  hold(Lock::Exclusive);
  panel->btnMOEAdd->click();
  QVERIFY(DbReads::instance().locked());
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  m_messages->queue(MessageService::Answer::Alternate);
  m_window->lbProject->clearSelection();
  QCOMPARE(openProjectId(), qint64(0));
  QCOMPARE(m_messages->entries().size(), 1);
  QVERIFY2(m_messages->last().explanation.contains(
               QStringLiteral("Add! Information Mode for Overall Story Throughline")),
           qPrintable(m_messages->last().explanation));
  release();
  QTRY_VERIFY(!DbReads::instance().locked());
  QTest::qWait(2 * DbReads::probeIntervalMs);
  QCOMPARE(modes(), QStringList());
}

QTEST_MAIN(TestLockedRoads)
#include "tst_lockedroads.moc"
