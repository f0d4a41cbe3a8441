// SIGTERM, SIGHUP and SIGINT end the run by themselves whatever waits for the writer: the
// error of a first start that cannot install the database (a file size limit), the question
// whether to delete the project, the question at quit while another connection holds the
// write lock, the export's file dialog, the busy display of its preparation (of a small
// project and of one of some 30 MB), typing not written yet while another connection holds the
// write lock, and the report's Print ... into a PDF file while its pages are printed. The run
// ends as File > Quit ends it: the open question is left unanswered (nothing is deleted, no
// file is written), nothing shows after the signal, what was typed is stored (the pending
// write is tried again while a lock passes; one that outlasts those tries is given up), and
// the exit status is that of the quit. A print stopped leaves no file under the name chosen,
// or the file that was there before as it was.
//
// Each run is a child process on the display of the test. The first start is the program's
// own executable; the other boxes stand in this test's executable run as the program (its
// application object, its message and file dialogs, its main window), which says on its
// standard output when the box has been painted. How long the end may take is bounded: the
// program's own wait for a passing lock (SaveQuestion::EndingWaitMs) and the time the lock
// still holds, plus a margin for the work of ending that a loaded machine cannot use up by
// chance: a few times what a plain File > Quit of such a child took at the test's start, and
// never less than many times what it takes on a quiet machine, since one quit timed once says
// little of the load a moment later. So the bound catches a run that does not end by itself or
// waits far longer than the program's own wait, never a slow moment. A child that ends by a
// signal or a crash is told with its signal.
#include "support/TestEnv.h"
#include "support/TestServers.h"
#include "support/UserInput.h"

#include "gui/app/App.h"
#include "gui/app/MainMenuBar.h"
#include "gui/controls/RadioGroup.h"
#include "gui/document/PendingSave.h"
#include "gui/document/SaveQuestion.h"
#include "gui/genre/ctGenre.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/report/HtmlView.h"

#include "core/app/AppConfig.h"
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/pages/PageNavigation.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
enum class Box {
  FirstStartError,
  DeleteQuestion,
  QuitQuestionDuringLock,
  ExportFileDialog,
  Busy,
  // No box: the typing waits for its pause, which never comes before the signal.
  PendingTyping,
  // No signal: the typing pending, File > Quit once the test says so.
  PlainQuit,
  // The busy display of the export of a project of some 30 MB, while the project is read and
  // while the file's text is made.
  ReadingLargeExport,
  PreparingLargeExport,
  // The report's Print ... into a PDF file of a name no file has, and of a file's name: the
  // busy display saying which page it prints.
  PrintIntoANewFile,
  PrintOverAFile
};

bool largeExport(Box box) {
  return box == Box::ReadingLargeExport || box == Box::PreparingLargeExport;
}
bool printing(Box box) { return box == Box::PrintIntoANewFile || box == Box::PrintOverAFile; }

// Where the busy display of the box's work holds still until the signal has come: at what it
// says first of the step. None for the other boxes.
QLatin1String heldAt(Box box) {
  if (box == Box::ReadingLargeExport) return QLatin1String("Reading the project");
  if (box == Box::PreparingLargeExport) return QLatin1String("Preparing the export file");
  if (printing(box)) return QLatin1String("Printing page ");
  return {};
}

// What the child of a row runs: the box, and the database it types into.
const char kBoxVariable[] = "NARVEX_TEST_SIGNAL_BOX";
const char kDbVariable[] = "NARVEX_TEST_SIGNAL_DB";
// The PDF file a print goes into.
const char kPrintVariable[] = "NARVEX_TEST_SIGNAL_PRINT";
const QString kTyped = QStringLiteral("Typed before the end يغادر 离家");
// The end after a signal may take this many times as long as a plain File > Quit, beyond the
// program's own wait for a lock: the signal closes what waits and ends the run from the
// program's loop, and the busy display finishes its work first.
constexpr int kQuitTimes = 4;
// And never less than this beyond the program's own wait: some hundred times a plain File >
// Quit on a quiet machine (0.15 to 0.2 s), whatever the quit timed at the start took. (Under
// the sanitizers on a loaded machine a quit took 21 to 24 s: there the quit's times bound.)
constexpr qint64 kEndMarginMs = 20000;
// The write lock of another connection that holds until the run has ended.
constexpr int kHeldOn = -1;
// Starting a child and bringing it to its box, on a loaded machine or a sanitized build.
constexpr int kReachMs = 120000;
// Below the size of the shipped database: its first copy fails.
constexpr rlim_t kFileSizeLimit = 64 * 1024;
// The export file of the large project takes about so many bytes.
constexpr qsizetype kLargeExportBytes = 30'000'000;
// The bytes of the notes printed: some 120 pages.
constexpr qsizetype kPrintedNotesBytes = 800'000;
// What the file named for the print held before it.
const QByteArray kEarlierFile = "An earlier print, kept as it was.";

// A writer's long text in lines of 80 characters, Latin, Arabic and Chinese in each, of about
// so many bytes of UTF-8.
QString longText(qsizetype bytes) {
  const QString words = QStringLiteral(
      "The keeper counts the stairs \u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639"
      "\u0627\u0644\u0645 \u706f\u5854\u5b88\u62a4\u8005 and the light turns ");
  const QString line = words.repeated(3).first(79) + QLatin1Char('\n');
  return line.repeated(std::max<qsizetype>(1, bytes / line.toUtf8().size()));
}

// Child: one line to the test.
void tell(const QByteArray& line) {
  std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// Child: waits until the test writes a line, or until a signal comes.
void awaitTheTest() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (::poll(&in, 1, kReachMs) <= 0) return;
  char c = 0;
  while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
  }
}

// Child: tells the test of every dialog once it has been painted, as "shown: " and the
// message or the kind of dialog. The busy display's work goes on only once the test has sent
// its signal, so that the signal comes while it shows; that of the large export and of the
// print, once the display says what heldAt names (told as "working: " and what it says).
class BoxWatch final : public QObject {
public:
  explicit BoxWatch(Box box) : m_box(box) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (const auto* what = qobject_cast<QLabel*>(watched);
        what && !m_held && !heldAt(m_box).isEmpty() &&
        what->objectName() == QLatin1String("lblBusyWhat") &&
        what->text().startsWith(heldAt(m_box))) {
      m_held = true;
      tell("working: " + what->text().toUtf8());
      awaitTheTest();
      return false;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || m_told.contains(dialog)) return false;
    m_told.insert(dialog);
    const auto* box = qobject_cast<QMessageBox*>(dialog);
    const QString what = box ? box->text()
                             : (dialog->objectName().isEmpty()
                                    ? QString::fromLatin1(dialog->metaObject()->className())
                                    : dialog->objectName());
    tell("shown: " + what.toUtf8());
    if (m_box == Box::Busy && dialog->objectName() == QLatin1String("BusyWork")) awaitTheTest();
    return false;
  }

private:
  Box m_box;
  QSet<QObject*> m_told;
  bool m_held = false;
};

// Child: the main window over the test's database, its project open and the genre notes
// typed (their pause far away: only the end writes them); then what brings up the box.
void bringUp(Box box) {
  wStart* window = wStart::instance();
  window->Show();
  window->lbProject_Opening();
  QTreeWidgetItem* row = window->lbProject->topLevelItem(0);
  if (!row) {
    tell("no project");
    return;
  }
  row->setSelected(true);
  window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  QPlainTextEdit* notes = window->ctGenre1->taGenreNotes;
  for (QTimer* pause : window->findChildren<QTimer*>(QStringLiteral("typingPause")))
    pause->setInterval(10 * 60 * 1000);
  if (box == Box::QuitQuestionDuringLock || box == Box::PendingTyping) {
    // The test takes the write lock now; the end's write waits for it as long as any other
    // write, not the program's seconds here.
    tell("opened");
    awaitTheTest();
    Globals::db->setBusyTimeout(100);
  }
  notes->setFocus();
  UserInput::type(notes, kTyped);
  if (box == Box::PendingTyping || box == Box::PlainQuit) {
    tell(PendingSave::anyPending() ? "typing pending" : "typing not pending");
    if (box == Box::PlainQuit) {
      awaitTheTest();
      QTimer::singleShot(0, window, [] { MainMenuBar::instance()->FileQuit->trigger(); });
    }
    return;
  }
  QTimer::singleShot(0, window, [window, box] {
    switch (box) {
      case Box::DeleteQuestion:
        window->btnDelete->click();
        break;
      case Box::QuitQuestionDuringLock:
        MainMenuBar::instance()->FileQuit->trigger();
        break;
      case Box::ExportFileDialog:
      case Box::Busy:
      case Box::ReadingLargeExport:
      case Box::PreparingLargeExport:
        window->btnExport->click();
        break;
      case Box::PrintIntoANewFile:
      case Box::PrintOverAFile:
        // The print dialog answered as a writer does who prints into a PDF file; the report's
        // details, as long as the project's notes are.
        HtmlView::setPrintDialog([](QPrinter& printer, QWidget*) {
          printer.setOutputFormat(QPrinter::PdfFormat);
          printer.setOutputFileName(qEnvironmentVariable(kPrintVariable));
          return true;
        });
        window->tpMain->setCurrentIndex(PageNavigation::Report);
        window->rgNX->setSelectedIndex(1);
        window->Button2->click();
        break;
      case Box::FirstStartError:
      case Box::PendingTyping:
      case Box::PlainQuit:
        break;
    }
  });
}

// Child: the program's run over the test's database, with the program's own dialogs.
int runTheProgram(App& app, Box box, const QString& path) {
  BoxWatch watch(box);
  app.installEventFilter(&watch);
  App::Steps steps = App::defaultSteps();
  steps.startUpdateCheck = [] {};
  steps.dbConnect = [path] {
    Globals::db = std::make_unique<Db>();
    if (!Globals::db->open(path, {}, true)) tell("database not opened");
    Globals::dbversion = TestEnv::programDbVersionText();
  };
  steps.makeStatistic = [] {};
  steps.showLogin = [box] { bringUp(box); };
  app.setSteps(steps);
  return app.run();
}

QString storedNotes(const QString& path) {
  Db check;
  if (!check.open(path, {}, true)) return QStringLiteral("<not opened>");
  Query q = check.query(QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id=1"));
  return q.next() ? q.value(0).toString() : QStringLiteral("<no project>");
}

// What the child of a row shows on its standard output and error, read as it comes.
struct Child {
  QProcess process;
  QByteArray out;
  QByteArray err;

  void read() {
    out += process.readAllStandardOutput();
    err += process.readAllStandardError();
  }
  // Reads until the output holds the text, the child ended or the time is up.
  bool awaitText(const QByteArray& text, bool inErr, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!(inErr ? err : out).contains(text) && process.state() == QProcess::Running &&
           clock.elapsed() < ms) {
      process.waitForReadyRead(50);
      read();
    }
    read();
    return (inErr ? err : out).contains(text);
  }
  // How it ended, when it has, and its last output.
  QByteArray said() const {
    QByteArray how;
    if (process.state() == QProcess::NotRunning) {
      // A child that a signal ended tells the signal where its exit status would stand.
      how = process.exitStatus() == QProcess::CrashExit
                ? "ended by signal " + QByteArray::number(process.exitCode()) + " (" +
                      QByteArray(sigabbrev_np(process.exitCode())) + ")\n"
                : "exited with status " + QByteArray::number(process.exitCode()) + "\n";
    }
    return how + "output:\n" + out.right(1500) + "\nerror:\n" + err.right(3000);
  }
};
}  // namespace
Q_DECLARE_METATYPE(Box)

class TestEndBySignal : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void endsWhateverWaits_data();
  void endsWhateverWaits();

private:
  // Starts the child of the box in the folder home, over the database at path (a fixture with
  // one project, made here; none for the first start).
  static void startChild(Child& child, Box box, const QTemporaryDir& home, const QString& path);

  // The PDF file the print of a child in the folder home goes into.
  static QString printPath(const QTemporaryDir& home) {
    return home.filePath(QStringLiteral("prints/report.pdf"));
  }

  // What a plain File > Quit of a child takes, from the request to the child's end.
  qint64 m_quitMs = 0;
};

void TestEndBySignal::startChild(Child& child, Box box, const QTemporaryDir& home,
                                 const QString& path) {
  const bool firstStart = box == Box::FirstStartError;
  if (!firstStart) {
    std::unique_ptr<Db> db = TestEnv::createFixtureDb(path);
    QVERIFY(db);
    QVERIFY(db->exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (1, 'Story')")));
    // The large project: eight characters with four long notes each.
    if (largeExport(box)) {
      const QString notes = longText(kLargeExportBytes / 32);
      for (int slot = 1; slot <= 8; ++slot)
        QVERIFY(
            db->query(
                  QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, "
                                 "NotesPurpose, NotesEvaluation, NotesMethodology, CharacterSex, "
                                 "CharacterTraidIDs, CharacterTeamID, Characters_id, Narvex_id) "
                                 "VALUES (?, ?, ?, ?, ?, 1, '1,2', 0, ?, 1)"),
                  {QStringLiteral("Character %1").arg(slot), notes, notes, notes, notes, slot})
                .exec());
    }
    // The report printed: the notes of the first question, long enough for many pages.
    if (printing(box))
      QVERIFY(db->query(QStringLiteral("UPDATE Narvex SET Q1Note = ? WHERE id = 1"),
                        {longText(kPrintedNotesBytes)})
                  .exec());
  }

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "HOME"}) {
    const QString name = QString::fromLatin1(folder);
    QVERIFY(QDir().mkpath(home.filePath(name)));
    env.insert(name, home.filePath(name));
  }
  const QString dead = QString::number(TestServers::deadPort());
  env.insert(AppConfig::environmentName(AppConfig::Key::StatPort), dead);
  env.insert(AppConfig::environmentName(AppConfig::Key::UpdateServer),
             QStringLiteral("https://127.0.0.1:") + dead);
  env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("narvex.db.debug=true"));
  env.insert(QString::fromLatin1(kBoxVariable), QString::number(int(box)));
  env.insert(QString::fromLatin1(kDbVariable), path);
  env.insert(QString::fromLatin1(kPrintVariable), printPath(home));

  child.process.setProcessEnvironment(env);
  // The signals as a new process gets them; the first start under a limit smaller than the
  // database it copies, whose refused write the program ignores from its first step.
  child.process.setChildProcessModifier([firstStart] {
    for (const int end : {SIGTERM, SIGHUP, SIGINT}) std::signal(end, SIG_DFL);
    if (!firstStart) return;
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0) {
      limit.rlim_cur = kFileSizeLimit;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, SIG_DFL);
  });
  child.process.start(
      firstStart ? QStringLiteral(NARVEX_EXECUTABLE) : QCoreApplication::applicationFilePath(), {});
  QVERIFY2(child.process.waitForStarted(10000), qPrintable(child.process.errorString()));
}

// The margin of every row (with kEndMarginMs at least): a child with typing pending, ended by
// File > Quit, which writes the typing as the end by a signal does.
void TestEndBySignal::initTestCase() {
  QTemporaryDir home;
  QVERIFY(home.isValid());
  const QString path = home.filePath(QStringLiteral("story.db"));
  Child child;
  startChild(child, Box::PlainQuit, home, path);
  if (QTest::currentTestFailed()) return;
  const auto stop = qScopeGuard([&child] {
    if (child.process.state() == QProcess::NotRunning) return;
    child.process.kill();
    child.process.waitForFinished(10000);
  });
  QVERIFY2(child.awaitText("typing pending\n", false, kReachMs), child.said().constData());
  QElapsedTimer sinceQuit;
  sinceQuit.start();
  QCOMPARE(child.process.write("quit\n"), qint64(5));
  QVERIFY2(child.process.waitForFinished(kReachMs), child.said().constData());
  m_quitMs = sinceQuit.elapsed();
  child.read();
  QVERIFY2(child.process.exitStatus() == QProcess::NormalExit && child.process.exitCode() == 0,
           child.said().constData());
  QCOMPARE(storedNotes(path), kTyped);
  qInfo("A plain File > Quit took %lld ms.", m_quitMs);
}

void TestEndBySignal::endsWhateverWaits_data() {
  QTest::addColumn<Box>("box");
  QTest::addColumn<int>("signal");
  // What the box shows, as the child tells it; for the first start, the log line that comes
  // right before its message.
  QTest::addColumn<QByteArray>("shown");
  // How long the write lock of another connection still holds after the signal: none (0), a
  // lock that passes within the seconds of a logout, or one that holds until the run has
  // ended (kHeldOn).
  QTest::addColumn<int>("lockHeldMs");
  // What the project's genre notes hold once the run has ended.
  QTest::addColumn<QString>("stored");
  const struct {
    const char* name;
    Box box;
    QByteArray shown;
    int lockHeldMs;
    QString stored;
  } boxes[] = {
      {"first start's error",
       Box::FirstStartError,
       "Fresh install: db couldn't be copied: QUIT",
       0,
       {}},
      {"delete question", Box::DeleteQuestion, "shown: Do you really want to delete", 0, kTyped},
      {"quit question during a lock", Box::QuitQuestionDuringLock,
       "shown: What you typed has not been saved.", 1500, kTyped},
      {"export's file dialog", Box::ExportFileDialog, "shown: QFileDialog", 0, kTyped},
      {"busy display", Box::Busy, "shown: BusyWork", 0, kTyped},
      {"typing pending during a lock", Box::PendingTyping, "typing pending\n", 1500, kTyped},
      {"typing pending during a lock held on", Box::PendingTyping, "typing pending\n", kHeldOn,
       QString()},
      {"large export while it reads the project", Box::ReadingLargeExport,
       "working: Reading the project", 0, kTyped},
      {"large export while it makes the file's text", Box::PreparingLargeExport,
       "working: Preparing the export file", 0, kTyped},
      {"print into a new PDF file", Box::PrintIntoANewFile, "working: Printing page ", 0, kTyped},
      {"print over a file", Box::PrintOverAFile, "working: Printing page ", 0, kTyped},
  };
  const std::pair<const char*, int> signals_[] = {
      {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
  for (const auto& b : boxes)
    for (const auto& [name, signal] : signals_) {
      // The three signals take one way into the run, which the boxes above go through each:
      // the pending typing, the large export and the print are ended by a logout's alone.
      if ((b.box == Box::PendingTyping || largeExport(b.box) || printing(b.box)) &&
          signal != SIGTERM)
        continue;
      QTest::addRow("%s, %s", b.name, name)
          << b.box << signal << b.shown << b.lockHeldMs << b.stored;
    }
}

void TestEndBySignal::endsWhateverWaits() {
  QFETCH(Box, box);
  QFETCH(int, signal);
  QFETCH(QByteArray, shown);
  QFETCH(int, lockHeldMs);
  QFETCH(QString, stored);
  QTemporaryDir home;
  QVERIFY(home.isValid());
  const QString path = home.filePath(QStringLiteral("story.db"));
  const bool firstStart = box == Box::FirstStartError;
  const QString printed = printPath(home);
  QVERIFY(QDir().mkpath(QFileInfo(printed).path()));
  if (box == Box::PrintOverAFile) {
    QFile earlier(printed);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    QCOMPARE(earlier.write(kEarlierFile), kEarlierFile.size());
  }
  Child child;
  startChild(child, box, home, path);
  if (QTest::currentTestFailed()) return;
  const auto stop = qScopeGuard([&child] {
    if (child.process.state() == QProcess::NotRunning) return;
    child.process.kill();
    child.process.waitForFinished(10000);
  });

  Db other;
  if (lockHeldMs != 0) {
    QVERIFY2(child.awaitText("opened\n", false, kReachMs), child.said().constData());
    QVERIFY(other.open(path, {}, true));
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QCOMPARE(child.process.write("go\n"), qint64(3));
  }
  QVERIFY2(child.awaitText(shown, firstStart, kReachMs), child.said().constData());

  child.read();
  const qsizetype toldBeforeSignal = child.out.size();
  QElapsedTimer sinceSignal;
  sinceSignal.start();
  QCOMPARE(::kill(pid_t(child.process.processId()), signal), 0);
  // The busy display's work holds still until the signal is on its way.
  if (box == Box::Busy || largeExport(box) || printing(box))
    QCOMPARE(child.process.write("sent\n"), qint64(5));
  if (lockHeldMs > 0) {
    QTest::qWait(lockHeldMs);
    QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
  }
  // A child that ended while the lock held has been seen to end already.
  const qint64 endMs = SaveQuestion::EndingWaitMs + std::max(lockHeldMs, 0) +
                       std::max(kEndMarginMs, kQuitTimes * m_quitMs);
  const bool ended =
      child.process.state() == QProcess::NotRunning ||
      child.process.waitForFinished(int(std::max<qint64>(1, endMs - sinceSignal.elapsed())));
  child.read();
  if (ended) qInfo("Ended %lld ms after the signal (bound %lld ms).", sinceSignal.elapsed(), endMs);
  if (lockHeldMs == kHeldOn) QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
  QVERIFY2(ended,
           qPrintable(QStringLiteral("still running %1 ms after the signal (bound %2 ms)\n%3")
                          .arg(sinceSignal.elapsed())
                          .arg(endMs)
                          .arg(QString::fromUtf8(child.said()))));
  QVERIFY2(child.process.exitStatus() == QProcess::NormalExit, child.said().constData());
  // As when the writer answers: a first start that cannot install its database fails.
  QVERIFY2(child.process.exitCode() == (firstStart ? EXIT_FAILURE : EXIT_SUCCESS),
           child.said().constData());
  if (firstStart) return;
  // Nothing showed after the signal (no file dialog after the busy display, no report of an
  // export), nothing was deleted, and what was typed is stored.
  QVERIFY2(!child.out.mid(toldBeforeSignal).contains("shown: "), child.said().constData());
  QVERIFY2(storedNotes(path) == stored,
           qPrintable(QStringLiteral("the genre notes hold \"%1\" after the end, not \"%2\"\n%3")
                          .arg(storedNotes(path), stored, QString::fromUtf8(child.said()))));
  // The print stopped leaves the folder as it was: no file of it under any name, and the one
  // there before whole.
  if (!printing(box)) return;
  const QDir prints = QFileInfo(printed).dir();
  if (box == Box::PrintIntoANewFile) {
    QCOMPARE(prints.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
    return;
  }
  QCOMPARE(prints.entryList(QDir::Files | QDir::Hidden | QDir::System),
           QStringList{QStringLiteral("report.pdf")});
  QFile earlier(printed);
  QVERIFY(earlier.open(QIODevice::ReadOnly));
  QCOMPARE(earlier.readAll(), kEarlierFile);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  App app(argc, argv);
  if (qEnvironmentVariableIsSet(kBoxVariable))
    return runTheProgram(app, Box(qEnvironmentVariableIntValue(kBoxVariable)),
                         qEnvironmentVariable(kDbVariable));
  TestEndBySignal test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_endbysignal.moc"
