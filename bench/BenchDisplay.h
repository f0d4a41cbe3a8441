#pragma once

// The screen the benchmarks' windows show on, and the moment a window counts as shown:
// both as a user meets them. A window is shown once it is exposed on the screen, painted,
// and its event loop is free to take a key: a key posted right after its first paint has
// reached it (work queued before the key, or that the key sets off before the window
// gets it, is waited for, as a writer's first key waits for it). The screen is a real display
// server: the user's own when one is set, else an Xvfb of 1920x1200 that the benchmark starts for
// its run (and its child processes inherit) when Xvfb is installed, with Openbox on it when that is
// installed, so that a window is framed and maximised as on a writer's desktop. Only without either
// do the windows go to the offscreen platform, where a bare window's start swings several times
// over from one run to the next, so that its figures are no reference.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QRect>
#include <QScreen>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class BenchDisplay final {
public:
  // Call first in main, before any application object exists.
  BenchDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
      m_description = QStringLiteral("the platform %1 (QT_QPA_PLATFORM)")
                          .arg(qEnvironmentVariable("QT_QPA_PLATFORM"));
    } else if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
      m_description =
          QStringLiteral("the Wayland display %1").arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
    } else if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
      m_description = QStringLiteral("the X display %1").arg(qEnvironmentVariable("DISPLAY"));
    } else if (startXvfb()) {
      m_description =
          QStringLiteral("the X display %1 of an Xvfb of 1920x1200 started for this run, %2")
              .arg(qEnvironmentVariable("DISPLAY"),
                   startWindowManager() ? QStringLiteral("with Openbox")
                                        : QStringLiteral("without a window manager (no Openbox)"));
    } else {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      m_description = QStringLiteral(
          "the offscreen platform (no display server, and no Xvfb installed): window "
          "figures swing widely and are no reference");
    }
  }
  ~BenchDisplay() {
    for (const pid_t pid : {m_manager, m_xvfb}) {
      if (pid <= 0) continue;
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
  BenchDisplay(const BenchDisplay&) = delete;
  BenchDisplay& operator=(const BenchDisplay&) = delete;

  // Where the windows show, for the report's first line.
  QString description() const { return m_description; }

  // Posts a key to a widget and tells when the widget has taken it: what the key set off
  // before it reached the widget (a handler of the whole application, say) is done by then.
  class KeyProbe final : public QObject {
  public:
    KeyProbe(QWidget* widget, std::function<void()> answered)
        : m_widget(widget), m_answered(std::move(answered)) {}
    // Posts the key (once; taken over), by default one that no widget acts on; answered()
    // runs when the widget takes it.
    void post(QKeyEvent* key = nullptr) {
      if (!key) key = new QKeyEvent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
      if (m_key) {
        delete key;
        return;
      }
      m_widget->installEventFilter(this);
      m_key = key;
      QCoreApplication::postEvent(m_widget, key);
    }
    bool answered() const { return m_done; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (watched == m_widget && event == m_key && !m_done) {
        m_done = true;
        m_widget->removeEventFilter(this);
        m_answered();
      }
      return false;
    }

  private:
    QWidget* m_widget;
    std::function<void()> m_answered;
    const QEvent* m_key = nullptr;
    bool m_done = false;
  };

  // Shows the window and returns once it is shown as above (at most five seconds).
  // Waits until a window manager has maximised the window (it fills the screen's room), at most
  // two seconds; without one it stays as it is. Tells what became of it.
  static QString maximise(QWidget* window) {
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
    const QRect room = window->screen()->availableGeometry();
    QElapsedTimer waited;
    waited.start();
    while (window->frameGeometry() != room && waited.elapsed() < 2000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return QStringLiteral("the window %1x%2 on a screen of %3x%4, %5")
        .arg(window->width())
        .arg(window->height())
        .arg(window->screen()->size().width())
        .arg(window->screen()->size().height())
        .arg(window->frameGeometry() == room ? QStringLiteral("maximised")
                                             : QStringLiteral("not maximised (no window manager)"));
  }

  static void showAndWait(QWidget* window) {
    ShownWatch watch(window);
    qApp->installEventFilter(&watch);
    window->show();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &watch.loop, &QEventLoop::quit);
    guard.start(5000);
    QCoreApplication::processEvents();
    if (!watch.probe.answered()) watch.loop.exec();
    qApp->removeEventFilter(&watch);
  }

private:
  class ShownWatch final : public QObject {
  public:
    explicit ShownWatch(QWidget* window)
        : probe(window, [this] { loop.quit(); }), m_window(window) {}
    QEventLoop loop;
    KeyProbe probe;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      // Once painted and exposed: the key, which the window takes after this paint.
      if (event->type() == QEvent::Paint && watched->isWidgetType() &&
          static_cast<QWidget*>(watched)->window() == m_window && m_window->windowHandle() &&
          m_window->windowHandle()->isExposed())
        probe.post();
      return false;
    }

  private:
    QWidget* m_window;
  };

  // Starts Xvfb on a free display, which it names when it is ready, and sets DISPLAY.
  bool startXvfb() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    int ready[2];
    if (program.isEmpty() || ::pipe(ready) != 0) return false;
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Quiet, and gone with the benchmark even when that ends abruptly.
      ::close(ready[0]);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const QByteArray path = program.toLocal8Bit();
      const QByteArray fd = QByteArray::number(ready[1]);
      ::execl(path.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0",
              "1920x1200x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    QByteArray number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && ::poll(&wait, 1, 10000) == 1 && ::read(ready[0], &c, 1) == 1 && c != '\n')
      number += c;
    ::close(ready[0]);
    if (pid <= 0) return false;
    bool ok = false;
    number.toInt(&ok);
    if (!ok) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
      return false;
    }
    m_xvfb = pid;
    qputenv("DISPLAY", ":" + number);
    return true;
  }

  // Starts Openbox on the display started, its settings in a folder of the run, and waits until
  // it is ready (at most ten seconds); false when it is not installed or not ready.
  bool startWindowManager() {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    m_managerHome = std::make_unique<QTemporaryDir>();
    if (program.isEmpty() || !m_managerHome->isValid()) return false;
    const QByteArray home = m_managerHome->path().toLocal8Bit();
    const QByteArray ready = home + "/ready";
    const QByteArray startup = "touch " + ready;
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::setenv("HOME", home.constData(), 1);
      ::setenv("XDG_CONFIG_HOME", home.constData(), 1);
      ::setenv("XDG_CACHE_HOME", home.constData(), 1);
      const QByteArray path = program.toLocal8Bit();
      ::execl(path.constData(), "openbox", "--sm-disable", "--startup", startup.constData(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (pid < 0) return false;
    m_manager = pid;
    for (int waited = 0; waited < 1000; ++waited) {
      if (::access(ready.constData(), F_OK) == 0) return true;
      if (::waitpid(pid, nullptr, WNOHANG) == pid) break;
      ::usleep(10000);
    }
    if (::waitpid(pid, nullptr, WNOHANG) == 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
    m_manager = -1;
    return false;
  }

  pid_t m_xvfb = -1;
  pid_t m_manager = -1;
  std::unique_ptr<QTemporaryDir> m_managerHome;
  QString m_description;
};
