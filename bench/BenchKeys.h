#pragma once

// Keys as a writer's keyboard gives them, and the moment one is answered as the writer sees it.
// On an X display a key goes through the X server's own keyboard (its XTest extension), so that
// it comes to the program as a writer's key does, with all the server does between; elsewhere
// (no X display) it is posted to the window, which skips that. A key counts as answered once
// the widget that has the keyboard has taken it and painted again: its echo is on the screen.
#include "support/XServerInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <utility>

namespace BenchKeys {

// Made right after the BenchDisplay: closes the connection to the X server's keyboard before
// the display server the benchmark started ends.
struct Closing {
  Closing() = default;
  ~Closing() { XServerInput::close(); }
  Closing(const Closing&) = delete;
  Closing& operator=(const Closing&) = delete;
};

// True when keys go through the X server's keyboard.
inline bool throughDisplay() {
  static const bool x =
      QGuiApplication::platformName() == QLatin1String("xcb") && XServerInput::open();
  return x;
}

// What the reports say of how their keys came.
inline QString howSent() {
  return throughDisplay() ? QStringLiteral("keys sent through the X server's keyboard (XTest)")
                          : QStringLiteral(
                                "keys posted to the window (no X display): they "
                                "skip the display server, no reference");
}

// Types the letter into the window that has the keyboard; target takes it when the keys are
// posted. Returns at once: the key comes to the program through its event loop.
inline void type(QWidget* target, QChar letter) {
  if (throughDisplay()) {
    XServerInput::typeCharacter(letter.unicode());
    XServerInput::send();
    return;
  }
  const auto key = Qt::Key(letter.toUpper().unicode());
  QCoreApplication::postEvent(
      target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(letter)));
  QCoreApplication::postEvent(
      target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(letter)));
}

// Makes the window the one that has the keyboard, as a window manager does with a window that
// opens (a bare display server has none); false when it is not within five seconds.
inline bool activate(QWidget* window) {
  window->activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!window->isActiveWindow() && waited.elapsed() < 5000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return window->isActiveWindow();
}

// Watches a window for the echo of the next key: the widget of the window that takes the key
// has painted again after it (a scroll area's text in its viewport). Runs the event loop in
// wait() until then, and then until the loop answers the next event.
class Echo final : public QObject {
public:
  explicit Echo(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
  ~Echo() override { qApp->removeEventFilter(this); }
  Echo(const Echo&) = delete;
  Echo& operator=(const Echo&) = delete;

  bool painted() const { return m_painted; }
  // False when no echo came within limitMs.
  bool wait(int limitMs = 60000) {
    if (!m_answered) {
      QTimer guard;
      guard.setSingleShot(true);
      QObject::connect(&guard, &QTimer::timeout, &m_loop, &QEventLoop::quit);
      guard.start(limitMs);
      m_loop.exec();
    }
    return m_answered;
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType() || m_painted) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && !m_taker && widget->window() == m_window) {
      m_taker = widget;
    } else if (event->type() == QEvent::Paint && m_taker &&
               (widget == m_taker || m_taker->isAncestorOf(widget))) {
      m_painted = true;
      // Once this paint, with the rest of the window's, is done.
      QTimer::singleShot(0, this, [this] {
        m_answered = true;
        m_loop.quit();
      });
    }
    return false;
  }

private:
  QWidget* m_window;
  QPointer<QWidget> m_taker;
  QEventLoop m_loop;
  bool m_painted = false;
  bool m_answered = false;
};

// Types a letter into a field of a window as soon as the window is shown (exposed and
// painted), as a writer who starts typing at once does, and tells when the field has painted
// its echo. The window is made the one that has the keyboard first, as a window manager does
// with a window that opens, and the field gets the focus.
class TypeOnceShown final : public QObject {
public:
  TypeOnceShown(QWidget* window, QWidget* field, std::function<void()> echoed)
      : m_window(window), m_field(field), m_echoed(std::move(echoed)) {
    qApp->installEventFilter(this);
  }
  ~TypeOnceShown() override {
    // The application may be gone already: its end removed every filter.
    if (qApp) qApp->removeEventFilter(this);
  }
  TypeOnceShown(const TypeOnceShown&) = delete;
  TypeOnceShown& operator=(const TypeOnceShown&) = delete;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (m_step) {
      case Step::Shown:
        if (event->type() == QEvent::Paint && widget->window() == m_window &&
            m_window->windowHandle() && m_window->windowHandle()->isExposed()) {
          m_step = Step::Activated;
          m_window->activateWindow();
          QTimer::singleShot(0, this, [this] { typeOnceActive(); });
        }
        break;
      case Step::Typed:
        if (event->type() == QEvent::KeyPress && widget == m_field) m_step = Step::Taken;
        break;
      case Step::Taken:
        if (event->type() == QEvent::Paint &&
            (widget == m_field || m_field->isAncestorOf(widget))) {
          m_step = Step::Echoed;
          // Once this paint, with the rest of the window's, is done.
          QTimer::singleShot(0, this, [this] { m_echoed(); });
        }
        break;
      default:
        break;
    }
    return false;
  }

private:
  enum class Step { Shown, Activated, Typed, Taken, Echoed };

  void typeOnceActive() {
    if (!m_window->isActiveWindow()) {
      QTimer::singleShot(1, this, [this] { typeOnceActive(); });
      return;
    }
    m_field->setFocus(Qt::ActiveWindowFocusReason);
    m_step = Step::Typed;
    type(m_field, QLatin1Char('x'));
  }

  QWidget* m_window;
  QWidget* m_field;
  std::function<void()> m_echoed;
  Step m_step = Step::Shown;
};

}  // namespace BenchKeys
