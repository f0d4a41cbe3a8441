#include "gui/controls/HtmlView.h"

#include "core/app/AppPaths.h"
#include "core/app/WebLinks.h"
#include "core/pages/PageFiles.h"
#include "core/text/Paragraphs.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {
bool isInside(const QString& path, const QString& folder) {
  const QString dir = QFileInfo(folder).canonicalFilePath();
  const QString file = QFileInfo(path).canonicalFilePath();
  return !dir.isEmpty() && !file.isEmpty() && file.startsWith(dir + QLatin1Char('/'));
}

// Where the piece of a paragraph's text that starts at from ends: before its
// HtmlView::kParagraphLines-th line end, else within HtmlView::kLongestParagraph characters after
// a line end or a blank where there is one, else between two characters as the reader sees
// them; at the text's end when that is near.
qsizetype pieceEnd(QStringView text, qsizetype from) {
  constexpr qsizetype most = HtmlView::kLongestParagraph;
  const QStringView piece = text.sliced(from, std::min(text.size() - from, most));
  qsizetype lines = 0;
  for (qsizetype i = 0; i < piece.size(); ++i) {
    if (piece[i] == QChar::LineSeparator && ++lines == HtmlView::kParagraphLines) return from + i;
  }
  if (text.size() - from <= most) return text.size();
  if (const qsizetype at = piece.lastIndexOf(QChar(QChar::LineSeparator)); at > 0) return from + at;
  if (const qsizetype at = piece.lastIndexOf(QLatin1Char(' ')); at >= 0) return from + at + 1;
  const qsizetype whole = Paragraphs::wholeCharacters(text.sliced(from), most);
  return from + (whole > 0 ? whole : most);
}

// Parts every paragraph of the document that is longer than HtmlView::kLongestParagraph
// characters, or holds HtmlView::kParagraphLines line ends or more, into paragraphs within
// both that follow one another without room between them. A line end where a paragraph is
// parted goes; list items are left whole.
void splitLongParagraphs(QTextDocument& document) {
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    if (block.textList() || pieceEnd(text, 0) == text.size()) continue;
    QList<qsizetype> ends;
    for (qsizetype from = 0; from < text.size();) {
      const qsizetype end = pieceEnd(text, from);
      if (end == text.size()) break;
      ends << end;
      from = text.at(end) == QChar::LineSeparator ? end + 1 : end;
    }
    // Parted from the last piece to the first, so that the places before stay where they are.
    // A line end goes as a selection of its own: deleting it as a character has the toolkit
    // look for the next place a cursor may stand, which analyses the whole paragraph, still
    // unparted, anew for every line end (a 2 MB note in lines took a quarter of a minute).
    const int first = block.blockNumber();
    const int position = block.position();
    for (auto end = ends.crbegin(); end != ends.crend(); ++end) {
      cursor.setPosition(position + int(*end));
      if (text.at(*end) == QChar::LineSeparator) {
        cursor.setPosition(position + int(*end) + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
      }
      cursor.insertBlock();
    }
    const int last = first + int(ends.size());
    for (int n = first; n <= last; ++n) {
      block = document.findBlockByNumber(n);
      QTextBlockFormat format = block.blockFormat();
      if (n > first) {
        format.setTopMargin(0);
        format.setTextIndent(0);
      }
      if (n < last) format.setBottomMargin(0);
      cursor.setPosition(block.position());
      cursor.setBlockFormat(format);
    }
  }
  cursor.endEditBlock();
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
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::linkClicked);
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this](const QSizeF& laidOut) { m_laidOutHeight = laidOut.height(); });
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int from, int, int added) { keepShaped(from, added); });
  document()->documentLayout()->installEventFilter(this);
}

bool HtmlView::eventFilter(QObject* watched, QEvent* event) {
  // The layout's timers are its turns: the next step of laying out and the news of the
  // size laid out. While paragraphs are left, a turn lays out some of them instead, and the
  // timers come back for the next; the size is told once all are laid out.
  if (event->type() == QEvent::Timer && watched == document()->documentLayout() && layOutMore())
    return true;
  return QTextBrowser::eventFilter(watched, event);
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
  // A page put into a document that has its size is laid out whole at once. Without the
  // size it is only read; giving the size back then lays out the part in view first and
  // the rest on the next turns of the event loop, as for a document shown the first time.
  QTextDocument* shown = document();
  const QSizeF size = shown->pageSize();
  // The height per character of the page shown so far foretells whether the new one needs
  // the scroll bar.
  if (!size.isNull() && shown->characterCount() > 1)
    m_heightPerCharacter = m_laidOutHeight / shown->characterCount();
  shown->setPageSize(QSizeF(0, 0));
  const QString path = PageFiles::write(page);
  if (path.isEmpty()) {
    m_pageUrl.clear();
    setHtml(page);
  } else {
    m_pageUrl = QUrl::fromLocalFile(path);
    setSource(m_pageUrl, QTextDocument::HtmlResource);
  }
  splitLongParagraphs(*shown);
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
  return path;
}

void HtmlView::printPage(QPagedPaintDevice* device) const {
  PagePrint::printPages(*document(), device);
}

void HtmlView::setPrintDialog(PrintDialog dialog) { PagePrint::setDialog(std::move(dialog)); }

bool HtmlView::print(bool showDialog, const QString& name) {
  return PagePrint::print(*document(), this, showDialog, name);
}

bool HtmlView::printToPdf(const QString& path) {
  return PagePrint::printToPdf(*document(), this, path);
}

QVariant HtmlView::loadResource(int type, const QUrl& name) {
  // A blocked resource answers an empty value: a null answer would let the document
  // read the file by itself.
  const QVariant blocked = QVariant(QByteArray());
  if (type == QTextDocument::HtmlResource) {
    if (m_pageUrl.isEmpty() || name.adjusted(QUrl::RemoveFragment) != m_pageUrl) return blocked;
    QFile file(m_pageUrl.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return blocked;
    return QString::fromUtf8(file.readAll());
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
