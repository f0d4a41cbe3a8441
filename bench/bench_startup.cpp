// Start-up benchmark: the time from the start of the program to the first window (the
// start window) and to the main window, each shown as a user meets it, with
//   (a) statistics and update servers refusing connections,
//   (b) both servers accepting connections and never answering,
//   (c) a statistics server that sends one byte per second (the update server refusing),
// each as the median of several runs (the cases taking turns) with their spread and as a ratio to
// (a), on a real display server when there is one (see BenchDisplay.h). The start window counts as
// shown once painted and taking a key posted at its first paint; the main window once a letter
// typed at its first paint into the story's title, through the display server's keyboard (see
// BenchKeys.h), is painted in the field. Its reference, a bare main window with ten empty tabs
// and a field on the first, measured the same way, starts in turn with case (a), so that a change
// in the machine's load falls on both: the main window's ratio to it is the median of the ratios
// of the runs side by side (goal: at most 1.5). Every run is a fresh process (this program
// started again with --scenario) over one data folder of its own, so the user's own files are
// never touched; every message box is answered at once and counted. Usage:
// narvex_bench_startup [--runs N]
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchKeys.h"

#include "support/TestServers.h"

#include "gui/app/App.h"
#include "gui/app/wLogin.h"
#include "gui/mainwindow/wStart.h"
#include "gui/text/nxTextField.h"

#include "core/app/AppConfig.h"
#include "core/app/Dialogs.h"
#include "core/app/EncDecDB.h"
#include "core/app/ProcessSetup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <memory>
#include <tuple>

namespace {
using K = AppConfig::Key;
using Fake = TestServers::FakeStatisticServer;

constexpr int kGuardMs = 60000;

// Answers every message box at once with its cancel (or only) button and counts them.
class AnsweringMessages final : public MessageService {
public:
  Answer show(const MessageDialog& dialog) override {
    ++count;
    QTextStream(stderr) << "message box: " << dialog.Message << "\n";
    return Answer::Cancel;
  }
  int count = 0;
};

// Notes when the start window and the main window are shown (see above). The run ends with the
// main window.
class PaintWatch final : public QObject {
public:
  explicit PaintWatch(const QElapsedTimer& clock) : m_clock(clock) {}
  qint64 firstWindowMs = -1;
  qint64 mainWindowMs = -1;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    if (!m_first)
      if (auto* login = qobject_cast<wLogin*>(watched)) {
        m_first = std::make_unique<BenchDisplay::KeyProbe>(
            login, [this] { firstWindowMs = m_clock.elapsed(); });
        m_first->post();
      }
    // The main window's next paint, in this pass, types the letter.
    if (!m_main)
      if (auto* window = qobject_cast<wStart*>(watched))
        m_main = std::make_unique<BenchKeys::TypeOnceShown>(window, window->StoryTitle, [this] {
          mainWindowMs = m_clock.elapsed();
          QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
    return false;
  }

private:
  const QElapsedTimer& m_clock;
  std::unique_ptr<BenchDisplay::KeyProbe> m_first;
  std::unique_ptr<BenchKeys::TypeOnceShown> m_main;
};

// One start of the reference: a bare main window with ten empty tabs and a field on the first,
// shown as the main window is, measured from the entry of the process.
int runReference(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  qint64 shownMs = -1;
  qint64 exitMs = -1;
  {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* panel = new QTabWidget(&window);
    auto* first = new QWidget();
    auto* field = new QLineEdit(first);
    field->setGeometry(80, 60, 400, 22);
    panel->addTab(first, QStringLiteral("Page 0"));
    for (int i = 1; i < 10; ++i) panel->addTab(new QWidget(), QStringLiteral("Page %1").arg(i));
    window.setCentralWidget(panel);
    window.resize(1280, 1000);
    const BenchKeys::TypeOnceShown typing(&window, field, [&shownMs, &clock] {
      shownMs = clock.elapsed();
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    QTimer::singleShot(kGuardMs, &app, &QCoreApplication::quit);
    window.show();
    app.exec();
    exitMs = clock.elapsed();
  }
  QTextStream(stdout) << "first=-1 main=" << shownMs << " exit=" << exitMs
                      << " messages=0 display=" << int(BenchKeys::throughDisplay()) << "\n";
  return 0;
}

// One start of the application, measured from the entry of the process.
int runScenario(int argc, char** argv) {
  if (qstrcmp(argv[2], "reference") == 0) return runReference(argc, argv);
  QElapsedTimer clock;
  clock.start();
  AnsweringMessages messages;
  Dialogs::install(&messages);
  int rc = 0;
  PaintWatch watch(clock);
  qint64 exitMs = -1;
  {
    // As the program's own start does.
    ProcessSetup::prepare();
    EncDecDB::startOpening();
    App app(argc, argv);
    app.installEventFilter(&watch);
    QObject::connect(&app, &App::BuildMainWindowFrame, &app, [] { wStart::prebuild(); });
    QObject::connect(&app, &App::PrepareMainWindow, &app, [] { wStart::prepare(); });
    QObject::connect(&app, &App::OpenMainWindow, &app, [] { wStart::open(); });
    QTimer::singleShot(kGuardMs, &app, &QCoreApplication::quit);
    rc = app.run();
    exitMs = clock.elapsed();
  }
  Dialogs::install(nullptr);
  QTextStream(stdout) << "first=" << watch.firstWindowMs << " main=" << watch.mainWindowMs
                      << " exit=" << exitMs << " messages=" << messages.count
                      << " display=" << int(BenchKeys::throughDisplay()) << "\n";
  return rc;
}

struct Figures {
  QList<qint64> first, main, exit;
  int messages = 0;
  int failures = 0;
  // A key was posted to a main window, not sent through the display server.
  bool posted = false;
};

BenchFigures::Samples samples(const QList<qint64>& runs) {
  BenchFigures::Samples s;
  for (qint64 ms : runs) s.add(double(ms));
  return s;
}

qint64 median(const QList<qint64>& runs) { return qint64(samples(runs).median()); }

void setServer(QProcessEnvironment& env, K key, const QString& value) {
  env.insert(AppConfig::environmentName(key), value);
}

void measure(const QString& scenario, Figures& f, const QProcessEnvironment& base) {
  {
    // Fresh servers for every run, so nothing a previous run left open counts.
    std::unique_ptr<Fake> statistics;
    std::unique_ptr<Fake> update;
    QProcessEnvironment env = base;
    const QString refused = QString::number(TestServers::deadPort());
    setServer(env, K::StatPort, refused);
    setServer(env, K::UpdateServer, QStringLiteral("https://127.0.0.1:") + refused);
    if (scenario == QLatin1String("silent")) {
      statistics = std::make_unique<Fake>(Fake::Mode::Silent);
      update = std::make_unique<Fake>(Fake::Mode::Silent);
      setServer(env, K::StatPort, QString::number(statistics->port()));
      setServer(env, K::UpdateServer,
                QStringLiteral("https://127.0.0.1:") + QString::number(update->port()));
    } else if (scenario == QLatin1String("drip")) {
      statistics = std::make_unique<Fake>(Fake::Mode::Drip, 1000);
      setServer(env, K::StatPort, QString::number(statistics->port()));
    }
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--scenario"), scenario});
    if (!child.waitForFinished(kGuardMs + 30000)) {
      child.kill();
      child.waitForFinished(5000);
      ++f.failures;
      return;
    }
    QMap<QString, qint64> values;
    for (const QString& pair : QString::fromUtf8(child.readAllStandardOutput())
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const auto kv = pair.trimmed().split(QLatin1Char('='));
      if (kv.size() == 2) values.insert(kv.at(0), kv.at(1).toLongLong());
    }
    if (values.value(QStringLiteral("main"), -1) < 0) ++f.failures;
    f.first << values.value(QStringLiteral("first"), -1);
    f.main << values.value(QStringLiteral("main"), -1);
    f.exit << values.value(QStringLiteral("exit"), -1);
    f.messages += static_cast<int>(values.value(QStringLiteral("messages")));
    if (values.value(QStringLiteral("display")) == 0) f.posted = true;
  }
}

QString ratio(qint64 value, qint64 reference) {
  return reference > 0 ? QString::number(double(value) / double(reference), 'f', 2)
                       : QStringLiteral("n/a");
}
}  // namespace

int main(int argc, char** argv) {
  // The built resources, found without any setting of the user's.
  qputenv("NARVEX_RESOURCES", NARVEX_BENCH_RESOURCE_DIR);
  // A run finds the display of the benchmark that started it.
  if (argc == 3 && qstrcmp(argv[1], "--scenario") == 0) return runScenario(argc, argv);

  const BenchDisplay display;
  QCoreApplication app(argc, argv);
  int runs = 3;
  const QStringList args = app.arguments();
  if (const qsizetype at = args.indexOf(QStringLiteral("--runs")); at > 0 && at + 1 < args.size())
    runs = qMax(1, args.at(at + 1).toInt());
  QTemporaryDir data;
  QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
  base.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
  base.insert(QStringLiteral("XDG_CONFIG_HOME"), data.path() + QStringLiteral("/config"));
  base.insert(QStringLiteral("XDG_CACHE_HOME"), data.path() + QStringLiteral("/cache"));
  const int updateTimeoutMs = 1000 * qMax(1, AppConfig::intValue(K::UpdateTimeout));

  QTextStream out(stdout);
  out << "windows shown on " << display.description() << "\n";
  Figures warmUp;
  measure(QStringLiteral("refused"), warmUp, base);  // installs the database: not counted
  measure(QStringLiteral("reference"), warmUp, base);
  // The cases take turns, so that a change in the machine's load falls on all of them; the
  // reference starts right after (a), whose ratio to it each pair gives.
  Figures a, b, c, tenTabs;
  BenchFigures::Samples ratios;
  for (int i = 0; i < runs; ++i) {
    measure(QStringLiteral("refused"), a, base);
    measure(QStringLiteral("reference"), tenTabs, base);
    measure(QStringLiteral("silent"), b, base);
    measure(QStringLiteral("drip"), c, base);
    if (a.main.last() > 0 && tenTabs.main.last() > 0)
      ratios.add(double(a.main.last()) / double(tenTabs.main.last()));
  }
  const qint64 firstA = median(a.first);
  const qint64 mainA = median(a.main);
  const qint64 exitA = median(a.exit);
  struct Row {
    const char* name;
    const Figures& f;
  };
  for (const Row& row : {Row{"(a) servers refuse", a}, Row{"(b) servers never answer", b},
                         Row{"(c) statistics server drips", c}}) {
    const QString name = QString::fromLatin1(row.name);
    for (const auto& [what, times, reference] : {std::tuple{"first window ", &row.f.first, firstA},
                                                 std::tuple{"main window ", &row.f.main, mainA},
                                                 std::tuple{"end of run ", &row.f.exit, exitA}}) {
      const BenchFigures::Samples s = samples(*times);
      out << what << name << ": " << median(*times) << " ms" << BenchFigures::spreadText(s)
          << ", ratio " << ratio(median(*times), reference) << "\n";
      BenchFigures::figure(out, QStringLiteral("start-up, ") + QLatin1String(what) + name, s);
    }
  }
  const BenchFigures::Samples referenceRuns = samples(tenTabs.main);
  out << "bare Qt window with ten tabs, cold start: " << median(tenTabs.main) << " ms"
      << BenchFigures::spreadText(referenceRuns) << "\n";
  BenchFigures::figure(out, QStringLiteral("bare Qt window with ten tabs, cold start"),
                       referenceRuns);
  const QString against =
      QStringLiteral("main window from start until it answers a key, against ten tabs");
  out << against << ": ratio " << QString::number(ratios.median(), 'f', 2) << " ("
      << QString::number(ratios.lowest(), 'f', 2) << " to "
      << QString::number(ratios.highest(), 'f', 2) << " over " << ratios.runs()
      << " runs side by side; goal: at most 1.5)\n";
  BenchFigures::ratio(out, against, ratios);
  out << (a.posted || tenTabs.posted
              ? "keys posted to the main windows (no X display): they skip the display server, "
                "no reference\n"
              : "keys typed into the main windows through the X server's keyboard (XTest)\n");
  bool met = true;
  for (const Figures* f : {&b, &c}) {
    met = met && median(f->first) <= firstA * 12 / 10 + 1 &&
          median(f->main) <= mainA + updateTimeoutMs && f->failures == 0;
  }
  out << "runs per case: " << runs << ", update time-out: " << updateTimeoutMs << " ms\n";
  out << "message boxes shown: " << a.messages + b.messages + c.messages
      << ", failed runs: " << a.failures + b.failures + c.failures + tenTabs.failures << "\n";
  out << "goal (first window within 1.2x of (a), main window within (a) + update time-out): "
      << (met ? "met" : "NOT met") << "\n";
  return 0;
}
