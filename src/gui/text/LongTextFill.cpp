#include "gui/text/LongTextFill.h"

#include "gui/text/TextAreaState.h"
#include "gui/text/TextAreas.h"

#include <QAbstractUndoItem>
#include <QElapsedTimer>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

#include <utility>

#include <algorithm>

namespace TextAreaState {
namespace {
bool isRich(const QWidget* area) { return qobject_cast<const QTextEdit*>(area) != nullptr; }
}  // namespace

qsizetype firstPartEnd(const QWidget* area, const QString& text) {
  const qsizetype atOnce = isRich(area) ? kRichFilledAtOnceUpTo : TextAreas::kFilledAtOnceUpTo;
  return text.size() > atOnce ? partEnd(area, text, 0) : -1;
}

qsizetype partEnd(const QWidget* area, const QString& text, qsizetype from) {
  qsizetype end = from + (isRich(area) ? kRichFilledPerStep : TextAreas::kFilledPerStep);
  if (end >= text.size()) return text.size();
  const qsizetype line = text.lastIndexOf(QLatin1Char('\n'), end - 1);
  if (line >= from) return line + 1;
  if (text.at(end).isLowSurrogate()) --end;
  if (text.at(end) == QLatin1Char('\n') && text.at(end - 1) == QLatin1Char('\r')) --end;
  return end;
}

QTextDocument* Filler::documentOf(const QWidget* area) {
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(area)) return plain->document();
  if (auto* rich = qobject_cast<const QTextEdit*>(area)) return rich->document();
  return nullptr;
}

QTextCursor Filler::cursorOf(const QWidget* area) {
  if (auto* plain = qobject_cast<const QPlainTextEdit*>(area)) return plain->textCursor();
  if (auto* rich = qobject_cast<const QTextEdit*>(area)) return rich->textCursor();
  return {};
}

void Filler::setCursorOf(QWidget* area, const QTextCursor& cursor) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(area))
    plain->setTextCursor(cursor);
  else if (auto* rich = qobject_cast<QTextEdit*>(area))
    rich->setTextCursor(cursor);
}

Filler::Filler(QWidget* area, QString text, qsizetype from)
    : QObject(area), m_area(area), m_text(std::move(text)), m_from(from),
      m_asGiven(readsAsGiven(QStringView(m_text).first(from))) {
  connect(&m_turns, &QTimer::timeout, this, &Filler::fillMore);
  m_turns.start(0);
  area->installEventFilter(this);
}

Filler* Filler::of(const QWidget* area) {
  for (QObject* child : area->children())
    if (auto* filler = dynamic_cast<Filler*>(child); filler && !filler->m_done) return filler;
  return nullptr;
}

void Filler::stop() {
  m_done = true;
  m_turns.stop();
  end(m_area);
  deleteLater();
}

bool Filler::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_area || m_done) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      // Tab and Shift+Tab move on (the areas take no tab); a modifier alone does nothing yet.
      const int key = static_cast<const QKeyEvent*>(event)->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab || isModifier(key)) return false;
      break;
    }
    case QEvent::InputMethod:
      if (static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty()) return false;
      break;
    default:
      return false;
  }
  if (takesInPart(event)) {
    // The area takes keys from now on; the rest goes on coming in on later turns.
    if (!std::exchange(m_typedIn, true)) applyReadOnly(m_area, false);
    return false;
  }
  while (m_from < m_text.size()) putPart();
  finish();
  return false;
}

bool Filler::isModifier(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
      return true;
    default:
      return false;
  }
}

bool Filler::takesInPart(const QEvent* event) const {
  if (m_area->property(kHeld).toBool() || m_area->property(kOwnReadOnly).toBool()) return false;
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    if (key->matches(QKeySequence::SelectAll) || key->matches(QKeySequence::MoveToEndOfDocument) ||
        key->matches(QKeySequence::SelectEndOfDocument))
      return false;
  }
  // The end of the part shown stands for the end of the text (a cursor there goes on with the
  // parts put in): a key there, or a selection up to there, is for the whole text.
  const QTextCursor cursor = cursorOf(m_area);
  return std::max(cursor.position(), cursor.anchor()) < documentOf(m_area)->characterCount() - 1;
}

QString Filler::wholeText() const {
  QString rest = m_text.sliced(m_from);
  if (!readsAsGiven(rest)) {
    // As the area takes them: a CR and its LF are one line end.
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : rest)
      if (!readsAsGiven(QStringView(&c, 1))) c = QLatin1Char('\n');
  }
  return ownText(m_area) + rest;
}

void Filler::fillMore() {
  QElapsedTimer turn;
  turn.start();
  while (m_from < m_text.size() && turn.elapsed() < kFillTurnMs) putPart();
  if (m_from < m_text.size()) return;
  finish();
}

void Filler::finish() {
  stop();
  if (m_typedIn) {
    // The writer's own text now.
    m_area->setProperty(kKept, QVariant());
    m_area->setProperty(kShown, QVariant());
    return;
  }
  // A text without a line end the area turns into its own is its own text as it went in (its
  // length tells): the area's text of millions of characters is not read back for that.
  const QString own = m_asGiven && documentOf(m_area)->characterCount() == m_text.size() + 1
                          ? m_text
                          : ownText(m_area);
  if (!m_area->property(kHeld).toBool() && own == m_area->property(kKept).toString())
    m_area->setProperty(kKept, QVariant());
  else
    m_area->setProperty(kShown, own);
}

bool Filler::readsAsGiven(QStringView part) {
  return std::none_of(part.begin(), part.end(), [](QChar c) {
    switch (c.unicode()) {
      case u'\r':
      case QChar::LineSeparator:
      case QChar::ParagraphSeparator:
      case 0xFDD0:
      case 0xFDD1:
        return true;
      default:
        return false;
    }
  });
}

namespace {
// Puts a part of the text in at the document's end as no undo step, and leaves the writer's steps
// as they are (turning the document's undo steps off clears them). Added as a step and taken back
// at once, it puts the part in as it is taken back, when the document records nothing; left as a
// step for Redo that does nothing, it goes with the next change. The writer's steps all lie
// before the part and keep their places.
class PartPutIn final : public QAbstractUndoItem {
public:
  PartPutIn(QTextDocument* document, QString part)
      : m_document(document), m_part(std::move(part)) {}
  void undo() override {
    if (m_part.isNull()) return;
    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(std::exchange(m_part, QString()));
  }
  void redo() override {}

private:
  QTextDocument* m_document;
  QString m_part;
};
}  // namespace

void Filler::putPart() {
  const qsizetype end = partEnd(m_area, m_text, m_from);
  QTextDocument* document = documentOf(m_area);
  const bool undo = document->isUndoRedoEnabled();
  const bool modified = document->isModified();
  const QSignalBlocker quiet(m_area);
  QString part = m_text.sliced(m_from, end - m_from);
  m_asGiven = m_asGiven && readsAsGiven(part);
  if (m_typedIn && undo) {
    // The writer's typing stays a step Undo takes back; the part is none.
    document->appendUndoItem(new PartPutIn(document, std::move(part)));
    document->undo();
  } else {
    // Nothing typed yet to take back: the document's undo steps are off meanwhile.
    document->setUndoRedoEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(part);
    document->setUndoRedoEnabled(undo);
  }
  document->setModified(m_typedIn && modified);
  m_from = end;
}

void Filler::end(QWidget* area) {
  area->setProperty(kFilling, QVariant());
  if (area->property(kHeld).toBool()) return;
  applyReadOnly(area, area->property(kOwnReadOnly).toBool());
  area->setProperty(kOwnReadOnly, QVariant());
}
}  // namespace TextAreaState
