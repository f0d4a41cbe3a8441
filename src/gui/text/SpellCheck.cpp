#include "gui/text/SpellCheck.h"

#include "core/text/SpellChecker.h"
#include "gui/text/SpellHighlighter.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <memory>

namespace {

constexpr int kMaxSuggestions = 8;
const QString kWatcherName = QStringLiteral("narvexSpellCheck");

bool isReadOnly(const QAbstractScrollArea* area) {
  if (auto* p = qobject_cast<const QPlainTextEdit*>(area)) return p->isReadOnly();
  if (auto* t = qobject_cast<const QTextEdit*>(area)) return t->isReadOnly();
  return true;
}

QTextDocument* documentOf(const QAbstractScrollArea* area) {
  if (auto* p = qobject_cast<const QPlainTextEdit*>(area)) return p->document();
  if (auto* t = qobject_cast<const QTextEdit*>(area)) return t->document();
  return nullptr;
}

// Keeps one area checked while it takes typing: a read-only area shows a text of the
// program's (a hint, a generated text) or one the writer cannot change there, so it gets
// no marks; it is checked from the moment it becomes editable. Also puts the spelling menu
// in place of the area's own, for a click in its viewport and for the keyboard's menu key
// (then at the text cursor).
class AreaWatcher final : public QObject {
public:
  AreaWatcher(QAbstractScrollArea* area, SpellChecker* checker, SpellCheck::Content content)
      : QObject(area), m_area(area), m_checker(checker),
        m_skipMarkup(content == SpellCheck::Content::Markup) {
    setObjectName(kWatcherName);
    m_area->viewport()->installEventFilter(this);
    m_area->installEventFilter(this);
    follow();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_area && event->type() == QEvent::ReadOnlyChange) follow();
    if (event->type() != QEvent::ContextMenu) return false;
    const auto* e = static_cast<QContextMenuEvent*>(event);
    QPoint pos = e->pos();
    QPoint global = e->globalPos();
    if (watched == m_area) {
      if (e->reason() != QContextMenuEvent::Keyboard) return false;
      pos = cursorCenter();
      global = m_area->viewport()->mapToGlobal(pos);
    }
    const std::unique_ptr<QMenu> menu(SpellCheck::contextMenu(m_area, pos));
    if (!menu) return false;
    menu->exec(global);
    return true;
  }

private:
  // Gives the area's document a highlighter while the area is editable, and none else.
  void follow() {
    QTextDocument* document = documentOf(m_area);
    SpellHighlighter* highlighter = SpellHighlighter::of(document);
    const bool editable = !isReadOnly(m_area);
    if (editable && !highlighter && m_checker)
      new SpellHighlighter(document, m_checker, m_area, m_skipMarkup);
    else if (!editable)
      delete highlighter;
  }

  QPoint cursorCenter() const {
    if (auto* p = qobject_cast<QPlainTextEdit*>(m_area)) return p->cursorRect().center();
    if (auto* t = qobject_cast<QTextEdit*>(m_area)) return t->cursorRect().center();
    return {};
  }

  QAbstractScrollArea* m_area = nullptr;
  QPointer<SpellChecker> m_checker;
  bool m_skipMarkup = false;
};

void attachTo(QAbstractScrollArea* area, SpellCheck::Content content) {
  if (!area || area->findChild<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly)) return;
  SpellChecker* checker = SpellChecker::shared();
  // Without a dictionary the area stays as it is.
  if (!checker || checker->language().isEmpty()) return;
  new AreaWatcher(area, checker, content);
}

// Replaces the word at [start, start + length) of document by replacement as one undo
// step, unless the text there is no longer the word.
void replaceWord(QTextDocument* document, int start, const QString& word,
                 const QString& replacement) {
  QTextCursor c(document);
  c.setPosition(start);
  c.setPosition(start + int(word.size()), QTextCursor::KeepAnchor);
  if (c.selectedText() != word) return;
  c.beginEditBlock();
  c.insertText(replacement);
  c.endEditBlock();
}

}  // namespace

void SpellCheck::attach(QPlainTextEdit* area) { attachTo(area, Content::Text); }

void SpellCheck::attach(QTextEdit* area, Content content) { attachTo(area, content); }

QMenu* SpellCheck::contextMenu(QWidget* area, QPoint pos) {
  QMenu* menu = nullptr;
  QTextCursor at;
  bool editable = false;
  if (auto* p = qobject_cast<QPlainTextEdit*>(area)) {
    menu = p->createStandardContextMenu(pos);
    at = p->cursorForPosition(pos);
    editable = !p->isReadOnly();
  } else if (auto* t = qobject_cast<QTextEdit*>(area)) {
    // The standard menu wants document coordinates (for a link under the click).
    menu = t->createStandardContextMenu(
        pos + QPoint(t->horizontalScrollBar()->value(), t->verticalScrollBar()->value()));
    at = t->cursorForPosition(pos);
    editable = !t->isReadOnly();
  } else {
    return nullptr;
  }
  QTextDocument* document = at.document();
  SpellHighlighter* highlighter = SpellHighlighter::of(document);
  const QPointer<SpellChecker> checker = highlighter ? highlighter->checker() : nullptr;
  if (!checker || !checker->isActive()) return menu;
  const QTextBlock block = at.block();
  const QString text = highlighter->checkedText(block);
  const SpellChecker::Range range = SpellChecker::wordAt(text, at.positionInBlock());
  const QString word = text.mid(range.start, range.length);
  if (word.isEmpty() || checker->isCorrect(word)) return menu;

  QAction* first = menu->actions().value(0);
  const auto add = [&](const QString& caption, auto handler) {
    auto* action = new QAction(caption, menu);
    QObject::connect(action, &QAction::triggered, area, handler);
    menu->insertAction(first, action);
  };
  if (editable) {
    const QPointer<QTextDocument> doc = document;
    const int start = block.position() + range.start;
    for (const QString& s : checker->suggestions(word).mid(0, kMaxSuggestions))
      add(s, [doc, start, word, s] {
        if (doc) replaceWord(doc, start, word, s);
      });
  }
  add(QStringLiteral("Add to Dictionary"), [checker, word] {
    if (checker) checker->addToDictionary(word);
  });
  add(QStringLiteral("Ignore"), [checker, word] {
    if (checker) checker->ignore(word);
  });
  menu->insertSeparator(first);
  return menu;
}
