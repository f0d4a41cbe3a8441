/*
 * Turns process signals into a callback on the event loop through a non-blocking pipe. The
 * constructor opens the pipe, watches its read end and installs the handler; the destructor undoes
 * this in reverse.
 */
#include "gui/app/EndSignals.h"

#include <QObject>
#include <QSocketNotifier>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace {
// The pipe from the handler into the event loop.
int g_endPipe[2] = {-1, -1};

void onEndSignal(int) {
  // write may change errno, which the interrupted code could be about to read.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(g_endPipe[1], &byte, 1);
  errno = saved;
}
}  // namespace

EndSignals::EndSignals(QObject* context, const std::function<void()>& ended) {
  if (::pipe2(g_endPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_notifier = new QSocketNotifier(g_endPipe[0], QSocketNotifier::Read, context);
  QObject::connect(m_notifier, &QSocketNotifier::activated, context, [ended] {
    char bytes[16];
    // Empties the pipe, so signals that arrived together give one call of ended.
    while (::read(g_endPipe[0], bytes, sizeof bytes) > 0) {
    }
    ended();
  });
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < Signals.size(); ++i) {
    sigaction(Signals[i], nullptr, &m_before[i]);
    if (m_before[i].sa_handler != SIG_IGN) sigaction(Signals[i], &action, nullptr);
  }
}

EndSignals::~EndSignals() {
  if (!m_notifier) return;
  // Handlers go back before the pipe closes, so none writes to a closed descriptor.
  for (size_t i = 0; i < Signals.size(); ++i) sigaction(Signals[i], &m_before[i], nullptr);
  delete m_notifier;
  for (int& end : g_endPipe) {
    ::close(end);
    end = -1;
  }
}
