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

// The longest time in milliseconds a paint of the window waited while the work ran, as one
// that the display server asks for when the window is uncovered: from the moment the window
// asks for it until it is painted. The window asks for the next paint as soon as the events
// are seen to after each one.
class PaintGaps final : public QObject {
public:
  explicit PaintGaps(QWidget* window) : m_window(window) {
    qApp->installEventFilter(this);
    ask();
  }
  ~PaintGaps() override { qApp->removeEventFilter(this); }
  double longest() const { return double(std::max(m_longest, m_asked.nsecsElapsed())) / 1e6; }
  // The same from a moment of the monotonic clock (nanoseconds) on, such as the one at which
  // another program's key reached the display server: a paint asked for before it waited from
  // then; a paint still waiting counts until now.
  double longestSince(qint64 fromNs) const {
    qint64 longest = 0;
    for (const auto& [asked, painted] : m_waits)
      if (painted >= fromNs) longest = std::max(longest, painted - std::max(asked, fromNs));
    if (m_waiting) longest = std::max(longest, monotonicNs() - std::max(m_askedNs, fromNs));
    return double(longest) / 1e6;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched == m_window && m_waiting) {
      m_longest = std::max(m_longest, m_asked.nsecsElapsed());
      m_waits.emplace_back(m_askedNs, monotonicNs());
      m_waiting = false;
      QMetaObject::invokeMethod(this, &PaintGaps::ask, Qt::QueuedConnection);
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
    m_asked.start();
    m_askedNs = monotonicNs();
    m_waiting = true;
    m_window->update();
  }
  QWidget* m_window;
  QElapsedTimer m_asked;
  qint64 m_askedNs = 0;
  // Each paint's wait: asked and painted, on the monotonic clock.
  std::vector<std::pair<qint64, qint64>> m_waits;
  bool m_waiting = false;
  qint64 m_longest = 0;
};

}  // namespace BenchWidgets
