#include "gui/controls/HtmlView.h"

#include "gui/controls/BusyWork.h"

#include "core/app/AppPaths.h"
#include "core/app/Busy.h"
#include "core/app/WebLinks.h"
#include "core/pages/PageFiles.h"
#include "core/projects/ProjectStore.h"
#include "core/text/Paragraphs.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRawFont>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {
bool isInside(const QString& path, const QString& folder) {
  const QString dir = QFileInfo(folder).canonicalFilePath();
  const QString file = QFileInfo(path).canonicalFilePath();
  return !dir.isEmpty() && !file.isEmpty() && file.startsWith(dir + QLatin1Char('/'));
}

HtmlView::PrintDialog& printDialog() {
  static HtmlView::PrintDialog dialog;
  return dialog;
}

bool runPrintDialog(QPrinter& printer, QWidget* parent) {
  if (printDialog()) return printDialog()(printer, parent);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

// The page's title for the printer's job or the PDF: the document's title, else its
// first heading's text.
QString titleOf(const QTextDocument& document) {
  const QString title = document.metaInformation(QTextDocument::DocumentTitle);
  if (!title.isEmpty()) return title;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0) return block.text().trimmed();
  }
  return QStringLiteral("Narvex");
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

// A document name the print dialog can turn into a file name: it proposes the name with
// ".pdf" for a PDF, after dropping a dot and the word after it as an extension, so a
// name with such a dot gets an extension of its own to drop. The name is cut short so that
// the file name proposed fits the bytes a file name may have.
QString printName(const QString& name) {
  static const QRegularExpression extension(QStringLiteral("\\.\\S"));
  const QString pdf = QStringLiteral(".pdf");
  QString safe = ProjectStore::fileNamePart(name, ProjectStore::MaxFileNameBytes - pdf.size());
  if (extension.match(safe).hasMatch()) safe += pdf;
  return safe;
}

// The toolkit prints a font into a PDF by the outlines of its glyphs. A colour emoji font
// has none, only pictures, and its emoji were left out of the print, a blank in their
// place: each is drawn there as the picture the screen shows.
class EmojiPictures {
public:
  EmojiPictures(const QTextDocument& document, const QAbstractTextDocumentLayout& layout)
      : m_layout(layout), m_first(document.begin()) {}
  // Draws the pictures of the glyphs without outlines of the lines within page, in the
  // document's coordinates as the painter takes them; the pages come in their order.
  void draw(QPainter& painter, const QRectF& page) {
    for (QTextBlock block = m_first; block.isValid(); block = block.next()) {
      const QRectF rect = m_layout.blockBoundingRect(block);
      if (rect.bottom() < page.top()) {
        if (block == m_first) m_first = block.next();
        continue;
      }
      if (rect.top() > page.bottom()) break;
      const QTextLayout* text = block.layout();
      const QString characters = block.text();
      for (int n = 0; n < text->lineCount(); ++n) {
        const QTextLine line = text->lineAt(n);
        const QRectF at = line.rect().translated(rect.topLeft());
        if (at.bottom() < page.top() || at.top() > page.bottom() ||
            !mayHoldEmoji(QStringView(characters).sliced(line.textStart(), line.textLength())))
          continue;
        for (const QGlyphRun& run : line.glyphRuns()) {
          Font& font = fontOf(run.rawFont());
          if (!font.pictured) continue;
          const QList<quint32> glyphs = run.glyphIndexes();
          const QList<QPointF> positions = run.positions();
          for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const Picture& shown = picture(run.rawFont(), font, glyphs.at(i));
            if (!shown.image.isNull())
              painter.drawImage(shown.box.translated(rect.topLeft() + positions.at(i)),
                                shown.image);
          }
        }
      }
    }
  }

  // Once the print is written: putting a font into the PDF asks it for its outlines at its
  // design size. A font of pictures has none, and the question leaves it, shared by every
  // window, without the size of its pictures: after a print the emoji on the screen (and in
  // the next print) were measured as nothing wide and drawn over the text after them. A
  // copy of the font at another size picks that size again.
  void keepSized() const {
    for (const Font& font : m_fonts) {
      if (!font.pictured) continue;
      QRawFont copy = font.raw;
      copy.setPixelSize(copy.pixelSize() + 1);
    }
  }

private:
  struct Picture {
    QRectF box;
    QImage image;
  };
  struct Font {
    QRawFont raw;
    // Whether its glyphs are pictures without outlines: such a font holds them in a table
    // of its own.
    bool pictured = false;
    QHash<quint32, Picture> pictures;
  };
  // Emoji are symbols, most of them beyond the first plane of characters, some made so by a
  // variation selector.
  static bool mayHoldEmoji(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
      return c.isSurrogate() || c.category() == QChar::Symbol_Other || c.unicode() == 0xFE0F;
    });
  }
  Font& fontOf(const QRawFont& raw) {
    const QString name = raw.familyName() + QLatin1Char('/') + raw.styleName() + QLatin1Char('/') +
                         QString::number(raw.pixelSize());
    auto known = m_fonts.find(name);
    if (known == m_fonts.end()) {
      known = m_fonts.insert(name, {raw, false, {}});
      known->pictured = !raw.fontTable("CBLC").isEmpty() || !raw.fontTable("sbix").isEmpty();
    }
    return *known;
  }
  // The glyph drawn as the screen draws it, at the print's size: measured and drawn once,
  // so that the PDF holds it once.
  static const Picture& picture(const QRawFont& raw, Font& font, quint32 glyph) {
    auto known = font.pictures.find(glyph);
    if (known != font.pictures.end()) return *known;
    Picture made;
    made.box = raw.boundingRect(glyph);
    if (!made.box.isEmpty()) {
      made.image = QImage(made.box.size().toSize().expandedTo(QSize(1, 1)),
                          QImage::Format_ARGB32_Premultiplied);
      made.image.fill(Qt::transparent);
      QGlyphRun one;
      one.setRawFont(raw);
      one.setGlyphIndexes({glyph});
      one.setPositions({-made.box.topLeft()});
      QPainter painter(&made.image);
      painter.drawGlyphRun(QPointF(), one);
    }
    return *font.pictures.insert(glyph, made);
  }
  const QAbstractTextDocumentLayout& m_layout;
  // The first paragraph that may reach the next page.
  QTextBlock m_first;
  QHash<QString, Font> m_fonts;
};

void printPages(QTextDocument* shown, QPagedPaintDevice* device) {
  // As the toolkit prints a document that is not paged itself: a copy laid out on the
  // device's pages with margins of 2 cm and numbered at their feet. Laid out a few
  // paragraphs at a time and printed a page at a time, saying how far it got, so that the
  // windows are painted meanwhile (see core/app/Busy.h).
  QMarginsF margins = device->pageLayout().margins(QPageLayout::Millimeter);
  if (margins.isNull()) {
    margins = QMarginsF(2, 2, 2, 2);
    device->setPageMargins(margins, QPageLayout::Millimeter);
  }
  const QString preparing = QStringLiteral("Preparing the pages ...");
  Busy::step(preparing);
  QPainter painter(device);
  if (!painter.isActive()) return;
  const std::unique_ptr<QTextDocument> copy(shown->clone(shown));
  // Without a size until it is set up, so that it is laid out once, at the page's size: a
  // change of its frame with a size lays out all of it at once.
  copy->setPageSize(QSizeF(0, 0));
  QAbstractTextDocumentLayout* layout = copy->documentLayout();
  layout->setPaintDevice(device);
  // The paragraphs keep the shapes of their text from the layout to the printing of their
  // page, which would shape them anew: shaping text in many scripts is what printing it costs
  // most of all (every emoji's picture is read again to measure it).
  for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
    block.layout()->setCacheEnabled(true);
  Busy::step(preparing);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal screenDpiX = screen ? qRound(screen->logicalDotsPerInchX()) : 100;
  const qreal screenDpiY = screen ? qRound(screen->logicalDotsPerInchY()) : 100;
  const int marginX = int(2 / 2.54 * screenDpiX);
  const int marginY = int(2 / 2.54 * screenDpiY);
  QTextFrameFormat frame = copy->rootFrame()->frameFormat();
  frame.setLeftMargin(marginX);
  frame.setRightMargin(marginX);
  frame.setTopMargin(marginY);
  frame.setBottomMargin(marginY);
  copy->rootFrame()->setFrameFormat(frame);
  const QRectF body(0, 0, device->width(), device->height());
  const QPointF numberAt(body.width() - marginX * device->logicalDpiX() / screenDpiX,
                         body.height() - marginY * device->logicalDpiY() / screenDpiY +
                             QFontMetrics(copy->defaultFont(), device).ascent() +
                             5 * device->logicalDpiY() / 72.0);
  copy->setPageSize(body.size());

  // The layout goes on from where it stopped, as far as each paragraph asked for.
  const auto saidBefore = [](QElapsedTimer& since) {
    if (since.elapsed() < HtmlView::kPrintStepMs) return false;
    since.restart();
    return true;
  };
  QElapsedTimer since;
  since.start();
  for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
    layout->blockBoundingRect(block);
    if (saidBefore(since)) Busy::step(preparing);
  }
  const int pages = copy->pageCount();
  EmojiPictures emoji(*copy, *layout);
  const QPageRanges ranges = device->pageRanges();
  const int from = ranges.isEmpty() ? 1 : std::max(1, ranges.firstPage());
  const int to = ranges.isEmpty() ? pages : std::min(pages, ranges.lastPage());
  for (int page = from; page <= to; ++page) {
    if (page > from && !device->newPage()) break;
    if (page == from || saidBefore(since))
      Busy::step(QStringLiteral("Printing page %1 of %2 ...").arg(page).arg(pages));
    painter.save();
    painter.translate(body.left(), body.top() - (page - 1) * body.height());
    const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // Black on the paper, whatever the screen's colours.
    context.palette.setColor(QPalette::Text, Qt::black);
    layout->draw(&painter, context);
    emoji.draw(painter, view);
    painter.setClipping(false);
    painter.setFont(copy->defaultFont());
    const QString number = QString::number(page);
    painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                     qRound(numberAt.y() + view.top()), number);
    painter.restore();
  }
  painter.end();
  emoji.keepSized();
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

void HtmlView::printPage(QPagedPaintDevice* device) const { printPages(document(), device); }

void HtmlView::setPrintDialog(PrintDialog dialog) { printDialog() = std::move(dialog); }

bool HtmlView::print(bool showDialog, const QString& name) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(name.isEmpty() ? titleOf(*document()) : printName(name));
  if (showDialog && !runPrintDialog(printer, this)) return false;
  if (!printer.isValid()) return false;
  BusyWork busy(this);
  printPage(&printer);
  return printer.printerState() != QPrinter::Error;
}

bool HtmlView::printToPdf(const QString& path) {
  // A failed print leaves no half-written file and an existing one untouched.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  {
    QPdfWriter pdf(&file);
    pdf.setTitle(titleOf(*document()));
    pdf.setCreator(QStringLiteral("Narvex"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    BusyWork busy(this);
    printPage(&pdf);
  }
  if (file.size() <= 0) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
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
