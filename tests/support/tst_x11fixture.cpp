// The fixture of the X displays (servers/x11_fixture.sh) starts a display again when a try
// fails, Xvfb or Openbox ending before they are ready, and says why in each try when it gives
// up. Stand-ins for Xvfb and Openbox, first on the PATH, fail the first tries as a server
// that lost its display number to another one does, then run the real program.
#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// The fixture's tries before it gives up.
constexpr int kTries = 4;

// Writes an executable stand-in for the program at real: it ends with the lines given for
// its first failures calls (counted in a file beside it), then runs the real program.
bool writeStandIn(const QString& folder, const QString& name, const QString& real, int failures,
                  const QString& lines) {
  QFile file(folder + QLatin1Char('/') + name);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QString count = folder + QLatin1Char('/') + name + QStringLiteral(".count");
  file.write(QStringLiteral("#!/bin/bash\n"
                            "n=$(cat '%1' 2>/dev/null || echo 0); echo $((n+1)) > '%1'\n"
                            "if [ \"$n\" -lt %2 ]; then printf '%3\\n' >&2; exit 1; fi\n"
                            "exec '%4' \"$@\"\n")
                 .arg(count)
                 .arg(failures)
                 .arg(lines, real)
                 .toUtf8());
  file.close();
  return file.setPermissions(file.permissions() | QFile::ExeOwner);
}

// Whether the process runs (a process that ended and waits to be reaped does not).
bool running(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return false;
  const QByteArray line = stat.readAll();
  const qsizetype name = line.lastIndexOf(')');
  return name > 0 && line.size() > name + 2 && line.at(name + 2) != 'Z';
}

struct Run {
  int status = -1;
  QString out;
  QString err;
};

Run fixture(const QStringList& arguments, const QString& path) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("PATH"), path);
  process.setProcessEnvironment(env);
  process.start(
      QStringLiteral("bash"),
      QStringList{TestEnv::sourceDir() + QStringLiteral("/tests/support/servers/x11_fixture.sh")} +
          arguments);
  Run run;
  if (!process.waitForFinished(240000)) {
    process.kill();
    process.waitForFinished();
    run.err = QStringLiteral("the fixture did not end");
    return run;
  }
  run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}
}  // namespace

class TestX11Fixture : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void startsAgainAfterAFailedTry_data();
  void startsAgainAfterAFailedTry();

private:
  std::optional<ProcessState> m_state;
};

void TestX11Fixture::startsAgainAfterAFailedTry_data() {
  QTest::addColumn<bool>("withManager");
  QTest::addColumn<int>("serverFailures");
  QTest::addColumn<int>("managerFailures");
  QTest::addColumn<QString>("told");  // in the output: the try that started it, or why not
  QTest::newRow("display lost twice") << false << 2 << 0 << "started in try 3";
  QTest::newRow("manager ended once") << true << 0 << 1 << "with Openbox, started in try 2";
  QTest::newRow("display lost every time")
      << true << kTries << 0 << "The X display with Openbox did not start in 4 tries:";
  QTest::newRow("manager ended every time")
      << true << 0 << kTries << "The X display with Openbox did not start in 4 tries:";
}

void TestX11Fixture::startsAgainAfterAFailedTry() {
  QFETCH(bool, withManager);
  QFETCH(int, serverFailures);
  QFETCH(int, managerFailures);
  QFETCH(QString, told);
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
  if (xvfb.isEmpty() || openbox.isEmpty())
    QSKIP("Xvfb and Openbox are not installed (scripts/install-deps installs them)");
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString standIns = dir.filePath(QStringLiteral("bin"));
  const QString state = dir.filePath(QStringLiteral("state"));
  QVERIFY(QDir().mkpath(standIns));
  QVERIFY(writeStandIn(standIns, QStringLiteral("Xvfb"), xvfb, serverFailures,
                       QStringLiteral("_XSERVTransSocketUNIXCreateListener: failed\\n"
                                      "_XSERVTransMakeAllCOTSServerListeners: server already "
                                      "running")));
  QVERIFY(writeStandIn(standIns, QStringLiteral("openbox"), openbox, managerFailures,
                       QStringLiteral("Openbox-Message: Failed to open the display")));
  const QString path = standIns + QLatin1Char(':') + qEnvironmentVariable("PATH");
  QStringList setup{QStringLiteral("setup"), state};
  if (withManager) setup << QStringLiteral("wm");

  const Run started = fixture(setup, path);
  const QString said = QStringLiteral("status %1\noutput:\n%2\nerror:\n%3")
                           .arg(started.status)
                           .arg(started.out, started.err);
  const bool givesUp = serverFailures >= kTries || managerFailures >= kTries;
  QVERIFY2((givesUp ? started.err : started.out).contains(told), qPrintable(said));
  QCOMPARE(started.status, givesUp ? 1 : 0);
  // Each failed try is told with what the program said.
  const QString why = serverFailures > 0 ? QStringLiteral("server already running")
                                         : QStringLiteral("Failed to open the display");
  QCOMPARE(started.err.count(why), givesUp ? kTries : 0);
  const int failedTries = qMin(kTries, qMax(serverFailures, managerFailures));
  for (int t = 1; t <= failedTries; ++t)
    QVERIFY2(started.err.contains(QStringLiteral("try %1 of %2 failed: ").arg(t).arg(kTries)),
             qPrintable(said));

  QFile display(state + QStringLiteral("/display"));
  QFile server(state + QStringLiteral("/server.pid"));
  if (givesUp) {
    // Nothing is left running, and no display is named.
    QVERIFY(!display.exists());
    QVERIFY(!server.exists());
    QVERIFY(!QFile::exists(state + QStringLiteral("/wm.pid")));
    return;
  }
  QVERIFY(display.open(QIODevice::ReadOnly));
  QVERIFY2(display.readAll().startsWith(':'), qPrintable(said));
  QVERIFY(server.open(QIODevice::ReadOnly));
  const qint64 pid = server.readAll().trimmed().toLongLong();
  QVERIFY(running(pid));
  const Run stopped = fixture({QStringLiteral("cleanup"), state}, path);
  QCOMPARE(stopped.status, 0);
  QVERIFY(!QFile::exists(state + QStringLiteral("/display")));
  QTRY_VERIFY(!running(pid));
}

QTEST_GUILESS_MAIN(TestX11Fixture)
#include "tst_x11fixture.moc"
