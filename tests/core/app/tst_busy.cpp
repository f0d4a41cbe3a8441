// The display of long work: a step shows on the display's own thread only, and work that is
// one long call runs aside while the display keeps being stepped.
#include "support/ProcessState.h"

#include "core/app/Busy.h"

#include <QSemaphore>
#include <QStringList>
#include <QTest>

#include <optional>
#include <stdexcept>
#include <thread>

namespace {
// Keeps the steps it is given, each with the thread it came on; at the release-th step it
// releases the semaphore.
class RecordingDisplay final : public Busy::Display {
public:
  void step(const QString& what) override {
    steps << what;
    foreign = foreign || std::this_thread::get_id() != home;
    if (steps.size() == releaseAt) released.release();
  }
  void stepAside() override { ++asides; }
  QStringList steps;
  int asides = 0;
  bool foreign = false;
  qsizetype releaseAt = -1;
  QSemaphore released;
  const std::thread::id home = std::this_thread::get_id();
};
}  // namespace

class TestBusy : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void workAsideWithoutADisplayRunsHere();
  void displayMovesWhileTheWorkRuns();
  void workAsideShowsNothing();
  void againSaysWhatTheLastStepSaid();
  void failureOfTheWorkComesOutHere();

private:
  std::optional<ProcessState> m_state;
};

void TestBusy::init() { m_state.emplace(); }

void TestBusy::cleanup() { m_state.reset(); }

void TestBusy::workAsideWithoutADisplayRunsHere() {
  std::thread::id ran;
  Busy::aside(QStringLiteral("Working ..."), [&ran] { ran = std::this_thread::get_id(); });
  QCOMPARE(ran, std::this_thread::get_id());
}

// The work waits until the display has been stepped three times: it ends only when the
// steps come while it runs.
void TestBusy::displayMovesWhileTheWorkRuns() {
  RecordingDisplay display;
  display.releaseAt = 3;
  Busy::install(&display);
  std::thread::id ran;
  bool released = false;
  Busy::aside(QStringLiteral("Working ..."), [&] {
    ran = std::this_thread::get_id();
    released = display.released.tryAcquire(1, 60000);
  });
  Busy::install(nullptr);
  QVERIFY(released);
  QVERIFY(ran != std::this_thread::get_id());
  QVERIFY(display.steps.size() >= 3);
  QCOMPARE(display.steps, QStringList(display.steps.size(), QStringLiteral("Working ...")));
  QVERIFY(!display.foreign);
}

// What the work aside would show goes nowhere: the display is the window's thread's.
void TestBusy::workAsideShowsNothing() {
  RecordingDisplay display;
  Busy::install(&display);
  bool seen = true;
  Busy::aside(QStringLiteral("Working ..."), [&seen] {
    Busy::step(QStringLiteral("Elsewhere ..."));
    Busy::stepAside();
    seen = Busy::display() != nullptr;
  });
  Busy::step(QStringLiteral("Here ..."));
  Busy::install(nullptr);
  QVERIFY(!seen);
  QVERIFY(!display.foreign);
  QVERIFY(!display.steps.contains(QStringLiteral("Elsewhere ...")));
  QCOMPARE(display.steps.last(), QStringLiteral("Here ..."));
  QCOMPARE(display.asides, 0);
}

void TestBusy::againSaysWhatTheLastStepSaid() {
  RecordingDisplay display;
  Busy::again();
  Busy::install(&display);
  Busy::again();
  QVERIFY(display.steps.isEmpty());
  Busy::step(QStringLiteral("Opening ..."));
  Busy::again();
  Busy::aside(QStringLiteral("Reading ..."), [] { Busy::again(); });
  Busy::again();
  Busy::install(nullptr);
  Busy::again();
  QStringList steps = display.steps;
  steps.removeDuplicates();
  QCOMPARE(steps, (QStringList{"Opening ...", "Reading ..."}));
  QCOMPARE(display.steps.mid(0, 2), (QStringList{"Opening ...", "Opening ..."}));
  QCOMPARE(display.steps.last(), QStringLiteral("Reading ..."));
  QVERIFY(!display.foreign);
  // A display installed anew starts without a last step.
  RecordingDisplay next;
  Busy::install(&next);
  Busy::again();
  Busy::install(nullptr);
  QVERIFY(next.steps.isEmpty());
}

void TestBusy::failureOfTheWorkComesOutHere() {
  RecordingDisplay display;
  Busy::install(&display);
  bool thrown = false;
  try {
    Busy::aside(QStringLiteral("Working ..."), [] { throw std::runtime_error("out of room"); });
  } catch (const std::runtime_error& error) {
    thrown = QLatin1String(error.what()) == QLatin1String("out of room");
  }
  Busy::install(nullptr);
  QVERIFY(thrown);
}

QTEST_GUILESS_MAIN(TestBusy)
#include "tst_busy.moc"
