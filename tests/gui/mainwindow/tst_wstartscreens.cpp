// The main window on the screens writers have: on each it lies within the part of the
// screen that windows may take, asks for no more, and every control stays within reach;
// the same when it moves to another screen. Its dialogs and popovers open within that
// part too. The screens come from screens.json beside this file (offscreen platform):
// 1366 x 768, 1280 x 720, 1920 x 1200, 1920 x 1200 at 150 %, 1366 x 768 at 150 % (911 x 512
// logical pixels) and 1366 x 768 at 125 % (1093 x 614).
#include "support/MainWindowTest.h"
#include "support/ModalHelper.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "gui/characters/ctCharacter.h"
#include "gui/characters/dlgSwitchCharacterTrait.h"
#include "gui/controls/nxCharacterButton.h"
#include "gui/editors/ctHelp.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/genre/ctGenre.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/popover/PagePopover.h"
#include "gui/popover/ctCallAI.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/questions/wPopoverStoryExamples.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {
QScreen* screenNamed(const QString& name) {
  for (QScreen* s : QGuiApplication::screens())
    if (s->name() == name) return s;
  return nullptr;
}

// The part of the screen that a window may take.
QRect availableOf(const QWidget* w) { return w->screen()->availableGeometry(); }

// Where w lies in its window.
QRect inWindow(const QWidget* w) {
  return w->isWindow() ? w->rect() : QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Scrolls each scroll area that holds w until w is in its view, then tells whether the
// whole of w can be seen: within every widget that holds it and its window, which lies in
// the part of the screen that windows may take.
bool scrollIntoView(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 0, 0);
  QCoreApplication::processEvents();
  const QRect r = inWindow(w);
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (!inWindow(p).contains(r)) return false;
    if (p->isWindow()) break;
  }
  const QWidget* window = w->window();
  return w->isVisible() && availableOf(window).contains(window->geometry());
}

// The window lies within the part of its screen that windows may take, and asks for no
// more: its least size with the frame fits there.
QString outsideTheScreen(const QWidget* window) {
  QRect area = availableOf(window);
  // A maximised window lies where the window system put it, in device pixels: at a
  // fractional scaling its logical size is rounded from them and may come out one pixel
  // larger than the logical room.
  const qreal scale = window->screen()->devicePixelRatio();
  if (window->isMaximized() && !qFuzzyCompare(scale, qreal(qRound(scale)))) area.adjust(0, 0, 1, 1);
  const QRect frame = window->frameGeometry();
  const QSize frameSize = frame.size() - window->size();
  if (!area.contains(frame))
    return QStringLiteral("frame %1,%2 %3x%4 outside %5,%6 %7x%8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
  const QSize least = window->minimumSize() + frameSize;
  if (least.width() > area.width() || least.height() > area.height())
    return QStringLiteral("least size %1x%2").arg(least.width()).arg(least.height());
  return {};
}
}  // namespace

class TestWStartScreens : public MainWindowTest {
  Q_OBJECT
private slots:
  void initTestCase();
  void opensWithinTheScreen();
  void everyControlWithinReach_data();
  void everyControlWithinReach();
  void roomyScreenKeepsTheLeastSize();
  void insideTheScreenInDevicePixels_data();
  void insideTheScreenInDevicePixels();
  void helpFoldsAwayWhereItWouldBeCut_data();
  void helpFoldsAwayWhereItWouldBeCut();
  void projectListShowsThreeRows_data();
  void projectListShowsThreeRows();
  void actCardNeedsOneScrollBar_data();
  void actCardNeedsOneScrollBar();
  void dialogsAndPopoversWithinTheScreen();
  void popoverLeavesTheBarsClear_data();
  void popoverLeavesTheBarsClear();
  void popoverLeavesTheNoticeClear_data();
  void popoverLeavesTheNoticeClear();
  void grabScreens();

private:
  // Puts the window on the screen, as the writer has it there: maximised, or normal.
  void putOn(QScreen* screen, bool maximised);
  // Scrolls the button into view and presses it; the press is counted.
  void reachAndPress(QAbstractButton* button);
};

void TestWStartScreens::initTestCase() {
  QCOMPARE(QGuiApplication::screens().size(), 6);
  QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("1 laptop"));
  m_messages = std::make_unique<RecordingMessages>();
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("screens.db")));
  QVERIFY(Globals::db);
  Globals::dbversion = TestEnv::programDbVersionText();
  Globals::nx = std::make_unique<Narvex>();
  m_window = wStart::open();
  QVERIFY(QTest::qWaitForWindowExposed(m_window));
  QTRY_VERIFY(m_window->pagesBuilt());
}

void TestWStartScreens::putOn(QScreen* screen, bool maximised) {
  QVERIFY(screen);
  m_window->showNormal();
  if (m_window->screen() != screen) {
    m_window->move(screen->availableGeometry().topLeft());
    QTRY_COMPARE(m_window->screen(), screen);
  }
  if (maximised) {
    m_window->showMaximized();
    QTRY_VERIFY(m_window->windowState() & Qt::WindowMaximized);
  }
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestWStartScreens::reachAndPress(QAbstractButton* button) {
  QVERIFY2(scrollIntoView(button), qPrintable(button->objectName()));
  QSignalSpy pressed(button, &QAbstractButton::clicked);
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(pressed.count(), 1);
}

void TestWStartScreens::opensWithinTheScreen() {
  // Opened on the laptop's screen: maximised there, and within it when it is not.
  QCOMPARE(m_window->screen(), QGuiApplication::primaryScreen());
  QVERIFY(m_window->windowState() & Qt::WindowMaximized);
  QTRY_VERIFY2(outsideTheScreen(m_window).isEmpty(), qPrintable(outsideTheScreen(m_window)));
  m_window->showNormal();
  QTRY_VERIFY(!(m_window->windowState() & Qt::WindowMaximized));
  QTRY_VERIFY2(outsideTheScreen(m_window).isEmpty(), qPrintable(outsideTheScreen(m_window)));
}

void TestWStartScreens::everyControlWithinReach_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<bool>("maximised");
  for (const char* name :
       {"1 laptop", "2 small", "4 large at 150 %", "5 laptop at 150 %", "6 laptop at 125 %"}) {
    QTest::addRow("%s, maximised", name) << QString::fromLatin1(name) << true;
    QTest::addRow("%s, normal", name) << QString::fromLatin1(name) << false;
  }
}

// Insert! and Edit ... can be brought into view and pressed, with the window as it opens
// there and at the least size it can be made; where the help panel is folded away, after a
// press on the strip that shows it.
void TestWStartScreens::everyControlWithinReach() {
  QFETCH(QString, screen);
  QFETCH(bool, maximised);
  putOn(screenNamed(screen), maximised);
  for (const bool least : {false, true}) {
    if (least) {
      if (maximised) m_window->showNormal();
      m_window->resize(1, 1);
      QTRY_COMPARE(m_window->size(), m_window->minimumSize());
    }
    QTRY_VERIFY2(outsideTheScreen(m_window).isEmpty(), qPrintable(outsideTheScreen(m_window)));

    m_messages->clear();
    reachAndPress(m_window->btnAddUpdate);
    // Without a title the project is not inserted: the writer is asked for one.
    QCOMPARE(m_messages->entries().size(), 1);

    auto* strip = m_window->findChild<QToolButton*>(QStringLiteral("btnHelpStrip"));
    const bool folded = strip && strip->isVisible();
    if (folded) reachAndPress(strip);
    auto* edit = m_window->ctHTML->findChild<QPushButton*>(QStringLiteral("Button1"));
    QRect editor;
    ModalHelper::onNextModal([&editor](QWidget* dialog) {
      editor = dialog->frameGeometry();
      dialog->close();
    });
    reachAndPress(edit);
    QVERIFY2(availableOf(m_window).contains(editor), "the help text editor");
    if (folded) reachAndPress(strip);
  }
}

// On a screen with the room nothing changes: the least size stays 1280 x 800 and the
// bottom row keeps its place.
void TestWStartScreens::roomyScreenKeepsTheLeastSize() {
  putOn(screenNamed(QStringLiteral("2 small")), false);
  putOn(screenNamed(QStringLiteral("3 large")), false);
  const int frame = m_window->height() - m_window->centralWidget()->height();
  m_window->resize(600, 400);
  QTRY_COMPARE(m_window->centralWidget()->size(), QSize(1280, 800));
  m_window->resize(1280, 1000 + frame);
  QTRY_COMPARE(m_window->centralWidget()->size(), QSize(1280, 1000));
  QCOMPARE(m_window->btnAddUpdate->mapTo(m_window->centralWidget(), QPoint(0, 0)),
           QPoint(708, 967));
  // Back on the small screen the window takes no more than its room.
  putOn(screenNamed(QStringLiteral("2 small")), false);
  QTRY_VERIFY(outsideTheScreen(m_window).isEmpty());
}

void TestWStartScreens::insideTheScreenInDevicePixels_data() {
  QTest::addColumn<QString>("screen");
  QTest::newRow("1366 x 768 at 150 %") << "5 laptop at 150 %";
  QTest::newRow("1366 x 768 at 125 %") << "6 laptop at 125 %";
}

// At a fractional scaling the window system turns the window's logical pixels into device
// pixels by rounding; the window with its frame stays within the screen's 1366 x 768 device
// pixels, as it opens there and at its least size.
void TestWStartScreens::insideTheScreenInDevicePixels() {
  QFETCH(QString, screen);
  putOn(screenNamed(screen), false);
  const auto outside = [this]() -> QString {
    const QScreen* s = m_window->screen();
    const qreal scale = s->devicePixelRatio();
    const QRect frame = m_window->frameGeometry().translated(-s->geometry().topLeft());
    const QRect device(QPoint(qRound(frame.x() * scale), qRound(frame.y() * scale)),
                       QSize(qRound(frame.width() * scale), qRound(frame.height() * scale)));
    if (QRect(0, 0, 1366, 768).contains(device)) return {};
    return QStringLiteral("%1,%2 %3x%4")
        .arg(device.x())
        .arg(device.y())
        .arg(device.width())
        .arg(device.height());
  };
  QTRY_VERIFY2(outside().isEmpty(), qPrintable(outside()));
  m_window->resize(1, 1);
  QTRY_COMPARE(m_window->size(), m_window->minimumSize());
  QTRY_VERIFY2(outside().isEmpty(), qPrintable(outside()));
}

void TestWStartScreens::helpFoldsAwayWhereItWouldBeCut_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<bool>("maximised");
  QTest::addColumn<bool>("folded");
  QTest::newRow("1366 x 768") << "1 laptop" << true << false;
  QTest::newRow("1280 x 800 at 150 %") << "4 large at 150 %" << true << false;
  QTest::newRow("911 x 512 at 150 %, maximised") << "5 laptop at 150 %" << true << true;
  QTest::newRow("911 x 512 at 150 %, normal") << "5 laptop at 150 %" << false << true;
  QTest::newRow("1093 x 614 at 125 %, maximised") << "6 laptop at 125 %" << true << true;
  QTest::newRow("1093 x 614 at 125 %, normal") << "6 laptop at 125 %" << false << true;
}

// Where the pages and the help panel at its least width do not fit side by side, the help
// panel folds away behind a strip instead of being cut at the window's edge: nothing
// scrolls across, and the strip shows the help whole over the pages, with its Edit ...,
// and folds it again.
void TestWStartScreens::helpFoldsAwayWhereItWouldBeCut() {
  QFETCH(QString, screen);
  QFETCH(bool, maximised);
  QFETCH(bool, folded);
  putOn(screenNamed(screen), maximised);
  auto* content = m_window->findChild<QScrollArea*>(QStringLiteral("content"));
  QTRY_VERIFY(!content->horizontalScrollBar()->isVisible());
  QVERIFY(!content->verticalScrollBar()->isVisible());
  ctHelp* help = m_window->ctHTML;
  auto* strip = m_window->findChild<QToolButton*>(QStringLiteral("btnHelpStrip"));
  QVERIFY(strip);
  auto* edit = help->findChild<QPushButton*>(QStringLiteral("Button1"));
  const QRect view(QPoint(0, 0), content->viewport()->size());
  const auto inView = [content](const QWidget* w) {
    return QRect(w->mapTo(content->viewport(), QPoint(0, 0)), w->size());
  };
  QCOMPARE(strip->isVisible(), folded);
  QCOMPARE(help->isVisible(), !folded);
  if (!folded) {
    QVERIFY(inView(help).left() > inView(m_window->tpMain).right());
    QVERIFY(view.contains(inView(help)));
    return;
  }
  QVERIFY(view.contains(inView(strip)));
  QVERIFY(UserInput::click(strip));
  QVERIFY(help->isVisible());
  QVERIFY(view.contains(inView(help)));
  QVERIFY(help->width() >= 300);
  QVERIFY(edit->isVisible() && view.contains(inView(edit)));
  // The tabs stay in reach above it: a press on one shows that page's help.
  QVERIFY(inView(help).top() > inView(m_window->tpMain->tabBar()).bottom());
  QVERIFY(!content->horizontalScrollBar()->isVisible());
  QVERIFY(UserInput::click(strip));
  QVERIFY(!help->isVisible());
}

namespace {
// The screens lower than the window's least size.
void lowScreens() {
  QTest::addColumn<QString>("screen");
  QTest::newRow("911 x 512 at 150 %") << "5 laptop at 150 %";
  QTest::newRow("1093 x 614 at 125 %") << "6 laptop at 125 %";
  QTest::newRow("1280 x 720") << "2 small";
}
}  // namespace

void TestWStartScreens::projectListShowsThreeRows_data() { lowScreens(); }

// On a screen lower than the window's least size the project list keeps room for three
// rows under its heading; the Story Data page scrolls instead.
void TestWStartScreens::projectListShowsThreeRows() {
  QFETCH(QString, screen);
  putOn(screenNamed(screen), true);
  m_window->tpMain->setCurrentIndex(0);
  QTRY_VERIFY(m_window->lbProject->isVisible());
  QVERIFY2(m_window->lbProject->viewport()->height() >= 3 * 25,
           qPrintable(QString::number(m_window->lbProject->viewport()->height())));
}

void TestWStartScreens::actCardNeedsOneScrollBar_data() { lowScreens(); }

// On a screen lower than the window's least size an act card lies whole on its page, which
// scrolls with the one scroll bar it needs: up and down, not across, and nothing around it
// scrolls too.
void TestWStartScreens::actCardNeedsOneScrollBar() {
  QFETCH(QString, screen);
  putOn(screenNamed(screen), true);
  m_window->tpMain->setCurrentIndex(7);
  const TabPanel* acts = m_window->ctCardboard1->tpSPJO();
  for (int act = 0; act < acts->count(); ++act) {
    QVERIFY(UserInput::clickTab(m_window->ctCardboard1->tpSPJO(), act));
    QCoreApplication::processEvents();
    // The scroll bars shown around the act's controls, its own page's first.
    QStringList bars;
    for (const QWidget* w = acts->page(act); w; w = w->parentWidget()) {
      const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
      if (!area) continue;
      const QString name =
          area == acts->widget(act) ? QStringLiteral("the act's own page") : area->objectName();
      if (area->verticalScrollBar()->isVisible()) bars << name + QStringLiteral(" up and down");
      if (area->horizontalScrollBar()->isVisible()) bars << name + QStringLiteral(" across");
    }
    QVERIFY2(bars.size() <= 1 && !bars.join(QString()).startsWith(QLatin1String("the act's")),
             qPrintable(bars.join(QLatin1String(", "))));
  }
}

void TestWStartScreens::dialogsAndPopoversWithinTheScreen() {
  putOn(screenNamed(QStringLiteral("5 laptop at 150 %")), true);
  const QRect area = availableOf(m_window);

  // The large text editor, from a "..." link of the Story Data page.
  m_window->tpMain->setCurrentIndex(0);
  m_window->lblBigScreen_MouseDown(0);
  QPointer<dlgEditBig> big = dlgEditBig::instance();
  QVERIFY(QTest::qWaitForWindowExposed(big));
  QVERIFY(area.contains(big->frameGeometry()));
  QVERIFY(scrollIntoView(big->Button1));
  big->close();
  QTRY_VERIFY(!big);

  // The trait switch: taller than this screen, its controls scroll.
  QPointer<dlgSwitchCharacterTrait> traits = new dlgSwitchCharacterTrait(m_window);
  traits->show();
  QVERIFY(QTest::qWaitForWindowExposed(traits));
  QVERIFY(area.contains(traits->frameGeometry()));
  QVERIFY(scrollIntoView(traits->btnSwitch));
  QVERIFY(scrollIntoView(traits->Label1));
  traits->close();
  QTRY_VERIFY(!traits);

  // A prompt popover of the tallest kind, beside a button at the bottom of the screen.
  QPointer<wSPJInfo> prompt = openPagePopover<wSPJInfo>(
      m_window->btnAddUpdate, PopoverPlacements::AuthorRole, QStringLiteral("<p>Prompt</p>"));
  QVERIFY(QTest::qWaitForWindowExposed(prompt));
  QVERIFY(area.contains(prompt->frameGeometry()));
  QVERIFY(scrollIntoView(prompt->ctCallAIEncoding));
  prompt->close();
  QTRY_VERIFY(!prompt);

  // The story examples.
  QPointer<wPopoverStoryExamples> examples = new wPopoverStoryExamples(m_window);
  examples->showPopover(m_window->btnAddUpdate, 2);
  QVERIFY(QTest::qWaitForWindowExposed(examples));
  QVERIFY(area.contains(examples->frameGeometry()));
  QVERIFY(scrollIntoView(examples->copyButton()));
  examples->close();
  QTRY_VERIFY(!examples);
}

void TestWStartScreens::popoverLeavesTheBarsClear_data() {
  QTest::addColumn<QString>("screen");
  for (const char* name : {"1 laptop", "2 small", "3 large", "4 large at 150 %",
                           "5 laptop at 150 %", "6 laptop at 125 %"})
    QTest::newRow(name) << QString::fromLatin1(name);
}

// The genre prompt, which keeps the genres and its button in view, finds no room beside its
// button on these screens: it stands over neither the menu bar nor the tabs of the pages.
void TestWStartScreens::popoverLeavesTheBarsClear() {
  QFETCH(QString, screen);
  putOn(screenNamed(screen), true);
  m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  reachAndPress(m_window->ctGenre1->Button1);
  QPointer<Popover> popover;
  QTRY_VERIFY((popover = Popover::shownOver(m_window)));
  QVERIFY(QTest::qWaitForWindowExposed(popover));
  const QRect shown = popover->frameGeometry();
  QList<QWidget*> bars{m_window->menuBar()};
  for (QTabBar* tabs : m_window->findChildren<QTabBar*>())
    if (tabs->isVisible()) bars << tabs;
  QVERIFY(bars.size() > 1);
  for (const QWidget* bar : bars) {
    const QRect global(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    QVERIFY2(!shown.intersects(global),
             qPrintable(QStringLiteral("over %1 at %2,%3 %4x%5")
                            .arg(QString::fromLatin1(bar->metaObject()->className()))
                            .arg(global.x() - availableOf(m_window).x())
                            .arg(global.y())
                            .arg(global.width())
                            .arg(global.height())));
  }
  popover->close();
  QTRY_VERIFY(!popover);
}

void TestWStartScreens::popoverLeavesTheNoticeClear_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<int>("page");
  for (const char* name :
       {"1 laptop", "2 small", "4 large at 150 %", "5 laptop at 150 %", "6 laptop at 125 %"}) {
    QTest::addRow("%s, Characters", name) << QString::fromLatin1(name) << 0;
    QTest::addRow("%s, Point of View", name) << QString::fromLatin1(name) << 1;
  }
}

// While the notice tells of a write that waits, the prompt popovers of the Characters and the
// Point of View pages stand clear of it: what it says stays readable.
void TestWStartScreens::popoverLeavesTheNoticeClear() {
  QFETCH(QString, screen);
  QFETCH(int, page);
  putOn(screenNamed(screen), true);
  m_window->showSaveNotice(QStringLiteral("DB Error: database is locked\nWhat you typed is kept."));
  const auto hide = qScopeGuard([this] { m_window->showSaveNotice(QString()); });
  QAbstractButton* opener = nullptr;
  if (page == 0) {
    m_window->tpMain->setCurrentIndex(PageNavigation::Characters);
    opener = m_window->ctCharacters[0]->Button1;
  } else {
    m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
    m_window->tpNarrative->setCurrentIndex(3);
    opener = m_window->ctPOV1->Button1;
  }
  reachAndPress(opener);
  QPointer<Popover> popover;
  QTRY_VERIFY((popover = Popover::shownOver(m_window)));
  QVERIFY(QTest::qWaitForWindowExposed(popover));
  QTRY_VERIFY(m_window->lblSaveNotice->isVisible());
  const QRect notice(m_window->lblSaveNotice->mapToGlobal(QPoint(0, 0)),
                     m_window->lblSaveNotice->size());
  QVERIFY2(!popover->frameGeometry().intersects(notice),
           qPrintable(QStringLiteral("the popover %1,%2 %3x%4 over the notice at %5,%6")
                          .arg(popover->frameGeometry().x())
                          .arg(popover->frameGeometry().y())
                          .arg(popover->frameGeometry().width())
                          .arg(popover->frameGeometry().height())
                          .arg(notice.x())
                          .arg(notice.y())));
  popover->close();
  QTRY_VERIFY(!popover);
}

void TestWStartScreens::grabScreens() {
  // Pictures for a look by eye: NARVEX_SHOTS=<folder>. Every page maximised on each screen,
  // <screen>-page<n>.png, and the trait switch on the smallest.
  if (Shots::folder().isEmpty()) QSKIP("NARVEX_SHOTS not set");
  const auto save = [](QWidget* w, const QString& name) {
    QTest::qWait(50);
    QVERIFY(Shots::take(w, name));
  };
  for (const char* name :
       {"1 laptop", "2 small", "4 large at 150 %", "5 laptop at 150 %", "6 laptop at 125 %"}) {
    putOn(screenNamed(QString::fromLatin1(name)), true);
    const QString prefix = QString::fromLatin1(name).section(QLatin1Char(' '), 0, 0);
    for (int page = 0; page < m_window->tpMain->count(); ++page) {
      m_window->tpMain->setCurrentIndex(page);
      save(m_window, QStringLiteral("screen%1-page%2").arg(prefix).arg(page));
    }
  }
  m_window->tpMain->setCurrentIndex(0);
  QPointer<dlgSwitchCharacterTrait> traits = new dlgSwitchCharacterTrait(m_window);
  traits->show();
  QVERIFY(QTest::qWaitForWindowExposed(traits));
  save(traits, QStringLiteral("screen5-traits"));
  traits->close();
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") +
                                 TestEnv::sourceDir().toUtf8() +
                                 QByteArrayLiteral("/tests/gui/mainwindow/screens.json"));
  QApplication app(argc, argv);
  TestWStartScreens test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_wstartscreens.moc"
