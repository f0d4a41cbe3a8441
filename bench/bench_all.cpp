// All benchmarks with one command: measures the cold start of a bare Qt window (a fresh process of
// this program, from its start until its window is shown, exposed, painted and taking a key; the
// median of seven, measured from the entry of main, as the other benchmarks measure theirs), then
// runs every benchmark beside it (start-up, main window, opening and saving, reports, import, a
// long note in the large editor, typing into long notes, the writes of an open project's fields
// and buttons), each in processes of its own, collects their figures and prints each one as
//   <name>: <ms> ms[ (<lowest> to <highest> ms over <n> runs)], ratio <r>
// with r the figure (a median where it was measured several times) divided by the bare window's
// cold start of this run; a ratio that a benchmark measured itself, of figures side by side (the
// start-up benchmark's main window against a bare main window with ten empty tabs, goal: at most
// 1.5), is printed as
//   <name>: ratio <r> (<lowest> to <highest> over <n> runs)
// Every window counts as shown once it is painted and its event loop takes a key; the first line
// names the screen the windows showed on (see BenchDisplay.h). Each benchmark can still be run
// alone.
// Usage: narvex_bench
#include "BenchDisplay.h"
#include "BenchFigures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <QWidget>

namespace {
constexpr int kBareRuns = 7;
constexpr int kBenchmarkTimeoutMs = 15 * 60 * 1000;

// The benchmarks, in the order they run.
const char* const kBenchmarks[] = {"narvex_bench_startup",  "narvex_bench_mainwindow",
                                   "narvex_bench_projects", "narvex_bench_report",
                                   "narvex_bench_import",   "narvex_bench_largeeditor",
                                   "narvex_bench_typing",   "narvex_bench_document"};
// Starts of the application per case: a start moves by several milliseconds from one run
// to the next, and the main window's figure is set against the ten-tab reference.
constexpr int kStartRuns = 7;

// The child: shows a bare window and prints the nanoseconds from the entry of its main function
// until then, the way the other benchmarks measure their starts.
int bareWindow(const QElapsedTimer& sinceStart, int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(1280, 1000);
  BenchDisplay::showAndWait(&window);
  QTextStream(stdout) << sinceStart.nsecsElapsed() << Qt::endl;
  return 0;
}

// Milliseconds from the start of a fresh process of this program until its window is shown.
double bareColdStart(const QString& self, const QString& mode) {
  QProcess child;
  child.start(self, {mode});
  if (!child.waitForFinished(30000)) {
    child.kill();
    child.waitForFinished(5000);
  }
  bool ok = false;
  const qint64 ns = child.readAllStandardOutput().trimmed().toLongLong(&ok);
  if (!ok || ns <= 0) {
    QTextStream(stderr) << "bare window: " << child.readAllStandardError();
    return -1;
  }
  return double(ns) / 1e6;
}

struct Figure {
  QString name;
  double ms = 0;
  double lowest = 0;
  double highest = 0;
  int runs = 1;
  // A ratio the benchmark measured itself: ms, lowest and highest are ratios then.
  bool ratio = false;
};

// Runs one benchmark and collects its figures. Its own error output (progress and platform
// notes) is shown only when it fails.
QList<Figure> runBenchmark(const QString& program, const QStringList& arguments) {
  QList<Figure> figures;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QLatin1String(BenchFigures::kEnvironment), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.start(program, arguments);
  if (!child.waitForFinished(kBenchmarkTimeoutMs)) {
    child.kill();
    child.waitForFinished(5000);
    QTextStream(stderr) << child.readAllStandardError() << QFileInfo(program).fileName()
                        << ": did not finish\n";
    return figures;
  }
  const QString prefix = QLatin1String(BenchFigures::kPrefix);
  const QString spreadPrefix = QLatin1String(BenchFigures::kSpreadPrefix);
  const QString ratioPrefix = QLatin1String(BenchFigures::kRatioPrefix);
  for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split('\n')) {
    if (line.startsWith(ratioPrefix)) {
      // "<median> <lowest> <highest> <runs> <name>"
      const QStringList parts = line.mid(ratioPrefix.size()).split(QLatin1Char(' '));
      if (parts.size() > 4)
        figures.append({parts.mid(4).join(QLatin1Char(' ')).trimmed(), parts.at(0).toDouble(),
                        parts.at(1).toDouble(), parts.at(2).toDouble(), parts.at(3).toInt(), true});
    } else if (line.startsWith(prefix)) {
      const QString rest = line.mid(prefix.size());
      const qsizetype space = rest.indexOf(QLatin1Char(' '));
      bool ok = false;
      const double ms = rest.left(space).toDouble(&ok);
      if (ok && space > 0) figures.append({rest.mid(space + 1).trimmed(), ms, ms, ms, 1});
    } else if (line.startsWith(spreadPrefix)) {
      // "<lowest> <highest> <runs> <name>", after the figure of that name.
      const QStringList parts = line.mid(spreadPrefix.size()).split(QLatin1Char(' '));
      const QString name = parts.mid(3).join(QLatin1Char(' ')).trimmed();
      if (parts.size() > 3 && !figures.isEmpty() && figures.last().name == name) {
        figures.last().lowest = parts.at(0).toDouble();
        figures.last().highest = parts.at(1).toDouble();
        figures.last().runs = parts.at(2).toInt();
      }
    }
  }
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || figures.isEmpty())
    QTextStream(stderr) << child.readAllStandardError() << QFileInfo(program).fileName()
                        << ": failed (exit code " << child.exitCode() << ")\n";
  return figures;
}
}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer sinceStart;
  sinceStart.start();
  // A child finds the display of the run that started it.
  if (argc == 2 && qstrcmp(argv[1], "--bare-window") == 0)
    return bareWindow(sinceStart, argc, argv);

  const BenchDisplay display;
  QCoreApplication app(argc, argv);
  const QString self = QCoreApplication::applicationFilePath();
  const QDir folder(QCoreApplication::applicationDirPath());
  QTextStream out(stdout);
  out << "windows shown on " << display.description() << Qt::endl;

  const QString plainMode = QStringLiteral("--bare-window");
  bareColdStart(self, plainMode);  // loads the libraries into the caches: not counted
  BenchFigures::Samples bareRuns;
  for (int i = 0; i < kBareRuns; ++i) bareRuns.add(bareColdStart(self, plainMode));
  const double bare = bareRuns.median();
  if (bare <= 0) {
    out << "bare window, cold start: failed\n";
    return 1;
  }
  const auto line = [&out](const QString& name, const Figure& f, double reference) {
    out << name << ": " << QString::number(f.ms, 'f', 2) << " ms"
        << BenchFigures::spreadText(f.lowest, f.highest, f.runs) << ", ratio "
        << QString::number(f.ms / reference, 'f', 3) << Qt::endl;
  };
  const auto reference = [](const BenchFigures::Samples& s) {
    return Figure{{}, s.median(), s.lowest(), s.highest(), s.runs()};
  };
  line(QStringLiteral("bare Qt window, cold start"), reference(bareRuns), bare);

  int failed = 0;
  for (const char* name : kBenchmarks) {
    const QString program = folder.filePath(QLatin1String(name));
    if (!QFileInfo(program).isExecutable()) {
      QTextStream(stderr) << name << ": not built\n";
      ++failed;
      continue;
    }
    const QStringList arguments =
        qstrcmp(name, "narvex_bench_startup") == 0
            ? QStringList{QStringLiteral("--runs"), QString::number(kStartRuns)}
            : QStringList();
    const QList<Figure> figures = runBenchmark(program, arguments);
    if (figures.isEmpty()) ++failed;
    for (const Figure& f : figures) {
      if (f.ratio)
        out << f.name << ": ratio " << QString::number(f.ms, 'f', 3)
            << QStringLiteral(" (%1 to %2 over %3 runs)")
                   .arg(QString::number(f.lowest, 'f', 3), QString::number(f.highest, 'f', 3))
                   .arg(f.runs)
            << Qt::endl;
      else
        line(f.name, f, bare);
    }
  }
  return failed == 0 ? 0 : 1;
}
