#include "gui/report/HtmlView.h"

#include "gui/controls/BusyWork.h"

#include "core/app/Busy.h"
#include "core/pages/PageDocument.h"

#include <QElapsedTimer>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

// How the view puts the long texts cut out of its page back in, a few at a time on later turns.

void HtmlView::fillIn() {
  m_shownCut = std::exchange(m_cut, PageCut());
  m_fillTimer->stop();
  QTextDocument* shown = document();
  // Markers the toolkit did not keep as they were (it drops what stands where no text
  // may) leave the page to be read whole.
  if (!m_filling.start(*shown, m_shownCut)) {
    const PageCut cut = m_shownCut;
    setHtml(cut.page());
    m_shownCut = cut;
    PageDocument::partLongParagraphs(*shown);
    pictureEmoji();
    keepShaped(0, shown->characterCount());
    return;
  }
  pictureEmoji();
  // The first texts at once, while the document has no size and so is not laid out.
  qsizetype filled = 0;
  while (!m_filling.isDone() && filled + m_filling.next().size() <= kFilledAtOnceUpTo) {
    filled += m_filling.next().size();
    fillNext();
  }
  // A hidden view puts its texts in once it is shown (see showEvent).
  if (!m_filling.isDone() && isVisible()) m_fillTimer->start();
  // The page's length is known only now, or once the rest is in.
  keepShaped(0, shown->characterCount());
}

bool HtmlView::isFilling() const { return m_making.valid() || !m_filling.isDone(); }

void HtmlView::fillWhole() {
  readWaiting();
  if (m_filling.isDone()) return;
  // A turn's worth at a time, the window painted between (see core/app/Busy.h).
  BusyWork busy(this);
  fillMore(kLayoutTurnMs);
  while (!m_filling.isDone()) {
    Busy::step(QStringLiteral("Preparing the page ..."));
    fillMore(kLayoutTurnMs);
  }
}

void HtmlView::fillNext(qsizetype most) {
  // The text and its pictures in one edit, which the layout hears of once.
  QTextDocument* shown = document();
  QTextCursor edit(shown);
  edit.beginEditBlock();
  if (m_filling.nextPut() == 0) {
    m_nextMayHoldEmoji = InlineEmoji::mayHoldEmoji(m_filling.next());
    m_unpictured = shown->findBlock(m_filling.nextAt()).position();
  }
  const bool emoji = m_nextMayHoldEmoji;
  int from = 0;
  int to = 0;
  const bool put = most < 0 ? m_filling.putNext(from, to) : m_filling.putNext(from, to, most);
  if (put && emoji) {
    // A text put in in parts has the paragraph its marker is in parted anew with the next
    // part: its emoji are pictured once it is parted for good.
    if (m_filling.nextPut() > 0) {
      const int last = shown->findBlock(m_filling.nextAt()).position() - 1;
      if (last >= m_unpictured) pictureEmoji(m_unpictured, last);
      m_unpictured = shown->findBlock(m_filling.nextAt()).position();
    } else {
      pictureEmoji(std::min(m_unpictured, from), to);
    }
  }
  edit.endEditBlock();
}

void HtmlView::pictureEmoji(int from, int to) {
  m_emoji.picture(*document(), palette().color(QPalette::Text), from, to);
}

void HtmlView::fillMore(qint64 ms) {
  if (m_filling.isDone()) return;
  // Text put into a document that has its size is laid out at once, up to where it goes and
  // all of it: without the size it is only put in, and giving the size back lays out the
  // part in view and the rest on later turns, as for the page shown first.
  QTextDocument* shown = document();
  const QSizeF size = shown->pageSize();
  shown->setPageSize(QSizeF(0, 0));
  // A text of the largest reports takes most of a turn: the next goes in on this turn only
  // when it is likely to end within it.
  QElapsedTimer turn;
  turn.start();
  qint64 last = 0;
  do {
    const qint64 before = turn.elapsed();
    fillNext(kFilledPerStep);
    last = turn.elapsed() - before;
  } while (!m_filling.isDone() && (ms < 0 || turn.elapsed() + last < ms));
  if (m_filling.isDone()) {
    m_fillTimer->stop();
    keepShaped(0, shown->characterCount());
  }
  shown->setPageSize(size);
}
