// Main-window benchmark: the time from a process's start to its first window shown (exposed,
// painted and taking a key, on a real display server when there is one: see BenchDisplay.h), for a
// bare Qt window and for the main window with all ten pages built. Both start the application
// object and open the shipped database the same way; each is measured in a fresh process (the
// median of a few, with their spread), started from this one run. Goal: the main window within 1.5
// times the bare window. Also prints the main window alone in a warm process, and how long a step
// of resizing the window takes (as dragging an edge does, each step from the resize until the
// window is laid out and painted again) on each of its pages, against a bare main window with ten
// empty tabs resized the same way, with the processor time the program's main thread spends on a
// step beside it. Goal: the slowest page near the bare window.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchWidgets.h"

#include "gui/app/App.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"

#include "core/app/Globals.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTabWidget>
#include <QTextStream>
#include <QWidget>

#include <ctime>

namespace {
QElapsedTimer g_sinceStart;

// One child run: prints the milliseconds from its start to the window shown.
int child(const QString& mode) {
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  App app(argc, argv);
  BenchWidgets::openApplication();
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

// Waits for the first paint of a window at a given size.
class PaintWatch final : public QObject {
public:
  PaintWatch(QWidget* window, QSize size) : m_window(window), m_size(size) {}
  QEventLoop loop;
  bool painted = false;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_window && m_window->size() == m_size) {
      painted = true;
      // Ends the wait once this paint, with the rest of the window's, is done.
      QTimer::singleShot(0, &loop, &QEventLoop::quit);
    }
    return false;
  }

private:
  QWidget* m_window;
  QSize m_size;
};

// The processor time of the calling thread, in milliseconds.
double threadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A drag's steps: the milliseconds of each until the window was painted again, and the
// processor time of the main thread in each.
struct Drag {
  BenchFigures::Samples steps;
  BenchFigures::Samples mainThread;
};

// One step of a drag: resizes the window and adds the milliseconds until it is laid out
// and painted at its new size (at most five seconds) to the drag.
void resizeStep(QWidget* window, QSize size, Drag* drag = nullptr) {
  const double cpuStart = threadMs();
  PaintWatch watch(window, size);
  qApp->installEventFilter(&watch);
  QElapsedTimer timer;
  timer.start();
  window->resize(size);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &watch.loop, &QEventLoop::quit);
  guard.start(5000);
  if (!watch.painted) watch.loop.exec();
  qApp->removeEventFilter(&watch);
  if (!drag) return;
  drag->steps.add(watch.painted ? static_cast<double>(timer.nsecsElapsed()) / 1e6 : -1);
  drag->mainThread.add(threadMs() - cpuStart);
}

// The steps of a drag of the window's corner outwards from its least size and back again.
Drag dragCorner(QWidget* window) {
  constexpr int kSteps = 12;
  constexpr QSize kStep(16, 10);
  const QSize start = window->minimumSize().expandedTo(QSize(1280, 800));
  resizeStep(window, start);
  Drag drag;
  for (int i = 1; i <= 2 * kSteps; ++i) {
    const int out = i <= kSteps ? i : 2 * kSteps - i;
    resizeStep(window, start + out * kStep, &drag);
  }
  return drag;
}

// A bare main window whose tab panel holds ten empty pages, resized the same way.
Drag dragBareWindow() {
  QMainWindow window;
  auto* panel = new QTabWidget(&window);
  for (int i = 0; i < 10; ++i) panel->addTab(new QWidget(), QStringLiteral("Page %1").arg(i));
  window.setCentralWidget(panel);
  window.resize(1280, 1000);
  BenchDisplay::showAndWait(&window);
  return dragCorner(&window);
}

// The steps of a drag on each page of the main window, by the page's caption, in the
// order of the pages.
QList<std::pair<QString, Drag>> dragOnEveryPage() {
  QList<std::pair<QString, Drag>> pages;
  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);
  for (int page = 0; page < window->tpMain->count(); ++page) {
    window->tpMain->setCurrentIndex(page);
    QCoreApplication::processEvents();
    pages.append({window->tpMain->tabText(page), dragCorner(window)});
  }
  delete window;
  return pages;
}

QString mainThreadText(const Drag& drag) {
  return QStringLiteral(", main thread %1 ms").arg(drag.mainThread.median(), 0, 'f', 2);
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
  BenchWidgets::openApplication();
  const BenchFigures::Samples warm = warmMainWindow();
  const Drag bareDrag = dragBareWindow();
  const QList<std::pair<QString, Drag>> pageDrags = dragOnEveryPage();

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

  // A resize step against the bare window's (a median of steps each).
  const double bareStep = bareDrag.steps.median();
  BenchFigures::printLine(out, QStringLiteral("resize a bare window with ten tabs, one step"),
                          bareDrag.steps, bareStep);
  out << "  resize a bare window with ten tabs" << mainThreadText(bareDrag) << "\n";
  std::pair<QString, BenchFigures::Samples> slowest;
  for (const auto& [page, drag] : pageDrags) {
    const BenchFigures::Samples& steps = drag.steps;
    out << "  resize the window on page " << page
        << ", one step: " << QString::number(steps.median(), 'f', 2) << " ms"
        << BenchFigures::spreadText(steps) << ", ratio "
        << QString::number(steps.median() / bareStep, 'f', 2) << mainThreadText(drag) << "\n";
    if (steps.median() > slowest.second.median()) slowest = {page, steps};
  }
  out << "slowest page: " << slowest.first << "\n";
  BenchFigures::printLine(out, QStringLiteral("resize the window, slowest page"), slowest.second,
                          bareStep);
  Globals::reset();
  return 0;
}
