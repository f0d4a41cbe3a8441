// The sender of the report benchmark's input (see BenchSender.h): the process that sends it
// through the display server, and the window side that starts it and hands it scripts.
#include "BenchSender.h"

#include "support/XServerInput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace {
// Sleeps until the monotonic time, in nanoseconds.
void sleepUntil(long long at) {
  // The whole seconds and the remainder go into separate fields: 2500000000 becomes 2 s and
  // 500000000 ns.
  timespec until{};
  until.tv_sec = time_t(at / 1000000000);
  until.tv_nsec = long(at % 1000000000);
  // The deadline is absolute, so a sleep cut short by a signal can start again with the same value
  // and does not drift. The call returns its error code directly instead of setting errno.
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

// Sends one request (the verb and its arguments) to the display server; false when it cannot.
bool sendRequest(std::istringstream& in) {
  // run() has already taken the time off the front of the line, so the verb is the next word.
  std::string verb;
  in >> verb;
  if (verb == "move") {
    int x = 0;
    int y = 0;
    if (!(in >> x >> y)) return false;
    XServerInput::movePointer(x, y);
  } else if (verb == "button") {
    int number = 0;
    int down = 0;
    if (!(in >> number >> down)) return false;
    XServerInput::button(number, down != 0);
  } else if (verb == "chord") {
    std::string keys[4];
    int n = 0;
    while (n < 4 && in >> keys[n]) ++n;
    // The pointers reach into the strings of keys, which have to outlive the pressChord() call. A
    // chord without any key falls through to the last return and gives false.
    const char* k[4] = {keys[0].c_str(), keys[1].c_str(), keys[2].c_str(), keys[3].c_str()};
    if (n == 1) return XServerInput::pressChord({k[0]});
    if (n == 2) return XServerInput::pressChord({k[0], k[1]});
    if (n == 3) return XServerInput::pressChord({k[0], k[1], k[2]});
    return n == 4 && XServerInput::pressChord({k[0], k[1], k[2], k[3]});
  } else if (verb == "hold") {
    std::string key;
    int down = 0;
    if (!(in >> key >> down)) return false;
    return XServerInput::holdKey(key.c_str(), down != 0);
  } else if (verb == "type") {
    unsigned code = 0;
    if (!(in >> code)) return false;
    return XServerInput::typeCharacter(char32_t(code));
  } else {
    return false;
  }
  return true;
}

// The first call decides for the rest of the process, so it has to come after the QGuiApplication
// exists. The input connection is opened only when the platform is xcb.
bool onX() {
  static const bool x =
      QGuiApplication::platformName() == QLatin1String("xcb") && XServerInput::open();
  return x;
}

// The Qt key of a key symbol the scripts name, for the input given without a display.
Qt::Key qtKey(const QByteArray& symbol) {
  if (symbol == "End") return Qt::Key_End;
  if (symbol == "Home") return Qt::Key_Home;
  // A letter is raised to upper case because Qt's letter keys have the codes of the capitals: "a"
  // becomes 0x41, Qt::Key_A.
  if (symbol.size() == 1) return Qt::Key(QChar::fromLatin1(symbol.at(0)).toUpper().unicode());
  return Qt::Key_unknown;
}

// Matching the beginning lets the left and right variants, such as Control_L and Control_R, give
// the same modifier. NoModifier tells play() that the symbol is an ordinary key.
Qt::KeyboardModifier modifierOf(const QByteArray& symbol) {
  if (symbol.startsWith("Control")) return Qt::ControlModifier;
  if (symbol.startsWith("Shift")) return Qt::ShiftModifier;
  return Qt::NoModifier;
}

// The DAMAGE extension's two requests the watcher makes, as they go on the wire (the X
// protocol's headers of the extension define names that the toolkit's headers use too). The
// connection fills in the opcodes and the length.
struct DamageQueryVersion {
  // Order and width of the fields are the wire layout, since sendDamage() hands over the struct's
  // bytes as they are.
  uint8_t major = 0;
  uint8_t minor = 0;
  uint16_t length = 0;
  uint32_t clientMajor = 1;
  uint32_t clientMinor = 1;
};
struct DamageCreate {
  uint8_t major = 0;
  uint8_t minor = 0;
  uint16_t length = 0;
  uint32_t damage = 0;
  uint32_t drawable = 0;
  // Every rectangle drawn, each in a notice of its own.
  uint8_t level = 0;
  // X requests are counted in units of four bytes, so the single level byte is padded: 4 + 4 + 4 +
  // 1 + 3 = 16.
  uint8_t pad[3] = {0, 0, 0};
};
static_assert(sizeof(DamageQueryVersion) == 12 && sizeof(DamageCreate) == 16);
enum : uint8_t { kDamageQueryVersion = 0, kDamageCreate = 1 };
// Not const, because xcb stores its own number for the extension in the second field on first use.
xcb_extension_t g_damage = {"DAMAGE", 0};

// Sends one request of the extension; its sequence number.
template <typename Request>
unsigned sendDamage(xcb_connection_t* c, uint8_t opcode, Request& request, bool isVoid) {
  // The leading 1 is the number of vectors the request itself takes. isVoid has to be true for a
  // request without a reply, otherwise xcb would expect one.
  const xcb_protocol_request_t header{1, &g_damage, opcode, uint8_t(isVoid ? 1 : 0)};
  // The connection uses the two vectors before the request's.
  iovec parts[3];
  parts[2].iov_base = &request;
  parts[2].iov_len = sizeof(Request);
  // With the checked flag an error goes to whoever waits for this sequence number, not into the
  // event queue that watchDisplay() reads.
  return xcb_send_request(c, XCB_REQUEST_CHECKED, parts + 2, &header);
}

// The watcher's X connection, and the type of the notices of drawing it gets.
struct Watched {
  xcb_connection_t* c = nullptr;
  uint8_t notify = 0;
  // xcb_connect() returns an object even when connecting fails, and that must be released too, so
  // this covers the early returns of watch() as well.
  ~Watched() {
    if (c) xcb_disconnect(c);
  }
};

// Asks the server for a notice of every drawing into the window; false when it cannot.
bool watch(Watched& w, uint32_t window) {
  w.c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(w.c)) return false;
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(w.c, &g_damage);
  if (!extension || !extension->present) return false;
  // The notice of drawing is the extension's event number 0, so its type is the base number the
  // server assigned.
  w.notify = extension->first_event;
  // The extension requires the client to agree on a version before its other requests, so this
  // exchange has to stay ahead of the create request.
  DamageQueryVersion version;
  xcb_generic_error_t* error = nullptr;
  void* reply =
      xcb_wait_for_reply(w.c, sendDamage(w.c, kDamageQueryVersion, version, false), &error);
  const bool answered = reply != nullptr;
  std::free(reply);
  std::free(error);
  if (!answered) return false;
  DamageCreate create;
  create.damage = xcb_generate_id(w.c);
  create.drawable = window;
  // A create request has no reply. The check makes a round trip to the server and returns null if
  // no error came back.
  error = xcb_request_check(w.c, xcb_void_cookie_t{sendDamage(w.c, kDamageCreate, create, true)});
  const bool created = error == nullptr;
  std::free(error);
  return created;
}
}  // namespace

// Body of the watching process, which DisplayWatch starts. It prints 1 or 0 first, then answers
// each line on stdin, a time in nanoseconds, with a gap in milliseconds, or -1.0 if it could not
// watch. It returns 0 when stdin ends and 1 when polling or the X connection fails.
int BenchSender::watchDisplay(quint32 window) {
  Watched w;
  const bool watching = watch(w, window);
  std::vector<qint64> drawn;
  const qint64 start = now();
  // Takes ownership of the event and frees it; false for null ends the draining loops. The mask
  // removes the bit that marks events sent by another client. The time noted is the moment of
  // reading here, so events have to be taken promptly.
  const auto take = [&w, &drawn](xcb_generic_event_t* event) {
    if (!event) return false;
    if ((event->response_type & 0x7f) == w.notify) drawn.push_back(now());
    std::free(event);
    return true;
  };
  // Ready, or not: the first line.
  std::printf("%d\n", watching ? 1 : 0);
  std::fflush(stdout);
  std::string input;
  // poll() skips a negative descriptor, so without a watch the process still waits for questions
  // and answers them.
  pollfd fds[2] = {{0, POLLIN, 0}, {watching ? xcb_get_file_descriptor(w.c) : -1, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0 && errno != EINTR) return 1;
    if (watching && (fds[1].revents & POLLIN)) {
      // One read of the socket can queue several events inside xcb, and poll() would not wake for
      // those, so the queue is emptied each time.
      while (take(xcb_poll_for_event(w.c))) {
      }
      if (xcb_connection_has_error(w.c)) return 1;
    }
    if (!(fds[0].revents & (POLLIN | POLLHUP))) continue;
    char buffer[256];
    const ssize_t got = ::read(0, buffer, sizeof buffer);
    // End of input comes when the window side closes its write channel, and it is the normal way
    // to stop.
    if (got <= 0) return 0;
    // A read may end in the middle of a line; the rest stays in input until its newline arrives.
    input.append(buffer, std::size_t(got));
    // Each line asks for the longest gap from a moment on.
    for (std::size_t end = input.find('\n'); end != std::string::npos; end = input.find('\n')) {
      const qint64 from = std::atoll(input.substr(0, end).c_str());
      input.erase(0, end + 1);
      if (watching) {
        // What the server drew until now has come once it answers a request sent now.
        while (take(xcb_poll_for_event(w.c))) {
        }
        std::free(xcb_get_input_focus_reply(w.c, xcb_get_input_focus(w.c), nullptr));
        // Events sent before the reply are already in xcb's queue by now, so looking there is
        // enough.
        while (take(xcb_poll_for_queued_event(w.c))) {
        }
      }
      const qint64 until = now();
      // Gaps are clipped to start at from, and the stretch from the last drawing until now counts
      // too. With from 100, drawings at 90, 130 and 150 and until 170, the gaps are 30, 20 and 20,
      // so the result is 30. Without any drawing it is until - from.
      qint64 longest = 0;
      qint64 previous = start;
      for (const qint64 at : drawn) {
        if (at >= from) longest = std::max(longest, at - std::max(previous, from));
        previous = at;
      }
      longest = std::max(longest, until - std::max(previous, from));
      std::printf("%.1f\n", watching ? ms(longest) : -1.0);
      std::fflush(stdout);
    }
  }
}

// Starts this same executable as the watcher and blocks until its first line arrives, so drawing
// is already being recorded when the constructor returns with m_ready true.
BenchSender::DisplayWatch::DisplayWatch(QWidget* window) {
  if (!onX()) return;
  // Only stderr is passed through; stdout stays readable here because it carries the answers.
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--watch-display"), QString::number(window->winId())});
  if (!m_process.waitForStarted(10000)) return;
  while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
  }
  m_ready = m_process.readLine().trimmed() == "1";
}

BenchSender::DisplayWatch::~DisplayWatch() {
  if (m_process.state() == QProcess::NotRunning) return;
  // The watcher reads end of file on its stdin and returns from watchDisplay(). It is killed only
  // if that takes more than five seconds.
  m_process.closeWriteChannel();
  if (!m_process.waitForFinished(5000)) {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

// Takes nanoseconds on the clock of now() and returns milliseconds, or -1 without a watch or an
// answer. It blocks the calling thread, whose event loop does not run meanwhile.
double BenchSender::DisplayWatch::longestSince(qint64 fromNs) {
  if (!watching()) return -1;
  m_process.write(QByteArray::number(fromNs) + '\n');
  m_process.waitForBytesWritten(5000);
  while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
  }
  if (!m_process.canReadLine()) return -1;
  return m_process.readLine().trimmed().toDouble();
}

// Body of the sending process: each line is a time, 0 for at once, followed by a request. Every
// line gets exactly one answer, -1 on failure, because Sender matches answers to steps by
// position.
int BenchSender::run() {
  const bool open = XServerInput::open();
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream in(line);
    long long at = 0;
    in >> at;
    if (at > 0) sleepUntil(at);
    // Taken before the request goes out, so a delay measured from it includes the sending.
    const qint64 going = now();
    const bool sent = open && sendRequest(in);
    if (open) XServerInput::send();
    std::cout << (sent ? going : -1) << '\n' << std::flush;
  }
  XServerInput::close();
  return 0;
}

// Widget and point are kept beside the text because play() needs them, while the sending process
// gets only the text.
void BenchSender::Script::add(QByteArray request, QWidget* widget, QPoint point) {
  m_steps.push_back(Step{m_atMs, std::move(request), widget, point});
}

// The screen position is worked out when the step is added, not when it is sent, so the window
// must not move in between. Without X the numbers stay -1 and play() uses widget and point
// instead.
void BenchSender::Script::move(QWidget* widget, QPoint point) {
  int x = -1;
  int y = -1;
  if (onX()) {
    const QPoint inWindow = widget->mapTo(widget->window(), point);
    if (!XServerInput::toScreen(widget->window()->winId(), inWindow.x(), inWindow.y(), x, y))
      x = y = -1;
  }
  add("move " + QByteArray::number(x) + ' ' + QByteArray::number(y), widget, point);
}

// The step carries no position: the press lands where the last move put the pointer, so a move has
// to come first.
void BenchSender::Script::button(int number, bool down) {
  add("button " + QByteArray::number(number) + (down ? " 1" : " 0"));
}

// Adds three steps, so three answers come back and the step numbers after it shift by three.
void BenchSender::Script::click(QWidget* widget, QPoint point, int number) {
  move(widget, point);
  button(number, true);
  button(number, false);
}

// At most four keys: sendRequest() reads no more than that from the line.
void BenchSender::Script::chord(const QList<QByteArray>& keys) { add("chord " + keys.join(' ')); }

void BenchSender::Script::hold(const QByteArray& key, bool down) {
  add("hold " + key + (down ? " 1" : " 0"));
}

// The letter travels as its decimal code, so even a space survives the splitting into words: 'a'
// becomes "type 97".
void BenchSender::Script::type(QChar letter) {
  add("type " + QByteArray::number(letter.unicode()));
}

BenchSender::Sender::Sender() {
  if (!onX()) return;
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--send-input")});
  m_process.waitForStarted(10000);
}

BenchSender::Sender::~Sender() {
  // Closing the channel ends the getline loop of run(); the kill is for a process that does not
  // finish in time.
  if (m_process.state() == QProcess::NotRunning) return;
  m_process.closeWriteChannel();
  if (!m_process.waitForFinished(5000)) {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

QString BenchSender::Sender::howSent() const {
  return throughDisplay()
             ? QStringLiteral(
                   "keys and presses sent through the X server (XTest) by another process")
             : QStringLiteral(
                   "keys and presses given to the widgets (no X display): they skip the "
                   "display server, no reference");
}

// Returns the number of the script's first step, counted over all scripts sent, for use with
// answered() and sentAt(). After 5 earlier steps, a script of 3 gets 5, 6 and 7. Through the
// display it does not wait for the steps to be carried out; otherwise play() has run them all on
// return.
int BenchSender::Sender::send(const Script& script) {
  const int first = m_steps;
  m_steps += script.size();
  if (!throughDisplay()) {
    play(script);
    return first;
  }
  // One start serves the whole script, so steps keep their distances: 16 ms becomes start +
  // 16000000. The other process sleeps until these values on CLOCK_MONOTONIC, so now() has to use
  // that clock.
  const qint64 start = now();
  QByteArray lines;
  for (const Script::Step& step : script.m_steps) {
    const qint64 at = step.atMs > 0 ? start + qint64(step.atMs) * 1000000 : 0;
    lines += QByteArray::number(at) + ' ' + step.request + '\n';
  }
  m_process.write(lines);
  m_process.waitForBytesWritten(5000);
  return first;
}

// Takes only complete lines that are already here and does not wait. The position in m_sent is the
// step's number.
void BenchSender::Sender::readAnswers() {
  while (m_process.canReadLine()) m_sent.push_back(m_process.readLine().trimmed().toLongLong());
}

bool BenchSender::Sender::answered(int step) {
  readAnswers();
  return step < int(m_sent.size()) || (!throughDisplay() && step >= m_steps);
}

// Waits up to 60 seconds for each further piece of output. The result is -1 both for a step that
// failed and for one whose answer did not come.
qint64 BenchSender::Sender::sentAt(int step) {
  readAnswers();
  while (int(m_sent.size()) <= step && throughDisplay()) {
    if (!m_process.waitForReadyRead(60000)) break;
    readAnswers();
  }
  return step < int(m_sent.size()) ? m_sent.at(std::size_t(step)) : -1;
}

// Does the work of the sending process inside this one, handing events straight to the widgets.
// The steps' times are ignored: they run one after another.
void BenchSender::Sender::play(const Script& script) {
  for (const Script::Step& step : script.m_steps) {
    const qint64 going = now();
    const QList<QByteArray> words = step.request.split(' ');
    const QByteArray& verb = words.value(0);
    // Looked up for each step, since the events of the step before may have moved the focus.
    QWidget* focus = QApplication::focusWidget();
    if (verb == "move") {
      m_pointerWidget = step.widget;
      m_pointer = step.point;
      // While a button is down, moves go to the widget that was pressed, as with a mouse grab, so
      // the point is converted through global coordinates. Without a press only the position is
      // remembered.
      if (m_pressed) {
        const QPoint at = m_pointerWidget
                              ? m_pressed->mapFromGlobal(m_pointerWidget->mapToGlobal(m_pointer))
                              : m_pointer;
        QMouseEvent moved(QEvent::MouseMove, at, m_pressed->mapToGlobal(at), Qt::NoButton,
                          Qt::LeftButton, m_held);
        QApplication::sendEvent(m_pressed, &moved);
      }
    } else if (verb == "button" && m_pointerWidget) {
      const bool down = words.value(2) == "1";
      const bool right = words.value(1) == "3";
      const QPoint global = m_pointerWidget->mapToGlobal(m_pointer);
      // A right press becomes a context menu event and its release does nothing. Any other button
      // number is treated as the left one.
      if (right && down) {
        QContextMenuEvent menu(QContextMenuEvent::Mouse, m_pointer, global, m_held);
        QApplication::sendEvent(m_pointerWidget, &menu);
      } else if (!right) {
        // A release goes to the widget that got the press, even if the pointer has since moved
        // onto another.
        QWidget* target = down || !m_pressed ? m_pointerWidget.data() : m_pressed.data();
        const QPoint at = target->mapFromGlobal(global);
        QMouseEvent event(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, global,
                          Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, m_held);
        QApplication::sendEvent(target, &event);
        m_pressed = down ? target : nullptr;
      }
    } else if (verb == "chord" && focus) {
      // Modifiers collect and the last other symbol is the key: "chord Control_L a" gives one
      // press and release of Key_A with ControlModifier, plus whatever hold steps keep down.
      Qt::KeyboardModifiers modifiers = m_held;
      Qt::Key key = Qt::Key_unknown;
      for (qsizetype i = 1; i < words.size(); ++i) {
        const Qt::KeyboardModifier modifier = modifierOf(words.at(i));
        if (modifier != Qt::NoModifier)
          modifiers |= modifier;
        else
          key = qtKey(words.at(i));
      }
      QKeyEvent down(QEvent::KeyPress, key, modifiers);
      QApplication::sendEvent(focus, &down);
      QKeyEvent up(QEvent::KeyRelease, key, modifiers);
      QApplication::sendEvent(focus, &up);
    } else if (verb == "hold") {
      const Qt::KeyboardModifier modifier = modifierOf(words.value(1));
      m_held = words.value(2) == "1" ? m_held | modifier : m_held & ~modifier;
    } else if (verb == "type" && focus) {
      const QChar letter(char16_t(words.value(1).toUInt()));
      const auto key = Qt::Key(letter.toUpper().unicode());
      // Posted events belong to Qt's queue, which deletes them, hence the new. They are delivered
      // by processEvents() below.
      QCoreApplication::postEvent(
          focus, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(letter)));
      QCoreApplication::postEvent(
          focus, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter)));
    }
    // Added even when no branch delivered anything, so that the numbering of the steps stays in
    // line with send().
    m_sent.push_back(going);
    QCoreApplication::processEvents();
  }
}
