// The mouse on a long page while it is still being laid out, as the display delivers it (on X
// through the X server, elsewhere through the window's events): a drag, Shift and a click, a
// double and a triple click select as they do once the page is laid out, without having all of
// the page laid out at once, and the selection is copied and kept; the scroll bar's thumb
// dragged to its end and let go there shows the end of the page once it is laid out. A view
// hidden meanwhile lays out and puts in nothing until it is shown again. Run offscreen and on
// the test displays (tests.cmake), with and without a window manager.
#include "support/LaidOut.h"
#include "support/ProcessState.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/XServerInput.h"

#include "core/pages/PageTemplate.h"
#include "gui/app/MainMenuBar.h"
#include "gui/report/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QElapsedTimer>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>

namespace {
bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A page of many paragraphs, long enough to be laid out over many turns on any machine.
QString longPage(int paragraphs = 20000) {
  QString body;
  for (int i = 0; i < paragraphs; ++i)
    body += QStringLiteral(
                "<p>Paragraph %1 holds words to wrap over the view's width \u6545\u4E8B "
                "\u0643\u062A\u0627\u0628 and a few more words</p>")
                .arg(i);
  return PageTemplate::FillPage(QStringLiteral("Report"), body);
}

// Waits while the layout goes on until the page is laid out whole; false when it stopped.
bool waitForLayout(const QTextDocument* shown) {
  int before = -1;
  QElapsedTimer still;
  still.start();
  while (!LaidOut::whole(shown)) {
    const int now = LaidOut::paragraphs(shown);
    if (now != before) {
      before = now;
      still.restart();
    } else if (still.elapsed() > 20000) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// Delivers each mouse event for the watched widget itself, and notes any whose handling laid
// out the rest of the page in one call.
class LayoutWatch final : public QObject {
public:
  LayoutWatch(QWidget* viewport, const QTextDocument* shown)
      : m_viewport(viewport), m_shown(shown) {
    qApp->installEventFilter(this);
  }
  ~LayoutWatch() override { qApp->removeEventFilter(this); }
  LayoutWatch(const LayoutWatch&) = delete;
  LayoutWatch& operator=(const LayoutWatch&) = delete;

  // The mouse events handled while the page was still being laid out, and those of them that
  // laid out the rest.
  int whileLaidOut = 0;
  QStringList laidOutAtOnce;
  // The mouse events of each kind that arrived.
  QHash<QEvent::Type, int> arrived;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (m_inside || watched != m_viewport ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
         type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove))
      return false;
    ++arrived[type];
    const bool before = LaidOut::whole(m_shown);
    m_inside = true;
    QCoreApplication::sendEvent(watched, event);
    m_inside = false;
    if (!before) {
      ++whileLaidOut;
      if (LaidOut::whole(m_shown))
        laidOutAtOnce << QStringLiteral("event %1 at %2")
                             .arg(int(type))
                             .arg(static_cast<QMouseEvent*>(event)->position().y());
    }
    return true;
  }

private:
  QWidget* m_viewport;
  const QTextDocument* m_shown;
  bool m_inside = false;
};

// Counts the timer events that reach the object.
class TimerCount final : public QObject {
public:
  explicit TimerCount(QObject* watched) : m_watched(watched) { watched->installEventFilter(this); }
  ~TimerCount() override { m_watched->removeEventFilter(this); }
  TimerCount(const TimerCount&) = delete;
  TimerCount& operator=(const TimerCount&) = delete;
  int count = 0;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Timer) ++count;
    return false;
  }

private:
  QObject* m_watched;
};

// The view shown with the keys, on the long page, read whole and still being laid out.
void showFocused(HtmlView& view) {
  view.resize(640, 480);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  view.activateWindow();
  view.setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), &view);
  view.showPage(longPage());
  // Read on the next turn (see HtmlView::kReadNextTurnFrom).
  QTRY_VERIFY(!view.isFilling());
  QVERIFY(!LaidOut::whole(view.document()));
}

// A point of the widget on the screen, in the X server's pixels.
QPoint onScreen(const QWidget* widget, QPoint at) {
  const QPointF global = QPointF(widget->mapToGlobal(at)) * widget->devicePixelRatioF();
  return {qRound(global.x()), qRound(global.y())};
}

// The mouse, as the display delivers it: on X through the X server's pointer, elsewhere
// through the window's events, a press within the double-click time of the last one, where it
// was, making a double click as on the display. Points are the widget's.
//
// A press is sent only once the last one was handled, which on a loaded machine can take longer
// than a writer's double-click time: on X the server stamps each press with the time it took
// it, and the text's triple click waits on a timer. The double-click time is made long while
// the mouse is used; on X a press of its own is kept apart from the last one by moving the
// pointer away in between, as the toolkit then starts a new click.
class Mouse {
public:
  Mouse(QWidget* widget, LayoutWatch& watch)
      : m_widget(widget), m_watch(watch),
        m_interval(QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(kLongInterval);
  }
  ~Mouse() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(m_interval); }
  Mouse(const Mouse&) = delete;
  Mouse& operator=(const Mouse&) = delete;

  bool press(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    return send(QEvent::MouseButtonPress, at, modifiers);
  }
  bool release(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    return send(QEvent::MouseButtonRelease, at, modifiers);
  }
  bool move(QPoint at) { return send(QEvent::MouseMove, at, {}); }
  bool click(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    return press(at, modifiers) && release(at, modifiers);
  }
  // Lets the next press be one of its own, not the next of a double click.
  // On X the server's times are those of its own clock, far from these: a press through the
  // window's events after one through the server is one of its own there.
  bool pause() {
    s_time += 10 * ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (!onX() || !XServerInput::open()) return true;
    // The pointer moved well away from the last press, in the window, and that move handled.
    QWidget* window = m_widget->window();
    QPoint away = window->rect().center();
    if ((window->mapToGlobal(away) - s_lastPress).manhattanLength() < 40) away += QPoint(80, 0);
    const QPoint global = window->mapToGlobal(away);
    if (QCursor::pos() == global) return true;
    bool moved = false;
    WindowMoves moves(window->windowHandle(), global, moved);
    const QPoint onServer = onScreen(window, away);
    XServerInput::movePointer(onServer.x(), onServer.y());
    XServerInput::send();
    return QTest::qWaitFor([&] { return moved; }, 5000);
  }

private:
  // The events of the kind that arrived: the second press of a double click comes as one.
  int arrived(QEvent::Type type) const {
    return m_watch.arrived.value(type) + (type == QEvent::MouseButtonPress
                                              ? m_watch.arrived.value(QEvent::MouseButtonDblClick)
                                              : 0);
  }

  bool send(QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers) {
    const int before = arrived(type);
    // A key held through the X server is not among its helpers: a press with Shift goes
    // through the window's events there too.
    if (onX() && !modifiers && XServerInput::open()) {
      const QPoint global = onScreen(m_widget, at);
      XServerInput::movePointer(global.x(), global.y());
      if (type == QEvent::MouseButtonPress) s_lastPress = m_widget->mapToGlobal(at);
      if (type != QEvent::MouseMove) XServerInput::button(1, type == QEvent::MouseButtonPress);
      XServerInput::send();
      return QTest::qWaitFor([&] { return arrived(type) > before; }, 5000);
    }
    QWindow* window = m_widget->window()->windowHandle();
    const QPointF local = m_widget->mapTo(m_widget->window(), at);
    const QPointF global = m_widget->mapToGlobal(at);
    if (type == QEvent::MouseButtonPress) m_down = true;
    if (type == QEvent::MouseButtonRelease) m_down = false;
    s_time += 20;
    qt_handleMouseEvent(window, local, global, m_down ? Qt::LeftButton : Qt::NoButton,
                        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, modifiers,
                        int(s_time));
    QCoreApplication::processEvents();
    return arrived(type) > before;
  }

  // Notes a move of the pointer to a point of the screen, as the window is given it.
  class WindowMoves final : public QObject {
  public:
    WindowMoves(QWindow* window, QPoint to, bool& moved)
        : m_window(window), m_to(to), m_moved(moved) {
      m_window->installEventFilter(this);
    }
    ~WindowMoves() override { m_window->removeEventFilter(this); }
    WindowMoves(const WindowMoves&) = delete;
    WindowMoves& operator=(const WindowMoves&) = delete;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseMove &&
          static_cast<QMouseEvent*>(event)->globalPosition().toPoint() == m_to)
        m_moved = true;
      return false;
    }

  private:
    QWindow* m_window;
    QPoint m_to;
    bool& m_moved;
  };

  // Long enough for a turn of a sanitized build on a loaded machine.
  static constexpr int kLongInterval = 30000;

  QWidget* m_widget;
  LayoutWatch& m_watch;
  int m_interval;
  bool m_down = false;
  // The time of the events sent, which goes on from test to test.
  static inline ulong s_time = 100000000;
  // Where the last press through the X server was, on the screen.
  static inline QPoint s_lastPress;
};

// A selection with the mouse as the data tag names it: a drag, a double or a triple click with a
// drag (its last press held), or a click and a Shift+click; from from over via to to.
bool selectWith(Mouse& mouse, const LayoutWatch& watch, const QString& how, QPoint from, QPoint via,
                QPoint to) {
  if (!mouse.pause()) return false;
  if (how.startsWith(QLatin1String("Shift")))
    return mouse.click(from) && mouse.pause() && mouse.click(to, Qt::ShiftModifier);
  // The second press of a double click, and the third of a triple one, follow at once.
  const int presses = how.startsWith(QLatin1String("double"))   ? 2
                      : how.startsWith(QLatin1String("triple")) ? 3
                                                                : 1;
  for (int press = 1; press < presses; ++press)
    if (!mouse.click(from)) return false;
  if (!mouse.press(from)) return false;
  if (presses > 1 && watch.arrived.value(QEvent::MouseButtonDblClick) != 1) return false;
  return mouse.move(via) && mouse.move(to) && mouse.release(to);
}

// A point within the text of the paragraph that starts with the words, in the viewport.
QPoint pointIn(const HtmlView& view, const QString& words, int characters = 12) {
  const QTextCursor found = view.document()->find(words);
  QTextCursor at(view.document());
  at.setPosition(found.selectionStart() + characters);
  return view.cursorRect(at).center();
}

QString plain(const QTextCursor& selection) {
  return QTextDocumentFragment(selection).toPlainText();
}
}  // namespace

class TestHtmlViewMouse : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void selectsWhileLaidOut_data();
  void selectsWhileLaidOut();
  void selectsAnywhereInALargeView_data();
  void selectsAnywhereInALargeView();
  void leftDuringADrag_data();
  void leftDuringADrag();
  void thumbDraggedToTheEnd();
  void copiedByTheViewsMenu();
  void hiddenViewWaits_data();
  void hiddenViewWaits();

private:
  std::optional<ProcessState> m_state;
};

void TestHtmlViewMouse::init() { m_state.emplace(); }

void TestHtmlViewMouse::cleanup() {
  // A test that failed midway may have left the button down on the X server.
  if (onX() && XServerInput::open()) {
    XServerInput::button(1, false);
    XServerInput::send();
  }
  m_state.reset();
}

void TestHtmlViewMouse::selectsWhileLaidOut_data() {
  QTest::addColumn<QString>("how");
  for (const char* how : {"drag", "Shift and a click", "double click and drag",
                          "triple click and drag", "drag after Select All"})
    QTest::newRow(how) << QString::fromLatin1(how);
}

// A selection of the mouse across paragraphs, made while the page is still being laid out: no
// event of it lays out the rest of the page at once; the Edit menu copies it, and once the page
// is laid out the view's cursor holds it, as the toolkit would have made it.
void TestHtmlViewMouse::selectsWhileLaidOut() {
  QFETCH(QString, how);
  MainMenuBar* bar = MainMenuBar::instance();
  HtmlView view;
  showFocused(view);
  if (QTest::currentTestFailed()) return;
  const QTextDocument* shown = view.document();
  const QPoint from = pointIn(view, QStringLiteral("Paragraph 3 "));
  const QPoint to = pointIn(view, QStringLiteral("Paragraph 7 "), 30);
  QVERIFY(view.viewport()->rect().contains(from) && view.viewport()->rect().contains(to));
  const int fromAt = view.cursorForPosition(from).position();
  const int toAt = view.cursorForPosition(to).position();
  // What the toolkit selects.
  QTextCursor expected(view.document());
  if (how.startsWith(QLatin1String("double"))) {
    QTextCursor first(view.document());
    first.setPosition(fromAt);
    first.select(QTextCursor::WordUnderCursor);
    QTextCursor last(view.document());
    last.setPosition(toAt);
    last.select(QTextCursor::WordUnderCursor);
    expected.setPosition(first.selectionStart());
    expected.setPosition(last.selectionEnd(), QTextCursor::KeepAnchor);
  } else if (how.startsWith(QLatin1String("triple"))) {
    expected.setPosition(view.document()->findBlock(fromAt).position());
    expected.setPosition(view.document()->findBlock(toAt).next().position(),
                         QTextCursor::KeepAnchor);
  } else {
    expected.setPosition(fromAt);
    expected.setPosition(toAt, QTextCursor::KeepAnchor);
  }
  if (how.endsWith(QLatin1String("Select All")))
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);

  LayoutWatch watch(view.viewport(), shown);
  Mouse mouse(view.viewport(), watch);
  QVERIFY(selectWith(mouse, watch, how, from, (from + to) / 2, to));
  QVERIFY2(watch.laidOutAtOnce.isEmpty(),
           qPrintable(watch.laidOutAtOnce.join(QLatin1String(", "))));
  // The events were handled while the page was still being laid out.
  QVERIFY(watch.whileLaidOut >= 3);
  QVERIFY(!LaidOut::whole(shown));
  Shots::take(
      &view,
      QStringLiteral("htmlview-mouse-") +
          QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));

  // The Edit menu copies what was selected.
  bar->updateEditActions();
  QVERIFY(bar->EditCopy->isEnabled());
  bar->EditCopy->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text(), plain(expected));
  QVERIFY(!LaidOut::whole(shown));

  QVERIFY(waitForLayout(shown));
  QTRY_COMPARE(view.textCursor().selectionStart(), expected.selectionStart());
  QCOMPARE(view.textCursor().selectionEnd(), expected.selectionEnd());
}

// A point of the viewport within no paragraph laid out and its margin (above a rule, say), in the
// first part of the page; null when there is none.
static QPoint pointWithinNoParagraph(const HtmlView& view) {
  const QTextDocument* shown = view.document();
  const QAbstractTextDocumentLayout* layout = shown->documentLayout();
  const int top = view.verticalScrollBar()->value();
  qreal foot = 0;
  for (QTextBlock block = shown->begin(); block.isValid() && block.layout()->lineCount() > 0;
       block = block.next()) {
    const QRectF rect = layout->blockBoundingRect(block);
    if (rect.top() - top > view.viewport()->height()) break;
    const qreal head = rect.top() - block.blockFormat().topMargin();
    if (head - foot >= 4 && foot - top > 0)
      return {view.viewport()->width() / 3, qRound((foot + head) / 2) - top};
    foot = rect.bottom();
  }
  return {};
}

void TestHtmlViewMouse::selectsAnywhereInALargeView_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<QString>("to");
  for (const char* how : {"drag", "double click and drag", "triple click and drag"})
    for (const char* to : {"within no paragraph", "past the view's foot"})
      QTest::addRow("%s %s", how, to) << QString::fromLatin1(how) << QString::fromLatin1(to);
  QTest::newRow("Shift and a click within no paragraph")
      << QStringLiteral("Shift and a click") << QStringLiteral("within no paragraph");
}

// A view as large as a writer's maximised window, on a page still being laid out: the mouse
// selects from a paragraph to a point that no paragraph laid out takes in (between the heading
// and its rule), where the text edit, asked what stands there, answered the page's end and laid
// all of it out on the way, or to a point past the view's foot. No event lays out the rest at
// once; the selection is the one the toolkit makes once the page is laid out, up to the end of
// the part laid out for a point below it, and its copy holds what it holds.
void TestHtmlViewMouse::selectsAnywhereInALargeView() {
  QFETCH(QString, how);
  QFETCH(QString, to);
  MainMenuBar* bar = MainMenuBar::instance();
  QWidget window;
  window.resize(1900, 1160);
  auto* view = new HtmlView(&window);
  view->setGeometry(0, 0, 1900, 1080);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  view->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), view);
  view->showPage(longPage(60000));
  QTRY_VERIFY(!view->isFilling());
  const QTextDocument* shown = view->document();
  QVERIFY(!LaidOut::whole(shown));

  const QPoint from = pointIn(*view, QStringLiteral("Paragraph 3 "));
  const QPoint between = pointIn(*view, QStringLiteral("Paragraph 11 "), 30);
  const QPoint end = to == QLatin1String("within no paragraph")
                         ? pointWithinNoParagraph(*view)
                         : QPoint(view->viewport()->width() / 2, view->viewport()->height() + 40);
  QVERIFY(!end.isNull());
  QVERIFY(view->viewport()->rect().contains(from) && view->viewport()->rect().contains(between));

  // Where the press and the release stand in the page is fixed as they are made: a drag past
  // the view's foot scrolls it meanwhile, the more the slower the machine.
  const auto inPage = [view](QPoint point) {
    return QPointF(point.x() + view->horizontalScrollBar()->value(),
                   point.y() + view->verticalScrollBar()->value());
  };
  const QPointF pressed = inPage(from);
  LayoutWatch watch(view->viewport(), shown);
  Mouse mouse(view->viewport(), watch);
  QVERIFY(selectWith(mouse, watch, how, from, between, end));
  const QPointF released = inPage(end);
  QVERIFY2(watch.laidOutAtOnce.isEmpty(),
           qPrintable(watch.laidOutAtOnce.join(QLatin1String(", "))));
  QVERIFY(watch.whileLaidOut >= 3);
  QVERIFY(!LaidOut::whole(shown));
  // The foot of the view when the mouse was let go, in the page.
  const QPointF foot(view->viewport()->width() / 2,
                     view->verticalScrollBar()->value() + view->viewport()->height() - 1);
  bar->updateEditActions();
  QVERIFY(bar->EditCopy->isEnabled());
  bar->EditCopy->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  QVERIFY(!LaidOut::whole(shown));

  QVERIFY(waitForLayout(shown));
  QTRY_VERIFY(view->textCursor().hasSelection());
  const QTextCursor selection = view->textCursor();
  QCOMPARE(copied, plain(selection));
  // As the toolkit selects, the page laid out: from the unit at the press to the unit at the
  // point, or to the end of the part laid out for a point past the view's foot.
  const auto unit = [&](int position) {
    QTextCursor at(view->document());
    at.setPosition(position);
    if (how.startsWith(QLatin1String("double"))) {
      at.select(QTextCursor::WordUnderCursor);
    } else if (how.startsWith(QLatin1String("triple"))) {
      at.movePosition(QTextCursor::StartOfBlock);
      at.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    }
    return at;
  };
  const auto hit = [shown](QPointF point) {
    return shown->documentLayout()->hitTest(point, Qt::FuzzyHit);
  };
  const QTextCursor first = unit(hit(pressed));
  if (to == QLatin1String("past the view's foot")) {
    QCOMPARE(selection.selectionStart(), first.selectionStart());
    QVERIFY(selection.selectionEnd() >= hit(foot));
  } else {
    const QTextCursor last = unit(hit(released));
    QCOMPARE(selection.selectionStart(), std::min(first.selectionStart(), last.selectionStart()));
    QCOMPARE(selection.selectionEnd(), std::max(first.selectionEnd(), last.selectionEnd()));
  }
}

void TestHtmlViewMouse::leftDuringADrag_data() {
  QTest::addColumn<bool>("gone");
  QTest::newRow("another page shown") << false;
  QTest::newRow("the view gone, as at quitting") << true;
}

// The mouse selecting while the page is laid out, when another page takes the view's place or
// the view goes with the button still down: the hidden view keeps what was selected, lays
// nothing out, and hands it over once shown again and laid out; a view gone leaves nothing
// behind that runs.
void TestHtmlViewMouse::leftDuringADrag() {
  QFETCH(bool, gone);
  auto window = std::make_unique<QWidget>();
  window->resize(1900, 1160);
  auto* page = new QWidget(window.get());
  page->setGeometry(0, 0, 1900, 1160);
  auto* view = new HtmlView(page);
  view->setGeometry(0, 0, 1900, 1080);
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  view->showPage(longPage(60000));
  QTRY_VERIFY(!view->isFilling());
  const QTextDocument* shown = view->document();
  QVERIFY(!LaidOut::whole(shown));
  const QPoint from = pointIn(*view, QStringLiteral("Paragraph 3 "));
  const QPoint to = pointIn(*view, QStringLiteral("Paragraph 9 "), 20);
  const int fromAt = view->cursorForPosition(from).position();
  const int toAt = view->cursorForPosition(to).position();

  std::optional<LayoutWatch> watch(std::in_place, view->viewport(), shown);
  std::optional<Mouse> mouse(std::in_place, view->viewport(), *watch);
  QVERIFY(mouse->pause());
  QVERIFY(mouse->press(from));
  QVERIFY(mouse->move(to));
  mouse.reset();
  watch.reset();
  if (gone) {
    window.reset();
    for (int turn = 0; turn < 10; ++turn) QTest::qWait(20);
    // Let go where the view was.
    if (onX() && XServerInput::open()) {
      XServerInput::button(1, false);
      XServerInput::send();
    }
    QTest::qWait(50);
    return;
  }
  page->hide();
  const int laidOut = LaidOut::paragraphs(shown);
  for (int turn = 0; turn < 10; ++turn) QTest::qWait(20);
  QCOMPARE(LaidOut::paragraphs(shown), laidOut);
  page->show();
  QVERIFY(waitForLayout(shown));
  QTRY_VERIFY(view->textCursor().hasSelection());
  QCOMPARE(view->textCursor().selectionStart(), fromAt);
  QCOMPARE(view->textCursor().selectionEnd(), toAt);
}

// The thumb of the scroll bar dragged to its end while the page is laid out and held there
// while the layout goes on: once let go, the view follows the layout to the page's end.
void TestHtmlViewMouse::thumbDraggedToTheEnd() {
  HtmlView view;
  view.resize(640, 480);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  view.showPage(longPage());
  const QTextDocument* shown = view.document();
  QTRY_VERIFY(!view.isFilling());
  QScrollBar* bar = view.verticalScrollBar();
  QTRY_VERIFY(bar->maximum() > 0);
  QVERIFY(!LaidOut::whole(shown));
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  const QRect thumb =
      bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
  QVERIFY(!thumb.isEmpty());
  // Near the thumb's top, which stays while the layout goes on: the thumb grows shorter as the
  // part laid out grows.
  const QPoint grip(thumb.center().x(), thumb.top() + 2);
  const QPoint below(grip.x(), bar->height() + 40);

  LayoutWatch watch(bar, shown);
  Mouse mouse(bar, watch);
  QVERIFY(mouse.pause());
  QVERIFY(mouse.press(grip));
  QVERIFY(bar->isSliderDown());
  QVERIFY(mouse.move(QPoint(grip.x(), bar->height() / 2)));
  QVERIFY(mouse.move(below));
  QTRY_COMPARE(bar->value(), bar->maximum());
  // Held while the layout goes on.
  const int laidOut = LaidOut::paragraphs(shown);
  QTRY_VERIFY(LaidOut::paragraphs(shown) > laidOut + 50);
  QVERIFY(!LaidOut::whole(shown));
  QVERIFY(mouse.release(below));
  QVERIFY(!bar->isSliderDown());
  QVERIFY(waitForLayout(shown));
  const int height = qRound(shown->documentLayout()->documentSize().height());
  QTRY_COMPARE(bar->maximum(), height - view.viewport()->height());
  QTRY_COMPARE(bar->value(), bar->maximum());
  QVERIFY(view.cursorForPosition(view.viewport()->rect().bottomLeft() - QPoint(0, 8))
              .block()
              .text()
              .contains(QStringLiteral("Paragraph 19999 ")));
}

// The whole of a long page selected while it is laid out, and copied by a press on Copy in
// the view's own menu, opened by a right press: the copy is made in steps while the menu
// that asked for it closes, and the clipboard holds the whole page.
void TestHtmlViewMouse::copiedByTheViewsMenu() {
  if (!onX() || !XServerInput::open()) QSKIP("The menu's own presses are the point: on X only.");
  HtmlView view;
  showFocused(view);
  if (QTest::currentTestFailed()) return;
  const QTextDocument* shown = view.document();
  QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  const QPoint inView = onScreen(view.viewport(), view.viewport()->rect().center());
  XServerInput::movePointer(inView.x(), inView.y());
  XServerInput::button(3, true);
  XServerInput::button(3, false);
  XServerInput::send();
  QPointer<QMenu> menu;
  QVERIFY(QTest::qWaitFor(
      [&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu && menu->isVisible();
      },
      10000));
  QAction* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
  QVERIFY(copy && copy->isEnabled());
  QTest::qWait(200);
  const QPoint onCopy = onScreen(menu, menu->actionGeometry(copy).center());
  XServerInput::movePointer(onCopy.x(), onCopy.y());
  XServerInput::button(1, true);
  XServerInput::button(1, false);
  XServerInput::send();
  QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::clipboard()->text() != QLatin1String("before"), 60000);
  QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Paragraph 19999 ")));
  QTRY_VERIFY(!menu);
  QVERIFY(waitForLayout(shown));
}

void TestHtmlViewMouse::hiddenViewWaits_data() {
  QTest::addColumn<bool>("longTexts");
  QTest::newRow("laid out") << false;
  QTest::newRow("its long texts put in") << true;
}

// A view hidden while its page is still laid out, or its long texts put in, does neither until
// it is shown again; then it ends both.
void TestHtmlViewMouse::hiddenViewWaits() {
  QFETCH(bool, longTexts);
  // The view on a page of its own, which another page takes the place of.
  QWidget window;
  window.resize(700, 520);
  auto* page = new QWidget(&window);
  page->setGeometry(0, 0, 700, 520);
  auto* view = new HtmlView(page);
  view->setGeometry(10, 10, 640, 480);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QString shownPage = longPage(8000);
  if (longTexts) {
    QString body;
    for (int i = 0; i < 40; ++i) {
      QString text;
      for (int n = 0; text.size() < 60000; ++n)
        text += QStringLiteral("%1 %2 keeper \u706f\u5854 ").arg(i).arg(n);
      body += QStringLiteral("<h2>Text %1</h2><p>%2</p>").arg(i).arg(text);
    }
    shownPage = PageTemplate::FillPage(QStringLiteral("Report"), body);
  }
  view->showPage(shownPage);
  const QTextDocument* shown = view->document();
  // Read on the next turn (see HtmlView::kReadNextTurnFrom), once the page is hidden.
  page->hide();
  QTRY_VERIFY(shown->characterCount() > 1000);
  QCOMPARE(view->isFilling(), longTexts);
  QCoreApplication::processEvents();
  const int characters = shown->characterCount();
  const int laidOut = LaidOut::paragraphs(shown);
  const auto* fill = view->findChild<QTimer*>(QStringLiteral("fillTimer"));
  QVERIFY(fill);
  QSignalSpy turns(fill, &QTimer::timeout);
  // The layout's own timers: one of them fired at every turn of the event loop, which kept the
  // window's thread busy while the view was hidden. Now the one that rests longest between its
  // turns fires alone.
  TimerCount layoutTurns(shown->documentLayout());
  QElapsedTimer waited;
  waited.start();
  // Many turns of the event loop.
  for (int turn = 0; turn < 20; ++turn) QTest::qWait(20);
  QCOMPARE(turns.size(), 0);
  QVERIFY2(layoutTurns.count <= waited.elapsed() / 5 + 2,
           qPrintable(QStringLiteral("%1 turns of the layout in %2 ms")
                          .arg(layoutTurns.count)
                          .arg(waited.elapsed())));
  QCOMPARE(shown->characterCount(), characters);
  QCOMPARE(LaidOut::paragraphs(shown), laidOut);
  QVERIFY(!LaidOut::whole(shown));
  QCOMPARE(view->isFilling(), longTexts);

  page->show();
  QTRY_VERIFY_WITH_TIMEOUT(!view->isFilling(), 60000);
  QVERIFY(waitForLayout(shown));
  QVERIFY(shown->toPlainText().contains(longTexts ? QStringLiteral("39 1 keeper")
                                                  : QStringLiteral("Paragraph 7999 ")));
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestHtmlViewMouse test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_htmlviewmouse.moc"
