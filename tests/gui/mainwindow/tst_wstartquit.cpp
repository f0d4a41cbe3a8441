// Closing the main window ends the run: the event loop returns 0, the application's closing
// runs once (the database is closed), the one window is gone, and what was typed into the
// story data but not saved is neither saved nor asked about, while what was typed into a
// panel that stores its fields itself, and was not written yet, is written. When that write
// fails (another connection holds the write lock, the file is read-only), the window says so
// in its notice and nothing stands in the way: whichever way the run is ended (the window
// manager's close, File > Quit with the pointer, its key) the question comes at once, over
// the window that shows the page of the typing, and names the field; Try Again writes or
// says that it failed again, Copy puts the typing on the clipboard, Discard drops it and
// leaves the clipboard alone, and the run ends normally. While the run ends by a signal
// nothing is asked: a passing lock is waited for a few seconds. SIGTERM, SIGHUP and SIGINT
// end the program as File > Quit does: what is pending is written and the exit status is 0.
#include "support/EventLoop.h"
#include "support/MainWindowFixture.h"
#include "support/ModalHelper.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "gui/app/App.h"
#include "gui/app/MainMenuBar.h"
#include "gui/document/PendingSave.h"
#include "gui/genre/ctGenre.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/text/nxTextField.h"
#include "support/TreeRows.h"
#include "support/XServerInput.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include <sqlite3.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {
// Why the writes fail: another connection holds the write lock, or the file is read-only.
enum class Cause { HeldLock, ReadOnlyFile };
const std::pair<const char*, Cause> kCauses[] = {{"held lock", Cause::HeldLock},
                                                 {"read-only file", Cause::ReadOnlyFile}};
enum class Way { CloseWindow, FileQuit, QuitKey };
// How the writer ends the run on the display.
enum class DisplayWay { WindowManager, MenuWithPointer, QuitKey };
constexpr uid_t kNobody = 65534;
const QString kQuestion = QStringLiteral("What you typed has not been saved.");
const QString kTyped = QStringLiteral("Typed before the end يغادر 离家");
const QString kPlace =
    QStringLiteral("Not saved: \u201CYour notes and explanations\u201D on Narrative \u25B8 Genre");
const QString kFailedAgain = QStringLiteral("Tried again: it could not be saved this time either.");
// More questions than a quit that works asks: the answers stop there, and the test fails with
// the question's text.
constexpr int kMostQuestions = 5;
// A generous bound for what answers at once: a wait as long as the connection's own for a
// lock would take all of it.
constexpr qint64 kAtOnceMs = Db::DefaultBusyTimeoutMs / 2;
// Names the database a child run of this test types into before it is signalled.
const char kChildVariable[] = "NARVEX_TEST_SIGNALLED_CHILD";

QPlainTextEdit* genreNotes(wStart* window) {
  window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  return window->ctGenre1->taGenreNotes;
}

// A saved project, opened.
void openProject(wStart* window) {
  QVERIFY(
      Globals::db->exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (1, 'Story')")));
  window->lbProject_Opening();
  QTreeWidgetItem* row = window->lbProject->topLevelItem(0);
  QVERIFY(row);
  row->setSelected(true);
  QCOMPARE(openProjectId(), qint64(1));
}

QString storedNotes(const QString& path) {
  Db check;
  if (!check.open(path, {}, true)) return QStringLiteral("<not opened>");
  Query q = check.query(QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id=1"));
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

void quitBy(Way way, wStart* window) {
  switch (way) {
    case Way::CloseWindow:
      window->close();
      break;
    case Way::FileQuit:
      MainMenuBar::instance()->FileQuit->trigger();
      break;
    case Way::QuitKey: {
      // Control down, Q down and up, Control up, each handled before the next as a keyboard
      // sends them. The quit closes the window after any of them, and a key for a window that
      // is gone goes nowhere: QTest::keyClick would send Control's release to the window it
      // was given even after the Q's release had ended it.
      const QPointer<QWindow> handle = window->windowHandle();
      const struct {
        bool press;
        Qt::Key key;
        Qt::KeyboardModifiers held;
      } keys[] = {{true, Qt::Key_Control, Qt::NoModifier},
                  {true, Qt::Key_Q, Qt::ControlModifier},
                  {false, Qt::Key_Q, Qt::ControlModifier},
                  {false, Qt::Key_Control, Qt::ControlModifier}};
      for (const auto& key : keys)
        if (handle) QTest::simulateEvent(handle, key.press, key.key, key.held, QString(), false);
      break;
    }
  }
}

// The writer ends the run on the display: Alt+F4, which the window manager turns into its
// request to close (without a manager the request itself), File > Quit with the pointer, or
// the quit key. False when the display does not take it.
bool endOnDisplay(DisplayWay way, wStart* window) {
  switch (way) {
    case DisplayWay::WindowManager:
      if (!XServerInput::open()) return false;
      if (XServerInput::hasWindowManager()) {
        if (!XServerInput::pressChord({"Alt_L", "F4"})) return false;
      } else {
        XServerInput::askToClose(window->windowHandle()->winId());
      }
      XServerInput::send();
      return true;
    case DisplayWay::MenuWithPointer: {
      MainMenuBar* bar = MainMenuBar::instance();
      QMenu* file = bar->FileMenu;
      const QRect title = bar->actionGeometry(file->menuAction());
      if (!UserInput::clickOnDisplay(bar, UserInput::Press::Tap, title.center())) return false;
      if (!QTest::qWaitFor([file] { return file->isVisible(); }, 5000)) return false;
      return UserInput::clickOnDisplay(file, UserInput::Press::Tap,
                                       file->actionGeometry(bar->FileQuit).center());
    }
    case DisplayWay::QuitKey:
      if (!XServerInput::open() || !XServerInput::pressChord({"Control_L", "q"})) return false;
      XServerInput::send();
      return true;
  }
  return false;
}

// Whether the window's notice says, within a few seconds, that a write failed. A plain wait:
// QTRY_VERIFY waits three times as long before it fails, and a run of rows that each miss the
// notice would outlast the test's time instead of naming them.
bool saysItFailed() {
  return QTest::qWaitFor([] { return !PendingSave::notice().isEmpty(); }, 5000);
}

// Runs the application's event loop until the run ends; its exit status, or 3 when the
// guard had to end it after guardMs. A quit ends the run within a second or two; the guard
// ends a row whose run does not end well within the test's time.
int runUntilTheEnd(int guardMs = 30000) {
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
  guard.start(guardMs);
  return QCoreApplication::exec();
}

// The child run of signalEndsTheRunNormally: the program's own run over the database named,
// the genre notes typed (their pause far away, so that only the end can write them), then
// "typed" on the standard output; the parent signals it at once.
int typeUntilSignalled(App& app, const QString& path) {
  RecordingMessages messages;
  messages.onShow = [](const RecordingMessages::Entry& entry) {
    std::fprintf(stderr, "message: %s\n", qPrintable(entry.message));
  };
  App::Steps steps = App::defaultSteps();
  steps.startUpdateCheck = [] {};
  steps.dbConnect = [path] {
    Globals::db = TestEnv::createFixtureDb(path);
    Globals::dbversion = TestEnv::programDbVersionText();
  };
  steps.makeStatistic = [] {};
  steps.showLogin = [] {
    wStart* window = wStart::instance();
    window->Show();
    openProject(window);
    QPlainTextEdit* notes = genreNotes(window);
    for (QTimer* pause : window->findChildren<QTimer*>(QStringLiteral("typingPause")))
      pause->setInterval(10 * 60 * 1000);
    notes->setFocus();
    UserInput::type(notes, kTyped);
    std::fputs("typed\n", stdout);
    std::fflush(stdout);
  };
  app.setSteps(steps);
  return app.run();
}
}  // namespace
Q_DECLARE_METATYPE(Cause)
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(DisplayWay)

class TestWStartQuit : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup();
  // First: the application's closing runs once per process.
  void closingTheWindowQuits();
  void quitWithinTheTypingPause_data();
  void quitWithinTheTypingPause();
  void quitWhileAWriteFails_data();
  void quitWhileAWriteFails();
  void quitWhileUpdateWaits_data();
  void quitWhileUpdateWaits();
  void questionStandsOverTheWindow();
  void questionGoesOnceTheLockEnds();
  void firstEndIsNeverDropped_data();
  void firstEndIsNeverDropped();
  void endingWaitsForAPassingLock_data();
  void endingWaitsForAPassingLock();
  void signalEndsTheRunNormally_data();
  void signalEndsTheRunNormally();

private:
  // Opens the window over a saved project at path, active and on the genre notes (notes), and
  // makes its writes fail for the cause: other holds the write lock, or the file is read-only.
  void openWhileWritesFail(const QString& path, Cause cause, Db& other, QPointer<wStart>& window,
                           QPointer<QPlainTextEdit>& notes);
  // The same, then types into the notes: the write fails, and the window's notice says so.
  void openAndTypeWhileWritesFail(const QString& path, Cause cause, Db& other,
                                  QPointer<wStart>& window, QPointer<QPlainTextEdit>& notes);
  // Takes the cause away again: other lets go of the lock, or the file may be written. True
  // when it did.
  static bool letWritesPass(const QString& path, Cause cause, Db& other);
  void makeReadOnly(const QString& path);

  std::optional<ProcessState> m_state;
};

void TestWStartQuit::cleanup() {
  if (geteuid() == 0) setfsuid(0);
  // A test that failed before its run ended leaves its window open, with what it typed
  // waiting: the next test opens a window of its own, and nothing of this one is asked.
  if (wStart::exists()) {
    Dialogs::setEnding(true);
    PendingSave::discardAll();
    delete wStart::instance();
    Dialogs::setEnding(false);
  }
  m_state.reset();
}

// SQLite opens a file it may not write read-only. Root may write any file: the run takes the
// rights of the file's owner, nobody, whom its permissions bind.
void TestWStartQuit::makeReadOnly(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther |
                                            QFile::ExeOther));
  if (geteuid() == 0) {
    QCOMPARE(chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    setfsuid(kNobody);
  }
  QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  QVERIFY(Globals::db->open(true));
  QCOMPARE(sqlite3_db_readonly(Globals::db->handle(), "main"), 1);
}

void TestWStartQuit::openWhileWritesFail(const QString& path, Cause cause, Db& other,
                                         QPointer<wStart>& window,
                                         QPointer<QPlainTextEdit>& notes) {
  window = MainWindowFixture::open(path);
  QVERIFY(window);
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  openProject(window);
  notes = genreNotes(window);
  if (cause == Cause::HeldLock) {
    QVERIFY(other.open(path, {}, true));
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
  } else {
    makeReadOnly(path);
  }
}

void TestWStartQuit::openAndTypeWhileWritesFail(const QString& path, Cause cause, Db& other,
                                                QPointer<wStart>& window,
                                                QPointer<QPlainTextEdit>& notes) {
  openWhileWritesFail(path, cause, other, window, notes);
  if (QTest::currentTestFailed()) return;
  notes->setFocus();
  QVERIFY(UserInput::type(notes, kTyped));
  QVERIFY2(saysItFailed(), "the window did not say that the write failed");
  QVERIFY(window->lblSaveNotice->isVisible());
  QCOMPARE(window->lblSaveNotice->text(), PendingSave::notice());
}

bool TestWStartQuit::letWritesPass(const QString& path, Cause cause, Db& other) {
  if (cause == Cause::HeldLock) return other.exec(QStringLiteral("ROLLBACK"));
  return QFile::setPermissions(
      path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

void TestWStartQuit::closingTheWindowQuits() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("quit.db"));
  const QByteArray key("quit-key");
  RecordingMessages messages;
  QStringList log;
  QPointer<wStart> window;
  bool closedWhileRunning = false;

  App::Steps steps = App::defaultSteps();
  steps.startUpdateCheck = [] {};
  steps.dbConnect = [&] {
    Globals::db = TestEnv::createFixtureDb(path, key);
    Globals::dbversion = TestEnv::programDbVersionText();
  };
  steps.makeStatistic = [&log] { log << QStringLiteral("statistic"); };
  // Straight to the main window: a saved project is open and its title changed, unsaved.
  steps.showLogin = [&] {
    window = wStart::instance();
    window->Show();
    window->StoryTitle->setText(QStringLiteral("Kept"));
    window->btnAddUpdate->click();
    REQUIRE_TREE_ROW(listed, window->lbProject, 0);
    listed->setSelected(true);
    window->StoryTitle->setText(QStringLiteral("Typed, never saved"));
    // The genre notes, their typing not written yet when the window closes.
    window->tpMain->setCurrentIndex(PageNavigation::Narrative);
    QPlainTextEdit* notes = window->ctGenre1->taGenreNotes;
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Notes"));
    Query stored = Globals::db->query(QStringLiteral("SELECT GenreNotes FROM Narvex"));
    QVERIFY(stored.next());
    QCOMPARE(stored.value(0).toString(), QString());
    QTimer::singleShot(0, window, [&] {
      closedWhileRunning = true;
      window->close();
    });
  };
  steps.closeDb = [&log, base = steps.closeDb] {
    log << QStringLiteral("close db");
    base();
  };
  steps.stopStatistic = [&log] { log << QStringLiteral("stop statistic"); };
  App* app = App::instance();
  app->setSteps(steps);

  // A guard: a window that does not end the run would leave the loop running. It is
  // generous, as a loaded machine or a sanitized build starts the window slowly. It ends with
  // this test: run on, it would end a later test's loop and write into a stack long gone.
  bool guardFired = false;
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &guard, [&guardFired] {
    guardFired = true;
    QCoreApplication::exit(3);
  });
  guard.start(120000);
  const int rc = app->run();
  guard.stop();
  app->setSteps(App::defaultSteps());

  QVERIFY(!guardFired);
  QVERIFY(closedWhileRunning);
  QCOMPARE(rc, 0);
  QCOMPARE(log, (QStringList{QStringLiteral("statistic"), QStringLiteral("close db"),
                             QStringLiteral("stop statistic")}));
  QVERIFY(Globals::db && !Globals::db->isOpen());
  QTRY_VERIFY(!window);
  QVERIFY(!wStart::exists());
  QCOMPARE(messages.messages(), QStringList());

  Db check;
  QVERIFY(check.open(path, key, true));
  Query titles = check.prepare(QStringLiteral("SELECT SDTitle, GenreNotes FROM Narvex"));
  QStringList stored;
  while (titles.next()) stored << titles.value(0).toString() << titles.value(1).toString();
  QCOMPARE(stored, (QStringList{QStringLiteral("Kept"), QStringLiteral("Notes")}));
}

void TestWStartQuit::quitWithinTheTypingPause_data() {
  QTest::addColumn<Way>("way");
  QTest::newRow("window closed") << Way::CloseWindow;
  QTest::newRow("File > Quit") << Way::FileQuit;
  QTest::newRow("quit key") << Way::QuitKey;
}

// The writer types into the genre notes and quits at once, long before the typing pauses and
// with nothing in the way of a write: the typing still waits in the area when the run ends,
// and the end stores it without a word.
void TestWStartQuit::quitWithinTheTypingPause() {
  QFETCH(Way, way);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("pause.db"));
  RecordingMessages messages;
  QPointer<wStart> window = MainWindowFixture::open(path);
  QVERIFY(window);
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  openProject(window);
  if (QTest::currentTestFailed()) return;
  QPlainTextEdit* notes = genreNotes(window);
  notes->setFocus();
  QVERIFY(notes->hasFocus());
  QVERIFY(UserInput::type(notes, kTyped));
  // Only the end can store the typing now.
  for (QTimer* pause : window->findChildren<QTimer*>(QStringLiteral("typingPause")))
    pause->setInterval(10 * 60 * 1000);
  QVERIFY(notes->hasFocus());
  QCOMPARE(storedNotes(path), QString());

  QTimer::singleShot(0, window, [window, way] { quitBy(way, window); });
  QCOMPARE(runUntilTheEnd(), 0);
  QCOMPARE(messages.messages(), QStringList());
  QTRY_VERIFY(!window);
  QCOMPARE(storedNotes(path), kTyped);
}

void TestWStartQuit::quitWhileAWriteFails_data() {
  QTest::addColumn<Cause>("cause");
  QTest::addColumn<Way>("way");
  QTest::addColumn<bool>("tryAgain");
  const std::pair<const char*, Way> ways[] = {{"window closed", Way::CloseWindow},
                                              {"File > Quit", Way::FileQuit},
                                              {"quit key", Way::QuitKey}};
  for (const auto& [cause, c] : kCauses)
    for (const auto& [way, w] : ways) {
      QTest::addRow("%s, %s, try again", cause, way) << c << w << true;
      QTest::addRow("%s, %s, discard", cause, way) << c << w << false;
    }
}

void TestWStartQuit::quitWhileAWriteFails() {
  QFETCH(Cause, cause);
  QFETCH(Way, way);
  QFETCH(bool, tryAgain);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("quit.db"));
  RecordingMessages messages;
  // The connection waits for a lock as long as it always does: the end must not.
  Db other;
  QPointer<wStart> window;
  QPointer<QPlainTextEdit> notes;
  openAndTypeWhileWritesFail(path, cause, other, window, notes);
  if (QTest::currentTestFailed()) return;
  // Nothing asks while the writer types.
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(notes->toPlainText(), kTyped);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  // The writer has moved on to another page: the question shows the typing's.
  window->tpMain->setCurrentIndex(PageNavigation::StoryData);

  int asked = 0;
  bool overTheWindow = true;
  bool named = true;
  bool saidAgain = true;
  QString beyond;
  qint64 slowest = 0;
  QElapsedTimer sinceAnswer;
  messages.onShow = [&](const RecordingMessages::Entry& entry) {
    if (entry.message != kQuestion) return;
    slowest = std::max(slowest, sinceAnswer.elapsed());
    ++asked;
    overTheWindow = overTheWindow && window && window->isVisible() && notes && notes->isVisible() &&
                    notes->toPlainText() == kTyped;
    named = named && entry.explanation.contains(kPlace) && entry.cancel == QLatin1String("Copy");
    if (asked > 1) saidAgain = saidAgain && entry.explanation.startsWith(kFailedAgain);
    // What a dialog's own event loop runs meanwhile.
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    if (asked > kMostQuestions) {
      beyond = entry.explanation;
      messages.queue(MessageService::Answer::Alternate);
    } else if (!tryAgain) {
      messages.queue(MessageService::Answer::Alternate);
    } else if (asked == 2) {
      // The first Try Again meets the cause still there, and asks again; then it passes.
      QVERIFY(letWritesPass(path, cause, other));
    }
    // The last answer: the end of the run removes what the run made, as the user who made it.
    if (geteuid() == 0 && (!tryAgain || asked >= 2)) setfsuid(0);
    sinceAnswer.start();
  };
  QTimer::singleShot(0, window, [window, way, &sinceAnswer] {
    sinceAnswer.start();
    quitBy(way, window);
  });
  const int status = runUntilTheEnd();
  if (geteuid() == 0) setfsuid(0);

  QVERIFY2(beyond.isEmpty(), qPrintable(QStringLiteral("asked again and again: ") + beyond));
  QCOMPARE(status, 0);
  QCOMPARE(asked, tryAgain ? 2 : 1);
  QVERIFY(overTheWindow);
  QVERIFY2(named, qPrintable(messages.last().explanation));
  QVERIFY2(saidAgain, qPrintable(messages.last().explanation));
  QVERIFY2(slowest < kAtOnceMs, qPrintable(QString::number(slowest)));
  QCOMPARE(messages.last().message, kQuestion);
  QCOMPARE(messages.last().action, QStringLiteral("Try Again"));
  QCOMPARE(messages.last().alternate, QStringLiteral("Discard"));
  QTRY_VERIFY(!window);
  QCOMPARE(storedNotes(path), tryAgain ? kTyped : QString());
  // Discard leaves the writer's clipboard as it was.
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void TestWStartQuit::quitWhileUpdateWaits_data() {
  QTest::addColumn<bool>("tryAgain");
  QTest::newRow("try again") << true;
  QTest::newRow("discard") << false;
}

// Update! pressed while another program holds the lock keeps the project's row waiting; the
// quit key then asks about it by name, Try Again once the lock has ended stores it, Discard
// leaves the stored row as it was. Either way the run ends normally.
void TestWStartQuit::quitWhileUpdateWaits() {
  QFETCH(bool, tryAgain);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("update.db"));
  RecordingMessages messages;
  Db other;
  QPointer<wStart> window;
  QPointer<QPlainTextEdit> notes;
  openWhileWritesFail(path, Cause::HeldLock, other, window, notes);
  if (QTest::currentTestFailed()) return;
  window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  const QString title = QStringLiteral("Retitled عنوان 标题");
  window->StoryTitle->setText(title);
  QTRY_VERIFY(window->btnAddUpdate->isEnabled());
  window->btnAddUpdate->click();
  QTRY_COMPARE(messages.messages(), QStringList{QStringLiteral("The project was not saved")});

  int asked = 0;
  bool named = true;
  messages.onShow = [&](const RecordingMessages::Entry& entry) {
    if (entry.message != kQuestion) return;
    ++asked;
    named = named &&
            entry.explanation.contains(QStringLiteral("\u201CStory Title\u201D on Story Data"));
    if (asked > kMostQuestions || !tryAgain)
      messages.queue(MessageService::Answer::Alternate);
    else
      QVERIFY(letWritesPass(path, Cause::HeldLock, other));
  };
  QTimer::singleShot(0, window, [window] { quitBy(Way::QuitKey, window); });
  QCOMPARE(runUntilTheEnd(), 0);
  QCOMPARE(asked, 1);
  QVERIFY2(named, qPrintable(messages.last().explanation));
  QTRY_VERIFY(!window);
  Db check;
  QVERIFY(check.open(path, {}, true));
  Query stored = check.query(QStringLiteral("SELECT SDTitle FROM Narvex WHERE id=1"));
  QVERIFY(stored.next());
  QCOMPARE(stored.value(0).toString(), tryAgain ? title : QStringLiteral("Story"));
}

// The question is the program's own message box, over the main window on the page of the
// typing; Copy puts the typing on the clipboard and asks again, and Discard ends the run with
// the window still whole.
void TestWStartQuit::questionStandsOverTheWindow() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("box.db"));
  Db unused;
  QPointer<wStart> window;
  QPointer<QPlainTextEdit> notes;
  openAndTypeWhileWritesFail(path, Cause::ReadOnlyFile, unused, window, notes);
  if (QTest::currentTestFailed()) return;
  // A file that cannot be written locks the fields.
  QTRY_VERIFY(notes->isReadOnly());
  window->tpMain->setCurrentIndex(PageNavigation::Premise);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  QList<QPointer<QWidget>> boxes;
  bool overTheWindow = true;
  QStringList texts;
  QStringList buttons;
  const auto press = [](QMessageBox* message, const QString& caption) {
    for (QAbstractButton* button : message->buttons())
      if (button->text() == caption) button->click();
  };
  const auto look = [&](QWidget* modal) {
    boxes << modal;
    overTheWindow = overTheWindow && window && window->isVisible() &&
                    modal->parentWidget() == window && notes->isVisible();
    auto* message = qobject_cast<QMessageBox*>(modal);
    if (!message) return static_cast<QMessageBox*>(nullptr);
    texts << message->text() + QLatin1Char('\n') + message->informativeText();
    for (QAbstractButton* button : message->buttons()) buttons << button->text();
    return message;
  };
  ModalHelper::onNextModal(
      [&](QWidget* modal) {
        QMessageBox* message = look(modal);
        if (!message) return;
        ModalHelper::onNextModal(
            [&](QWidget* again) {
              QMessageBox* second = look(again);
              // The end of the run removes what the run made as the user who made it; but
              // while the box stands its writes are tried again, and one tried as that user
              // would pass: back to that user once the box is gone with its answer.
              if (geteuid() == 0) QObject::connect(again, &QObject::destroyed, [] { setfsuid(0); });
              if (second) press(second, QStringLiteral("Discard"));
            },
            60000);
        press(message, QStringLiteral("Copy"));
      },
      60000);
  QTimer::singleShot(0, window, [window] { MainMenuBar::instance()->FileQuit->trigger(); });
  const int status = runUntilTheEnd();
  if (geteuid() == 0) setfsuid(0);

  QCOMPARE(status, 0);
  QCOMPARE(texts.size(), 2);
  QVERIFY2(texts.at(0).startsWith(kQuestion + QLatin1Char('\n') + kPlace), qPrintable(texts.at(0)));
  QVERIFY2(texts.at(1).startsWith(kQuestion +
                                  QStringLiteral("\nWhat you typed is on the clipboard now.")),
           qPrintable(texts.at(1)));
  QCOMPARE(buttons.mid(0, 3), (QStringList{QStringLiteral("Try Again"), QStringLiteral("Discard"),
                                           QStringLiteral("Copy")}));
  QVERIFY(overTheWindow);
  for (const QPointer<QWidget>& box : std::as_const(boxes)) QTRY_VERIFY(!box);
  QTRY_VERIFY(!window);
  QCOMPARE(storedNotes(path), QString());
  QCOMPARE(QGuiApplication::clipboard()->text(), kTyped);
}

// The question of a quit stands while another program holds the lock; once the lock ends and
// the typing is stored while it stands, the box closes by itself, unanswered, and the quit
// goes on: the run ends with the typing stored.
void TestWStartQuit::questionGoesOnceTheLockEnds() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("goes.db"));
  Db other;
  QPointer<wStart> window;
  QPointer<QPlainTextEdit> notes;
  openAndTypeWhileWritesFail(path, Cause::HeldLock, other, window, notes);
  if (QTest::currentTestFailed()) return;

  // The lock ends while the question stands.
  ModalHelper::Unanswered seen;
  ModalHelper::expectToGo(
      seen, [&](QWidget*) { QVERIFY(letWritesPass(path, Cause::HeldLock, other)); },
      QStringLiteral("Discard"));
  QTimer::singleShot(0, window, [] { MainMenuBar::instance()->FileQuit->trigger(); });
  const int status = runUntilTheEnd();

  QCOMPARE(seen.text, kQuestion);
  QVERIFY(!seen.answered);
  QCOMPARE(status, 0);
  QTRY_VERIFY(!seen.box);
  QTRY_VERIFY(!window);
  QCOMPARE(storedNotes(path), kTyped);
  QTRY_COMPARE(PendingSave::notice(), QString());
}

void TestWStartQuit::firstEndIsNeverDropped_data() {
  QTest::addColumn<Cause>("cause");
  QTest::addColumn<DisplayWay>("way");
  const std::pair<const char*, DisplayWay> ways[] = {
      {"window manager's close", DisplayWay::WindowManager},
      {"File > Quit with the pointer", DisplayWay::MenuWithPointer},
      {"quit key", DisplayWay::QuitKey}};
  for (int round = 1; round <= 3; ++round)
    for (const auto& [cause, c] : kCauses)
      for (const auto& [way, w] : ways) QTest::addRow("%s, %s, %d", cause, way, round) << c << w;
}

// The writer types on the display while the writes fail, waits until the window says so, and
// ends the run once: the first request is the one that asks the question (the program's own
// box, the first modal one of the run), and its Try Again, once the cause is gone, stores the
// typing and ends the run.
void TestWStartQuit::firstEndIsNeverDropped() {
  QFETCH(Cause, cause);
  QFETCH(DisplayWay, way);
  const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
  if (!onX && way != DisplayWay::MenuWithPointer)
    QSKIP("the window manager's close and keys of the display need an X display");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("first.db"));
  Db other;
  QPointer<wStart> window;
  QPointer<QPlainTextEdit> notes;
  openWhileWritesFail(path, cause, other, window, notes);
  if (QTest::currentTestFailed()) return;
  // Nothing may stand in the way before the end is asked for: a box that does is named, and
  // answered so that the test goes on.
  QString early;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, &watch, [&early] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->buttons().isEmpty()) return;
    early = box->text() + QLatin1Char('\n') + box->informativeText();
    box->buttons().constFirst()->click();
  });
  watch.start();
  QVERIFY(UserInput::clickOnDisplay(notes, UserInput::Press::Tap));
  QVERIFY(UserInput::typeOnDisplay(window, QStringLiteral("Typed")));
  const bool said = saysItFailed();
  watch.stop();
  QVERIFY2(said, "the window did not say that the write failed");
  QVERIFY(window->lblSaveNotice->isVisible());
  QVERIFY2(early.isEmpty(), qPrintable(QStringLiteral("a box stood before the end: ") + early));

  QStringList boxes;
  bool passed = false;
  ModalHelper::onNextModal(
      [&](QWidget* modal) {
        auto* message = qobject_cast<QMessageBox*>(modal);
        boxes << (message ? message->text() + QLatin1Char('\n') + message->informativeText()
                          : QString::fromLatin1(modal->metaObject()->className()));
        passed = letWritesPass(path, cause, other);
        if (geteuid() == 0) setfsuid(0);
        if (!message) {
          modal->close();
          return;
        }
        // Any other box is answered too, so that the run goes on to the guard.
        QAbstractButton* answer = message->buttons().value(0);
        for (QAbstractButton* button : message->buttons())
          if (button->text() == QLatin1String("Try Again")) answer = button;
        if (answer) answer->click();
      },
      60000);
  bool sent = false;
  QTimer::singleShot(0, window, [window, way, &sent] { sent = endOnDisplay(way, window); });
  // A request that was dropped leaves the run going: the guard ends it.
  const int status = runUntilTheEnd(30000);
  if (geteuid() == 0) setfsuid(0);

  QVERIFY(sent);
  QCOMPARE(status, 0);
  QCOMPARE(boxes.size(), 1);
  QVERIFY(passed);
  QVERIFY2(boxes.first().startsWith(kQuestion), qPrintable(boxes.first()));
  QTRY_VERIFY(!window);
  QCOMPARE(storedNotes(path), QStringLiteral("Typed"));
}

void TestWStartQuit::endingWaitsForAPassingLock_data() {
  QTest::addColumn<bool>("released");
  QTest::newRow("lock released while the run ends") << true;
  QTest::newRow("lock held on") << false;
}

// The run ends by a signal (a logout) while another program holds the lock and the notice
// stands: nothing is asked and nothing discarded; the pending write is tried again for as
// long as a logout allows, stores the typing once the lock goes, and the run ends normally
// either way.
void TestWStartQuit::endingWaitsForAPassingLock() {
  QFETCH(bool, released);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("ending.db"));
  RecordingMessages messages;
  Db other;
  QPointer<wStart> window;
  QPointer<QPlainTextEdit> notes;
  openAndTypeWhileWritesFail(path, Cause::HeldLock, other, window, notes);
  if (QTest::currentTestFailed()) return;

  Dialogs::setEnding(true);
  // The other program lets go while the run ends, with the window's thread busy ending it.
  std::thread releasing;
  if (released)
    releasing = std::thread([&other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      other.exec(QStringLiteral("ROLLBACK"));
    });
  QTimer::singleShot(0, window, [window] { window->close(); });
  const int status = runUntilTheEnd();
  if (releasing.joinable()) releasing.join();

  QCOMPARE(status, 0);
  QCOMPARE(messages.messages(), QStringList());
  QTRY_VERIFY(!window);
  QCOMPARE(storedNotes(path), released ? kTyped : QString());
}

void TestWStartQuit::signalEndsTheRunNormally_data() {
  QTest::addColumn<int>("signal");
  QTest::newRow("SIGTERM") << int(SIGTERM);
  QTest::newRow("SIGHUP") << int(SIGHUP);
  QTest::newRow("SIGINT") << int(SIGINT);
}

// The program, run as a child of this test, is signalled right after the typing, long before
// its pause: it ends as File > Quit ends it, what was typed is stored and the exit status is 0.
void TestWStartQuit::signalEndsTheRunNormally() {
  QFETCH(int, signal);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("signalled.db"));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kChildVariable), path);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.remove(QStringLiteral("NARVEX_TEST_DISPLAY_FILE"));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start(QCoreApplication::applicationFilePath(), {});
  QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));
  QByteArray out;
  QElapsedTimer clock;
  clock.start();
  while (!out.contains("typed\n") && child.state() == QProcess::Running &&
         clock.elapsed() < 120000) {
    child.waitForReadyRead(100);
    out += child.readAllStandardOutput();
  }
  const bool typed = out.contains("typed\n");
  if (typed) ::kill(pid_t(child.processId()), signal);
  if (!child.waitForFinished(120000)) child.kill();
  const QByteArray err = child.readAllStandardError();
  QVERIFY2(typed, err.right(3000).constData());
  QVERIFY2(child.exitStatus() == QProcess::NormalExit, err.right(3000).constData());
  QCOMPARE(child.exitCode(), 0);
  QVERIFY2(!err.contains("message:"), err.right(3000).constData());
  QCOMPARE(storedNotes(path), kTyped);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  App app(argc, argv);
  if (qEnvironmentVariableIsSet(kChildVariable))
    return typeUntilSignalled(app, qEnvironmentVariable(kChildVariable));
  TestWStartQuit test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_wstartquit.moc"
