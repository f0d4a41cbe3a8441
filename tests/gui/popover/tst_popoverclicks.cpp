// The clicks and keys around an open popover, as the display delivers them (on X through the
// X server, press and release together as a touchpad's tap sends them, or apart): the click
// that closes it reaches what lies under the pointer and acts there exactly once, a click on
// the control that opened it only closes it, and the focus goes where the writer expects it.
// It closes when its window moves, is resized, changes state or loses the keys to another
// program, and with Escape wherever the keys are; a key of its window's menu bar or a press on
// it drops that menu down while the popover stays (the Edit menu acting on its page), and the
// quit key works as anywhere. Every kind of popover: the prompt, the plain page and the story
// examples. One with no room beside its button stands over neither the menu bar nor the tabs. Run
// offscreen and on the test displays (tests.cmake), with and without a window manager.
#include "support/ProcessState.h"
#include "support/TestEnv.h"
#include "support/UrlRecorder.h"
#include "support/UserInput.h"
#include "support/XServerInput.h"
#include "support/XServerWindow.h"

#include "core/app/AppConfig.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageTemplate.h"
#include "gui/app/MainMenuBar.h"
#include "gui/controls/SegmentedButton.h"
#include "gui/popover/PagePopover.h"
#include "gui/popover/ctCallAI.h"
#include "gui/popover/wPopover.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/questions/wPopoverStoryExamples.h"
#include "gui/report/HtmlView.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>

#include <array>
#include <optional>

using UserInput::Press;
Q_DECLARE_METATYPE(UserInput::Press)

namespace {
// A tap is lost now and then when something races it: each is repeated this often.
constexpr int kTaps = 50;

const char* const kKinds[] = {"prompt", "page", "examples"};

// A page with the main window's menu bar (File with the quit item, whose key the whole program
// answers, Edit, and Help without items), a field that has the focus, the three buttons that
// open a popover of each kind, and a row of controls below the popovers: a field, a button, an
// answer button, a list and a label. Every popover opens below its button, over none of them.
class Page final : public QWidget {
public:
  Page() {
    setWindowTitle(QStringLiteral("Popover clicks"));
    resize(720, 560);
    bar = MainMenuBar::instance();
    bar->setParent(this);
    bar->setGeometry(240, 16, 460, 28);
    quit = bar->FileQuit;
    // Counted here instead of ending the test.
    QObject::disconnect(quit, &QAction::triggered, qApp, nullptr);
    before = place<QLineEdit>(QRect(20, 20, 200, 24));
    for (int kind = 0; kind < 3; ++kind) {
      openers[size_t(kind)] = place<QPushButton>(QRect(20 + 220 * kind, 60, 200, 24));
      openers[size_t(kind)]->setText(QString::fromLatin1(kKinds[kind]));
    }
    after = place<QLineEdit>(QRect(20, 100, 200, 24));
    field = place<QLineEdit>(QRect(20, 440, 150, 24));
    button = place<QPushButton>(QRect(190, 440, 100, 24));
    button->setText(QStringLiteral("Update!"));
    answer = place<SegmentedButton>(QRect(310, 440, 160, 24));
    answer->setSegments({QStringLiteral("Stop"), QStringLiteral("Go")});
    list = place<QTreeWidget>(QRect(490, 420, 210, 120));
    list->setHeaderHidden(true);
    for (const char* row : {"First", "Second", "Third"})
      list->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(row)}));
    label = place<QLabel>(QRect(20, 500, 200, 24));
    label->setText(QStringLiteral("A label"));
    for (int kind = 0; kind < 3; ++kind)
      connect(openers[size_t(kind)], &QPushButton::clicked, this, [this, kind] { open(kind); });
    connect(button, &QPushButton::clicked, this, [this] { ++pressed; });
  }
  template <class W>
  W* place(QRect r) {
    auto* w = new W(this);
    w->setGeometry(r);
    return w;
  }

  void open(int kind) {
    ++opened;
    QPushButton* opener = openers[size_t(kind)];
    const QString page =
        PageTemplate::FillPage(QStringLiteral("Prompt"), QStringLiteral("<p>Text</p>"));
    if (kind == 0) {
      popover = openPagePopover<wSPJInfo>(opener, PopoverPlacement{300, 0}, page);
    } else if (kind == 1) {
      auto* plain = new wPopover(this);
      plain->setHeight(300);
      plain->showPopover(opener, 0);
      plain->setHtml(page);
      popover = plain;
    } else {
      auto* examples = new wPopoverStoryExamples(this);
      examples->resize(600, 300);
      examples->showPopover(opener, 0);
      examples->DisplayStories(
          {QStringLiteral("Stories"),
           QVariantMap{{QStringLiteral("id"), 1},
                       {QStringLiteral("Caption"), QStringLiteral("Alpha")},
                       {QStringLiteral("Synopsis"), QStringLiteral("A synopsis")},
                       {QStringLiteral("URL"), QStringLiteral("/a")}}});
      popover = examples;
    }
  }

  MainMenuBar* bar = nullptr;
  QAction* quit = nullptr;
  QLineEdit* before = nullptr;
  std::array<QPushButton*, 3> openers{};
  QLineEdit* after = nullptr;
  QLineEdit* field = nullptr;
  QPushButton* button = nullptr;
  SegmentedButton* answer = nullptr;
  QTreeWidget* list = nullptr;
  QLabel* label = nullptr;
  QPointer<Popover> popover;
  int opened = 0;
  int pressed = 0;
};

// The main window's arrangement where a popover has no room beside its opener: as large as
// the screen lets a window be, its menu bar (File, Edit, Help) and the tabs of its pages on
// top, and on the first page the choices that stay in view while the popover shows (the
// genres and their prompt's button) with the opener below them, at the bottom of the screen.
// Over the choices, below the tabs, a room where the popover fits shrunk.
class BarsWindow final : public QWidget {
public:
  BarsWindow() {
    setWindowTitle(QStringLiteral("Popover beside the bars"));
    bar = new QMenuBar(this);
    for (const char* menu : {"&File", "&Edit", "&Help"})
      bar->addMenu(QString::fromLatin1(menu))->addAction(QStringLiteral("Item"));
    tabs = new QTabWidget(this);
    auto* genre = new GenrePage();
    tabs->addTab(genre, QStringLiteral("Genre"));
    tabs->addTab(new QWidget(), QStringLiteral("Report"));
    choices = genre->choices;
    opener = genre->opener;
    connect(opener, &QPushButton::clicked, this, [this] {
      popover = openPagePopover<wSPJInfo>(
          opener, PopoverPlacement{350, facing},
          PageTemplate::FillPage(QStringLiteral("Prompt"), QStringLiteral("<p>Text</p>")), {},
          {{opener, choices}, {}});
    });
  }

  QMenuBar* bar = nullptr;
  QTabWidget* tabs = nullptr;
  QGroupBox* choices = nullptr;
  QPushButton* opener = nullptr;
  QPointer<Popover> popover;
  int facing = 0;

protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, width(), barHeight);
    tabs->setGeometry(8, barHeight + 4, width() - 16, height() - barHeight - 12);
  }

private:
  class GenrePage final : public QWidget {
  public:
    GenrePage() {
      choices = new QGroupBox(QStringLiteral("Genres"), this);
      opener = new QPushButton(QStringLiteral("AI prompt"), this);
    }
    QGroupBox* choices = nullptr;
    QPushButton* opener = nullptr;

  protected:
    // The room between the tabs and the choices: less than the popover's height.
    void resizeEvent(QResizeEvent* event) override {
      QWidget::resizeEvent(event);
      choices->setGeometry(10, 190, width() - 20, height() - 240);
      opener->setGeometry(width() - 230, height() - 40, 220, 30);
    }
  };
};

// Whether no popover shows.
bool noPopover() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<Popover*>(w) && w->isVisible()) return false;
  return true;
}
}  // namespace

class TestPopoverClicks : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void closingClickLandsWhereClicked_data();
  void closingClickLandsWhereClicked();
  void tapsActOnceWhereTapped_data();
  void tapsActOnceWhereTapped();
  void clickOnTheOpenerCloses_data();
  void clickOnTheOpenerCloses();
  void escapeGivesTheFocusBack_data();
  void escapeGivesTheFocusBack();
  void escapeInItsWindowCloses_data();
  void escapeInItsWindowCloses();
  void closesWhenItsWindowGoes_data();
  void closesWhenItsWindowGoes();
  void menuKeysReachItsWindow_data();
  void menuKeysReachItsWindow();
  void editMenuActsOnThePage_data();
  void editMenuActsOnThePage();
  void stripAnswersTheKeyboard();
  void barsStayClear_data();
  void barsStayClear();

private:
  // Shows the page with the focus in its first field and opens the popover of the kind by
  // a click on its button; false when the popover did not show.
  bool openOn(Page& page, int kind);
  std::optional<ProcessState> m_state;
};

namespace {
bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Where a menu closed: on X the display gives the keys back to the window that had them, the
// offscreen platform to no window until one asks.
bool keysBackAfterMenu(QWidget* window) {
  if (onX()) return true;
  window->activateWindow();
  return QTest::qWaitFor(
      [window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
}

// Gives the keys to the window as the writer does: on X through the window manager where one
// runs (a click on its frame, a pager), elsewhere as the program does.
void giveKeysTo(QWidget* window) {
  if (onX() && XServerWindow::managed())
    XServerWindow::restore(window->winId());
  else
    window->activateWindow();
}
}  // namespace

void TestPopoverClicks::initTestCase() {
  qputenv("NARVEX_ASSISTANT_PAGE", QByteArrayLiteral("https://assistant.example/chat"));
  AppConfig::reload();
}

void TestPopoverClicks::init() {
  m_state.emplace();
  Globals::nx = std::make_unique<Narvex>();
}

void TestPopoverClicks::cleanup() { m_state.reset(); }

bool TestPopoverClicks::openOn(Page& page, int kind) {
  if (!page.isVisible()) {
    page.show();
    if (!QTest::qWaitForWindowExposed(&page)) return false;
    if (!UserInput::clickOnDisplay(page.before, Press::Apart)) return false;
    if (!QTest::qWaitFor([&page] { return page.focusWidget() == page.before; })) return false;
  }
  if (!UserInput::clickOnDisplay(page.openers[size_t(kind)], Press::Apart)) return false;
  if (!QTest::qWaitFor([&page] { return page.popover && page.popover->isVisible(); })) return false;
  return QTest::qWaitForWindowExposed(page.popover);
}

void TestPopoverClicks::closingClickLandsWhereClicked_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("target");
  QTest::addColumn<Press>("press");
  for (int kind = 0; kind < 3; ++kind)
    for (const auto& [name, press] :
         {std::pair{"tap", Press::Tap}, std::pair{"press and release apart", Press::Apart}}) {
      for (const char* target : {"field", "button", "label"})
        QTest::addRow("%s, %s on the %s", kKinds[kind], name, target)
            << kind << QString::fromLatin1(target) << press;
    }
}

void TestPopoverClicks::closingClickLandsWhereClicked() {
  QFETCH(int, kind);
  QFETCH(QString, target);
  QFETCH(Press, press);
  Page page;
  QVERIFY(openOn(page, kind));
  const QPointer<Popover> first = page.popover;
  QVERIFY(!first->geometry().intersects(QRect(page.mapToGlobal(QPoint(0, 400)), page.size())));

  QWidget* w = target == QLatin1String("field")    ? static_cast<QWidget*>(page.field)
               : target == QLatin1String("button") ? static_cast<QWidget*>(page.button)
                                                   : page.label;
  QVERIFY(UserInput::clickOnDisplay(w, press));
  QTRY_VERIFY(!first || !first->isVisible());
  // The press reached what lay under the pointer: a button is pressed once, a field takes
  // the focus.
  QCOMPARE(page.pressed, target == QLatin1String("button") ? 1 : 0);
  if (target == QLatin1String("field")) QTRY_COMPARE(page.focusWidget(), page.field);

  // What is typed next goes into the field clicked, or nowhere: it never presses the opener
  // again, and never lands in the field that had the focus before the popover opened.
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("a b ")));
  QCOMPARE(page.field->text(),
           target == QLatin1String("field") ? QStringLiteral("a b ") : QString());
  QCOMPARE(page.before->text(), QString());
  QCOMPARE(page.opened, 1);
  QVERIFY(noPopover());
}

void TestPopoverClicks::tapsActOnceWhereTapped_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("target");
  for (int kind = 0; kind < 3; ++kind)
    for (const char* target : {"button", "answer button", "list row", "field"})
      QTest::addRow("%s, a tap on the %s", kKinds[kind], target)
          << kind << QString::fromLatin1(target);
}

// Tap after tap out of an open popover onto a control: each one closes the popover and acts
// on the control once, which is not left drawn pressed.
void TestPopoverClicks::tapsActOnceWhereTapped() {
  QFETCH(int, kind);
  QFETCH(QString, target);
  Page page;
  QSignalSpy answered(page.answer, &SegmentedButton::Pressed);
  QSignalSpy rowClicked(page.list, &QTreeWidget::itemClicked);
  QTreeWidgetItem* row = page.list->topLevelItem(1);
  for (int tap = 1; tap <= kTaps; ++tap) {
    QVERIFY2(openOn(page, kind), qPrintable(QStringLiteral("tap %1").arg(tap)));
    const QPointer<Popover> shown = page.popover;
    if (target == QLatin1String("button")) {
      QVERIFY(UserInput::clickOnDisplay(page.button, Press::Tap));
      QVERIFY2(page.pressed == tap, qPrintable(QStringLiteral("tap %1 lost").arg(tap)));
      QVERIFY(!page.button->isDown());
    } else if (target == QLatin1String("answer button")) {
      QToolButton* go = page.answer->segmentButton(1);
      QVERIFY(UserInput::clickOnDisplay(go, Press::Tap));
      QVERIFY2(answered.count() == tap, qPrintable(QStringLiteral("tap %1 lost").arg(tap)));
      QVERIFY(!go->isDown());
      QCOMPARE(page.answer->selectedIndex(), 1);
    } else if (target == QLatin1String("list row")) {
      QVERIFY(UserInput::clickOnDisplay(page.list->viewport(), Press::Tap,
                                        page.list->visualItemRect(row).center()));
      QVERIFY2(rowClicked.count() == tap, qPrintable(QStringLiteral("tap %1 lost").arg(tap)));
      QCOMPARE(page.list->currentItem(), row);
    } else {
      QVERIFY(UserInput::clickOnDisplay(page.field, Press::Tap));
      QTRY_VERIFY2(page.focusWidget() == page.field && page.isActiveWindow(),
                   qPrintable(QStringLiteral("tap %1 lost").arg(tap)));
    }
    QTRY_VERIFY(!shown || !shown->isVisible());
  }
  QCOMPARE(page.opened, kTaps);
  // Keys typed now go to what was tapped last, never to the opener.
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral(" ")));
  QCOMPARE(page.opened, kTaps);
  QVERIFY(noPopover());
}

void TestPopoverClicks::clickOnTheOpenerCloses_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<Press>("press");
  for (int kind = 0; kind < 3; ++kind)
    for (const auto& [name, press] :
         {std::pair{"tap", Press::Tap}, std::pair{"press and release apart", Press::Apart}})
      QTest::addRow("%s, %s", kKinds[kind], name) << kind << press;
}

// A click on the button that opened the popover closes it, every time, and opens no other;
// the next click opens it again.
void TestPopoverClicks::clickOnTheOpenerCloses() {
  QFETCH(int, kind);
  QFETCH(Press, press);
  Page page;
  for (int round = 1; round <= 10; ++round) {
    QVERIFY(openOn(page, kind));
    const QPointer<Popover> shown = page.popover;
    QVERIFY(UserInput::clickOnDisplay(page.openers[size_t(kind)], press));
    QTRY_VERIFY(!shown);
    QVERIFY2(page.opened == round, qPrintable(QStringLiteral("round %1").arg(round)));
    QVERIFY(noPopover());
    QVERIFY(!page.openers[size_t(kind)]->isDown());
  }
}

void TestPopoverClicks::escapeGivesTheFocusBack_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<Qt::FocusPolicy>("policy");
  for (int kind = 0; kind < 3; ++kind) {
    QTest::addRow("%s", kKinds[kind]) << kind << Qt::StrongFocus;
    // Such a button keeps the focus where it was when it is clicked: only the popover's
    // closing can give it the keys.
    QTest::addRow("%s, opener reached by Tab only", kKinds[kind]) << kind << Qt::TabFocus;
  }
}

// Closed by Escape, the popover gives the keys back to the button that opened it: the writer
// goes on from there with Tab, or opens it again with a space.
void TestPopoverClicks::escapeGivesTheFocusBack() {
  QFETCH(int, kind);
  QFETCH(Qt::FocusPolicy, policy);
  Page page;
  page.openers[size_t(kind)]->setFocusPolicy(policy);
  QVERIFY(openOn(page, kind));
  const QPointer<Popover> shown = page.popover;
  QTRY_VERIFY(shown->isActiveWindow());
  // The popover still shows when its window takes the keys: hidden first, it would lose them
  // to the display server at once, and a window manager's handing over, stamped with the time
  // of the Escape, would come too late and be refused.
  bool showsAsTheKeysComeBack = false;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &page,
                   [&page, &shown, &showsAsTheKeysComeBack](QWindow* focus) {
                     if (focus && focus == page.windowHandle())
                       showsAsTheKeysComeBack = shown && shown->isVisible();
                   });
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("\x1b")));
  QTRY_VERIFY(!shown);
  QTRY_VERIFY(page.isActiveWindow());
  QVERIFY(showsAsTheKeysComeBack);
  QCOMPARE(page.focusWidget(), page.openers[size_t(kind)]);
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("\t")));
  QWidget* next = kind < 2 ? static_cast<QWidget*>(page.openers[size_t(kind + 1)]) : page.after;
  QCOMPARE(page.focusWidget(), next);
  QCOMPARE(page.opened, 1);
}

void TestPopoverClicks::escapeInItsWindowCloses_data() {
  QTest::addColumn<int>("kind");
  for (int kind = 0; kind < 3; ++kind) QTest::addRow("%s", kKinds[kind]) << kind;
}

// Where the popover's window has taken the keys back while it shows (a click on the window's
// frame, a window manager's restore), Escape there closes it and gives the focus to its
// button.
void TestPopoverClicks::escapeInItsWindowCloses() {
  QFETCH(int, kind);
  Page page;
  QVERIFY(openOn(page, kind));
  const QPointer<Popover> shown = page.popover;
  QTRY_VERIFY(shown->isActiveWindow());
  giveKeysTo(&page);
  QTRY_VERIFY(page.isActiveWindow());
  QVERIFY(shown && shown->isVisible());
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("\x1b")));
  QTRY_VERIFY(!shown);
  QTRY_COMPARE(page.focusWidget(), page.openers[size_t(kind)]);
  QCOMPARE(page.opened, 1);
}

void TestPopoverClicks::closesWhenItsWindowGoes_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("how");
  for (int kind = 0; kind < 3; ++kind)
    for (const char* how :
         {"moved", "resized", "maximised", "restored", "minimised", "left for another program"})
      QTest::addRow("%s, window %s", kKinds[kind], how) << kind << QString::fromLatin1(how);
}

// The window moves (by its title bar), is resized (by its frame's corner), is maximised or restored
// from maximised (by its frame's buttons), is minimised, or another program takes the keys: none of
// it comes as a press the popover sees, and it closes all the same. After a minimise the window
// comes back without it, its button holding the focus.
void TestPopoverClicks::closesWhenItsWindowGoes() {
  QFETCH(int, kind);
  QFETCH(QString, how);
  const bool managed = onX() && XServerWindow::managed();
  if (onX() && !managed && how != QLatin1String("moved") && how != QLatin1String("resized") &&
      how != QLatin1String("left for another program"))
    QSKIP("only a window manager changes a window's state");
  if (!onX() && how == QLatin1String("left for another program"))
    QSKIP("needs a display with other programs");
  Page page;
  if (how == QLatin1String("restored")) {
    page.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.isMaximized());
  }
  QVERIFY(openOn(page, kind));
  const QPointer<Popover> shown = page.popover;
  QTRY_VERIFY(shown->isActiveWindow());
  const QRect was = page.frameGeometry();
  if (how == QLatin1String("moved")) {
    if (onX())
      QVERIFY(XServerWindow::moveBy(page.winId(), 60, 40));
    else
      page.move(page.pos() + QPoint(60, 40));
    QTRY_VERIFY(page.frameGeometry().topLeft() != was.topLeft());
  } else if (how == QLatin1String("resized")) {
    if (onX())
      QVERIFY(XServerWindow::resizeBy(page.winId(), 80, 60));
    else
      page.resize(page.size() + QSize(80, 60));
    QTRY_VERIFY(page.frameGeometry().size() != was.size());
    QCOMPARE(page.frameGeometry().topLeft(), was.topLeft());
  } else if (how == QLatin1String("maximised") || how == QLatin1String("restored")) {
    if (onX())
      XServerWindow::toggleMaximized(page.winId());
    else if (how == QLatin1String("maximised"))
      page.showMaximized();
    else
      page.showNormal();
    QTRY_COMPARE(page.isMaximized(), how == QLatin1String("maximised"));
  } else if (how == QLatin1String("minimised")) {
    if (onX())
      XServerWindow::minimize(page.winId());
    else
      page.showMinimized();
    QTRY_VERIFY(page.isMinimized());
  } else {
    QVERIFY(XServerWindow::showOther());
  }
  QTRY_VERIFY(!shown);
  if (how == QLatin1String("minimised")) {
    if (onX()) {
      XServerWindow::restore(page.winId());
    } else {
      page.showNormal();
      page.activateWindow();
    }
    QTRY_VERIFY(!page.isMinimized() && page.isActiveWindow());
    QCOMPARE(page.focusWidget(), page.openers[size_t(kind)]);
  }
  XServerWindow::closeOther();
  QVERIFY(noPopover());
  QCOMPARE(page.opened, 1);
}

void TestPopoverClicks::menuKeysReachItsWindow_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("key");
  // Whether the popover's window has taken the keys back first.
  QTest::addColumn<bool>("inWindow");
  for (int kind = 0; kind < 3; ++kind)
    for (const char* key : {"f", "e", "h", "quit"}) {
      QTest::addRow("%s, %s", kKinds[kind], key) << kind << QString::fromLatin1(key) << false;
      if (key[0] == 'f' || key[0] == 'e')
        QTest::addRow("%s, %s in its window", kKinds[kind], key)
            << kind << QString::fromLatin1(key) << true;
    }
}

// With a popover open, Alt and a menu's letter drop that menu of its window down and leave the
// popover open, also where the window has taken the keys back; the quit key quits as anywhere
// (here: its item is triggered once). Escape closes the menu, and Escape again the popover, as
// without the popover it gives the keys back to the field: back to its button, in its window,
// which has the keys (Tab goes on from the button).
void TestPopoverClicks::menuKeysReachItsWindow() {
  QFETCH(int, kind);
  QFETCH(QString, key);
  QFETCH(bool, inWindow);
  Page page;
  QSignalSpy quits(page.quit, &QAction::triggered);
  QVERIFY(openOn(page, kind));
  const QPointer<Popover> shown = page.popover;
  QTRY_VERIFY(shown->isActiveWindow());
  if (inWindow) {
    giveKeysTo(&page);
    QTRY_VERIFY(page.isActiveWindow());
    QVERIFY(shown && shown->isVisible());
  }
  const bool quit = key == QLatin1String("quit");
  const QByteArray letter = key.toLatin1();
  QVERIFY(quit ? UserInput::chordOnDisplay(&page, {"Control_L", "q"})
               : UserInput::chordOnDisplay(&page, {"Alt_L", letter.constData()}));
  if (quit) {
    QTRY_COMPARE(quits.count(), 1);
    QVERIFY(shown);
    shown->close();
    QCOMPARE(page.opened, 1);
    return;
  }
  QMenu* menu = nullptr;
  for (QAction* title : page.bar->actions())
    if (QKeySequence::mnemonic(title->text()) ==
        QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.at(0).toUpper().unicode()))))
      menu = title->menu();
  QVERIFY(menu);
  QTRY_COMPARE(page.bar->activeAction(), menu->menuAction());
  QTRY_VERIFY(QApplication::activePopupWidget() == menu);
  QVERIFY(shown && shown->isVisible());
  // The menu has the keys: Escape closes it, and the keys are back where they were.
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("\x1b")));
  QTRY_VERIFY(!menu->isVisible());
  QVERIFY(shown && shown->isVisible());
  QVERIFY(keysBackAfterMenu(inWindow ? static_cast<QWidget*>(&page) : shown.data()));
  if (!inWindow) QTRY_VERIFY(shown->isActiveWindow());
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("\x1b")));
  QTRY_VERIFY(!shown);
  QTRY_VERIFY(page.isActiveWindow());
  QTRY_COMPARE(page.focusWidget(), page.openers[size_t(kind)]);
  // The bar is left as without the popover: no menu of it stands chosen.
  QCOMPARE(page.bar->activeAction(), nullptr);
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("\t")));
  QWidget* next = kind < 2 ? static_cast<QWidget*>(page.openers[size_t(kind + 1)]) : page.after;
  QCOMPARE(page.focusWidget(), next);
  QCOMPARE(quits.count(), 0);
  QCOMPARE(page.opened, 1);
  QVERIFY(noPopover());
}

void TestPopoverClicks::editMenuActsOnThePage_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("press");
  for (int kind = 0; kind < 2; ++kind) {
    QTest::addRow("%s, by its key", kKinds[kind]) << kind << false;
    QTest::addRow("%s, by a press", kKinds[kind]) << kind << true;
  }
}

// With text selected on a popover's page, the Edit menu, dropped down by its key or a press on
// it, leaves the popover open and offers Copy and Select All for the page: Copy takes what is
// selected, Select All selects the whole page.
void TestPopoverClicks::editMenuActsOnThePage() {
  QFETCH(int, kind);
  QFETCH(bool, press);
  Page page;
  QVERIFY(openOn(page, kind));
  const QPointer<PagePopover> shown = qobject_cast<PagePopover*>(page.popover);
  QVERIFY(shown);
  QTRY_VERIFY(shown->isActiveWindow());
  HtmlView* viewer = shown->viewer;
  QTRY_VERIFY(!viewer->document()->isEmpty());
  viewer->setFocus();
  QTextCursor word = viewer->textCursor();
  word.movePosition(QTextCursor::Start);
  word.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
  viewer->setTextCursor(word);
  const QString selected = word.selectedText();
  QCOMPARE(selected, QStringLiteral("Prompt"));
  QGuiApplication::clipboard()->clear();

  MainMenuBar* bar = page.bar;
  const auto dropEdit = [&page, bar, press] {
    if (press)
      return UserInput::clickOnDisplay(bar, Press::Apart,
                                       bar->actionGeometry(bar->EditMenu->menuAction()).center());
    return UserInput::chordOnDisplay(&page, {"Alt_L", "e"});
  };
  QVERIFY(dropEdit());
  QTRY_VERIFY(QApplication::activePopupWidget() == bar->EditMenu);
  QVERIFY(shown && shown->isVisible());
  QVERIFY(bar->EditCopy->isEnabled());
  QVERIFY(bar->EditSelectAll->isEnabled());
  QVERIFY(!bar->EditPaste->isEnabled());
  // The item by its letter.
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("c")));
  QTRY_COMPARE(QGuiApplication::clipboard()->text(), selected);
  QTRY_VERIFY(!bar->EditMenu->isVisible());
  QVERIFY(shown && shown->isVisible());
  QVERIFY(keysBackAfterMenu(press ? static_cast<QWidget*>(&page) : shown.data()));

  QVERIFY(dropEdit());
  QTRY_VERIFY(QApplication::activePopupWidget() == bar->EditMenu);
  QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("a")));
  QTRY_VERIFY(!bar->EditMenu->isVisible());
  QVERIFY(shown && shown->isVisible());
  QTextCursor all = viewer->textCursor();
  QCOMPARE(all.selectionStart(), 0);
  QCOMPARE(all.selectionEnd(), viewer->document()->characterCount() - 1);
  shown->close();
  QCOMPARE(page.opened, 1);
}

// The copy strip of a prompt is reached with Tab and pressed with a space or Return.
void TestPopoverClicks::stripAnswersTheKeyboard() {
  UrlRecorder recorder;
  Page page;
  for (const QString& key : {QStringLiteral(" "), QStringLiteral("\n")}) {
    QGuiApplication::clipboard()->clear();
    QVERIFY(openOn(page, 0));
    auto* prompt = qobject_cast<wSPJInfo*>(page.popover);
    QVERIFY(prompt);
    QTRY_VERIFY(prompt->isActiveWindow());
    for (int tab = 0; tab < 10 && !prompt->ctCallAIEncoding->hasFocus(); ++tab)
      QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("\t")));
    QVERIFY(prompt->ctCallAIEncoding->hasFocus());
    QVERIFY(UserInput::typeOnDisplay(&page, key));
    QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Prompt\nText"));
    prompt->close();
  }
  QCOMPARE(recorder.urls, QList<QUrl>(2, QUrl(QStringLiteral("https://assistant.example/chat"))));
}

void TestPopoverClicks::barsStayClear_data() {
  QTest::addColumn<int>("facing");
  QTest::newRow("below the opener") << 0;
  QTest::newRow("above the opener") << 1;
  QTest::newRow("right of the opener") << 2;
}

// A popover with no room beside its opener, kept off the choices it leaves in view, stands
// over neither the menu bar nor the tabs: it shrinks into the room below them. A press on a
// tab chooses the tab.
void TestPopoverClicks::barsStayClear() {
  QFETCH(int, facing);
  BarsWindow window;
  window.facing = facing;
  if (onX() && !XServerWindow::managed()) {
    window.setGeometry(window.screen()->availableGeometry());
    window.show();
  } else {
    window.showMaximized();
  }
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  if (!onX() || XServerWindow::managed()) QTRY_VERIFY(window.isMaximized());
  // At its size before the popover opens (which closes when its window is resized).
  const QRect area = window.screen()->availableGeometry();
  QTRY_VERIFY(window.frameGeometry().height() > area.height() * 9 / 10);
  QVERIFY(UserInput::clickOnDisplay(window.opener, Press::Apart));
  QTRY_VERIFY(window.popover && window.popover->isVisible());
  QVERIFY(QTest::qWaitForWindowExposed(window.popover));
  const QRect shown = window.popover->frameGeometry();
  const auto global = [](const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  };
  for (const QWidget* kept : std::initializer_list<const QWidget*>{
           window.bar, window.tabs->tabBar(), window.choices, window.opener})
    QVERIFY2(!shown.intersects(global(kept)),
             qPrintable(QStringLiteral("over the %1 at %2")
                            .arg(QString::fromLatin1(kept->metaObject()->className()))
                            .arg(QDebug::toString(global(kept)))));
  QVERIFY(shown.width() >= Popover::kLeastShrunkSize.width() &&
          shown.height() >= Popover::kLeastShrunkSize.height());

  // The press on the other tab lands there: the popover closes and the page shows.
  QTabBar* tabBar = window.tabs->tabBar();
  QVERIFY(UserInput::clickOnDisplay(tabBar, Press::Apart, tabBar->tabRect(1).center()));
  QTRY_COMPARE(window.tabs->currentIndex(), 1);
  QTRY_VERIFY(noPopover());
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestPopoverClicks test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_popoverclicks.moc"
