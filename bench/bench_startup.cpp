// Start-up benchmark: the time from the start of the program to the first window (the
// start window) and to the main window, each shown as a user meets it (painted and taking
// a key, see BenchDisplay.h), with
//   (a) statistics and update servers refusing connections,
//   (b) both servers accepting connections and never answering,
//   (c) a statistics server that sends one byte per second (the update server refusing),
// each as the median of several runs (the cases taking turns) with their spread and as a ratio to
// (a), on a real display server when there is one (see BenchDisplay.h). Every run is a
// fresh process (this program started again with --scenario) over one data folder of its own, so
// the user's own files are never touched; every message box is answered at once and counted. Usage:
// narvex_bench_startup [--runs N]
#include "BenchDisplay.h"
#include "BenchFigures.h"

#include "support/TestServers.h"

#include "gui/app/App.h"
#include "gui/app/wLogin.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/AppConfig.h"
#include "core/app/Dialogs.h"
#include "core/app/EncDecDB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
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

// Notes when the start window and the main window are shown: painted, and taking a key
// posted at their first paint (see BenchDisplay.h). The run ends with the main window.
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
    if (!m_main)
      if (auto* window = qobject_cast<wStart*>(watched)) {
        m_main = std::make_unique<BenchDisplay::KeyProbe>(window, [this] {
          mainWindowMs = m_clock.elapsed();
          QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
        m_main->post();
      }
    return false;
  }

private:
  const QElapsedTimer& m_clock;
  std::unique_ptr<BenchDisplay::KeyProbe> m_first;
  std::unique_ptr<BenchDisplay::KeyProbe> m_main;
};

// One start of the application, measured from the entry of the process.
int runScenario(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  AnsweringMessages messages;
  Dialogs::install(&messages);
  int rc = 0;
  PaintWatch watch(clock);
  qint64 exitMs = -1;
  {
    // As the program's own start does.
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
                      << " exit=" << exitMs << " messages=" << messages.count << "\n";
  return rc;
}

struct Figures {
  QList<qint64> first, main, exit;
  int messages = 0;
  int failures = 0;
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
  // The cases take turns, so that a change in the machine's load falls on all of them.
  Figures a, b, c;
  for (int i = 0; i < runs; ++i) {
    measure(QStringLiteral("refused"), a, base);
    measure(QStringLiteral("silent"), b, base);
    measure(QStringLiteral("drip"), c, base);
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
  bool met = true;
  for (const Figures* f : {&b, &c}) {
    met = met && median(f->first) <= firstA * 12 / 10 + 1 &&
          median(f->main) <= mainA + updateTimeoutMs && f->failures == 0;
  }
  out << "runs per case: " << runs << ", update time-out: " << updateTimeoutMs << " ms\n";
  out << "message boxes shown: " << a.messages + b.messages + c.messages
      << ", failed runs: " << a.failures + b.failures + c.failures << "\n";
  out << "goal (first window within 1.2x of (a), main window within (a) + update time-out): "
      << (met ? "met" : "NOT met") << "\n";
  return 0;
}
