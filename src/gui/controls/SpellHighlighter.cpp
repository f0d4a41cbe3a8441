#include "gui/controls/SpellHighlighter.h"

#include "gui/controls/SpellChecker.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QWidget>

SpellHighlighter::SpellHighlighter(QTextDocument* document, SpellChecker* checker, QWidget* view)
    : QSyntaxHighlighter(static_cast<QObject*>(document)), m_checker(checker), m_view(view) {
  m_format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  m_format.setUnderlineColor(Qt::red);
  if (m_view) m_view->installEventFilter(this);
  setDocument(document);
  // Marks a text already there at once; this also replaces the library's own delayed
  // pass over such a text, which would tell the document's owner of a change.
  refresh();
  if (m_checker) connect(m_checker, &SpellChecker::changed, this, &SpellHighlighter::refresh);
}

void SpellHighlighter::refresh() {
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

bool SpellHighlighter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_view && event->type() == QEvent::Show) loadWhenShown();
  return false;
}

void SpellHighlighter::loadWhenShown() {
  if (m_checker && !m_checker->isActive() && document() && !document()->isEmpty())
    m_checker->load();
}
