#include "gui/text/LongTextFill.h"

#include "gui/text/TextAreaState.h"
#include "gui/text/TextAreas.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>

namespace TextAreaState {
qsizetype partEnd(const QString& text, qsizetype from) {
  qsizetype end = from + TextAreas::kFilledPerStep;
  if (end >= text.size()) return text.size();
  const qsizetype line = text.lastIndexOf(QLatin1Char('\n'), end - 1);
  if (line >= from) return line + 1;
  if (text.at(end).isLowSurrogate()) --end;
  if (text.at(end) == QLatin1Char('\n') && text.at(end - 1) == QLatin1Char('\r')) --end;
  return end;
}

Filler::Filler(QPlainTextEdit* area, QString text, qsizetype from)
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
      // Tab and Shift+Tab move on (the areas take no tab).
      const int key = static_cast<const QKeyEvent*>(event)->key();
      if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
      break;
    }
    case QEvent::InputMethod:
      if (static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty()) return false;
      break;
    default:
      return false;
  }
  while (m_from < m_text.size()) putPart();
  finish();
  return false;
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
  // A text without a line end the area turns into its own is its own text as it went in (its
  // length tells): the area's text of millions of characters is not read back for that.
  const QString own = m_asGiven && m_area->document()->characterCount() == m_text.size() + 1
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

void Filler::putPart() {
  const qsizetype end = partEnd(m_text, m_from);
  QTextDocument* document = m_area->document();
  const bool undo = document->isUndoRedoEnabled();
  const QSignalBlocker quiet(m_area);
  document->setUndoRedoEnabled(false);
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::End);
  const QString part = m_text.sliced(m_from, end - m_from);
  m_asGiven = m_asGiven && readsAsGiven(part);
  cursor.insertText(part);
  document->setUndoRedoEnabled(undo);
  document->setModified(false);
  m_from = end;
}

void Filler::end(QWidget* area) {
  area->setProperty(kFilling, QVariant());
  if (area->property(kHeld).toBool()) return;
  applyReadOnly(area, area->property(kOwnReadOnly).toBool());
  area->setProperty(kOwnReadOnly, QVariant());
}
}  // namespace TextAreaState
