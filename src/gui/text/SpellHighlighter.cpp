#include "gui/text/SpellHighlighter.h"

#include "core/text/SpellChecker.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
// The top of the paragraph in the view's viewport coordinates (the top of its first line).
qreal topInView(const QWidget* view, const QTextBlock& block) {
  QTextCursor at(block);
  if (auto* p = qobject_cast<const QPlainTextEdit*>(view)) return p->cursorRect(at).top();
  if (auto* t = qobject_cast<const QTextEdit*>(view)) return t->cursorRect(at).top();
  return 0;
}

QList<QTextEdit::ExtraSelection> marksOf(const QWidget* view) {
  if (auto* p = qobject_cast<const QPlainTextEdit*>(view)) return p->extraSelections();
  if (auto* t = qobject_cast<const QTextEdit*>(view)) return t->extraSelections();
  return {};
}

// Gives the view these marks, unless it has them already (setting them paints the view).
void setMarks(QWidget* view, const QList<QTextEdit::ExtraSelection>& marks) {
  const QList<QTextEdit::ExtraSelection> had = marksOf(view);
  const auto same = [](const QTextEdit::ExtraSelection& a, const QTextEdit::ExtraSelection& b) {
    return a.cursor.anchor() == b.cursor.anchor() && a.cursor.position() == b.cursor.position();
  };
  if (std::equal(had.begin(), had.end(), marks.begin(), marks.end(), same)) return;
  if (auto* p = qobject_cast<QPlainTextEdit*>(view)) p->setExtraSelections(marks);
  if (auto* t = qobject_cast<QTextEdit*>(view)) t->setExtraSelections(marks);
}

// A paragraph at the top of the view, or a little below it. A plain text area knows its
// first visible paragraph; a styled one's hit test can answer a paragraph far from the
// view while it still lays out a long text bit by bit, so the paragraphs laid out are
// searched by their place instead, without laying out any more of them.
QTextBlock nearTopOfView(const QWidget* view) {
  if (auto* p = qobject_cast<const QPlainTextEdit*>(view))
    return p->cursorForPosition(QPoint(0, 0)).block();
  auto* t = qobject_cast<const QTextEdit*>(view);
  if (!t) return {};
  const QTextDocument* document = t->document();
  const qreal top = t->verticalScrollBar()->value();
  int low = 0;
  int high = document->blockCount() - 1;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const QTextLayout* layout = document->findBlockByNumber(middle).layout();
    const bool above =
        layout->lineCount() > 0 && layout->position().y() + layout->boundingRect().height() <= top;
    if (above)
      low = middle + 1;
    else
      high = middle;
  }
  return document->findBlockByNumber(low);
}

// The paragraph's text with its markup blanked, for a paragraph that starts where the one
// before left the markup (its block state; none noted: outside). after gets where it ends.
QString withoutMarkup(const QString& text, int stateBefore, SpellChecker::Markup& after) {
  after = stateBefore > 0 ? SpellChecker::Markup(stateBefore) : SpellChecker::Markup::Outside;
  return SpellChecker::blankMarkup(text, after);
}
}  // namespace

SpellHighlighter::SpellHighlighter(QTextDocument* document, SpellChecker* checker, QWidget* view,
                                   bool skipMarkup)
    : QSyntaxHighlighter(static_cast<QObject*>(document)), m_checker(checker), m_view(view),
      m_document(document), m_skipMarkup(skipMarkup) {
  m_format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  m_format.setUnderlineColor(Qt::red);
  if (m_view) m_view->installEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(m_view))
    area->viewport()->installEventFilter(this);
  // Connected ahead of the library's highlighter, so that it hears of a change first, and
  // through a child of its own, so that letting go of the library's highlighter (every
  // connection of the document's changes to this object) keeps it.
  if (m_document)
    connect(m_document, &QTextDocument::contentsChange, new QObject(this),
            [this] { documentChanging(); });
  if (isLong()) {
    m_inViewOnly = true;
    checkInViewSoon();
  } else {
    setDocument(document);
    // Marks a text already there at once; this also replaces the library's own delayed
    // pass over such a text, which would tell the document's owner of a change.
    refresh();
  }
  if (m_checker) connect(m_checker, &SpellChecker::changed, this, &SpellHighlighter::refresh);
}

SpellHighlighter::~SpellHighlighter() {
  // Nothing to take away from a document that goes (its view may be going as well).
  if (!m_document) return;
  if (m_inViewOnly && m_view) setMarks(m_view, {});
  // The marks go as they came, without a change of the text (see refresh()). The library's
  // highlighter clears every paragraph of a document it was given (for a long one that
  // means laying it out anew); of one it was never given, only those it left marks in.
  const QSignalBlocker quiet(m_document.data());
  if (document())
    setDocument(nullptr);
  else
    clearLayoutMarks();
}

void SpellHighlighter::clearLayoutMarks() {
  if (!m_document) return;
  const QSignalBlocker quiet(m_document.data());
  for (QTextBlock b = m_document->begin(); b.isValid(); b = b.next()) {
    if (b.layout()->formats().isEmpty()) continue;
    b.layout()->clearFormats();
    m_document->markContentsDirty(b.position(), b.length());
  }
}

void SpellHighlighter::refresh() {
  if (m_inViewOnly) {
    checkInViewSoon();
    return;
  }
  // A whole pass runs as an edit block of the document, which then reports its contents
  // changed; nothing changed but the marks, so the owners (which save on every change)
  // must not hear of it.
  const QSignalBlocker quiet(document());
  rehighlight();
}

SpellHighlighter* SpellHighlighter::of(const QTextDocument* document) {
  return document ? document->findChild<SpellHighlighter*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString SpellHighlighter::checkedText(const QTextBlock& block) const {
  if (!m_skipMarkup) return block.text();
  // Where the paragraph before left the markup, as the last pass over it noted.
  const QTextBlock before = block.previous();
  SpellChecker::Markup after;
  return withoutMarkup(block.text(), before.isValid() ? before.userState() : -1, after);
}

void SpellHighlighter::highlightBlock(const QString& whole) {
  QString text = whole;
  if (m_skipMarkup) {
    SpellChecker::Markup after;
    text = withoutMarkup(whole, previousBlockState(), after);
    setCurrentBlockState(int(after));
  }
  if (!m_checker || text.isEmpty() || text.size() > kLongestCheckedBlock) return;
  if (!m_checker->isActive()) {
    // The dictionary loads once there is something to check, and then marks it.
    if (!m_view || m_view->isVisible()) m_checker->load();
    return;
  }
  for (const SpellChecker::Range& r : m_checker->misspelt(text))
    setFormat(r.start, r.length, m_format);
}

bool SpellHighlighter::isLong() const {
  return m_view && m_document && m_document->characterCount() > kCheckedWholeUpTo;
}

void SpellHighlighter::documentChanging() {
  if (isLong()) {
    if (!m_inViewOnly) {
      // The library's highlighter no longer hears of this change nor of the next ones. It
      // keeps the document: handing it back now would clear every paragraph while the
      // change is still going on, which stops a styled text area from laying out the rest
      // of the text. The marks it left (none after a new text) go once the change is through.
      m_inViewOnly = true;
      if (m_document) disconnect(m_document, &QTextDocument::contentsChange, this, nullptr);
      QTimer::singleShot(0, this, [this] {
        if (m_inViewOnly) clearLayoutMarks();
      });
    }
    checkInViewSoon();
  } else if (m_inViewOnly) {
    // Short again: the library's highlighter takes the document back once this change is
    // through, and marks it whole. The view's marks go then too, never while the change
    // is going on: they hold cursors into the document, and a document that clears itself
    // sets its cursors aside during the change and takes them back after it, so a mark
    // freed now would leave it a dangling cursor.
    m_inViewOnly = false;
    QTimer::singleShot(0, this, [this] {
      if (m_inViewOnly) return;
      if (m_view) setMarks(m_view, {});
      if (!m_document) return;
      const QSignalBlocker quiet(m_document.data());
      setDocument(m_document);
      refresh();
    });
  }
}

void SpellHighlighter::checkInViewSoon() {
  if (m_checkScheduled) return;
  m_checkScheduled = true;
  QTimer::singleShot(0, this, [this] {
    m_checkScheduled = false;
    checkInView();
  });
}

void SpellHighlighter::checkInView() {
  auto* area = qobject_cast<QAbstractScrollArea*>(m_view);
  if (!m_inViewOnly || !m_checker || !area || !area->isVisible() || !m_document) return;
  if (!m_checker->isActive()) {
    m_checker->load();
    return;
  }
  const qreal height = area->viewport()->height();
  QAbstractTextDocumentLayout* layout = m_document->documentLayout();
  QList<QTextEdit::ExtraSelection> marks;
  QTextBlock b = nearTopOfView(m_view);
  while (b.previous().isValid() && topInView(m_view, b) > 0) b = b.previous();
  for (; b.isValid(); b = b.next()) {
    const qreal top = topInView(m_view, b);
    if (top >= height) break;
    const QString text = checkedText(b);
    if (top + layout->blockBoundingRect(b).height() <= 0 || text.isEmpty() ||
        text.size() > kLongestCheckedBlock)
      continue;
    for (const SpellChecker::Range& r : m_checker->misspelt(text)) {
      QTextCursor word(m_document);
      word.setPosition(b.position() + r.start);
      word.setPosition(b.position() + r.start + r.length, QTextCursor::KeepAnchor);
      marks.append({word, m_format});
    }
  }
  setMarks(m_view, marks);
}

bool SpellHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view && event->type() == QEvent::Show) loadWhenShown();
  // A long document is checked where the view shows it, each time it is painted.
  if (m_inViewOnly && watched != m_view && event->type() == QEvent::Paint) checkInViewSoon();
  return false;
}

void SpellHighlighter::loadWhenShown() {
  if (m_checker && !m_checker->isActive() && m_document && !m_document->isEmpty())
    m_checker->load();
}
