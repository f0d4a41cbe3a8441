// The later pages of the main window at the start of a run come once the window has painted,
// in the writer's pauses: a key, a press or a turn of the wheel puts the next page off until
// the writer has left the window alone for PageBuilder::kPauseMs, so that the first keys of a
// quick writer find the window free; without input the pages come one a turn of the event
// loop. Whatever asks for all of them meanwhile gets them at once, and the pauses then build
// nothing more.
#include "support/ProcessState.h"

#include "gui/mainwindow/PageBuilder.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <functional>
#include <optional>

namespace {
constexpr int kLaterPages = 9;
// Turns of the event loop that take no time worth speaking of, next to a pause.
constexpr int kQuickTurns = 20;

// A window whose pages the builder records, with when each came and when the window painted.
class Window final : public QWidget {
public:
  Window()
      : builder(
            this, [this] { ++prepared; },
            [this](int tab) {
              pages << tab;
              pageAt << clock.elapsed();
              if (pages.size() == 1 && afterFirstPage) QTimer::singleShot(0, this, afterFirstPage);
            },
            [this] { ++completed; }) {
    clock.start();
    resize(240, 120);
  }
  QElapsedTimer clock;
  QList<int> pages;
  QList<qint64> pageAt;
  int prepared = 0;
  int completed = 0;
  bool painted = false;
  // When the window painted first: the builder's first pause starts from that paint.
  qint64 paintedAt = -1;
  // Runs on the first turn after the first page.
  std::function<void()> afterFirstPage;
  PageBuilder builder;

protected:
  void paintEvent(QPaintEvent*) override {
    if (!painted) paintedAt = clock.elapsed();
    painted = true;
  }
};

void quickTurns() {
  for (int i = 0; i < kQuickTurns; ++i) QCoreApplication::processEvents();
}

// What a writer does to the window, sent as the platform sends it.
void act(Window& w, const QString& what) {
  if (what == QLatin1String("key")) {
    QTest::keyClick(&w, Qt::Key_A);
  } else if (what == QLatin1String("press")) {
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(20, 20));
  } else if (what == QLatin1String("wheel")) {
    QWheelEvent wheel(QPointF(20, 20), w.mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &wheel);
  }
}
}  // namespace

class TestPageBuilder : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }

  void pagesComeInPauses_data();
  void pagesComeInPauses();
  void inputPutsTheNextPageOff_data();
  void inputPutsTheNextPageOff();
  void askedForAllWhileWaiting();

private:
  std::optional<ProcessState> m_state;
};

void TestPageBuilder::pagesComeInPauses_data() {
  QTest::addColumn<QString>("input");
  QTest::newRow("none") << QString();
  QTest::newRow("a key") << "key";
  QTest::newRow("a press") << "press";
  QTest::newRow("a turn of the wheel") << "wheel";
}

void TestPageBuilder::pagesComeInPauses() {
  QFETCH(QString, input);
  Window w;
  w.builder.buildAfterFirstPaint();
  w.show();
  QTRY_VERIFY(w.painted);
  // The paint's own moment, not when the wait above saw it: on a busy machine that can come
  // a good part of the pause later.
  qint64 lastInput = w.paintedAt;
  if (!input.isEmpty()) {
    act(w, input);
    lastInput = w.clock.elapsed();
  }
  // Right after the paint (and after the input) the window stays free.
  quickTurns();
  QCOMPARE(w.pages, QList<int>());
  QTRY_COMPARE(w.pages.size(), kLaterPages);
  QCOMPARE(w.completed, 1);
  QVERIFY(w.builder.isDone());
  // (A millisecond's grace: the builder's pause starts as the paint is delivered, just before
  // the window paints, and the clock counts whole milliseconds.)
  QVERIFY2(w.pageAt.first() - lastInput >= PageBuilder::kPauseMs - 1,
           qPrintable(QString::number(w.pageAt.first() - lastInput)));
}

void TestPageBuilder::inputPutsTheNextPageOff_data() {
  QTest::addColumn<QString>("input");
  QTest::newRow("a key") << "key";
  QTest::newRow("a press") << "press";
  QTest::newRow("a turn of the wheel") << "wheel";
}

void TestPageBuilder::inputPutsTheNextPageOff() {
  QFETCH(QString, input);
  Window w;
  // The writer comes back while the pages are being built, right after the first.
  qint64 at = -1;
  w.afterFirstPage = [&] {
    act(w, input);
    at = w.clock.elapsed();
  };
  w.builder.buildAfterFirstPaint();
  w.show();
  QTRY_VERIFY(w.painted);
  QTRY_COMPARE(w.pages.size(), kLaterPages);
  QVERIFY2(w.pageAt.at(1) - at >= PageBuilder::kPauseMs,
           qPrintable(QString::number(w.pageAt.at(1) - at)));
  QCOMPARE(w.completed, 1);
}

void TestPageBuilder::askedForAllWhileWaiting() {
  Window w;
  w.builder.buildAfterFirstPaint();
  w.show();
  QTRY_VERIFY(w.painted);
  w.builder.buildAll();
  QCOMPARE(w.pages, QList<int>({1, 2, 3, 9, 6, 7, 5, 8, 4}));
  QCOMPARE(w.prepared, 1);
  QCOMPARE(w.completed, 1);
  // The pause that was running ends without building anything again, input or not.
  act(w, QStringLiteral("key"));
  QTest::qWait(PageBuilder::kPauseMs + 200);
  QCOMPARE(w.pages.size(), kLaterPages);
  QCOMPARE(w.completed, 1);
}

QTEST_MAIN(TestPageBuilder)
#include "tst_pagebuilder.moc"
