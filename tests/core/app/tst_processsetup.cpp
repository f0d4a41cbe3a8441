// The program as it starts, run as its own executable under a process file size limit
// (ulimit -f) smaller than the database it copies into place on a first run: the refused
// write must fail with its reason, not end the program. The system's answer to such a
// write is a signal that ends the process unless the program ignores it from its first
// step.
#include "support/ProcessState.h"
#include "support/TestServers.h"

#include "core/app/AppConfig.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <optional>

#include <sys/resource.h>

namespace {
constexpr rlim_t kLimit = 64 * 1024;

// True when the running process ignores the signal, as /proc shows it; nullopt when that
// cannot be read.
std::optional<bool> ignores(qint64 pid, int signal) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return std::nullopt;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigIgn:")) continue;
    bool ok = false;
    const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
    if (!ok) return std::nullopt;
    return (mask >> (signal - 1)) & 1U;
  }
  return std::nullopt;
}

QStringList filesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  return files;
}
}  // namespace

class TestProcessSetup : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void refusedWriteAtStartEndsNothing();

private:
  std::optional<ProcessState> m_state;
};

void TestProcessSetup::refusedWriteAtStartEndsNothing() {
  QTemporaryDir home;
  QVERIFY(home.isValid());
  const QString data = home.filePath(QStringLiteral("data"));
  QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("tmp"))));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_DATA_HOME"), data);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("narvex.db.debug=true"));
  const QString dead = QString::number(TestServers::deadPort());
  env.insert(AppConfig::environmentName(AppConfig::Key::StatPort), dead);
  env.insert(AppConfig::environmentName(AppConfig::Key::UpdateServer),
             QStringLiteral("https://127.0.0.1:") + dead);

  QProcess child;
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::SeparateChannels);
  // In the child only, before the program starts: the limit, and the signal as the
  // system hands it to a new process.
  child.setChildProcessModifier([] {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0) {
      limit.rlim_cur = kLimit;
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, SIG_DFL);
  });
  child.start(QStringLiteral(NARVEX_EXECUTABLE), {});
  QVERIFY2(child.waitForStarted(10000), qPrintable(child.errorString()));

  // The first run copies the shipped database into the empty data folder; the limit
  // refuses the copy, and the program says so.
  const QByteArray refused = "Fresh install: db couldn't be copied";
  QByteArray log;
  QElapsedTimer timer;
  timer.start();
  while (!log.contains(refused) && child.state() == QProcess::Running && timer.elapsed() < 30000) {
    child.waitForReadyRead(200);
    log += child.readAllStandardError();
  }
  const bool running = child.state() == QProcess::Running;
  const std::optional<bool> ignored =
      running ? ignores(child.processId(), SIGXFSZ) : std::optional<bool>();
  if (running) {
    child.kill();
    child.waitForFinished(10000);
  }
  QVERIFY2(running, qPrintable(QStringLiteral("the program ended (%1, exit %2): %3")
                                   .arg(child.exitStatus() == QProcess::CrashExit
                                            ? QStringLiteral("by a signal")
                                            : QStringLiteral("normally"))
                                   .arg(child.exitCode())
                                   .arg(QString::fromLocal8Bit(log.right(2000)))));
  QVERIFY2(log.contains(refused), log.right(2000).constData());
  QCOMPARE(ignored, std::optional<bool>(true));
  // Nothing half-written stays behind.
  QCOMPARE(filesBelow(data), QStringList());
}

QTEST_GUILESS_MAIN(TestProcessSetup)
#include "tst_processsetup.moc"
