#pragma once

#include <array>
#include <csignal>
#include <functional>

class QObject;
class QSocketNotifier;

// The signals that ask a program to end (a desktop's logout, kill, the terminal's hang-up and
// Ctrl+C), taken into the event loop while one of these lives: their handler only writes a
// byte into a pipe, and ended runs in the loop of context's thread. What the process did with
// the signals before comes back when it ends. A signal the process was started to ignore
// (nohup) stays ignored. One lives at a time.
class EndSignals final {
public:
  static constexpr std::array Signals{SIGTERM, SIGHUP, SIGINT};

  EndSignals(QObject* context, const std::function<void()>& ended);
  ~EndSignals();
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

private:
  QSocketNotifier* m_notifier = nullptr;
  std::array<struct sigaction, Signals.size()> m_before{};
};
