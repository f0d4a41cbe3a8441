#include "gui/controls/SpellHighlighter.h"

#include "gui/controls/SpellChecker.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

namespace {
// The cursor at a point of the view's viewport.
QTextCursor cursorAt(const QWidget* view, QPoint point) {
  if (auto* p = qobject_cast<const QPlainTextEdit*>(view)) return p->cursorForPosition(point);
  if (auto* t = qobject_cast<const QTextEdit*>(view)) return t->cursorForPosition(point);
  return {};
}
}  // namespace

SpellHighlighter::SpellHighlighter(QTextDocument* document, SpellChecker* checker, QWidget* view)
    : QSyntaxHighlighter(static_cast<QObject*>(document)), m_checker(checker), m_view(view),
      m_document(document) {
  m_format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  m_format.setUnderlineColor(Qt::red);
  if (m_view) m_view->installEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(m_view))
    area->viewport()->installEventFilter(this);
  // Connected ahead of the library's highlighter, so that it hears of a change first.
  if (m_document)
    connect(m_document, &QTextDocument::contentsChange, this, &SpellHighlighter::documentChanging);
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

void SpellHighlighter::refresh() {
  if (m_inViewOnly) {
    ++m_generation;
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

void SpellHighlighter::highlightBlock(const QString& text) {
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
    ++m_generation;
    if (!m_inViewOnly) {
      // Letting go clears the marks; the library's highlighter no longer hears of this
      // change nor of the next ones.
      m_inViewOnly = true;
      setDocument(nullptr);
    }
    checkInViewSoon();
  } else if (m_inViewOnly) {
    // Short again: the library's highlighter takes the document back once this change is
    // through, and marks it whole.
    m_inViewOnly = false;
    QTimer::singleShot(0, this, [this] {
      if (m_inViewOnly || !m_document || document() == m_document) return;
      const QSignalBlocker quiet(m_document.data());
      for (QTextBlock b = m_document->begin(); b.isValid(); b = b.next())
        b.layout()->clearFormats();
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
  const QWidget* viewport = area->viewport();
  const QTextBlock first = cursorAt(m_view, QPoint(0, 0)).block();
  const QTextBlock last = cursorAt(m_view, QPoint(viewport->width(), viewport->height())).block();
  // Marking is no change of the text: the owners must not hear of it (see refresh()).
  const QSignalBlocker quiet(m_document.data());
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    if (b.userState() != m_generation) {
      QList<QTextLayout::FormatRange> marks;
      const QString text = b.text();
      if (!text.isEmpty() && text.size() <= kLongestCheckedBlock)
        for (const SpellChecker::Range& r : m_checker->misspelt(text))
          marks.append({r.start, r.length, m_format});
      if (marks != b.layout()->formats()) {
        b.layout()->setFormats(marks);
        m_document->markContentsDirty(b.position(), b.length());
      }
      b.setUserState(m_generation);
    }
    if (b == last) break;
  }
}

bool SpellHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view && event->type() == QEvent::Show) loadWhenShown();
  // A long document is checked as it comes into view.
  if (m_inViewOnly && watched != m_view && event->type() == QEvent::Paint) checkInViewSoon();
  return false;
}

void SpellHighlighter::loadWhenShown() {
  if (m_checker && !m_checker->isActive() && m_document && !m_document->isEmpty())
    m_checker->load();
}
