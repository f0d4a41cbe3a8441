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
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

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

void checkPresses(QWidget* opener, const QString& name, QScreen* on, const QList<QWidget*>& clear,
                  int steps, const Shown& shown, const QString& shot) {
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
  int pressed = 0;
  for (int step = 0; step <= steps; ++step) {
    bar->setValue(bar->minimum() + (bar->maximum() - bar->minimum()) * step / steps);
    QApplication::processEvents();
    if (seen(opener).size() != opener->size()) continue;
    ++pressed;
    QVERIFY(UserInput::clickOnDisplay(opener, UserInput::Press::Apart));
    QTRY_VERIFY(shown());
    QWidget* opened = shown();
    const QRect at = opened->frameGeometry();
    const QRect room = on->availableGeometry();
    const QString where = QStringLiteral("%1 scrolled to %2 of %3 opens at %4,%5 %6 x %7")
                              .arg(name)
                              .arg(step)
                              .arg(steps)
                              .arg(at.x() - room.x())
                              .arg(at.y() - room.y())
                              .arg(at.width())
                              .arg(at.height());
    if (pressed == 1 && !shotFile.isEmpty()) {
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
    for (const QWidget* u : clear)
      QVERIFY2(!at.intersects(seen(u)),
               qPrintable(where + QStringLiteral(", over ") + u->objectName()));
    opened->close();
    QTRY_VERIFY(!shown());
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
