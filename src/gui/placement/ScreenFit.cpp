#include "gui/placement/ScreenFit.h"

#include "gui/placement/Anchors.h"
#include "gui/placement/PageScroll.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtMath>

namespace {
// Borders and a title bar as window managers commonly draw them, taken generously.
constexpr QMargins kFrameGuess(8, 40, 8, 8);
// How long after a change of its state, screen or frame the window system may still be
// placing the window: until then each new place of the window is checked.
constexpr qint64 kSettleMs = 1000;

bool hasFrame(const QWidget* window) {
  const Qt::WindowType type = window->windowType();
  return !window->windowFlags().testFlag(Qt::FramelessWindowHint) && type != Qt::Popup &&
         type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The screen's available geometry less what a fractional scaling would put past its edge.
// The window system turns logical into device pixels by rounding: at 150 % the 1366 device
// pixels of a screen are 911 logical ones, and a window 911 logical pixels wide is 1367
// device pixels. Each side keeps the most logical pixels that stay within the device
// pixels it stands for.
QRect withinDevicePixels(QRect r, qreal scale) {
  if (qFuzzyCompare(scale, qreal(qRound(scale)))) return r;
  const auto fit = [scale](int logical) {
    // The fewest device pixels that round to this many logical ones.
    const int device = qCeil((logical - 0.5) * scale);
    int fitting = int(device / scale);
    while (fitting > 0 && qRound(fitting * scale) > device) --fitting;
    return fitting;
  };
  r.setSize(QSize(fit(r.width()), fit(r.height())));
  return r;
}

// The rectangle made no larger than the room and moved inside it.
QRect inside(QRect r, const QRect& room) {
  r.setSize(r.size().boundedTo(room.size()));
  r.moveLeft(qBound(room.left(), r.left(), room.right() + 1 - r.width()));
  r.moveTop(qBound(room.top(), r.top(), room.bottom() + 1 - r.height()));
  return r;
}
}  // namespace

ScreenFit* ScreenFit::attach(QWidget* window, QSize size, QSize least, Sizing sizing) {
  return new ScreenFit(window, size, least, sizing);
}

ScreenFit::ScreenFit(QWidget* window, QSize size, QSize least, Sizing sizing)
    : QObject(window), m_window(window), m_size(size),
      m_least(sizing == Sizing::Fixed ? size : least), m_sizing(sizing) {
  setObjectName(QStringLiteral("ScreenFit"));
  window->installEventFilter(this);
  m_frame = frameOf(window);
  const QRect r = room(window, m_frame);
  limit(r);
  placeCentred(r);
}

QScreen* ScreenFit::screenOf(const QWidget* window) {
  if (window && window->isVisible() && window->screen()) return window->screen();
  if (window && window->parentWidget()) {
    if (QScreen* s = window->parentWidget()->window()->screen()) return s;
  }
  const QWidget* active = QApplication::activeWindow();
  if (active && active != window && active->screen()) return active->screen();
  return QGuiApplication::primaryScreen();
}

QMargins ScreenFit::frameOf(const QWidget* window) {
  if (!window || !hasFrame(window)) return {};
  const QWindow* handle = window->windowHandle();
  if (handle && handle->isExposed()) return handle->frameMargins();
  return kFrameGuess;
}

QRect ScreenFit::room(const QWidget* window) { return room(window, frameOf(window)); }

QRect ScreenFit::room(const QWidget* window, const QMargins& frame) {
  const QScreen* screen = screenOf(window);
  if (!screen) return {};
  return withinDevicePixels(screen->availableGeometry(), screen->devicePixelRatio())
      .marginsRemoved(frame);
}

bool ScreenFit::placedBySystem() const {
  return m_window && (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

QWidget* ScreenFit::scrollingPage(QWidget* window) {
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("page"));
  page->resize(window->size());
  auto* scroll = new PageScroll(page, window);
  scroll->setObjectName(QStringLiteral("pageScroll"));
  Anchors::lock(scroll, Anchors::All);
  return page;
}

void ScreenFit::limit(const QRect& room) {
  if (room.isEmpty()) return;
  if (m_sizing == Sizing::Fixed) {
    // Cut short on one side, the window's page scrolls: room for the scroll bar across.
    const int bar = m_window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize size = m_size;
    if (size.height() > room.height()) size.rwidth() += bar;
    if (size.width() > room.width()) size.rheight() += bar;
    m_window->setFixedSize(size.boundedTo(room.size()));
  } else
    m_window->setMinimumSize(m_least.boundedTo(room.size()));
}

void ScreenFit::placeCentred(const QRect& room) {
  if (room.isEmpty()) return;
  QRect r(QPoint(0, 0), m_size.boundedTo(room.size()).expandedTo(m_window->minimumSize()));
  r.moveCenter(room.center());
  m_window->setGeometry(inside(r, room));
  m_opened = m_window->geometry();
}

void ScreenFit::refit() {
  if (!m_window) return;
  const Qt::WindowStates state = m_window->windowState();
  if (state & Qt::WindowMinimized) return;
  // The window system places a maximised or full-screen window itself: only its least size
  // is kept within the room, with the frame known last (or guessed). Asking for the frame
  // waits on the window system, which is still busy putting the window on the screen.
  if (placedBySystem()) {
    limit(room(m_window, m_frame));
    return;
  }
  m_frame = frameOf(m_window);
  const QRect r = room(m_window, m_frame);
  // Still where it opened (the window system left it there): it opens there again, now with
  // its frame known.
  const bool asOpened = m_window->geometry() == m_opened;
  limit(r);
  // A window is moved only once its frame is known.
  const QWindow* handle = m_window->windowHandle();
  if (r.isEmpty() || !m_window->isVisible() || !handle || !handle->isExposed()) return;
  if (asOpened) {
    placeCentred(r);
  } else {
    const QRect g = m_window->geometry();
    if (!r.contains(g)) m_window->setGeometry(inside(g, r));
  }
}

void ScreenFit::settle() {
  m_settling.start();
  refitSoon();
}

void ScreenFit::refitSoon() {
  // After the event that called for it has been handled in full: the window system
  // reports a new screen before the window's new place.
  if (m_pending) return;
  m_pending = true;
  QTimer::singleShot(0, this, [this] {
    m_pending = false;
    refit();
  });
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window) {
    switch (event->type()) {
      case QEvent::Show:
        // Shown for the first time: it opens centred on the screen it opens on.
        if (!m_shown) {
          m_shown = true;
          const QRect r = room(m_window);
          limit(r);
          if (!(m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            placeCentred(r);
          settle();
        }
        watchWindow();
        break;
      case QEvent::WinIdChange:
        watchWindow();
        break;
      case QEvent::WindowStateChange:
        // Back from maximised or full screen, the window takes its former place again.
        if (m_shown) settle();
        break;
      case QEvent::Move:
      case QEvent::Resize:
        // The window system has put its frame around the window, or gives it the place
        // that a change just asked for.
        if (m_shown && !placedBySystem() && frameOf(m_window) != m_frame)
          settle();
        else if (m_settling.isValid() && !m_settling.hasExpired(kSettleMs))
          refitSoon();
        break;
      default:
        break;
    }
  } else if (watched == m_handle && event->type() == QEvent::Expose) {
    if (!placedBySystem() && frameOf(m_window) != m_frame) settle();
  }
  return QObject::eventFilter(watched, event);
}

void ScreenFit::watchWindow() {
  QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
  if (handle && handle != m_handle) {
    if (m_handle) {
      m_handle->removeEventFilter(this);
      disconnect(m_handle, nullptr, this, nullptr);
    }
    m_handle = handle;
    handle->installEventFilter(this);
    connect(handle, &QWindow::screenChanged, this, [this] {
      watchScreen();
      refitSoon();
    });
  }
  watchScreen();
}

void ScreenFit::watchScreen() {
  QScreen* screen = m_window ? m_window->screen() : nullptr;
  if (screen == m_screen) return;
  for (const QMetaObject::Connection& link : m_screenLinks) disconnect(link);
  m_screenLinks.clear();
  m_screen = screen;
  if (!screen) return;
  const auto again = [this] { settle(); };
  m_screenLinks << connect(screen, &QScreen::geometryChanged, this, again)
                << connect(screen, &QScreen::availableGeometryChanged, this, again)
                << connect(screen, &QScreen::logicalDotsPerInchChanged, this, again)
                << connect(screen, &QScreen::physicalDotsPerInchChanged, this, again);
}
