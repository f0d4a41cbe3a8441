// The page folders in the system temp folder: a run that is killed leaves its folder, and
// the next run that makes its own removes it, while the folders of runs that still run,
// of other users and of unknown owners stay. The runs are real processes (this test
// started again with an argument), killed as the system kills them.
#include "support/ProcessState.h"

#include "core/pages/PageFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace {
const char* const kKilledRun = "--run-killed";
const char* const kRunningRun = "--run-until-input-ends";

// A run of this test's executable that makes its page folder, prints its path and then,
// by its argument, is killed at once or runs until its input ends.
int runChild(const char* how) {
  const QString folder = PageFiles::folder();
  std::printf("%s\n", qPrintable(folder));
  std::fflush(stdout);
  if (qstrcmp(how, kKilledRun) == 0) ::raise(SIGKILL);
  char c = 0;
  while (::read(STDIN_FILENO, &c, 1) > 0) {
  }
  PageFiles::removeAll();
  return 0;
}

// Starts a run in the test's temp folder; the path of its page folder, empty on failure.
QString startRun(QProcess& process, const char* how) {
  process.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(how)});
  if (!process.waitForStarted(10000)) return {};
  while (!process.canReadLine() && process.waitForReadyRead(10000)) {
  }
  return QString::fromLocal8Bit(process.readLine()).trimmed();
}

// A folder as a run of an earlier version, or one being made, leaves it: no owner file.
QString makeFolder(const QString& parent, const QString& name, bool ownerFile) {
  const QString path = parent + QLatin1Char('/') + name;
  if (!QDir().mkpath(path)) return {};
  QFile page(path + QStringLiteral("/page-1.html"));
  if (!page.open(QIODevice::WriteOnly)) return {};
  if (ownerFile) {
    QFile owner(path + QStringLiteral("/.owner"));
    if (!owner.open(QIODevice::WriteOnly)) return {};
  }
  return path;
}
}  // namespace

class TestPageFiles : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void foldersOfEndedRunsGo();
  void pagesWrittenSoon();
  void pageNoLongerShownGoes();

private:
  std::optional<ProcessState> m_state;
};

void TestPageFiles::foldersOfEndedRunsGo() {
  // The test's own temp folder (see main), where the program makes its page folders.
  const QString temp = qEnvironmentVariable("TMPDIR");
  QVERIFY(!temp.isEmpty());
  QCOMPARE(QFileInfo(QDir::temp().path()).canonicalFilePath(), QFileInfo(temp).canonicalFilePath());
  PageFiles::removeAll();

  QProcess killed;
  const QString killedFolder = startRun(killed, kKilledRun);
  QVERIFY(killed.waitForFinished(10000));
  QCOMPARE(killed.exitStatus(), QProcess::CrashExit);
  QVERIFY2(QFileInfo(killedFolder).isDir(), qPrintable(killedFolder));
  QCOMPARE(QFileInfo(killedFolder).absolutePath(), temp);

  QProcess running;
  const QString runningFolder = startRun(running, kRunningRun);
  QVERIFY2(QFileInfo(runningFolder).isDir(), qPrintable(runningFolder));

  const QString unknown = makeFolder(temp, QStringLiteral("narvex-pages-unknown"), false);
  QVERIFY(!unknown.isEmpty());
  // The target of a link named like a page folder is not a page folder of this user.
  QTemporaryDir elsewhere;
  const QString target = makeFolder(elsewhere.path(), QStringLiteral("target"), true);
  const QString link = temp + QStringLiteral("/narvex-pages-link");
  QVERIFY(QFile::link(target, link));
  // Another user's folder, ended or not, is never touched (only root can make one).
  QString foreign;
  if (::geteuid() == 0) {
    foreign = makeFolder(temp, QStringLiteral("narvex-pages-foreign"), true);
    QVERIFY(!foreign.isEmpty());
    QVERIFY(::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0);
  }

  // This run makes its folder.
  const QString own = PageFiles::folder();
  QVERIFY(!own.isEmpty());
  QVERIFY(!QFileInfo::exists(killedFolder));
  QVERIFY(QFileInfo(runningFolder).isDir());
  QVERIFY(QFileInfo(own).isDir());
  QVERIFY(QFileInfo(unknown).isDir());
  QVERIFY(QFileInfo(link).isSymLink());
  QVERIFY(QFileInfo::exists(target + QStringLiteral("/page-1.html")));
  if (!foreign.isEmpty()) QVERIFY(QFileInfo(foreign).isDir());

  // The running run keeps its folder until it ends; it then removes it itself.
  running.closeWriteChannel();
  QVERIFY(running.waitForFinished(10000));
  QCOMPARE(running.exitStatus(), QProcess::NormalExit);
  QVERIFY(!QFileInfo::exists(runningFolder));
  PageFiles::removeAll();
  QVERIFY(!QFileInfo::exists(own));
}

// A page written on another thread: its file is there, private, at once, and holds the page
// byte for byte once the writes are finished; the run's end waits for a page still being
// written and leaves nothing behind.
void TestPageFiles::pagesWrittenSoon() {
  QString page = QStringLiteral("<p>");
  for (int i = 0; page.size() < 3000000; ++i)
    page += QStringLiteral(
                "%1 \u0645\u0631\u062d\u0628\u0627 \u706f\u5854 \U0001F44D\U0001F3FD "
                "cafe\u0301<br>")
                .arg(i);
  const QString first = PageFiles::writeSoon(page);
  const QString second = PageFiles::writeSoon(QStringLiteral("<p>Short</p>"));
  QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
  QVERIFY(QFileInfo::exists(first));
  QCOMPARE(QFile::permissions(first) & 0xF0FF, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  PageFiles::finishWrites();
  QFile written(first);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(written.readAll(), page.toUtf8());
  QFile shortPage(second);
  QVERIFY(shortPage.open(QIODevice::ReadOnly));
  QCOMPARE(shortPage.readAll(), QByteArray("<p>Short</p>"));

  const QString last = PageFiles::writeSoon(page);
  const QString folder = QFileInfo(last).absolutePath();
  PageFiles::removeAll();
  QVERIFY(!QFileInfo::exists(folder));
}

// The file of a page no longer shown goes: at once when it is written, after its write when
// that still runs (it is not made anew by the write), and a path outside the run's folder is
// left alone.
void TestPageFiles::pageNoLongerShownGoes() {
  QString page = QStringLiteral("<p>");
  while (page.size() < 3000000) page += QStringLiteral("\u706f\u5854 \U0001F44D ");
  const QString written = PageFiles::writeSoon(QStringLiteral("<p>Short</p>"));
  PageFiles::finishWrites();
  QVERIFY(QFileInfo::exists(written));
  PageFiles::remove(written);
  QVERIFY(!QFileInfo::exists(written));

  const QString writing = PageFiles::writeSoon(page);
  QVERIFY(QFileInfo::exists(writing));
  PageFiles::remove(writing);
  PageFiles::finishWrites();
  QVERIFY(!QFileInfo::exists(writing));

  QTemporaryDir elsewhere;
  const QString outside = elsewhere.filePath(QStringLiteral("page.html"));
  QFile file(outside);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  PageFiles::remove(outside);
  QVERIFY(QFileInfo::exists(outside));
  PageFiles::removeAll();
}

int main(int argc, char** argv) {
  if (argc > 1 && (qstrcmp(argv[1], kKilledRun) == 0 || qstrcmp(argv[1], kRunningRun) == 0))
    return runChild(argv[1]);
  // The runs of this test and their folders live in a temp folder of its own.
  QTemporaryDir temp;
  if (!temp.isValid()) return 1;
  qputenv("TMPDIR", QFile::encodeName(temp.path()));
  QCoreApplication app(argc, argv);
  TestPageFiles test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_pagefiles.moc"
