#include "support/PopoverFit.h"

#include "gui/mainwindow/wStart.h"
#include "gui/popover/Popover.h"
#include "support/MainWindowFixture.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QDebug>
#include <QImage>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <algorithm>

namespace PopoverFit {

void useScreens(const char* folder) {
  if (qgetenv("QT_QPA_PLATFORM") == "xcb") return;
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") +
                                 TestEnv::sourceDir().toUtf8() + '/' + QByteArray(folder) +
                                 QByteArrayLiteral("/screens.json"));
}

bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

QScreen* screenNamed(const QString& name) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->name() == name) return s;
  return nullptr;
}

QRect seen(const QWidget* w) {
  if (!w->isVisible()) return {};
  const QRect r = w->visibleRegion().boundingRect();
  return r.isEmpty() ? QRect() : QRect(w->mapToGlobal(r.topLeft()), r.size());
}

bool putOn(wStart* window, QScreen* on, bool maximised) {
  window->showNormal();
  if (window->screen() != on) {
    window->move(on->availableGeometry().topLeft());
    if (!QTest::qWaitFor([window, on] { return window->screen() == on; })) return false;
  }
  if (maximised) MainWindowFixture::showMaximized(window);
  window->activateWindow();
  return true;
}

namespace {
// Whether a place of the least size lies in the room over none of the rectangles taken.
bool roomFor(const QSize& least, const QRect& room, const QList<QRect>& taken) {
  // A free place, if there is one, has its left edge on the room's or right of a rectangle
  // taken, and its top likewise.
  QList<int> xs{room.left()};
  QList<int> ys{room.top()};
  for (const QRect& r : taken) {
    xs << r.right() + 1;
    ys << r.bottom() + 1;
  }
  for (const int x : std::as_const(xs))
    for (const int y : std::as_const(ys)) {
      const QRect place(QPoint(x, y), least);
      if (room.contains(place) &&
          std::none_of(taken.begin(), taken.end(),
                       [&place](const QRect& r) { return r.intersects(place); }))
        return true;
    }
  return false;
}
}  // namespace

void checkPresses(QWidget* opener, const QString& name, QScreen* on, const QList<QWidget*>& clear,
                  int steps, const Shown& shown, const QString& shot, const QList<QWidget*>& rather,
                  By by) {
  QScrollArea* page = nullptr;
  for (QWidget* p = opener->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p);
        area &&
        (!page || area->verticalScrollBar()->maximum() > page->verticalScrollBar()->maximum()))
      page = area;
  QVERIFY2(page, qPrintable(name));
  QScrollBar* bar = page->verticalScrollBar();
  const QString shotFile = shot.isEmpty() || Shots::folder().isEmpty()
                               ? QString()
                               : Shots::folder() + QLatin1Char('/') + shot + QStringLiteral(".png");
  // The tabs of the window's pages, which the writer presses next whatever a popover shows,
  // and its menu bar.
  QList<const QWidget*> tabs;
  QList<const QWidget*> bars;
  for (const QTabBar* tabBar : opener->window()->findChildren<QTabBar*>())
    if (tabBar->window() == opener->window()) tabs << tabBar;
  for (const QMenuBar* menuBar : opener->window()->findChildren<QMenuBar*>())
    if (menuBar->window() == opener->window()) bars << menuBar;
  // The window's commands and the room of its notice, which stay in view as well.
  QList<const QWidget*> commands;
  for (const char* command : Popover::kWindowCommands)
    if (const QWidget* w = opener->window()->findChild<QWidget*>(QLatin1String(command)))
      commands << w;
  int pressed = 0;
  bool pictured = false;
  // Checks what the press (by the mouse or by the keys) opened and closes it.
  const auto check = [&](int step, const QString& how) {
    QTRY_VERIFY(shown());
    QWidget* opened = shown();
    const QRect at = opened->frameGeometry();
    const QRect room = on->availableGeometry();
    const QString where = QStringLiteral(
                              "%1 scrolled to %2 of %3, pressed by %4, opens at %5,%6 "
                              "%7 x %8")
                              .arg(name)
                              .arg(step)
                              .arg(steps)
                              .arg(how)
                              .arg(at.x() - room.x())
                              .arg(at.y() - room.y())
                              .arg(at.width())
                              .arg(at.height());
    if (!pictured && !shotFile.isEmpty()) {
      pictured = true;
      // What opened is a window of its own: the picture is of the screen, put together from
      // its windows, since the offscreen platform's own picture of a screen at a scale of
      // 150 % comes out sheared.
      QTRY_VERIFY(QTest::qWaitForWindowExposed(opened));
      QImage screen(on->geometry().size() * on->devicePixelRatio(), QImage::Format_RGB32);
      screen.setDevicePixelRatio(on->devicePixelRatio());
      screen.fill(Qt::black);
      QPainter painter(&screen);
      for (QWidget* window : {opener->window(), opened})
        painter.drawPixmap(window->geometry().topLeft() - on->geometry().topLeft(), window->grab());
      painter.end();
      QVERIFY(screen.save(shotFile));
    }
    QVERIFY2(room.contains(at), qPrintable(where));
    QVERIFY2(at.width() >= Popover::kLeastShrunkSize.width() &&
                 at.height() >= Popover::kLeastShrunkSize.height(),
             qPrintable(where));
    // What the writer uses stays clear; only where the screen has no room for the smallest
    // window beside it, the window's bars and commands and the opener does the page below the
    // opener give way (the tabs never do).
    QList<QRect> keptClear{seen(opener)};
    for (const QList<const QWidget*>& part :
         {QList<const QWidget*>(clear.begin(), clear.end()), tabs, bars, commands})
      for (const QWidget* w : part) keptClear << seen(w);
    const bool fieldsMayGiveWay = !roomFor(Popover::kLeastShrunkSize, room, keptClear);
    for (const QWidget* u : clear)
      QVERIFY2(fieldsMayGiveWay || !at.intersects(seen(u)),
               qPrintable(where + QStringLiteral(", over ") + u->objectName()));
    for (const QWidget* tabBar : std::as_const(tabs))
      QVERIFY2(!at.intersects(seen(tabBar)),
               qPrintable(where + QStringLiteral(", over the tabs from ") +
                          static_cast<const QTabBar*>(tabBar)->tabText(0)));
    // What it had better leave in view it leaves wherever the screen has room for that.
    QList<QRect> taken;
    for (const QList<const QWidget*>& kept :
         {QList<const QWidget*>(clear.begin(), clear.end()),
          QList<const QWidget*>(rather.begin(), rather.end()), tabs, bars, commands})
      for (const QWidget* w : kept)
        if (const QRect r = seen(w); !r.isEmpty()) taken << r;
    if (roomFor(Popover::kLeastShrunkSize, room, taken))
      for (const QWidget* u : rather)
        QVERIFY2(!at.intersects(seen(u)),
                 qPrintable(where + QStringLiteral(", over ") + u->objectName() +
                            QStringLiteral(" where the screen has room")));
    opened->close();
    QTRY_VERIFY(!shown());
  };
  for (int step = 0; step <= steps; ++step) {
    bar->setValue(bar->minimum() + (bar->maximum() - bar->minimum()) * step / steps);
    QApplication::processEvents();
    if (seen(opener).size() != opener->size()) continue;
    ++pressed;
    QVERIFY(UserInput::clickOnDisplay(opener, UserInput::Press::Apart));
    check(step, QStringLiteral("the mouse"));
    if (QTest::currentTestFailed()) return;
    if (by == By::Mouse) continue;
    // By the keys: Space on the opener that has the focus, the page scrolled as the focus
    // leaves it.
    opener->window()->activateWindow();
    opener->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (seen(opener).size() != opener->size()) continue;
    QVERIFY(UserInput::chordOnDisplay(opener->window(), {"space"}));
    check(step, QStringLiteral("the keys"));
    if (QTest::currentTestFailed()) return;
  }
  QVERIFY2(pressed > 0, qPrintable(name));
}

}  // namespace PopoverFit

bool PopoverScreenTest::openOnScreens() {
  if (!PopoverFit::onX()) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    QStringList names;
    for (const QScreen* screen : screens) names << screen->name();
    QStringList named = m_screens;
    names.sort();
    named.sort();
    if (names != named) {
      qWarning() << "screens" << names << "where the test names" << m_screens;
      return false;
    }
  }
  if (!openWindow(QStringLiteral("window.db"))) return false;
  return QTest::qWaitFor([this] { return m_window->pagesBuilt(); });
}

QWidget* PopoverScreenTest::shownOver() const {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<Popover*>(w) && w->isVisible()) return w;
  return nullptr;
}

void PopoverScreenTest::addScreenRows() const {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<bool>("maximised");
  const QStringList screens =
      PopoverFit::onX() ? QStringList{QGuiApplication::primaryScreen()->name()} : m_screens;
  for (const QString& screen : screens) {
    QTest::addRow("%s, maximised", qPrintable(screen)) << screen << true;
    QTest::addRow("%s, restored", qPrintable(screen)) << screen << false;
  }
}

QScreen* PopoverScreenTest::putOnRowScreen() {
  const QString screen = *static_cast<QString*>(QTest::qData("screen", qMetaTypeId<QString>()));
  const bool maximised = *static_cast<bool*>(QTest::qData("maximised", qMetaTypeId<bool>()));
  QScreen* on = PopoverFit::screenNamed(screen);
  return on && PopoverFit::putOn(m_window, on, maximised) ? on : nullptr;
}

void PopoverScreenTest::cleanup() {
  while (QWidget* w = shownOver()) w->close();
  const bool quiet = !m_messages || m_messages->messages().isEmpty();
  MainWindowTest::cleanup();
  QVERIFY2(quiet, qPrintable(m_messages->messages().join(QLatin1Char('\n'))));
}
