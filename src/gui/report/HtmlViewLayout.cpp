#include "gui/report/HtmlView.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimerEvent>

#include <algorithm>

// How the view follows the toolkit's layout of its page: it takes the layout's turns over
// while the page is still being laid out, keeps the scroll bar to the part laid out, and
// rests the layout while the view is hidden.

bool HtmlView::eventFilter(QObject* watched, QEvent* event) {
  // The layout's timers are its turns: the next step of laying out and the news of the
  // size laid out. While paragraphs are left, a turn lays out some of them instead, and the
  // timers come back for the next; the size is told once all are laid out.
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  if (event->type() == QEvent::Timer && watched == layout && !m_restingLayout) {
    // A hidden view lays nothing out: its turns would hold the page shown in its place.
    if (!isVisible()) {
      restLayout(static_cast<QTimerEvent*>(event)->timerId());
      return true;
    }
    // Each turn that puts texts in has the page laid out anew from its start: the layout
    // waits for the texts, the part in view laid out as it is painted.
    if (!m_filling.isDone()) return true;
    if (layOutMore()) {
      if (m_toTheEnd)
        showTheEnd();
      else
        keepToLaidOut();
      return true;
    }
    if (m_toTheEnd) showTheEnd();
    if (!m_selecting) handOver();
  }
  return QTextBrowser::eventFilter(watched, event);
}

void HtmlView::restLayout(int timerId) {
  // This leans on how the toolkit's document layout keeps its turns, which it does not
  // publish: two timers of its own on the layout object, the next step of laying out (every
  // 10 ms) and the news of the size (no interval). Checked with Qt 6.4.2, the version this
  // project builds with; tst_htmlviewmouse's hiddenViewWaits fails when a later version keeps
  // them otherwise.
  // The news of the size is a timer of no interval, which fires at every turn of the event loop
  // until the layout takes its time out (a hidden report kept the window's thread busy): it takes
  // it here, telling no one, as the view keeps the scroll bar to the part laid out itself, and
  // the timer rests until the layout goes on. The timer of the next step, a hundred times a
  // second, costs little; the layout stops it only once the page is laid out.
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  const QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread());
  if (!dispatcher) return;
  const QList<QAbstractEventDispatcher::TimerInfo> timers = dispatcher->registeredTimers(layout);
  const bool news = std::any_of(timers.begin(), timers.end(), [timerId](const auto& timer) {
    return timer.timerId == timerId && timer.interval == 0;
  });
  if (!news) return;
  const QSignalBlocker quiet(layout);
  QTimerEvent timeOut(timerId);
  m_restingLayout = true;
  QCoreApplication::sendEvent(layout, &timeOut);
  m_restingLayout = false;
}

void HtmlView::goToTheEnd() {
  fillWhole();
  m_toTheEnd = !laidOutWhole();
  showTheEnd();
}

void HtmlView::showTheEnd() {
  // The scroll bar reaches as far as the page is laid out, and its end is shown, after each
  // turn of the layout until the whole page is; then the page's size is told at once.
  if (laidOutWhole()) {
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    emit layout->documentSizeChanged(layout->documentSize());
    m_toTheEnd = false;
  } else {
    keepToLaidOut();
  }
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
}

bool HtmlView::laidOutWhole() const {
  const QTextBlock last = document()->lastBlock();
  return !last.isVisible() || last.layout()->lineCount() > 0;
}

QTextBlock HtmlView::lastLaidOut() const {
  // The paragraphs laid out come first: the last is found by halves.
  const QTextDocument* shown = document();
  const auto laidOut = [shown](int number) {
    return shown->findBlockByNumber(number).layout()->lineCount() > 0;
  };
  if (shown->blockCount() == 0 || !laidOut(0)) return {};
  int low = 0;
  int high = shown->blockCount() - 1;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (laidOut(middle))
      low = middle;
    else
      high = middle - 1;
  }
  return shown->findBlockByNumber(low);
}

void HtmlView::keepToLaidOut() {
  QScrollBar* bar = verticalScrollBar();
  if (m_wantedMaximum <= 0 || document()->pageSize().isNull() || laidOutWhole()) return;
  const QTextBlock last = lastLaidOut();
  if (!last.isValid()) return;
  // The bottom of the part laid out, which asks the layout for nothing more.
  const int bottom = qCeil(document()->documentLayout()->blockBoundingRect(last).bottom());
  const int most = std::max({1, bottom - viewport()->height(), bar->value()});
  // While its thumb is held the bar reaches no further than it did: the thumb stays under the
  // pointer, at the end when it was taken there.
  if (bar->maximum() == most || (bar->isSliderDown() && most > bar->maximum())) return;
  m_keepingRange = true;
  bar->setMaximum(most);
  m_keepingRange = false;
}

bool HtmlView::layOutMore() {
  const QTextDocument* shown = document();
  QAbstractTextDocumentLayout* layout = shown->documentLayout();
  QElapsedTimer turn;
  turn.start();
  bool laidOut = false;
  const QTextBlock last = lastLaidOut();
  for (QTextBlock block = last.isValid() ? last.next() : shown->begin(); block.isValid();
       block = block.next()) {
    if (!block.isVisible() || block.layout()->lineCount() > 0) continue;
    if (laidOut && turn.elapsed() >= kLayoutTurnMs) return true;
    // Lays the page out up to this paragraph, from where the layout stopped: a few
    // paragraphs at the most, as the toolkit's own first steps.
    layout->blockBoundingRect(block);
    laidOut = true;
  }
  return false;
}
