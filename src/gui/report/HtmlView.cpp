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
