#include "gui/controls/HtmlView.h"

#include "gui/controls/BusyWork.h"

#include "core/app/AppPaths.h"
#include "core/app/Busy.h"
#include "core/app/Dialogs.h"
#include "core/app/WebLinks.h"
#include "core/pages/PageDocument.h"
#include "core/pages/PageFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {
// How often the view looks whether the page being made is made, in milliseconds.
constexpr int kMadeLookMs = 5;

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
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::linkClicked);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this](const QSizeF& laidOut) { m_laidOutHeight = laidOut.height(); });
  // The scroll bar taken to its end, by a drag or otherwise, shows the end of the page,
  // however much of it is still to be laid out; any other move leaves that.
  QScrollBar* bar = verticalScrollBar();
  connect(bar, &QScrollBar::actionTriggered, this, [this](int action) {
    if (action == QAbstractSlider::SliderToMaximum)
      goToTheEnd();
    else
      m_toTheEnd = false;
  });
  connect(bar, &QScrollBar::sliderReleased, this, [this] {
    const QScrollBar* moved = verticalScrollBar();
    if (moved->value() == moved->maximum())
      goToTheEnd();
    else
      m_toTheEnd = false;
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
  }
}

bool HtmlView::eventFilter(QObject* watched, QEvent* event) {
  // The layout's timers are its turns: the next step of laying out and the news of the
  // size laid out. While paragraphs are left, a turn lays out some of them instead, and the
  // timers come back for the next; the size is told once all are laid out.
  if (event->type() == QEvent::Timer && watched == document()->documentLayout()) {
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
  QTextCursor editing(document());
  editing.beginEditBlock();
  QTextBrowser::selectAll();
  editing.endEditBlock();
}

void HtmlView::keyPressEvent(QKeyEvent* event) {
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
  // out, the text edit does not hear of the focus, and the view is painted anew as it is.
  if (selectionBeyondLaidOut()) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    return;
  }
  QTextBrowser::focusInEvent(event);
}

void HtmlView::focusOutEvent(QFocusEvent* event) {
  if (selectionBeyondLaidOut()) {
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
  if (bar->maximum() == most) return;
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
  if (!m_filling.isDone()) m_fillTimer->start();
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

void HtmlView::fillNext() {
  // The text and its pictures in one edit, which the layout hears of once.
  QTextDocument* shown = document();
  QTextCursor edit(shown);
  edit.beginEditBlock();
  const bool emoji = InlineEmoji::mayHoldEmoji(m_filling.next());
  int from = 0;
  int to = 0;
  if (m_filling.putNext(from, to) && emoji) pictureEmoji(from, to);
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
  if (!m_filling.isDone() && textCursor().selectionEnd() > m_filling.nextAt()) self->fillWhole();
  return InlineEmoji::copied(textCursor());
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
    fillNext();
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
