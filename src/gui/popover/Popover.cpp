#include "gui/popover/Popover.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <tuple>

Popover::Popover(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_DeleteOnClose);
}

QPoint Popover::placeBeside(const QRect& anchor, const QSize& size, int facing,
                            const QRect& screen) {
  QPoint at;
  switch (facing) {
    case 1:
      at = QPoint(anchor.left(), anchor.top() - size.height());
      break;
    case 2:
      at = QPoint(anchor.right() + 1, anchor.top());
      break;
    case 3:
      at = QPoint(anchor.left() - size.width(), anchor.top());
      break;
    default:
      at = QPoint(anchor.left(), anchor.bottom() + 1);
      break;
  }
  // Kept on the screen: pushed back inside, the top left corner winning when the
  // popover is larger than the screen.
  if (!screen.isEmpty()) {
    at.setX(qMax(screen.left(), qMin(at.x(), screen.right() + 1 - size.width())));
    at.setY(qMax(screen.top(), qMin(at.y(), screen.bottom() + 1 - size.height())));
  }
  return at;
}

QRect Popover::placeClear(const QRect& anchor, const QSize& size, int facing,
                          const QList<QRect>& keepClear, const QRect& window, const QRect& screen,
                          QSize least) {
  QList<QRect> kept;
  for (const QRect& r : keepClear)
    if (const QRect on = r.intersected(screen); !on.isEmpty()) kept << on;
  // Every free room is bounded by the edges of the screen, of the window and of the kept
  // rectangles: each rectangle between two of those lines across and two down that meets no
  // kept one.
  QList<int> xs{screen.left(), screen.right() + 1};
  QList<int> ys{screen.top(), screen.bottom() + 1};
  QList<QRect> edges = kept;
  edges << window.intersected(screen);
  for (const QRect& r : edges) {
    xs << r.left() << r.right() + 1;
    ys << r.top() << r.bottom() + 1;
  }
  for (QList<int>* lines : {&xs, &ys}) {
    std::sort(lines->begin(), lines->end());
    lines->erase(std::unique(lines->begin(), lines->end()), lines->end());
  }
  const QPoint wanted = placeBeside(anchor, size, facing, screen);
  // The best place shows most of the popover; of those, one off the window, which hides
  // nothing of it; of those, the nearest to the wanted place.
  QRect best;
  std::tuple<qint64, bool, qint64> bestScore{0, false, 0};
  for (qsizetype l = 0; l < xs.size(); ++l)
    for (qsizetype r = l + 1; r < xs.size(); ++r)
      for (qsizetype t = 0; t < ys.size(); ++t)
        for (qsizetype b = t + 1; b < ys.size(); ++b) {
          const QRect room(QPoint(xs[l], ys[t]), QPoint(xs[r] - 1, ys[b] - 1));
          const QSize shown = size.boundedTo(room.size());
          if (shown.width() < least.width() || shown.height() < least.height()) continue;
          if (std::any_of(kept.begin(), kept.end(),
                          [&room](const QRect& k) { return k.intersects(room); }))
            continue;
          // As near to the wanted place as the room allows.
          const QRect place(
              QPoint(std::clamp(wanted.x(), room.left(), room.right() + 1 - shown.width()),
                     std::clamp(wanted.y(), room.top(), room.bottom() + 1 - shown.height())),
              shown);
          const std::tuple<qint64, bool, qint64> score{
              qint64(shown.width()) * shown.height(), !place.intersects(window),
              -(qAbs(place.x() - wanted.x()) + qAbs(place.y() - wanted.y()))};
          if (best.isNull() || score > bestScore) {
            best = place;
            bestScore = score;
          }
        }
  return best;
}

namespace {
// What the writer sees of the widgets: their parts inside the views that scroll them, in
// global coordinates.
QList<QRect> seenParts(const QList<QWidget*>& widgets) {
  QList<QRect> parts;
  for (const QWidget* w : widgets) {
    if (!w || !w->isVisible()) continue;
    const QRect seen = w->visibleRegion().boundingRect();
    if (!seen.isEmpty()) parts << QRect(w->mapToGlobal(seen.topLeft()), seen.size());
  }
  return parts;
}

// What the writer sees of the widgets and scrolls into view within them, in global
// coordinates: their parts inside the views that scroll them, together with all that they hold,
// as far as their window reaches.
QList<QRect> reachedParts(const QList<QWidget*>& widgets) {
  QList<QRect> parts;
  for (const QWidget* w : widgets) {
    const QList<QRect> seen = seenParts({const_cast<QWidget*>(w)});
    if (seen.isEmpty()) continue;
    QRect reached = seen.first();
    for (const QWidget* inside : w->findChildren<QWidget*>())
      if (inside->isVisible() && inside->window() == w->window())
        reached |= QRect(inside->mapToGlobal(QPoint(0, 0)), inside->size());
    parts << reached.intersected(w->window()->geometry());
  }
  return parts;
}

// The bars of the kind in the window, which the writer presses next whatever a popover shows:
// its menu bar and the tabs of its pages.
template <class Bar>
QList<QWidget*> barsOf(QWidget* window) {
  QList<QWidget*> bars;
  for (Bar* bar : window->findChildren<Bar*>())
    if (bar->window() == window) bars << bar;
  return bars;
}
}  // namespace

void Popover::placeWindow(QWidget* window, QWidget* anchor, int facing,
                          const KeepClear& keepClear) {
  QRect anchorRect;
  QScreen* screen = QGuiApplication::primaryScreen();
  if (anchor) {
    anchorRect = QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    if (QScreen* s = anchor->screen()) screen = s;
  }
  const QRect area = screen ? screen->availableGeometry() : QRect();
  // Never larger than the part of the screen that windows may take.
  if (!area.isEmpty()) window->resize(window->size().boundedTo(area.size()));
  QRect clear;
  if (anchor) {
    QWidget* const owner = anchor->window();
    QList<QWidget*> commands;
    for (const char* name : kWindowCommands)
      if (auto* command = owner->findChild<QWidget*>(QLatin1String(name));
          command && !keepClear.always.contains(command))
        commands << command;
    const QRect frame = owner->frameGeometry();
    const QList<QRect> fields = seenParts(keepClear.always);
    const QList<QRect> orders = seenParts(commands);
    const QList<QRect> needed = fields + orders;
    const QList<QRect> menus = seenParts(barsOf<QMenuBar>(owner));
    const QList<QRect> tabs = seenParts(barsOf<QTabBar>(owner));
    const QList<QRect> bars = menus + tabs;
    // The widgets to keep clear where there is room are kept clear with what they scroll into
    // view.
    const QList<QRect> rather = reachedParts(keepClear.rather);
    const QList<QRect> anchored{anchorRect};
    // A window with nothing to keep in view but the bars stands beside the anchor where that
    // leaves them clear.
    const QRect beside(placeBeside(anchorRect, window->size(), facing, area), window->size());
    const bool besideWillDo = needed.isEmpty() && rather.isEmpty() &&
                              std::none_of(bars.begin(), bars.end(), [&beside](const QRect& bar) {
                                return bar.intersects(beside);
                              });
    if (!besideWillDo) {
      // Where no room is free of all, what must stay in view does, and the anchor with it: the
      // window shrinks into the room that shows most of it. Where that leaves no room, the
      // page gives way first (the fields the window is about), then the window's commands,
      // then the menu bar, and last the anchor: never the tabs of the pages.
      const std::pair<QList<QRect>, QSize> tries[] = {
          {needed + bars + rather, kLeastClearSize},
          {needed + bars + anchored, kLeastShrunkSize},
          {fields.isEmpty() ? QList<QRect>() : orders + bars + anchored, kLeastShrunkSize},
          {needed.isEmpty() ? QList<QRect>() : bars + anchored, kLeastShrunkSize},
          {tabs + anchored, kLeastShrunkSize},
          {tabs, kLeastShrunkSize},
      };
      for (const auto& [clearOf, least] : tries) {
        if (clearOf.isEmpty()) continue;
        clear = placeClear(anchorRect, window->size(), facing, clearOf, frame, area, least);
        if (!clear.isNull()) break;
      }
    }
  }
  if (clear.isNull())
    window->move(placeBeside(anchorRect, window->size(), facing, area));
  else
    window->setGeometry(clear);
}

void Popover::showPopover(QWidget* anchor, int facing, const KeepClear& keepClear) {
  m_opener = anchor;
  placeWindow(this, anchor, facing, keepClear);
  show();
  // The keys go to the popover while it shows: Escape closes it, Tab walks through it.
  activateWindow();
}

QWidget* Popover::ownerWindow() const {
  if (m_opener) return m_opener->window();
  return parentWidget() ? parentWidget()->window() : nullptr;
}

QMenuBar* Popover::ownerMenuBar() const {
  QWidget* owner = ownerWindow();
  auto* bar = owner ? owner->findChild<QMenuBar*>() : nullptr;
  return bar && bar->isVisible() ? bar : nullptr;
}

bool Popover::ofOwnerMenuBar(const QObject* watched) const {
  const QMenuBar* bar = ownerMenuBar();
  if (!bar || !watched->isWidgetType()) return false;
  const auto* w = static_cast<const QWidget*>(watched);
  if (w == bar || bar->isAncestorOf(w)) return true;
  // A menu it drops down.
  const auto* menu = qobject_cast<const QMenu*>(w->window());
  return menu && bar->actions().contains(menu->menuAction());
}

Popover* Popover::shownOver(const QWidget* window) {
  if (!window) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* popover = qobject_cast<Popover*>(w);
        popover && popover->isVisible() && popover->ownerWindow() == window)
      return popover;
  return nullptr;
}

void Popover::showEvent(QShowEvent* event) {
  if (const QWidget* owner = ownerWindow()) {
    m_windowAt = owner->pos();
    m_windowSize = owner->size();
  }
  qApp->installEventFilter(this);
  QWidget::showEvent(event);
}

void Popover::hideEvent(QHideEvent* event) {
  qApp->removeEventFilter(this);
  QWidget::hideEvent(event);
}

bool Popover::eventFilter(QObject* watched, QEvent* event) {
  if (!isVisible()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ApplicationStateChange:
      // Another application has the keys: the popover does not stay over its windows.
      if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        m_away = true;
        close();
      }
      return QWidget::eventFilter(watched, event);
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
      // Its window moved, was resized, or was minimised, maximised or restored, mostly through
      // the window manager's frame, whose presses the program never sees: the popover would
      // stand where the window was, over what the window shows now.
      if (const QWidget* owner = ownerWindow();
          watched == owner && (event->type() == QEvent::WindowStateChange ||
                               owner->pos() != m_windowAt || owner->size() != m_windowSize)) {
        m_away = owner->isMinimized();
        close();
      }
      return QWidget::eventFilter(watched, event);
    case QEvent::KeyPress:
      if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this &&
          openMenuOf(static_cast<QKeyEvent*>(event)))
        return true;
      // Escape closes the popover wherever the keys are, in its window too when that has taken
      // them back; a menu that drops down, a question asked and another popover keep their own.
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && watched->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(watched)->window();
        // A menu of its window's menu bar, dropped down while the popover has the keys, gives
        // them back to it: the bar does not take them in a window that has them not.
        if (QApplication::activeWindow() == this && ofOwnerMenuBar(window)) {
          window->hide();
          return true;
        }
        if (window == this ||
            (window->windowType() != Qt::Popup && !qobject_cast<const Popover*>(window) &&
             !QApplication::activeModalWidget())) {
          handBack();
          return true;
        }
      }
      return QWidget::eventFilter(watched, event);
    case QEvent::MouseButtonPress:
    // A press that ends a double click comes to the widgets as a double click.
    case QEvent::MouseButtonDblClick:
      break;
    default:
      return QWidget::eventFilter(watched, event);
  }
  if (!watched->isWidgetType()) return QWidget::eventFilter(watched, event);
  auto* pressed = static_cast<QWidget*>(watched);
  // A press on the popover itself, on its window's menu bar (whose Edit items act on the
  // popover's page), in a menu or list that drops down (which closes itself), or in a question
  // asked while the popover shows leaves it open.
  const QWidget* window = pressed->window();
  if (window == this || window->windowType() == Qt::Popup || QApplication::activeModalWidget() ||
      ofOwnerMenuBar(pressed))
    return QWidget::eventFilter(watched, event);
  m_pressed = pressed;
  close();
  // A press on the control that opened the popover closes it and does nothing more.
  if (m_opener && (pressed == m_opener || m_opener->isAncestorOf(pressed))) return true;
  // Anywhere else the press goes on as it came, in a window that takes the keys again.
  pressed->window()->activateWindow();
  return false;
}

bool Popover::openMenuOf(const QKeyEvent* key) {
  // A menu's key is Alt and a letter; the popover's own keys of that kind came to it as
  // shortcuts before they came as a press.
  if (key->modifiers() != Qt::AltModifier) return false;
  QMenuBar* bar = ownerMenuBar();
  if (!bar) return false;
  const QKeySequence pressed(key->key() | Qt::AltModifier);
  for (QAction* menu : bar->actions()) {
    if (!menu->isVisible() || !menu->isEnabled() || QKeySequence::mnemonic(menu->text()) != pressed)
      continue;
    // The menu drops down from its bar while the popover stays, with the keys once the menu
    // closes.
    bar->setActiveAction(menu);
    return true;
  }
  return false;
}

void Popover::handBack() {
  // Under a window manager the popover still shows while its window is handed the keys: once
  // it is hidden, the display server takes them from it at once, and the manager's handing
  // over, stamped with the time of the Escape, comes too late and is refused; then no window
  // has the keys, though the manager shows the window as the active one.
  QWidget* owner = m_opener && m_opener->isVisible() ? m_opener->window() : nullptr;
  if (m_handingBack || m_away || !owner || !isActiveWindow()) {
    close();
    return;
  }
  m_handingBack = true;
  const auto closeOnce = [this] {
    if (isVisible() && !isActiveWindow()) close();
  };
  connect(qApp, &QGuiApplication::focusWindowChanged, this, closeOnce);
  QTimer::singleShot(kHandBackMs, this, [this] {
    if (isVisible()) close();
  });
  owner->activateWindow();
}

void Popover::closeEvent(QCloseEvent* event) {
  emit Closing();
  if (m_opener && !m_pressed) {
    // Closed by Escape or by the program: the writer goes on at the control that opened it,
    // at once, or when the window takes the keys again where it was minimised or another
    // application has them (which it does not take from them).
    if (m_opener->isVisible()) {
      if (!m_away) m_opener->window()->activateWindow();
      m_opener->setFocus(Qt::OtherFocusReason);
    }
  } else if (m_opener && m_pressed != m_opener && !m_opener->isAncestorOf(m_pressed)) {
    // Closed by a press elsewhere: the opener does not keep the focus, where a typed space
    // would press it again (a field pressed has taken it already). The window keeps it
    // itself, so that taking the keys again gives it to no control.
    QWidget* focus = m_opener->window()->focusWidget();
    if (focus && (focus == m_opener || m_opener->isAncestorOf(focus)))
      m_opener->window()->setFocus(Qt::MouseFocusReason);
  }
  QWidget::closeEvent(event);
}
