// Main-window benchmark: the time from a process's start to its first window shown
// (exposed and painted, on a real display server when there is one: see BenchDisplay.h),
// for a bare Qt window and for the main window with all ten pages built. Both start the
// application object and open the shipped database the same way; each is measured in a
// fresh process (the median of a few, with their spread), started from this one run. Goal:
// the main window within 1.5 times the bare window. Also prints the main window alone in a
// warm process.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"

#include "gui/app/App.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/Globals.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <QWidget>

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
  BenchDisplay::showAndWait(window);
  // Wall time, and the process's processor time, which a busy machine disturbs less.
  QTextStream(stdout) << g_sinceStart.nsecsElapsed() << " "
                      << static_cast<double>(std::clock()) / CLOCKS_PER_SEC * 1e9 << "\n";
  delete window;
  Globals::reset();
  return 0;
}

struct Times {
  BenchFigures::Samples wall;
  BenchFigures::Samples cpu;
};

// The wall and processor times of a few child runs, in milliseconds.
Times childRuns(const QString& program, const QString& mode) {
  Times times;
  for (int i = 0; i < 5; ++i) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, {QStringLiteral("--child"), mode});
    process.waitForFinished(60000);
    const QStringList parts =
        QString::fromLatin1(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
    if (parts.size() != 2) continue;
    times.wall.add(parts.at(0).toDouble() / 1e6);
    times.cpu.add(parts.at(1).toDouble() / 1e6);
  }
  return times;
}

// The main window alone, built and shown again in a process whose fonts and platform
// are already warm.
BenchFigures::Samples warmMainWindow() {
  BenchFigures::Samples runs;
  for (int i = 0; i < 5; ++i) {
    QElapsedTimer timer;
    timer.start();
    wStart* window = wStart::instance();
    BenchDisplay::showAndWait(window);
    runs.add(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    delete window;
  }
  return runs;
}

QString line(const char* name, const BenchFigures::Samples& s, double reference) {
  return QStringLiteral("%1: %2 ms%3, ratio %4\n")
      .arg(QLatin1String(name), QString::number(s.median(), 'f', 1), BenchFigures::spreadText(s),
           QString::number(s.median() / reference, 'f', 2));
}
}  // namespace

int main(int argc, char** argv) {
  g_sinceStart.start();
  BenchData::privateFolder(NARVEX_BENCH_RESOURCES);
  // A child finds the display of the run that started it.
  if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--child"))
    return child(QString::fromLatin1(argv[2]));

  const BenchDisplay display;
  App app(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  const Times bare = childRuns(self, QStringLiteral("bare"));
  const Times main = childRuns(self, QStringLiteral("main"));
  openApplication();
  const BenchFigures::Samples warm = warmMainWindow();

  QTextStream out(stdout);
  out << "windows shown on " << display.description() << "\n";
  out << line("bare window from start", bare.wall, bare.wall.median());
  out << line("main window from start", main.wall, bare.wall.median());
  out << line("bare window from start, processor time", bare.cpu, bare.cpu.median());
  out << line("main window from start, processor time", main.cpu, bare.cpu.median());
  out << line("main window, warm process", warm, bare.wall.median());
  BenchFigures::figure(out, QStringLiteral("main window from start"), main.wall);
  BenchFigures::figure(out, QStringLiteral("main window from start, processor time"), main.cpu);
  BenchFigures::figure(out, QStringLiteral("main window, warm process"), warm);
  Globals::reset();
  return 0;
}
