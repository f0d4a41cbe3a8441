#include "gui/controls/HtmlView.h"

#include "core/app/AppPaths.h"
#include "core/app/WebLinks.h"
#include "core/pages/PageDocument.h"
#include "core/pages/PageFiles.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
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
  m_readTimer->setSingleShot(true);
  m_readTimer->setInterval(0);
  connect(m_readTimer, &QTimer::timeout, this, &HtmlView::readWaiting);
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::linkClicked);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this](const QSizeF& laidOut) { m_laidOutHeight = laidOut.height(); });
  // The scroll bar taken to its end, by a drag or otherwise, shows the end of the page,
  // however much of it is still to be laid out; any other move leaves that.
  const auto laidOut = [this] { return document()->lastBlock().layout()->lineCount() > 0; };
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this, laidOut](int action) {
    if (action == QAbstractSlider::SliderToMaximum) fillWhole();
    m_toTheEnd = action == QAbstractSlider::SliderToMaximum && !laidOut();
  });
  connect(verticalScrollBar(), &QScrollBar::sliderReleased, this, [this, laidOut] {
    if (verticalScrollBar()->value() == verticalScrollBar()->maximum()) fillWhole();
    const QScrollBar* bar = verticalScrollBar();
    m_toTheEnd = bar->value() == bar->maximum() && !laidOut();
  });
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int from, int, int added) { keepShaped(from, added); });
  document()->documentLayout()->installEventFilter(this);
}

bool HtmlView::eventFilter(QObject* watched, QEvent* event) {
  // The layout's timers are its turns: the next step of laying out and the news of the
  // size laid out. While paragraphs are left, a turn lays out some of them instead, and the
  // timers come back for the next; the size is told once all are laid out.
  if (event->type() == QEvent::Timer && watched == document()->documentLayout() && layOutMore()) {
    if (m_toTheEnd) showTheEnd();
    return true;
  }
  return QTextBrowser::eventFilter(watched, event);
}

void HtmlView::selectAll() {
  // Selecting moves the cursor to the end, and a cursor moved asks for the place on the
  // screen of where it stands, which laid out the whole page at once (five seconds for a
  // 2 MB note). Within an edit block that place is left to be found when it is needed.
  fillWhole();
  QTextCursor editing(document());
  editing.beginEditBlock();
  QTextBrowser::selectAll();
  editing.endEditBlock();
}

void HtmlView::keyPressEvent(QKeyEvent* event) {
  if (event == QKeySequence::Copy) fillWhole();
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

void HtmlView::showTheEnd() {
  // The size laid out so far is told after each turn, so that the scroll bar reaches as far
  // as the page is laid out, and its end is shown, until the whole page is.
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  emit layout->documentSizeChanged(layout->documentSize());
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
  if (document()->lastBlock().layout()->lineCount() > 0) m_toTheEnd = false;
}

bool HtmlView::layOutMore() {
  const QTextDocument* shown = document();
  QAbstractTextDocumentLayout* layout = shown->documentLayout();
  QElapsedTimer turn;
  turn.start();
  bool laidOut = false;
  for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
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
  m_readTimer->stop();
  m_toRead.clear();
  m_toReadPath.clear();
  const QString path = PageFiles::writeSoon(page);
  if (page.size() < kReadNextTurnFrom) {
    read(page, path);
  } else {
    m_toRead = page;
    m_toReadPath = path;
    m_readTimer->start();
  }
  return path;
}

void HtmlView::read(const QString& page, const QString& path) {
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
  m_cut = PageCut(page);
  m_fillTimer->stop();
  m_fillTexts.clear();
  m_fillAt.clear();
  if (path.isEmpty()) {
    m_pageUrl.clear();
    setHtml(m_cut.html());
    fillIn();
  } else {
    m_pageUrl = QUrl::fromLocalFile(path);
    setSource(m_pageUrl, QTextDocument::HtmlResource);
  }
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
  const PageCut cut = std::exchange(m_cut, PageCut());
  m_fillTimer->stop();
  m_fillTexts.clear();
  m_fillAt.clear();
  QTextDocument* shown = document();
  const QList<int> markers = PageDocument::markers(*shown, cut);
  // Markers the toolkit did not keep as they were (it drops what stands where no text
  // may) leave the page to be read whole.
  if (markers.size() != cut.texts().size()) {
    setHtml(cut.page());
    PageDocument::partLongParagraphs(*shown);
    pictureEmoji();
    keepShaped(0, shown->characterCount());
    return;
  }
  PageDocument::partLongParagraphs(*shown);
  for (const int at : markers) {
    m_fillAt << QTextCursor(shown);
    m_fillAt.last().setPosition(at);
  }
  pictureEmoji();
  m_fillTexts = cut.texts();
  m_fillMarker = cut.marker();
  // The first texts at once, while the document has no size and so is not laid out.
  qsizetype filled = 0;
  while (!m_fillTexts.isEmpty() && filled + m_fillTexts.first().size() <= kFilledAtOnceUpTo) {
    filled += m_fillTexts.first().size();
    fillNext();
  }
  if (!m_fillTexts.isEmpty()) m_fillTimer->start();
  // The page's length is known only now, or once the rest is in.
  keepShaped(0, shown->characterCount());
}

bool HtmlView::isFilling() const { return !m_toRead.isNull() || !m_fillTexts.isEmpty(); }

void HtmlView::readWaiting() {
  m_readTimer->stop();
  if (!m_toRead.isNull())
    read(std::exchange(m_toRead, QString()), std::exchange(m_toReadPath, QString()));
}

void HtmlView::fillWhole() {
  readWaiting();
  fillMore(-1);
}

void HtmlView::fillNext() {
  const int at = m_fillAt.takeFirst().position();
  const QString text = m_fillTexts.takeFirst();
  if (document()->characterAt(at) != m_fillMarker) {
    m_fillAt.clear();
    m_fillTexts.clear();
    return;
  }
  // The text and its pictures in one edit, which the layout hears of once.
  QTextDocument* shown = document();
  QTextCursor edit(shown);
  edit.beginEditBlock();
  const int before = shown->characterCount();
  PageDocument::fillAt(*shown, at, text);
  if (InlineEmoji::mayHoldEmoji(text)) pictureEmoji(at, at + 1 + shown->characterCount() - before);
  edit.endEditBlock();
}

void HtmlView::pictureEmoji(int from, int to) {
  m_emoji.picture(*document(), palette().color(QPalette::Text), from, to);
}

QMimeData* HtmlView::createMimeDataFromSelection() const {
  return InlineEmoji::copied(textCursor());
}

void HtmlView::fillMore(qint64 ms) {
  if (m_fillTexts.isEmpty()) return;
  // Text put into a document that has its size is laid out at once, up to where it goes and
  // all of it: without the size it is only put in, and giving the size back lays out the
  // part in view and the rest on later turns, as for the page shown first.
  QTextDocument* shown = document();
  const QSizeF size = shown->pageSize();
  shown->setPageSize(QSizeF(0, 0));
  QElapsedTimer turn;
  turn.start();
  do {
    fillNext();
  } while (!m_fillTexts.isEmpty() && (ms < 0 || turn.elapsed() < ms));
  if (m_fillTexts.isEmpty()) {
    m_fillTimer->stop();
    keepShaped(0, shown->characterCount());
  }
  shown->setPageSize(size);
}

void HtmlView::printPage(QPagedPaintDevice* device) const {
  // The whole page, also while its texts are still being put in.
  const_cast<HtmlView*>(this)->fillWhole();
  PagePrint::printPages(*document(), device);
}

void HtmlView::setPrintDialog(PrintDialog dialog) { PagePrint::setDialog(std::move(dialog)); }

bool HtmlView::print(bool showDialog, const QString& name) {
  fillWhole();
  return PagePrint::print(*document(), this, showDialog, name);
}

bool HtmlView::printToPdf(const QString& path) {
  fillWhole();
  return PagePrint::printToPdf(*document(), this, path);
}

QVariant HtmlView::loadResource(int type, const QUrl& name) {
  // A blocked resource answers an empty value: a null answer would let the document
  // read the file by itself.
  const QVariant blocked = QVariant(QByteArray());
  if (type == QTextDocument::HtmlResource) {
    if (m_pageUrl.isEmpty() || name.adjusted(QUrl::RemoveFragment) != m_pageUrl) return blocked;
    // Read with its long texts cut out; doSetSource puts them in.
    if (m_cut.page().isNull()) {
      PageFiles::finishWrites();
      QFile file(m_pageUrl.toLocalFile());
      if (!file.open(QIODevice::ReadOnly)) return blocked;
      m_cut = PageCut(QString::fromUtf8(file.readAll()));
    }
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
