// The lines of the report benchmark's long-texts project, whose every long text field holds as
// much as an import takes, and of the project whose one note holds 8,000,000 characters: in the
// main window maximised, each from a key or press that another process (the sender,
// BenchSender.h) sends through the display server until the window is painted. The actions
// that meet the report while it is laid out start at several moments of its layout
// (kMomentsMs), each a run of its own, as a writer who starts reading, selecting or typing
// sooner or later does.
#include "BenchDisplay.h"
#include "BenchReport.h"
#include "BenchWidgets.h"

#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "gui/controls/RadioGroup.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/report/HtmlView.h"
#include "gui/text/nxTextField.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <utility>

#include <time.h>

using namespace ReportBench;

namespace {

// The gap between two steps of a drag, as a mouse reports its moves.
constexpr int kStepMs = 16;
// The gap between two keys of the typed series: a quick writer's twenty keys a second.
constexpr int kKeyGapMs = 50;
// How long the window is watched after the last step of an action was sent: work that the
// action sets off on a later turn (the scrolling of a drag held beyond the view, the handing
// over of a selection) is met within it.
constexpr int kSettleMs = 1000;
// The hidden report: how long after Details the writer goes to another page, how long the
// switch is given to settle, and how long the window's thread is watched then.
constexpr int kHideAfterMs = 1000;
constexpr int kHiddenSettleMs = 1000;
constexpr int kHiddenWatchMs = 4000;

// Runs the event loop while done() is false, at most limitMs; returns done(). The loop runs as
// the program's own does (a menu closed in a handler is deleted once that loop comes round).
template <typename F>
bool waitFor(F&& done, qint64 limitMs = 60000) {
  if (done()) return true;
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer since;
  since.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || since.elapsed() >= limitMs) loop.quit();
  });
  poll.start(5);
  loop.exec();
  return done();
}

// Runs the event loop until the moment of the monotonic clock (nanoseconds).
void runUntil(qint64 atNs) {
  waitFor([atNs] { return BenchSender::now() >= atNs; }, 10 * 60 * 1000);
}

// Runs the event loop for so many milliseconds.
void runFor(int ms) { runUntil(BenchSender::now() + qint64(ms) * 1000000); }

// The processor time of the calling thread, in nanoseconds.
qint64 threadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Runs the event loop until the sender has sent the script's last step and the server's events
// have come.
void waitScript(BenchSender::Sender& input, int first, const BenchSender::Script& script) {
  waitSent(input, first + script.size() - 1);
  runFor(50);
}

// Where a drag goes on to after its first leg, and how long it is held there.
struct FurtherLeg {
  QPoint to;
  int holdMs = 0;
};

// A drag with the left button from one point of the widget to the other in so many steps, from
// the script's time t on; t ends at the release. With holdMs, the button stays down that long
// at the end, the pointer trembling by a pixel as a hand's does; with a further leg, the drag
// goes on from there in a quarter as many steps and is held at its end in turn.
void drag(BenchSender::Script& script, int& t, QWidget* widget, QPoint from, QPoint to,
          int steps = 12, int holdMs = 0, std::optional<FurtherLeg> further = std::nullopt) {
  script.at(t);
  script.move(widget, from);
  script.button(1, true);
  const auto leg = [&](QPoint start, QPoint end, int legSteps, int held) {
    for (int step = 1; step <= legSteps; ++step) {
      script.at(t += kStepMs);
      script.move(widget, start + (end - start) * step / legSteps);
    }
    for (int h = 0; h < held; h += 4 * kStepMs) {
      script.at(t += 4 * kStepMs);
      script.move(widget, end + QPoint((h / (4 * kStepMs)) % 2, 0));
    }
  };
  leg(from, to, steps, holdMs);
  if (further) leg(to, further->to, std::max(1, steps / 4), further->holdMs);
  script.at(t += kStepMs);
  script.button(1, false);
}

// The point the scroll bar's handle is at now.
QPoint handleOf(const QScrollBar* bar) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  return bar->style()
      ->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar)
      .center();
}

// Of the keys of a series typed into a field, the moment each was answered: the field took it
// and painted again after it, the rest of the window's paint done. Keys come in the order they
// were sent.
class KeyAnswers final : public QObject {
public:
  explicit KeyAnswers(QWidget* field) : m_field(field) { qApp->installEventFilter(this); }
  ~KeyAnswers() override { qApp->removeEventFilter(this); }
  KeyAnswers(const KeyAnswers&) = delete;
  KeyAnswers& operator=(const KeyAnswers&) = delete;
  const std::vector<qint64>& answered() const { return m_answered; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::KeyPress && widget == m_field) {
      ++m_taken;
    } else if (event->type() == QEvent::Paint && m_taken > m_painted &&
               (widget == m_field || m_field->isAncestorOf(widget))) {
      const int upTo = m_painted = m_taken;
      QTimer::singleShot(0, this, [this, upTo] {
        while (int(m_answered.size()) < upTo) m_answered.push_back(BenchSender::now());
      });
    }
    return false;
  }

private:
  QWidget* m_field;
  int m_taken = 0;
  int m_painted = 0;
  std::vector<qint64> m_answered;
};

// The writer's wait for each step of a script: from the moment the display server had it until
// the window took input sent at or after it and was painted after that. Input that the window
// drops while it is busy (the busy display's, see gui/controls/BusyWork.h) is never taken: its
// step waits until input sent later is taken, or until the wait is asked. Input counts where it
// reaches a window of the program; a paint is any widget's.
class Answers final : public QObject {
public:
  Answers() { qApp->installEventFilter(this); }
  ~Answers() override { qApp->removeEventFilter(this); }
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;

  // The longest wait of the steps that reached the display server at these moments, in
  // milliseconds.
  double longest(const std::vector<qint64>& sentNs) const {
    const qint64 end = BenchSender::now();
    qint64 longest = 0;
    for (const qint64 sent : sentNs) {
      if (sent <= 0) continue;
      qint64 answered = end;
      const auto taken = std::lower_bound(m_taken.begin(), m_taken.end(), sent);
      if (taken != m_taken.end()) {
        const auto painted = std::upper_bound(m_painted.begin(), m_painted.end(), *taken);
        if (painted != m_painted.end()) answered = *painted;
      }
      longest = std::max(longest, answered - sent);
    }
    return ms(longest);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
        m_painted.push_back(BenchSender::now());
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
        if (watched->isWindowType()) m_taken.push_back(BenchSender::now());
        break;
      default:
        break;
    }
    return false;
  }

private:
  std::vector<qint64> m_taken;
  std::vector<qint64> m_painted;
};

// The stall the writer meets from a script sent on: the longest the window went unpainted from
// its first step (see BenchWidgets::PaintGaps), or the longest wait of one of its steps for its
// answer (see Answers), whichever is longer. With a watch of the display (see
// BenchSender::DisplayWatch) the window counts as painted when its drawing reached the display
// server, not when its thread began to paint; the window is asked to paint anew all the same.
class Stalls {
public:
  explicit Stalls(QWidget* window, BenchSender::DisplayWatch* display = nullptr)
      : m_gaps(window), m_display(display) {}
  // Of the script whose first step is first, of so many steps; waits for the sender's answers.
  double longest(BenchSender::Sender& input, int first, int steps) const {
    std::vector<qint64> sent;
    for (int step = first; step < first + steps; ++step) sent.push_back(input.sentAt(step));
    if (sent.empty() || sent.front() <= 0) return -1;
    const double gap = m_display && m_display->watching() ? m_display->longestSince(sent.front())
                                                          : m_gaps.longestSince(sent.front());
    return gap < 0 ? -1 : std::max(gap, m_answers.longest(sent));
  }

private:
  BenchWidgets::PaintGaps m_gaps;
  BenchSender::DisplayWatch* m_display;
  Answers m_answers;
};

// The runs of a line at the moments of the layout: the figures counted, and what each run
// measured, for the benchmark's own report.
struct AtMoments {
  BenchFigures::Samples counted;
  QStringList each;
  // A run at the moment (milliseconds after Details; below 0 for a run at no set moment) that
  // measured ms (below 0: it failed), named by what when given; counted unless why says why
  // not.
  void add(int momentMs, double ms, const QString& what = {}, const QString& why = {}) {
    QString run = momentMs >= 0 ? QStringLiteral("at %1 s").arg(momentMs / 1000)
                                : QStringLiteral("run %1").arg(each.size() + 1);
    if (!what.isEmpty()) run += QLatin1Char(' ') + what;
    run += ms < 0 ? QStringLiteral(" failed") : QStringLiteral(" %1 ms").arg(ms, 0, 'f', 1);
    if (!why.isEmpty()) run += QStringLiteral(" (not counted: %1)").arg(why);
    each << run;
    counted.add(why.isEmpty() ? ms : -1);
  }
  // A run not made (why), or failed (why empty).
  void notRun(int momentMs, const QString& what, const QString& why) {
    if (why.isEmpty()) {
      add(momentMs, -1, what);
      return;
    }
    QString run = QStringLiteral("at %1 s").arg(momentMs / 1000);
    if (!what.isEmpty()) run += QLatin1Char(' ') + what;
    each << run + QStringLiteral(": not run, ") + why;
  }
};

// The main window of the child run and what the lines press in it.
struct Window {
  BenchSender::Sender& input;
  wStart* window;
  HtmlView* view;
  RadioGroup* choice;

  // The Overview shown, then Details pressed through the display until the report is shown;
  // the moment the press reached the display server (-1 when the report did not show).
  qint64 detailsAgain() const {
    choice->setSelectedIndex(0);
    QCoreApplication::processEvents();
    qint64 sent = -1;
    return clickDetails(input, choice, view, &sent) >= 0 ? sent : -1;
  }

  // Details pressed again and the event loop run until the moment of its layout (milliseconds
  // from the press), or until the page is laid out whole if that comes first: then the action
  // meant for the moment would not meet the layout, and the run is not made. True at the
  // moment; else the run is told in runs (and in more, when given).
  bool detailsUntil(int momentMs, AtMoments& runs, const QString& what = {},
                    AtMoments* more = nullptr) const {
    const qint64 sent = detailsAgain();
    if (sent >= 0) {
      const qint64 moment = sent + qint64(momentMs) * 1000000;
      waitFor([this, moment] { return BenchSender::now() >= moment || laidOutWhole(view); },
              10 * 60 * 1000);
      if (!laidOutWhole(view)) return true;
    }
    const QString why = sent < 0 ? QString()
                                 : QStringLiteral("laid out whole %1 s after Details")
                                       .arg(double(BenchSender::now() - sent) / 1e9, 0, 'f', 1);
    for (AtMoments* r : {&runs, more})
      if (r) r->notRun(momentMs, what, why);
    return false;
  }

  // A press on the tab of the page (see PageNavigation) through the display, until the page
  // is shown; the moment the press reached the display server, -1 when the page did not show.
  qint64 pressTab(int page) const {
    QTabBar* tabs = window->tpMain->tabBar();
    BenchSender::Script press;
    press.click(tabs, tabs->tabRect(page).center());
    const int step = input.send(press) + 1;
    const bool shown = waitFor([this, page] { return window->tpMain->currentIndex() == page; });
    const qint64 sent = input.sentAt(step);
    return shown ? sent : -1;
  }

  // Back on the Narvex page, as a setting for the next run.
  void backToReport() const {
    window->tpMain->setCurrentIndex(PageNavigation::Report);
    QCoreApplication::processEvents();
  }
};

// The item of the view's own menu of that name chosen as the writer does it: a press of the
// right button on the view, then (with pressItem) a press on the item once the menu shows; else
// the item is triggered here once the menu shows. Returns the sender's step of the right press,
// -1 when the menu or the item did not show.
int fromViewMenu(BenchSender::Sender& input, HtmlView* view, const QString& item, bool pressItem) {
  QWidget* viewport = view->viewport();
  BenchSender::Script menuPress;
  menuPress.click(viewport, viewport->rect().center(), 3);
  const int pressed = input.send(menuPress) + 1;
  QPointer<QMenu> menu;
  waitFor([&menu] {
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu && menu->isVisible();
  });
  QAction* action = menu ? menu->findChild<QAction*>(item) : nullptr;
  if (!action) {
    if (menu) menu->close();
    return -1;
  }
  // Without a display the item is triggered here, as a press given to the menu would not be
  // one through the display either.
  if (!pressItem || !input.throughDisplay()) {
    action->trigger();
    if (menu) menu->close();
    return pressed;
  }
  // The pointer moved onto the item, and pressed there a moment later, as a hand does.
  BenchSender::Script choose;
  const QPoint at = menu->actionGeometry(action).center();
  choose.move(menu, at + QPoint(0, 2));
  choose.at(4 * kStepMs);
  choose.move(menu, at);
  choose.at(8 * kStepMs);
  choose.button(1, true);
  choose.at(12 * kStepMs);
  choose.button(1, false);
  input.send(choose);
  // The copy's busy display may close the menu before the press comes.
  waitFor([&menu] { return !menu || !menu->isVisible(); });
  if (menu) menu->close();
  return pressed;
}

// Prints the line with its goal and, below it, each run.
void goalWithRuns(const Lines& lines, const QString& name, const AtMoments& runs, int goalMs) {
  lines.goal(name, runs.counted, goalMs);
  lines.out << "  " << runs.each.join(QStringLiteral(", ")) << "\n";
}

// The report printed to a PDF file by a press on the page's print button (Print ...) through the
// display, its dialog answered with the file: the longest stall (see Stalls) from the press until
// printed and painted; wasFilling tells whether the view still put its texts in at the press.
// The gaps are those of the window's drawing as the display server had it (see
// BenchSender::DisplayWatch): the print paints the window from within its work, and what it
// painted counts once the writer can see it. Without an X display, those of its paint events.
class PrintPress {
public:
  PrintPress(const Window& w, const QString& pdf) : m_w(w), m_display(w.window) {
    HtmlView::setPrintDialog([this, pdf](QPrinter& printer, QWidget* /*parent*/) {
      m_filling = m_w.view->isFilling();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    // After the window's own handler, which prints.
    m_done = QObject::connect(m_w.window->Button2, &QPushButton::clicked, m_w.window,
                              [this] { m_printed = true; });
  }
  ~PrintPress() {
    QObject::disconnect(m_done);
    HtmlView::setPrintDialog({});
  }
  PrintPress(const PrintPress&) = delete;
  PrintPress& operator=(const PrintPress&) = delete;

  // One press; the longest paint gap in milliseconds, -1 when it did not print.
  double press() {
    m_printed = false;
    m_filling = false;
    const Stalls stalls(m_w.window, &m_display);
    BenchSender::Script press;
    press.click(m_w.window->Button2, m_w.window->Button2->rect().center());
    const int first = m_w.input.send(press);
    waitFor([this] { return m_printed; }, kLaidOutMs);
    const qint64 sent = m_w.input.sentAt(first);
    if (m_printed && sent > 0) m_took << BenchSender::ms(BenchSender::now() - sent) / 1000;
    waitRepainted(m_w.window);
    return m_printed ? stalls.longest(m_w.input, first, press.size()) : -1;
  }
  bool wasFilling() const { return m_filling; }
  // How the gaps were measured and how long each print took, for the report.
  QString howWatched() const {
    QStringList took;
    for (const double s : m_took) took << QString::number(s, 'f', 1);
    return (m_display.watching()
                ? QStringLiteral("gaps of the window's drawing as the X server had it (DAMAGE)")
                : QStringLiteral("gaps of the window's paint events (no X display with DAMAGE)")) +
           QStringLiteral("; from the press until printed: %1 s").arg(took.join(u", "));
  }

private:
  const Window& m_w;
  BenchSender::DisplayWatch m_display;
  QMetaObject::Connection m_done;
  bool m_printed = false;
  bool m_filling = false;
  QList<double> m_took;
};

// The mouse's selections, each kind a run of its own at every moment of the layout.
enum class Gesture { DragBetweenAndPastFoot, ShortDragShiftClick, DoubleTripleDrag };

QString nameOf(Gesture gesture) {
  switch (gesture) {
    case Gesture::DragBetweenAndPastFoot:
      return QStringLiteral("drag between paragraphs and past the view's foot");
    case Gesture::ShortDragShiftClick:
      return QStringLiteral("short drag and Shift+click between paragraphs");
    case Gesture::DoubleTripleDrag:
      return QStringLiteral("triple click and drag, double click and drag past the foot");
  }
  return {};
}

// Where the mouse goes in the view's viewport, from what is laid out in view when the gesture
// starts (only paragraphs laid out already are looked at, which lays nothing out).
struct MousePoints {
  // On the first line of text in view, and a few lines below it.
  QPoint first;
  QPoint firstLines;
  // On the first line of the first long paragraph in view (one of several lines).
  QPoint text;
  // Between two paragraphs in view: below one paragraph and above the margin of the next, as
  // far down the view as there is such a place (two thirds down the view without one).
  QPoint between;
  // Below the view's foot, within the screen.
  QPoint pastFoot;
};

MousePoints mousePoints(const HtmlView* view) {
  const QWidget* viewport = view->viewport();
  const int w = viewport->width();
  const int h = viewport->height();
  const int top = view->verticalScrollBar()->value();
  const QAbstractTextDocumentLayout* layout = view->document()->documentLayout();
  const auto laidOut = [](const QTextBlock& b) {
    return b.isValid() && b.isVisible() && b.layout()->lineCount() > 0;
  };
  const auto onFirstLine = [&](const QTextBlock& block, const QRectF& rect) {
    const QTextLine line = block.layout()->lineAt(0);
    return QPoint(int(rect.left() + line.naturalTextWidth() / 2),
                  int(rect.top() + line.y() + line.height() / 2));
  };
  MousePoints points;
  points.first = QPoint(w / 3, h / 8);
  points.text = QPoint(w / 3, h / 3);
  points.between = QPoint(w / 3, 2 * h / 3);
  bool first = false;
  bool text = false;
  for (QTextBlock block = view->document()->begin(); laidOut(block); block = block.next()) {
    const QRectF rect = layout->blockBoundingRect(block).translated(0, -top);
    if (rect.top() >= h) break;
    if (rect.bottom() > 0 && block.length() > 1) {
      if (!first) points.first = onFirstLine(block, rect);
      if (!text && block.layout()->lineCount() > 1) points.text = onFirstLine(block, rect);
      text = text || block.layout()->lineCount() > 1;
      first = true;
    }
    const QTextBlock next = block.next();
    if (!laidOut(next)) break;
    const qreal nextTop =
        layout->blockBoundingRect(next).translated(0, -top).top() - next.blockFormat().topMargin();
    const int gap = int((rect.bottom() + nextTop) / 2);
    if (nextTop - rect.bottom() >= 2 && gap > 0 && gap < h) points.between = QPoint(w / 3, gap);
  }
  const int lineHeight = viewport->fontMetrics().height();
  points.firstLines = points.first + QPoint(w / 6, 3 * lineHeight);
  const int screenBottom = viewport->screen()->geometry().bottom();
  points.pastFoot =
      QPoint(w / 2, std::min(h + 40, viewport->mapFromGlobal(QPoint(0, screenBottom - 1)).y()));
  return points;
}

// The script of the gesture on the view's viewport. A drag moves a few pixels a step, as a
// hand's mouse reports its way; a press never lands on the selection made before it (which
// would drag the text away), and presses meant apart are further apart than a double click.
BenchSender::Script gestureScript(Gesture gesture, const HtmlView* view, const MousePoints& p) {
  QWidget* viewport = view->viewport();
  constexpr int kPixelsAStep = 4;
  const auto steps = [](QPoint from, QPoint to) {
    return std::max(1, (to - from).manhattanLength() / kPixelsAStep);
  };
  const int apart = QApplication::doubleClickInterval() + 200;
  BenchSender::Script mouse;
  int t = 0;
  switch (gesture) {
    case Gesture::DragBetweenAndPastFoot:
      // From the first line down between two paragraphs, on below the view's foot, and held
      // there for a second while the view scrolls on.
      drag(mouse, t, viewport, p.first, p.between, steps(p.first, p.between), 300,
           FurtherLeg{p.pastFoot, 1000});
      break;
    case Gesture::ShortDragShiftClick:
      drag(mouse, t, viewport, p.first, p.firstLines, steps(p.first, p.firstLines));
      mouse.at(t += apart);
      mouse.hold("Shift_L", true);
      mouse.click(viewport, p.between);
      mouse.hold("Shift_L", false);
      break;
    case Gesture::DoubleTripleDrag:
      // Two clicks and a press that drags: a triple click with a drag to between two
      // paragraphs; a click on the first long paragraph, which leaves that selection; then a
      // click and a press that drags there: a double click with a drag past the foot, held.
      mouse.click(viewport, p.first);
      mouse.at(t += 4 * kStepMs);
      mouse.click(viewport, p.first);
      t += 4 * kStepMs;
      drag(mouse, t, viewport, p.first, p.between, steps(p.first, p.between));
      mouse.at(t += apart);
      mouse.click(viewport, p.text);
      mouse.at(t += apart);
      mouse.click(viewport, p.text);
      t += 4 * kStepMs;
      drag(mouse, t, viewport, p.text, p.pastFoot, steps(p.text, p.pastFoot) / 4, 500);
      break;
  }
  return mouse;
}

// The characters of the document less those that its pictures stand for: the least a copy of
// all of it holds.
qsizetype plainLength(const QTextDocument* document) {
  qsizetype pictures = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    pictures += block.text().count(QChar::ObjectReplacementCharacter);
  return document->characterCount() - 1 - pictures;
}

// The runs of the print of the project of one long note.
constexpr int kOneNotePrintRuns = 5;

// The names of the lines.
const QString kShownUntil = QStringLiteral("show report Details, long-texts project, until shown");
const QString kShownStall =
    QStringLiteral("show report Details, long-texts project, longest stall");
const QString kShownLaidOut =
    QStringLiteral("show report Details, long-texts project, laid out on the event loop");
const QStringList kShownLines{kShownUntil, kShownStall, kShownLaidOut};
const QString kPrinted =
    QStringLiteral("print report to PDF, long-texts project, longest paint gap");
const QString kToTheEnd = QStringLiteral(
    "go to the end of the report while it is laid out, long-texts project, longest stall");
const QString kSelectAll = QStringLiteral(
    "select all in the report while it is laid out, long-texts project, longest stall");
const QString kServed =
    QStringLiteral("serve the copied report as HTML, long-texts project, longest stall");
const QString kMouse = QStringLiteral(
    "select with the mouse in the report while it is laid out, long-texts project, longest "
    "stall");
const QString kSlowestKey = QStringLiteral(
    "type on another page while the report is laid out, long-texts project, slowest of 40 "
    "keys");
const QString kKeyP90 = QStringLiteral(
    "type on another page while the report is laid out, long-texts project, key p90");
const QString kHidden =
    QStringLiteral("report hidden while it is laid out, window thread CPU per second of wall time");
const QStringList kLongTextsLines =
    kShownLines +
    QStringList{kPrinted, kToTheEnd, kSelectAll, kServed, kMouse, kSlowestKey, kKeyP90, kHidden};
const QString kOneNoteShown =
    QStringLiteral("one note of 8,000,000 characters: show report Details, longest stall");
const QString kOneNotePrinted =
    QStringLiteral("one note of 8,000,000 characters: print report to PDF, longest paint gap");

// The lines of the long-texts project and of the project of one long note in the main window.
class LongTexts {
public:
  LongTexts(const Lines& theLines, const Window& shown, QString pdfFile)
      : lines(theLines), out(theLines.out), w(shown), input(shown.input), window(shown.window),
        view(shown.view), pdf(std::move(pdfFile)) {}

  // Opens the project in the main window, on its Narvex page; false when it does not open.
  bool open(qint64 id) {
    // As the writer chooses it: a press on its row in the list on Story Data.
    window->tpMain->setCurrentIndex(PageNavigation::StoryData);
    QTreeWidget* list = window->lbProject;
    QTreeWidgetItem* item = nullptr;
    for (int row = 0; !item && row < list->topLevelItemCount(); ++row)
      if (list->topLevelItem(row)->data(0, Qt::UserRole).toLongLong() == id)
        item = list->topLevelItem(row);
    if (!item) return false;
    list->scrollToItem(item);
    waitRepainted(window);
    BenchSender::Script press;
    press.click(list->viewport(), list->visualItemRect(item).center());
    input.send(press);
    if (!waitFor([id] { return Globals::nx->id == id; })) return false;
    w.backToReport();
    waitRepainted(window);
    return true;
  }

  // The Details shown as the writer presses them, and what the report holds.
  void shown() {
    const ShownAsWriter longTexts = showAsWriter(input, w.choice, view, *window, true);
    lines.goal(kShownUntil, longTexts.firstPaint, 1000);
    lines.goal(kShownStall, longTexts.gaps, 250);
    lines.line(kShownLaidOut, longTexts.laidOut);
    const QTextDocument* report = view->document();
    out << "report of the long-texts project: " << report->characterCount() << " characters, "
        << report->blockCount() << " paragraphs, "
        << report->characterCount() - 1 - plainLength(report) << " pictures\n";
  }

  // Printed to a PDF file by a press on Print ... as soon as the report shows, while the view
  // still puts its texts in.
  void printed() {
    AtMoments printGaps;
    PrintPress print(w, pdf);
    for (int i = 0; i < kRuns; ++i) {
      if (w.detailsAgain() < 0) {
        printGaps.add(-1, -1);
        continue;
      }
      const double gap = print.press();
      printGaps.add(-1, gap, {},
                    print.wasFilling() ? QString() : QStringLiteral("the view was filled"));
    }
    goalWithRuns(lines, kPrinted, printGaps, 250);
    out << "  " << print.howWatched() << "\n";
    out << "PDF of the long-texts project: " << QFileInfo(pdf).size() << " bytes\n";
  }

  // The end of the report, by Ctrl+End and by the scroll bar's handle dragged to its end, at
  // each moment of the layout: the longest stall (see Stalls) from the press until its end is
  // shown laid out and painted.
  void toTheEnd() {
    AtMoments endGaps;
    for (const bool byKeys : {true, false})
      for (const int moment : kMomentsMs) {
        QElapsedTimer since;
        since.start();
        const QString how = byKeys ? QStringLiteral("Ctrl+End") : QStringLiteral("scroll bar");
        if (!w.detailsUntil(moment, endGaps, how)) continue;
        QScrollBar* bar = view->verticalScrollBar();
        view->setFocus();
        QCoreApplication::processEvents();
        const Stalls stalls(window);
        BenchSender::Script toEnd;
        if (byKeys) {
          toEnd.chord({"Control_L", "End"});
        } else {
          const QPoint handle = handleOf(bar);
          int t = 0;
          drag(toEnd, t, bar, handle, QPoint(handle.x(), bar->height() + bar->width()));
        }
        const int first = input.send(toEnd);
        waitScript(input, first, toEnd);
        const bool whole = waitLaidOut(view, since);
        const bool atEnd = whole && waitFor([bar] { return bar->value() == bar->maximum(); });
        waitRepainted(window);
        endGaps.add(moment, atEnd ? stalls.longest(input, first, toEnd.size()) : -1, how);
      }
    goalWithRuns(lines, kToTheEnd, endGaps, 250);
  }

  // Select All and Copy at each moment of the layout, by the keys and by the view's own menu:
  // the longest stall (see Stalls) from the first press until the copy is made and the window
  // painted. Then another program (a child of this one) pastes the copy as HTML: the longest
  // time the window went unpainted from its start until it has the copy.
  void selectAll() {
    AtMoments selectGaps;
    AtMoments serveGaps;
    for (const bool byKeys : {true, false})
      for (const int moment : kMomentsMs) {
        const QString how = byKeys ? QStringLiteral("keys") : QStringLiteral("menu");
        if (!w.detailsUntil(moment, selectGaps, how, &serveGaps)) continue;
        view->setFocus();
        QCoreApplication::processEvents();
        std::optional<Stalls> stalls(std::in_place, window);
        QGuiApplication::clipboard()->clear();
        int first = -1;
        if (byKeys) {
          BenchSender::Script keys;
          keys.chord({"Control_L", "a"});
          keys.at(100);
          keys.chord({"Control_L", "c"});
          first = input.send(keys);
        } else {
          first = fromViewMenu(input, view, QStringLiteral("select-all"), true);
          if (first >= 0 && fromViewMenu(input, view, QStringLiteral("edit-copy"), true) < 0)
            first = -1;
        }
        // Until the copy is on the clipboard (the keys come through the event loop).
        const bool copied = first >= 0 && waitFor(
                                              [] {
                                                const QMimeData* data =
                                                    QGuiApplication::clipboard()->mimeData();
                                                return data && data->hasText();
                                              },
                                              kLaidOutMs);
        waitRepainted(window);
        const double gap = first >= 0 ? stalls->longest(input, first, input.steps() - first) : -1;
        stalls.reset();
        const QMimeData* copy = QGuiApplication::clipboard()->mimeData();
        const qsizetype html = copy ? copy->data(QStringLiteral("text/html")).size() : 0;
        const bool ok = copied && copy && copy->text().size() >= plainLength(view->document());
        selectGaps.add(moment, ok ? gap : -1, how);
        if (!ok) continue;
        const BenchWidgets::PaintGaps watch(window);
        QProcess paste;
        paste.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        paste.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--paste-html")});
        QElapsedTimer pasting;
        pasting.start();
        while (paste.state() != QProcess::NotRunning && pasting.elapsed() < 120000)
          QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const qsizetype got = paste.readAllStandardOutput().trimmed().toLongLong();
        serveGaps.add(moment, got == html && html > 0 ? watch.longest() : -1, how);
        if (got != html) out << "pasted " << got << " bytes of HTML, not " << html << "\n";
      }
    goalWithRuns(lines, kSelectAll, selectGaps, 250);
    goalWithRuns(lines, kServed, serveGaps, 250);
  }

  // The mouse's selections at each moment of the layout (see Gesture), each from its first
  // press until the window has been watched for a second after the last step and painted: the
  // longest stall (see Stalls).
  void mouse() {
    AtMoments mouseGaps;
    int selections = 0;
    for (const Gesture gesture :
         {Gesture::DragBetweenAndPastFoot, Gesture::ShortDragShiftClick, Gesture::DoubleTripleDrag})
      for (const int moment : kMomentsMs) {
        if (!w.detailsUntil(moment, mouseGaps, nameOf(gesture))) continue;
        const Stalls stalls(window);
        const BenchSender::Script mouse = gestureScript(gesture, view, mousePoints(view));
        const int first = input.send(mouse);
        waitScript(input, first, mouse);
        settle(kSettleMs);
        waitRepainted(window);
        if (view->textCursor().hasSelection()) ++selections;
        mouseGaps.add(moment, stalls.longest(input, first, mouse.size()), nameOf(gesture));
      }
    goalWithRuns(lines, kMouse, mouseGaps, 250);
    out << "  a selection made in " << selections << " of " << mouseGaps.counted.runs()
        << " runs made\n";
  }

  // At each moment of the layout the writer goes to Story Data by a press on its tab, presses
  // on the title and types 40 keys into it, each sent at its time whatever the window is doing:
  // the time from each key until the field is painted; of each run its slowest key and its
  // 90th percentile.
  void typing() {
    AtMoments slowestKeys;
    AtMoments keysP90;
    constexpr int kKeys = 40;
    QLineEdit* field = window->StoryTitle;
    for (const int moment : kMomentsMs) {
      if (!w.detailsUntil(moment, slowestKeys, {}, &keysP90)) continue;
      if (w.pressTab(PageNavigation::StoryData) < 0) {
        slowestKeys.add(moment, -1);
        keysP90.add(moment, -1);
        w.backToReport();
        continue;
      }
      BenchSender::Script click;
      click.click(field, QPoint(field->width() - 8, field->height() / 2));
      waitSent(input, input.send(click) + 2);
      waitFor([field] { return field->hasFocus(); });
      field->end(false);
      const KeyAnswers answers(field);
      BenchSender::Script keys;
      for (int k = 0; k < kKeys; ++k) {
        keys.at(k * kKeyGapMs);
        keys.type(QChar(u'a' + k % 26));
      }
      const int first = input.send(keys);
      waitFor([&answers] { return answers.answered().size() >= std::size_t(kKeys); });
      std::vector<double> each;
      for (int k = 0; k < kKeys; ++k) {
        const qint64 sent = input.sentAt(first + k);
        each.push_back(std::size_t(k) < answers.answered().size() && sent > 0
                           ? ms(answers.answered().at(std::size_t(k)) - sent)
                           : -1);
      }
      std::sort(each.begin(), each.end());
      const bool all = each.front() >= 0;
      // Keys that met the report hidden, still to be laid out.
      const QString why =
          laidOutWhole(view) ? QStringLiteral("laid out whole meanwhile") : QString();
      slowestKeys.add(moment, all ? each.back() : -1, {}, why);
      keysP90.add(moment, all ? each.at(each.size() * 9 / 10) : -1, {}, why);
      w.backToReport();
    }
    goalWithRuns(lines, kSlowestKey, slowestKeys, 100);
    goalWithRuns(lines, kKeyP90, keysP90, 16);
  }

  // Hidden while it is laid out: a second after Details the writer goes to Story Data by a
  // press on its tab; once the switch has settled, the processor time of the window's thread
  // over a few seconds, in milliseconds a second of the wall clock.
  void hidden() {
    AtMoments hiddenRuns;
    for (int i = 0; i < kRuns; ++i) {
      if (!w.detailsUntil(kHideAfterMs, hiddenRuns)) continue;
      if (w.pressTab(PageNavigation::StoryData) < 0) {
        hiddenRuns.add(kHideAfterMs, -1);
        w.backToReport();
        continue;
      }
      runFor(kHiddenSettleMs);
      const qint64 cpu = threadCpuNs();
      const qint64 wall = BenchSender::now();
      runFor(kHiddenWatchMs);
      const double perSecond =
          double(threadCpuNs() - cpu) / 1e6 / (double(BenchSender::now() - wall) / 1e9);
      hiddenRuns.add(kHideAfterMs, perSecond);
      w.backToReport();
    }
    goalWithRuns(lines, kHidden, hiddenRuns, 50);
  }

  // The project whose one note holds 8,000,000 characters in lines, the other texts empty: its
  // Details as the writer presses them, the longest stall until laid out.
  void oneNoteShown() {
    const ShownAsWriter oneNote = showAsWriter(input, w.choice, view, *window, true);
    lines.goal(kOneNoteShown, oneNote.gaps, 250);
  }

  // Its report printed by a press on Print ... a second after Details, in five runs.
  void oneNotePrinted() {
    AtMoments oneNotePrint;
    PrintPress print(w, pdf);
    for (int i = 0; i < kOneNotePrintRuns; ++i) {
      if (w.detailsAgain() < 0) {
        oneNotePrint.add(-1, -1);
        continue;
      }
      runFor(kMomentsMs[0]);
      oneNotePrint.add(-1, print.press());
    }
    goalWithRuns(lines, kOneNotePrinted, oneNotePrint, 250);
    out << "  " << print.howWatched() << "\n";
    out << "PDF of the project of one long note: " << QFileInfo(pdf).size() << " bytes\n";
  }

private:
  // Runs the event loop for so many milliseconds; a drag and drop of the text that a press on a
  // selection laid out whole begins is given up (Escape), as it would hold the loop.
  void settle(int ms) {
    const qint64 until = BenchSender::now() + qint64(ms) * 1000000;
    waitFor(
        [this, until] {
          if (!view->findChildren<QDrag*>().isEmpty() ||
              !view->viewport()->findChildren<QDrag*>().isEmpty()) {
            BenchSender::Script escape;
            escape.chord({"Escape"});
            input.send(escape);
          }
          return BenchSender::now() >= until;
        },
        10 * 60 * 1000);
  }

  const Lines& lines;
  QTextStream& out;
  const Window& w;
  BenchSender::Sender& input;
  wStart* window;
  HtmlView* view;
  QString pdf;
};

}  // namespace

QStringList ReportBench::longTextsLineNames() {
  return kLongTextsLines + QStringList{kOneNoteShown, kOneNotePrinted};
}

void ReportBench::longTextsLines(const Lines& lines, BenchSender::Sender& input, wStart* window,
                                 qint64 longTextsId, qint64 oneNoteId, const QString& pdf) {
  QTextStream& out = lines.out;
  const Window w{input, window, window->nxHTML, window->rgNX};
  LongTexts longTexts(lines, w, pdf);
  const auto run = [&out](const QStringList& names, auto&& measure) {
    if (!wanted(names)) return;
    measure();
    out.flush();
  };
  if (wanted(kLongTextsLines)) {
    if (!longTexts.open(longTextsId)) {
      out << "cannot open the long-texts project\n";
      return;
    }
    run(kShownLines, [&] { longTexts.shown(); });
    run({kPrinted}, [&] { longTexts.printed(); });
    run({kToTheEnd}, [&] { longTexts.toTheEnd(); });
    run({kSelectAll, kServed}, [&] { longTexts.selectAll(); });
    run({kMouse}, [&] { longTexts.mouse(); });
    run({kSlowestKey, kKeyP90}, [&] { longTexts.typing(); });
    run({kHidden}, [&] { longTexts.hidden(); });
  }
  if (wanted({kOneNoteShown, kOneNotePrinted})) {
    if (!longTexts.open(oneNoteId)) {
      out << "cannot open the project of one long note\n";
      return;
    }
    run({kOneNoteShown}, [&] { longTexts.oneNoteShown(); });
    run({kOneNotePrinted}, [&] { longTexts.oneNotePrinted(); });
  }
}
