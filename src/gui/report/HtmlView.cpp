#include "gui/report/HtmlView.h"

#include "gui/controls/BusyWork.h"

#include "core/app/AppPaths.h"
#include "core/app/Busy.h"
#include "core/app/Dialogs.h"
#include "core/app/WebLinks.h"
#include "core/pages/PageDocument.h"
#include "core/pages/PageFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>
#include <vector>

namespace {
// How often the view looks whether the page being made is made, in milliseconds.
constexpr int kMadeLookMs = 5;
// How often a selection of the mouse beyond the view scrolls it, in milliseconds.
constexpr int kAutoScrollMs = 50;

bool isInside(const QString& path, const QString& folder) {
  const QString dir = QFileInfo(folder).canonicalFilePath();
  const QString file = QFileInfo(path).canonicalFilePath();
  return !dir.isEmpty() && !file.isEmpty() && file.startsWith(dir + QLatin1Char('/'));
}

}  // namespace

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  m_rewrapTimer = new QTimer(this);
  m_rewrapTimer->setObjectName(QStringLiteral("rewrapTimer"));
  m_rewrapTimer->setSingleShot(true);
  m_rewrapTimer->setInterval(kRewrapPauseMs);
  connect(m_rewrapTimer, &QTimer::timeout, this, &HtmlView::rewrap);
  m_fillTimer = new QTimer(this);
  m_fillTimer->setObjectName(QStringLiteral("fillTimer"));
  m_fillTimer->setInterval(0);
  connect(m_fillTimer, &QTimer::timeout, this, [this] { fillMore(kLayoutTurnMs); });
  m_readTimer = new QTimer(this);
  m_readTimer->setObjectName(QStringLiteral("readTimer"));
  m_readTimer->setInterval(kMadeLookMs);
  connect(m_readTimer, &QTimer::timeout, this, &HtmlView::readWhenMade);
  m_autoScroll = new QTimer(this);
  m_autoScroll->setInterval(kAutoScrollMs);
  connect(m_autoScroll, &QTimer::timeout, this, &HtmlView::scrollWhileSelecting);
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::linkClicked);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this](const QSizeF& laidOut) { m_laidOutHeight = laidOut.height(); });
  // The scroll bar taken to its end, by a drag or otherwise, shows the end of the page,
  // however much of it is still to be laid out; any other move leaves that.
  QScrollBar* bar = verticalScrollBar();
  connect(bar, &QScrollBar::actionTriggered, this, [this](int action) {
    m_releasedAtTheEnd = false;
    if (action == QAbstractSlider::SliderToMaximum)
      goToTheEnd();
    else
      m_toTheEnd = false;
  });
  connect(bar, &QScrollBar::sliderReleased, this, [this] {
    const QScrollBar* moved = verticalScrollBar();
    if (moved->value() != moved->maximum()) {
      m_toTheEnd = false;
      return;
    }
    // The scroll bar puts its value where the thumb was let go once this returns, which took
    // back a move to the end made here: the end is shown on the next turn, unless the bar was
    // moved or taken again meanwhile.
    m_releasedAtTheEnd = true;
    QTimer::singleShot(0, this, [this] {
      if (std::exchange(m_releasedAtTheEnd, false) && !verticalScrollBar()->isSliderDown())
        goToTheEnd();
    });
  });
  connect(bar, &QScrollBar::rangeChanged, this, [this](int, int most) {
    if (m_keepingRange) return;
    m_wantedMaximum = most;
    keepToLaidOut();
  });
  connect(document(), &QTextDocument::contentsChange, this, &HtmlView::contentsChanged);
  document()->documentLayout()->installEventFilter(this);
}

HtmlView::~HtmlView() {
  dropWaiting();
  PageFiles::remove(pageFile());
}

void HtmlView::contentsChanged(int from, int removed, int added) {
  keepShaped(from, added);
  // All of it removed and nothing put in: the document was emptied, to be given other text
  // (the page read next, or another of whoever set it).
  if (from == 0 && removed > 0 && added == 0 && document()->characterCount() <= 1) {
    m_shownCut = PageCut();
    m_filling.clear();
    m_fillTimer->stop();
    m_held = QTextCursor();
    m_origin = QTextCursor();
    m_selecting = false;
    m_autoScroll->stop();
  }
}

bool HtmlView::eventFilter(QObject* watched, QEvent* event) {
  // The layout's timers are its turns: the next step of laying out and the news of the
  // size laid out. While paragraphs are left, a turn lays out some of them instead, and the
  // timers come back for the next; the size is told once all are laid out.
  if (event->type() == QEvent::Timer && watched == document()->documentLayout()) {
    // Each turn that puts texts in has the page laid out anew from its start: the layout
    // waits for the texts, the part in view laid out as it is painted. A hidden view lays
    // nothing out: its turns would hold the page shown in its place.
    if (!m_filling.isDone() || !isVisible()) return true;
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

void HtmlView::focusInEvent(QFocusEvent* event) {
  // The selection's colours change with the focus: with a selection beyond the part laid
  // out, or one the view holds, the text edit does not hear of the focus, and the view is
  // painted anew as it is.
  if (selectionBeyondLaidOut() || !m_held.isNull()) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    return;
  }
  QTextBrowser::focusInEvent(event);
}

void HtmlView::focusOutEvent(QFocusEvent* event) {
  if (selectionBeyondLaidOut() || !m_held.isNull()) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
    return;
  }
  QTextBrowser::focusOutEvent(event);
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

void HtmlView::keepShaped(int from, int length) {
  // A text layout shapes its text to lay it out and then lets go of the shapes, unless
  // told to keep them: painting then shapes every line in view once more.
  const QTextDocument* shown = document();
  const bool keep = shown->characterCount() <= kKeptShapedUpTo;
  const QTextBlock end = shown->findBlock(from + length).next();
  for (QTextBlock b = shown->findBlock(from); b.isValid() && b != end; b = b.next())
    b.layout()->setCacheEnabled(keep);
}

bool HtmlView::event(QEvent* event) {
  if (event->type() != QEvent::Resize) return QTextBrowser::event(event);
  // The view's own resize, which resizes its viewport (and so calls resizeEvent) in turn.
  const auto* resize = static_cast<const QResizeEvent*>(event);
  const bool widthChanged = resize->size().width() != resize->oldSize().width();
  m_dragging = widthChanged && m_rewrapTimer->isActive() && lineWrapMode() == WidgetWidth;
  if (widthChanged) m_rewrapTimer->start();
  const bool handled = QTextBrowser::event(event);
  m_dragging = false;
  return handled;
}

void HtmlView::resizeEvent(QResizeEvent* event) {
  // The viewport's resize. Wrapping the text anew shapes all of it again, which on every
  // step of a drag made the step several times as slow: within a drag the text keeps its
  // lines while they fit the view and is wrapped to the final width once the drag pauses.
  // A single change of the width (the window maximised, a scroll bar shown) wraps at once.
  const int width = event->size().width();
  if (!m_dragging || width == event->oldSize().width()) {
    QTextBrowser::resizeEvent(event);
    return;
  }
  QTextDocument* shown = document();
  if (shown->pageSize().width() > width) shown->setPageSize(QSizeF(qMax(0, width - kDragRoom), -1));
  // The scroll bars follow the view's new height as ever.
  QResizeEvent sameWidth(event->size(), QSize(width, event->oldSize().height()));
  QTextBrowser::resizeEvent(&sameWidth);
}

void HtmlView::rewrap() {
  if (lineWrapMode() != WidgetWidth || document()->pageSize().width() == viewport()->width())
    return;
  // As the viewport's resize from a size of another width wraps it.
  QResizeEvent rewrapped(viewport()->size(), QSize(-1, -1));
  QTextBrowser::resizeEvent(&rewrapped);
}

QString HtmlView::showPage(const QString& page) {
  if (page.size() >= kReadNextTurnFrom) return showPage([page] { return page; });
  dropWaiting();
  const QString path = PageFiles::writeSoon(page);
  read(page, path);
  return path;
}

QString HtmlView::showPage(const std::function<QString()>& make) {
  dropWaiting();
  m_making = std::async(std::launch::async, [make] {
               Made made;
               made.page = make();
               made.cut = PageCut(made.page);
               return made;
             }).share();
  // The file is written once the page is made.
  m_toReadPath = PageFiles::writeSoon([making = m_making] { return making.get().page; });
  m_readTimer->start();
  return m_toReadPath;
}

void HtmlView::dropWaiting() {
  m_readTimer->stop();
  // A page that was being made is not shown now.
  PageFiles::remove(std::exchange(m_toReadPath, QString()));
  if (!m_making.valid()) return;
  abandoned().push_back(std::exchange(m_making, {}));
}

std::vector<std::shared_future<HtmlView::Made>>& HtmlView::abandoned() {
  static std::vector<std::shared_future<Made>> pages;
  std::erase_if(pages, [](const std::shared_future<Made>& page) {
    return page.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  return pages;
}

void HtmlView::readWhenMade() {
  if (m_making.valid() && m_making.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  readWaiting();
}

void HtmlView::read(const QString& page, const QString& path, const PageCut* cut) {
  // A page put into a document that has its size is laid out whole at once. Without the
  // size it is only read; giving the size back then lays out the part in view first and
  // the rest on the next turns of the event loop, as for a document shown the first time.
  QTextDocument* shown = document();
  const QSizeF size = shown->pageSize();
  m_toTheEnd = false;
  // The height per character of the page shown so far foretells whether the new one needs
  // the scroll bar.
  if (!size.isNull() && shown->characterCount() > 1)
    m_heightPerCharacter = m_laidOutHeight / shown->characterCount();
  shown->setPageSize(QSizeF(0, 0));
  // The page in hand, which is the file's, is read with its long texts cut out.
  m_cut = cut ? *cut : PageCut(page);
  m_fillTimer->stop();
  m_filling.clear();
  const QString before = pageFile();
  if (path.isEmpty()) {
    m_pageUrl.clear();
    setHtml(m_cut.html());
    fillIn();
  } else {
    m_pageUrl = QUrl::fromLocalFile(path);
    setSource(m_pageUrl, QTextDocument::HtmlResource);
  }
  // The page shown before is shown no more.
  if (before != path) PageFiles::remove(before);
  // A page laid out at the width of the one before and then found to need the scroll bar
  // the other did not (or the reverse) is laid out once more at the new width. When the
  // foretelling says so, the bar is put in place first, which lays the page out at its width
  // right away; the bar then goes back to showing as needed.
  QScrollBar* bar = verticalScrollBar();
  if (isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
      m_heightPerCharacter > 0) {
    const bool needed = shown->characterCount() * m_heightPerCharacter > viewport()->height();
    if (needed != bar->isVisible()) {
      setVerticalScrollBarPolicy(needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
  }
  if (shown->pageSize().isNull()) shown->setPageSize(size);
}

void HtmlView::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  QTextBrowser::doSetSource(name, type);
  fillIn();
}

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

void HtmlView::readWaiting() {
  m_readTimer->stop();
  if (!m_making.valid()) return;
  const std::shared_future<Made> making = std::exchange(m_making, {});
  const Made& made = making.get();
  read(made.page, std::exchange(m_toReadPath, QString()), &made.cut);
}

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
  const int position = cursorForPosition(at).position();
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
  m_origin = unitAt(cursorForPosition(at).position());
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
  const QTextCursor to = unitAt(cursorForPosition(point).position());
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

void HtmlView::paintEvent(QPaintEvent* event) {
  if (m_held.isNull()) {
    QTextBrowser::paintEvent(event);
    return;
  }
  // As the text edit paints its page, with the selection the view holds.
  QPainter painter(viewport());
  const QScrollBar* across = horizontalScrollBar();
  const int x = isRightToLeft() ? across->maximum() - across->value() : across->value();
  const int y = verticalScrollBar()->value();
  const QRect clip = event->rect().translated(x, y);
  painter.translate(-x, -y);
  painter.setClipRect(clip, Qt::IntersectClip);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  context.clip = clip;
  context.cursorPosition = -1;
  if (m_held.hasSelection()) {
    QAbstractTextDocumentLayout::Selection selection;
    selection.cursor = m_held;
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    selection.format.setBackground(context.palette.brush(group, QPalette::Highlight));
    selection.format.setForeground(context.palette.brush(group, QPalette::HighlightedText));
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_RichText_FullWidthSelection, &option, this))
      selection.format.setProperty(QTextFormat::FullWidthSelection, true);
    context.selections << selection;
  }
  document()->documentLayout()->draw(&painter, context);
}

void HtmlView::showEvent(QShowEvent* event) {
  QTextBrowser::showEvent(event);
  // The texts left go in while the view is shown.
  if (!m_filling.isDone()) m_fillTimer->start();
}

void HtmlView::hideEvent(QHideEvent* event) {
  QTextBrowser::hideEvent(event);
  // Nor does a hidden view lay out its page (see eventFilter).
  m_fillTimer->stop();
  m_selecting = false;
  m_autoScroll->stop();
}

void HtmlView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu(event->pos());
  if (!menu) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The toolkit's Select All moves the cursor to the page's end, which has all of the page
  // laid out at once: the view's own takes the whole page without that.
  if (QAction* all = menu->findChild<QAction*>(QStringLiteral("select-all"))) {
    auto* own = new QAction(all->icon(), all->text(), menu);
    own->setObjectName(all->objectName());
    own->setEnabled(all->isEnabled());
    connect(own, &QAction::triggered, this, &HtmlView::selectAll);
    menu->insertAction(all, own);
    delete all;
  }
  menu->popup(event->globalPos());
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

std::unique_ptr<QTextDocument> HtmlView::printedCopy() {
  readWaiting();
  QTextDocument* shown = document();
  const QString preparing = QStringLiteral("Preparing the pages ...");
  if (m_shownCut.page().isNull()) {
    // Text the view was given otherwise, copied as it stands. Within an edit block the copy's
    // cursor leaves the shown page's layout alone.
    QTextCursor editing(shown);
    editing.beginEditBlock();
    std::unique_ptr<QTextDocument> copy(shown->clone(this));
    editing.endEditBlock();
    return copy;
  }
  // Made as the view makes what it shows, as the view's child so that it loads its images
  // through the view.
  auto copy = std::make_unique<QTextDocument>(this);
  copy->setUndoRedoEnabled(false);
  copy->setDefaultFont(shown->defaultFont());
  copy->setDefaultTextOption(shown->defaultTextOption());
  copy->setDefaultStyleSheet(shown->defaultStyleSheet());
  copy->setIndentWidth(shown->indentWidth());
  copy->setBaseUrl(shown->baseUrl());
  copy->setMetaInformation(QTextDocument::DocumentUrl,
                           shown->metaInformation(QTextDocument::DocumentUrl));
  copy->setHtml(m_shownCut.html());
  PageDocument::Filling filling;
  if (!filling.start(*copy, m_shownCut)) {
    copy->setHtml(m_shownCut.page());
    PageDocument::partLongParagraphs(*copy);
  }
  const QColor pen = palette().color(QPalette::Text);
  m_emoji.picture(*copy, pen);
  QElapsedTimer since;
  since.start();
  while (!filling.isDone()) {
    const bool emoji = InlineEmoji::mayHoldEmoji(filling.next());
    int from = 0;
    int to = 0;
    if (filling.putNext(from, to) && emoji) m_emoji.picture(*copy, pen, from, to);
    if (since.elapsed() < PagePrint::kStepMs) continue;
    Busy::step(preparing);
    if (Dialogs::ending()) return {};
    since.restart();
  }
  return copy;
}

void HtmlView::printPage(QPagedPaintDevice* device) {
  PagePrint::printPages([this] { return printedCopy(); }, device);
}

void HtmlView::setPrintDialog(PrintDialog dialog) { PagePrint::setDialog(std::move(dialog)); }

bool HtmlView::print(bool showDialog, const QString& name) {
  return PagePrint::print([this] { return printedCopy(); }, PagePrint::titleOf(*document()), this,
                          showDialog, name);
}

bool HtmlView::printToPdf(const QString& path) {
  return PagePrint::printToPdf([this] { return printedCopy(); }, PagePrint::titleOf(*document()),
                               this, path);
}

QVariant HtmlView::loadResource(int type, const QUrl& name) {
  // A blocked resource answers an empty value: a null answer would let the document
  // read the file by itself.
  const QVariant blocked = QVariant(QByteArray());
  if (type == QTextDocument::HtmlResource) {
    // The page being read, with its long texts cut out (doSetSource puts them in); its file
    // is for others to read.
    if (m_pageUrl.isEmpty() || name.adjusted(QUrl::RemoveFragment) != m_pageUrl ||
        m_cut.page().isNull())
      return blocked;
    return m_cut.html();
  }
  if (type == QTextDocument::ImageResource) {
    // Relative image names are resolved against the page's folder; they name files of
    // the resource folder.
    QString path;
    if (name.isRelative()) {
      path = AppPaths::resourceDir() + QLatin1Char('/') + name.path();
    } else if (name.isLocalFile()) {
      path = name.toLocalFile();
      const QString pages = PageFiles::folder();
      if (!pages.isEmpty() && path.startsWith(pages + QLatin1Char('/')))
        path = AppPaths::resourceDir() + path.mid(pages.size());
    }
    if (path.isEmpty() || !isInside(path, AppPaths::resourceDir())) return blocked;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return blocked;
    return file.readAll();
  }
  return blocked;
}

void HtmlView::linkClicked(const QUrl& url) {
  if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
    scrollToAnchor(url.fragment());
    return;
  }
  WebLinks::open(url);
}
