// The web view's selection: the one the mouse makes while the page is still being laid out,
// which the view holds until the text edit takes it, Select All, the keys that move or extend
// it, its copy and the view's own menu.
#include "gui/report/HtmlView.h"

#include "gui/controls/BusyWork.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

void HtmlView::selectAll() {
  // Selecting moves the cursor to the end, and a cursor moved asks for the place on the
  // screen of where it stands, which laid out the whole page at once (five seconds for a
  // 2 MB note). Within an edit block that place is left to be found when it is needed. The
  // texts put in later go in within the selection, which ends at the page's end. A page still
  // to be read is read first: it is what the view shows next.
  readWaiting();
  m_held = QTextCursor();
  m_selecting = false;
  viewport()->update();
  QTextCursor editing(document());
  editing.beginEditBlock();
  QTextBrowser::selectAll();
  editing.endEditBlock();
}

void HtmlView::keyPressEvent(QKeyEvent* event) {
  // A selection the view holds is copied as it is (the text edit copies through
  // createMimeDataFromSelection) and kept while the view scrolls to the page's start or end.
  // The keys that move the text edit's cursor move it from the selection's end: the keys
  // that extend a selection have the text edit take it first, which lays out the page up to
  // the end of the part laid out.
  if (!m_held.isNull() && !m_selecting) {
    static constexpr std::array moves{Qt::Key_Left,   Qt::Key_Right,   Qt::Key_Up,
                                      Qt::Key_Down,   Qt::Key_Home,    Qt::Key_End,
                                      Qt::Key_PageUp, Qt::Key_PageDown};
    const bool moving = std::find(moves.begin(), moves.end(), event->key()) != moves.end() &&
                        event != QKeySequence::MoveToStartOfDocument &&
                        event != QKeySequence::MoveToEndOfDocument;
    if (laidOutWhole() || (moving && (event->modifiers() & Qt::ShiftModifier)))
      handOver(true);
    else if (moving)
      dropHeld();
  }
  if (event == QKeySequence::SelectAll) {
    selectAll();
    event->accept();
    return;
  }
  // The start and the end of the page, as Home and End reach them.
  if (event == QKeySequence::MoveToStartOfDocument || event == QKeySequence::MoveToEndOfDocument) {
    verticalScrollBar()->triggerAction(event == QKeySequence::MoveToEndOfDocument
                                           ? QAbstractSlider::SliderToMaximum
                                           : QAbstractSlider::SliderToMinimum);
    event->accept();
    return;
  }
  QTextBrowser::keyPressEvent(event);
}

bool HtmlView::selectionBeyondLaidOut() const {
  const QTextCursor selection = textCursor();
  if (!selection.hasSelection()) return false;
  const QTextBlock end = document()->findBlock(selection.selectionEnd());
  return end.isVisible() && end.layout()->lineCount() == 0;
}

QMimeData* HtmlView::createMimeDataFromSelection() const {
  auto* self = const_cast<HtmlView*>(this);
  // Long work shows in the busy display: the texts still to be put in that the selection
  // reaches, and the copy of a long selection.
  BusyWork busy(self);
  const QTextCursor selection = m_held.isNull() ? textCursor() : m_held;
  if (!m_filling.isDone() && selection.selectionEnd() > m_filling.nextAt()) self->fillWhole();
  return InlineEmoji::copied(m_held.isNull() ? textCursor() : m_held);
}

bool HtmlView::selectsItself(const QMouseEvent* event) const {
  return event->button() == Qt::LeftButton && !(event->modifiers() & ~Qt::ShiftModifier) &&
         !laidOutWhole() && anchorAt(event->position().toPoint()).isEmpty();
}

void HtmlView::mousePressEvent(QMouseEvent* event) {
  if (!m_held.isNull() && laidOutWhole()) handOver();
  if (!selectsItself(event)) {
    // The text edit takes the press, from the selection's end.
    if (event->button() == Qt::LeftButton) dropHeld();
    QTextBrowser::mousePressEvent(event);
    return;
  }
  event->accept();
  const QPoint at = event->position().toPoint();
  m_mouseAt = at;
  m_selecting = true;
  const int position = positionAt(at);
  // A third press soon after a double click, where it was, selects the paragraph.
  if (m_sinceDoubleClick.isValid() &&
      m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval() &&
      (at - m_doubleClickAt).manhattanLength() < QApplication::startDragDistance()) {
    m_sinceDoubleClick.invalidate();
    m_unit = Unit::Paragraph;
    m_origin = unitAt(position);
    hold(m_origin);
    return;
  }
  m_sinceDoubleClick.invalidate();
  if (event->modifiers() & Qt::ShiftModifier) {
    // Shift extends the selection there is, in the unit it was made in.
    const QTextCursor selected = m_held.isNull() ? textCursor() : m_held;
    if (m_origin.isNull() || m_held.isNull()) {
      m_unit = Unit::Character;
      m_origin = QTextCursor(document());
      m_origin.setPosition(selected.anchor());
    }
    selectTo(at);
    return;
  }
  m_unit = Unit::Character;
  m_origin = unitAt(position);
  hold(m_origin);
}

void HtmlView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!selectsItself(event) || (event->modifiers() & Qt::ShiftModifier)) {
    if (event->button() == Qt::LeftButton) dropHeld();
    QTextBrowser::mouseDoubleClickEvent(event);
    return;
  }
  event->accept();
  const QPoint at = event->position().toPoint();
  m_mouseAt = at;
  m_selecting = true;
  m_sinceDoubleClick.start();
  m_doubleClickAt = at;
  m_unit = Unit::Word;
  m_origin = unitAt(positionAt(at));
  hold(m_origin);
}

void HtmlView::mouseMoveEvent(QMouseEvent* event) {
  if (!m_selecting) {
    QTextBrowser::mouseMoveEvent(event);
    return;
  }
  event->accept();
  if (!(event->buttons() & Qt::LeftButton)) {
    m_selecting = false;
    m_autoScroll->stop();
    return;
  }
  m_mouseAt = event->position().toPoint();
  selectTo(m_mouseAt);
  if (viewport()->rect().contains(m_mouseAt))
    m_autoScroll->stop();
  else if (!m_autoScroll->isActive())
    m_autoScroll->start();
}

void HtmlView::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_selecting || event->button() != Qt::LeftButton) {
    QTextBrowser::mouseReleaseEvent(event);
    return;
  }
  event->accept();
  m_selecting = false;
  m_autoScroll->stop();
  // The selection of the display server, as the text edit sets it.
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (m_held.hasSelection() && clipboard->supportsSelection())
    clipboard->setMimeData(createMimeDataFromSelection(), QClipboard::Selection);
  handOver();
}

void HtmlView::scrollWhileSelecting() {
  if (!m_selecting) {
    m_autoScroll->stop();
    return;
  }
  const QRect shown = viewport()->rect();
  QScrollBar* bar = verticalScrollBar();
  if (m_mouseAt.y() < shown.top())
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  else if (m_mouseAt.y() > shown.bottom())
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  selectTo(QPoint(std::clamp(m_mouseAt.x(), shown.left(), shown.right()),
                  std::clamp(m_mouseAt.y(), shown.top(), shown.bottom())));
}

int HtmlView::positionAt(const QPoint& point) const {
  if (laidOutWhole()) return cursorForPosition(point).position();
  const QTextBlock last = lastLaidOut();
  if (!last.isValid()) return 0;
  const QTextDocument* shown = document();
  const QAbstractTextDocumentLayout* layout = shown->documentLayout();
  const qreal y = point.y() + verticalScrollBar()->value();
  // The first paragraph laid out whose foot is not above the point, by halves: the paragraphs
  // laid out come first, in their order down the page. Their places ask the layout for nothing.
  int low = 0;
  int high = last.blockNumber() + 1;
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (layout->blockBoundingRect(shown->findBlockByNumber(middle)).bottom() < y)
      low = middle + 1;
    else
      high = middle;
  }
  // Below the part laid out: the end of its last paragraph.
  if (low > last.blockNumber()) return last.position() + last.length() - 1;
  const QTextBlock block = shown->findBlockByNumber(low);
  // Above the paragraph and its margin, after the one before: its start, as the text edit has it
  // once the page is laid out. Asked now, the text edit goes on past the paragraphs laid out, takes
  // each of the others for one above the point and answers the end of the last, laying out all of
  // the page up to there on the way.
  if (y < layout->blockBoundingRect(block).top() - block.blockFormat().topMargin())
    return block.position();
  // Within the paragraph, which the text edit finds without going further.
  return cursorForPosition(point).position();
}

QTextCursor HtmlView::unitAt(int position) const {
  QTextCursor unit(document());
  unit.setPosition(position);
  if (m_unit == Unit::Word) {
    unit.select(QTextCursor::WordUnderCursor);
  } else if (m_unit == Unit::Paragraph) {
    // The paragraph with its end, as the text edit selects it.
    unit.movePosition(QTextCursor::StartOfBlock);
    unit.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    unit.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
  }
  return unit;
}

void HtmlView::selectTo(const QPoint& point) {
  if (m_origin.isNull()) return;
  const QTextCursor to = unitAt(positionAt(point));
  // From the far end of the first unit to the far end of the unit at the point.
  const bool before = to.selectionStart() < m_origin.selectionStart();
  QTextCursor selection(document());
  selection.setPosition(before ? m_origin.selectionEnd() : m_origin.selectionStart());
  selection.setPosition(before ? to.selectionStart() : to.selectionEnd(), QTextCursor::KeepAnchor);
  hold(selection);
}

void HtmlView::hold(const QTextCursor& selection) {
  if (m_held == selection && m_held.anchor() == selection.anchor()) return;
  m_held = selection;
  // The text edit's stand-in: the first character of the first paragraph with text, which the
  // layout lays out first, when something is selected; else its cursor where the selection's
  // end is. A selection of the text edit that spans paragraphs (Select All's) stays: the text
  // edit, told of another, would ask for the place of the whole page.
  const QTextCursor own = textCursor();
  if (own.hasSelection() &&
      document()->findBlock(own.selectionStart()) != document()->findBlock(own.selectionEnd())) {
    viewport()->update();
    return;
  }
  QTextCursor standIn(document());
  standIn.setPosition(selection.position());
  if (selection.hasSelection()) {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
      if (block.length() <= 1 || !block.isVisible()) continue;
      if (block.layout()->lineCount() > 0) {
        standIn.setPosition(block.position());
        standIn.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
      }
      break;
    }
  }
  if (standIn.anchor() != own.anchor() || standIn.position() != own.position())
    setOwnCursor(standIn);
  viewport()->update();
}

void HtmlView::setOwnCursor(const QTextCursor& cursor) {
  // The text edit scrolls to its cursor: the view stays where the writer has it.
  QScrollBar* across = horizontalScrollBar();
  QScrollBar* down = verticalScrollBar();
  const int x = across->value();
  const int y = down->value();
  const bool toTheEnd = m_toTheEnd;
  setTextCursor(cursor);
  across->setValue(x);
  down->setValue(y);
  m_toTheEnd = toTheEnd;
}

void HtmlView::handOver(bool now) {
  if (m_held.isNull() || (!now && !laidOutWhole())) return;
  const QTextCursor held = std::exchange(m_held, QTextCursor());
  setOwnCursor(held);
  viewport()->update();
}

void HtmlView::dropHeld() {
  if (m_held.isNull()) return;
  const QTextCursor held = std::exchange(m_held, QTextCursor());
  m_selecting = false;
  m_autoScroll->stop();
  QTextCursor end(document());
  end.setPosition(held.position());
  const QTextCursor own = textCursor();
  // As in hold: a selection spanning paragraphs stays.
  if (!own.hasSelection() ||
      document()->findBlock(own.selectionStart()) == document()->findBlock(own.selectionEnd()))
    setOwnCursor(end);
  viewport()->update();
}

void HtmlView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu(event->pos());
  if (!menu) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Copy and Select All of a long page show the busy display, whose steps paint the windows
  // and end what waits to be deleted: the menu itself, closed by then, while its own press is
  // still being handled. They run once the menu is done with the press. The toolkit's Select
  // All also moves the cursor to the page's end, which has all of the page laid out at once:
  // the view's own takes the whole page without that.
  const auto replace = [this, menu](const QString& name, void (HtmlView::*run)()) {
    QAction* standard = menu->findChild<QAction*>(name);
    if (!standard) return;
    auto* own = new QAction(standard->icon(), standard->text(), menu);
    own->setObjectName(standard->objectName());
    own->setShortcut(standard->shortcut());
    own->setEnabled(standard->isEnabled());
    connect(own, &QAction::triggered, this, run, Qt::QueuedConnection);
    menu->insertAction(standard, own);
    delete standard;
  };
  replace(QStringLiteral("edit-copy"), &HtmlView::copy);
  replace(QStringLiteral("select-all"), &HtmlView::selectAll);
  menu->popup(event->globalPos());
}
