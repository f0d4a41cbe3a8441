#include "gui/report/HtmlView.h"

#include "gui/controls/BusyWork.h"

#include "core/app/AppPaths.h"
#include "core/app/Busy.h"
#include "core/app/WebLinks.h"
#include "core/pages/PageDocument.h"
#include "core/pages/PageFiles.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOption>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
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
    // The move the bar makes itself as its thumb is let go is none of the writer's.
    if (action == QAbstractSlider::SliderMove && !verticalScrollBar()->isSliderDown()) return;
    m_releasedAtTheEnd = false;
    if (action == QAbstractSlider::SliderToMaximum)
      goToTheEnd();
    else
      m_toTheEnd = false;
  });
  connect(bar, &QScrollBar::sliderPressed, this, [this] {
    const QScrollBar* held = verticalScrollBar();
    m_heldAtTheEnd = held->value() == held->maximum();
  });
  connect(bar, &QScrollBar::sliderMoved, this,
          [this](int position) { m_heldAtTheEnd = position >= verticalScrollBar()->maximum(); });
  connect(bar, &QScrollBar::sliderReleased, this, [this] {
    const QScrollBar* moved = verticalScrollBar();
    if (!std::exchange(m_heldAtTheEnd, false) && moved->value() != moved->maximum()) {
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
  if (showsAlready(page)) return pageFile();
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
  if (showsAlready(made.page)) {
    PageFiles::remove(std::exchange(m_toReadPath, QString()));
    return;
  }
  read(made.page, std::exchange(m_toReadPath, QString()), &made.cut);
}

bool HtmlView::showsAlready(const QString& page) const {
  // The page shown is dropped once the document is given other text (see contentsChanged).
  return !m_shownCut.page().isNull() && m_shownCut.page() == page;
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
