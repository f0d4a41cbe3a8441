#pragma once

// What the benchmarks that time a widget's painting share: the opening of the application as
// the program's start does it, a message service that shows nothing, a counter of a widget's
// paint events and the wait for them, and the watches of the event loop's stalls and of the
// window's paints.
#include "gui/app/App.h"

#include "core/app/Dialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace BenchWidgets {

// Makes the helper operations and an empty model and opens the shipped database, as the
// program's start does; the application object must exist.
inline void openApplication() {
  const App::Steps steps = App::defaultSteps();
  steps.makeMf();
  steps.makeNx();
  steps.dbConnect();
}

// Answers every message dialog with its action button and shows nothing.
class SilentMessages final : public MessageService {
public:
  Answer show(const MessageDialog& dialog) override {
    messages << dialog.Message;
    return Answer::Action;
  }
  QStringList messages;
};

// Counts the paint events of a widget.
class PaintCounter final : public QObject {
public:
  using QObject::QObject;
  int paints = 0;
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// Runs the event loop until the counted widget has painted (at most limitMs after the
// timer's start), then until the loop answers the next event.
inline void waitPainted(const PaintCounter& counter, const QElapsedTimer& timer, qint64 limitMs) {
  while (counter.paints == 0 && timer.elapsed() < limitMs) QCoreApplication::processEvents();
  bool answered = false;
  QTimer::singleShot(0, [&answered] { answered = true; });
  while (!answered) QCoreApplication::processEvents();
}

// The longest time the event loop of the window's thread did not come round, from the watch's
// start until longestMs() is asked: an event posted to the watch waits for the loop's next
// pass (a pass the work makes itself, as its busy display does, counts), and is posted again
// as soon as it comes. A message shown counts as a pass too (pass()): its dialog runs the loop.
class LoopStalls final : public QObject {
public:
  LoopStalls() {
    m_since.start();
    post();
  }
  void pass() {
    m_longest = std::max(m_longest, m_since.nsecsElapsed());
    m_since.restart();
  }
  double longestMs() const { return double(std::max(m_longest, m_since.nsecsElapsed())) / 1e6; }

protected:
  bool event(QEvent* event) override {
    if (event->type() != kBeat) return QObject::event(event);
    pass();
    post();
    return true;
  }

private:
  static constexpr QEvent::Type kBeat = QEvent::Type(QEvent::User + 70);
  void post() { QCoreApplication::postEvent(this, new QEvent(kBeat)); }
  QElapsedTimer m_since;
  qint64 m_longest = 0;
};

// The longest time in milliseconds the window went without being painted while the work ran,
// the window asked to paint anew at every turn: it asks for the next paint as soon as the
// events are seen to after each one, so that a healthy event loop paints it within a frame or
// so, and a stall of the window's thread, however it starts, is a gap between two paints. (A
// wait timed only from each ask to its paint missed every stall that began after a paint and
// before the next ask came round: the ask waited behind it.)
class PaintGaps final : public QObject {
public:
  explicit PaintGaps(QWidget* window) : m_window(window), m_startNs(monotonicNs()) {
    qApp->installEventFilter(this);
    ask();
  }
  ~PaintGaps() override { qApp->removeEventFilter(this); }
  double longest() const { return longestSince(m_startNs); }
  // The same from a moment of the monotonic clock (nanoseconds) on, such as the one at which
  // another program's key reached the display server: the time from that moment, or from each
  // paint after it, until the next paint; the time since the last paint counts until now.
  double longestSince(qint64 fromNs) const {
    qint64 longest = 0;
    qint64 previous = m_startNs;
    for (const qint64 painted : m_painted) {
      if (painted >= fromNs) longest = std::max(longest, painted - std::max(previous, fromNs));
      previous = painted;
    }
    longest = std::max(longest, monotonicNs() - std::max(previous, fromNs));
    return double(longest) / 1e6;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == m_window) {
      m_painted.push_back(monotonicNs());
      if (!m_asking) {
        m_asking = true;
        QMetaObject::invokeMethod(this, &PaintGaps::ask, Qt::QueuedConnection);
      }
    }
    return false;
  }

private:
  static qint64 monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void ask() {
    m_asking = false;
    m_window->update();
  }
  QWidget* m_window;
  qint64 m_startNs;
  // The moments the window was painted, on the monotonic clock.
  std::vector<qint64> m_painted;
  bool m_asking = false;
};

}  // namespace BenchWidgets
