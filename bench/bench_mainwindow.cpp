// Main-window benchmark: the time from a process's start to its first window shown, for
// a bare Qt window and for the main window with all ten pages built. Both start the
// application object and open the shipped database the same way; each is measured in a
// fresh process (best of a few), started from this one run. Goal: the main window
// within 1.5 times the bare window. Also prints the main window alone in a warm process.
#include "BenchFigures.h"

#include "gui/app/App.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/Globals.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <ctime>

namespace {
QElapsedTimer g_sinceStart;

void openApplication() {
  const App::Steps steps = App::defaultSteps();
  steps.makeMf();
  steps.makeNx();
  steps.dbConnect();
}

// One child run: prints the milliseconds from its start to the window shown.
int child(const QString& mode) {
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  App app(argc, argv);
  openApplication();
  QWidget* window = nullptr;
  if (mode == QLatin1String("main")) {
    window = wStart::instance();
  } else {
    window = new QWidget();
    window->resize(1280, 1000);
  }
  window->show();
  QCoreApplication::processEvents();
  // Wall time, and the process's processor time, which a busy machine disturbs less.
  QTextStream(stdout) << g_sinceStart.nsecsElapsed() << " "
                      << static_cast<double>(std::clock()) / CLOCKS_PER_SEC * 1e9 << "\n";
  delete window;
  Globals::reset();
  return 0;
}

struct Times {
  double wall = 1e12;
  double cpu = 1e12;
};

// The best wall and processor times of a few child runs, in milliseconds.
Times bestChildRun(const QString& program, const QString& mode) {
  Times best;
  for (int i = 0; i < 5; ++i) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, {QStringLiteral("--child"), mode});
    process.waitForFinished(60000);
    const QStringList parts =
        QString::fromLatin1(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (parts.size() != 2) continue;
    best.wall = std::min(best.wall, parts.at(0).toDouble() / 1e6);
    best.cpu = std::min(best.cpu, parts.at(1).toDouble() / 1e6);
  }
  return best;
}

// The main window alone, built and shown again in a process whose fonts and platform
// are already warm.
double warmMainWindow() {
  double best = 1e12;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer timer;
    timer.start();
    wStart* window = wStart::instance();
    window->show();
    QCoreApplication::processEvents();
    best = std::min(best, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    delete window;
  }
  return best;
}

QString line(const char* name, double ms, double ratio) {
  return QStringLiteral("%1: %2 ms, ratio %3\n")
      .arg(QLatin1String(name), QString::number(ms, 'f', 1), QString::number(ratio, 'f', 2));
}
}  // namespace

int main(int argc, char** argv) {
  g_sinceStart.start();
  // A private data folder and the built resources, so the run leaves nothing behind.
  static QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("NARVEX_RESOURCES"))
    qputenv("NARVEX_RESOURCES", NARVEX_BENCH_RESOURCES);
  if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--child"))
    return child(QString::fromLatin1(argv[2]));

  App app(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  const Times bare = bestChildRun(self, QStringLiteral("bare"));
  const Times main = bestChildRun(self, QStringLiteral("main"));
  openApplication();
  const double warm = warmMainWindow();

  QTextStream out(stdout);
  out << line("bare window from start", bare.wall, 1.0);
  out << line("main window from start", main.wall, main.wall / bare.wall);
  out << line("bare window from start, processor time", bare.cpu, 1.0);
  out << line("main window from start, processor time", main.cpu, main.cpu / bare.cpu);
  out << line("main window, warm process", warm, warm / bare.wall);
  BenchFigures::figure(out, QStringLiteral("main window from start"), main.wall);
  BenchFigures::figure(out, QStringLiteral("main window from start, processor time"), main.cpu);
  BenchFigures::figure(out, QStringLiteral("main window, warm process"), warm);
  Globals::reset();
  return 0;
}
