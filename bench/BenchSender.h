#pragma once

// The writer's mouse and keyboard as another program: a sender process (this benchmark started
// with --send-input) takes requests on its standard input and sends each through the display
// server's pointer and keyboard (XTest) on an X connection of its own, at the time the request
// names or at once, whatever the window's thread is doing meanwhile; for each it writes back the
// moment the server had it: the moment the request went out, which the server's answer follows
// within a fraction of a millisecond (the time read after the answer came could fall after the
// window had already taken the input). The times are of the monotonic clock (CLOCK_MONOTONIC),
// on which the window side takes its paint times too, so that a figure runs from the send to the
// paint after it, a stall of the window before the send included.
//
// Without an X display the input is given to the widgets in this process at once, as the
// offscreen platform has no display server to go through: those figures are no reference.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QWidget>

#include <chrono>
#include <vector>

namespace BenchSender {

// Now on the monotonic clock, in nanoseconds.
inline qint64 now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
inline double ms(qint64 ns) { return double(ns) / 1e6; }

// The sender process: reads requests until its input ends. Each request is a line
// "<at> <verb> <arguments>", at the monotonic time in nanoseconds (0: at once), sent in order:
//   move <x> <y>           the pointer to a point of the screen (the server's pixels)
//   button <n> <1|0>       a pointer button pressed or released (1 the left one, 3 the right)
//   chord <key> [<key>...] keys named by their key symbols pressed in turn, released in reverse
//   hold <key> <1|0>       a key pressed or released, held around what follows
//   type <code point>      the keys that type the character
// and answers each with a line: the monotonic time in nanoseconds at which it went to the server,
// once the server has it (-1 when it could not be sent).
int run();

// A series of input, each step at its own time: built on the window side, then sent.
class Script {
public:
  // Steps at once, from now on, one after another.
  Script() = default;
  // The time of the steps that follow: at so many milliseconds from the first step's time, which
  // is now when the script is sent.
  void at(int msFromStart) { m_atMs = msFromStart; }
  // The pointer to a point of the widget.
  void move(QWidget* widget, QPoint point);
  // A button pressed or released where the pointer is (1 the left one, 3 the right one).
  void button(int number, bool down);
  // A press and release of the button at a point of the widget.
  void click(QWidget* widget, QPoint point, int number = 1);
  // Keys named by their key symbols ("Control_L", "End", "a") pressed and released.
  void chord(const QList<QByteArray>& keys);
  // A key held (down) or let go around what follows.
  void hold(const QByteArray& key, bool down);
  // The keys that type the letter.
  void type(QChar letter);
  int size() const { return int(m_steps.size()); }

private:
  friend class Sender;
  struct Step {
    int atMs = 0;
    QByteArray request;
    // Where the input goes without a display server.
    QPointer<QWidget> widget;
    QPoint point;
  };
  void add(QByteArray request, QWidget* widget = nullptr, QPoint point = {});
  std::vector<Step> m_steps;
  int m_atMs = 0;
};

// The window side: starts the sender process once and hands it scripts.
class Sender final : public QObject {
public:
  Sender();
  ~Sender() override;
  Sender(const Sender&) = delete;
  Sender& operator=(const Sender&) = delete;

  // True when the input goes through the display server by the sender process.
  bool throughDisplay() const { return m_process.state() == QProcess::Running; }
  // What the reports say of how the input came.
  QString howSent() const;

  // Hands the script to the sender, its first step at once and the others at their times
  // from then; returns the number of its first step, for sentAt(). Returns at once: the input
  // comes to the program through its event loop.
  int send(const Script& script);
  // The number of steps handed over so far: the number of the next script's first step.
  int steps() const { return m_steps; }
  // Whether the sender has answered for the step (it has sent it, or could not); does not wait.
  bool answered(int step);
  // The monotonic time at which the step had reached the display server; -1 when it did not.
  // Waits for the sender's answer.
  qint64 sentAt(int step);

private:
  void play(const Script& script);
  void readAnswers();
  QProcess m_process;
  std::vector<qint64> m_sent;
  QByteArray m_pending;
  int m_steps = 0;
  // Without a display: the button held and the point it was pressed at, the keys held.
  QPointer<QWidget> m_pressed;
  Qt::KeyboardModifiers m_held;
  QPointer<QWidget> m_pointerWidget;
  QPoint m_pointer;
};

// The window as the display shows it: another process (this benchmark started with
// --watch-display and the window's X id) asks the X server to tell it of every drawing into the
// window (the DAMAGE extension, each rectangle drawn) on an X connection of its own, and notes on
// the monotonic clock when each reached it. A paint event of the window's thread says only that
// the window began to paint into its own buffer: what the writer sees changes once that buffer
// has been put on the server, which a stalled or busy thread may do late, or not at all. The
// server's notes are the display's own, sent as it draws, for any part of the window, whatever
// the window's thread does; the watcher reads them as they come (it does nothing else), so a
// note is late by no more than the watcher's wake-up. The other ways fall short: grabbing a part
// of the screen every few milliseconds sees only that part, only as often as it grabs, and only
// when the window changes there; a round trip on the window's own connection is made by the
// window's thread, the one that stalls. The notes' own time stamps are in the server's
// milliseconds, on some servers coarser: the watcher's clock is finer.
int watchDisplay(quint32 window);

// The window side: starts the watcher on the window (when the window is on an X display with
// the DAMAGE extension) and asks it for the gaps.
class DisplayWatch final {
public:
  explicit DisplayWatch(QWidget* window);
  ~DisplayWatch();
  DisplayWatch(const DisplayWatch&) = delete;
  DisplayWatch& operator=(const DisplayWatch&) = delete;

  // True when the watcher watches the window on the server.
  bool watching() const { return m_process.state() == QProcess::Running && m_ready; }
  // From the moment of the monotonic clock (nanoseconds) on: the longest time from that moment,
  // or from a drawing after it, until the next drawing reached the server, in milliseconds; the
  // time since the last drawing counts until now. -1 when the watcher does not answer.
  double longestSince(qint64 fromNs);

private:
  QProcess m_process;
  bool m_ready = false;
};

}  // namespace BenchSender
