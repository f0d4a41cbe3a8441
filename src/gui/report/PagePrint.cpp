#include "gui/report/PagePrint.h"

#include "gui/controls/BusyWork.h"
#include "gui/report/InlineEmoji.h"

#include "core/app/Busy.h"
#include "core/app/Dialogs.h"
#include "core/projects/ProjectStore.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

namespace {
PagePrint::Dialog& printDialog() {
  static PagePrint::Dialog dialog;
  return dialog;
}

bool runPrintDialog(QPrinter& printer, QWidget* parent) {
  if (printDialog()) return printDialog()(printer, parent);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

// The part files of the prints of this process that are still running.
QSet<QString>& runningParts() {
  static QSet<QString> parts;
  return parts;
}

// The part files prints make: a name no writer gives a file (hidden, the program's own prefix,
// a random token of a fixed length) and, from the file's start, the PDF that a print of the
// program writes, which names the program as its creator in the information that heads it.
const QString kPartPrefix = QStringLiteral(".narvex-print-");
const QString kPartSuffix = QStringLiteral(".part");
constexpr int kPartTokenDigits = 16;
const QString kCreator = QStringLiteral("Narvex");

QString newPartName() {
  QString token;
  while (token.size() < kPartTokenDigits)
    token +=
        QStringLiteral("%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
  return kPartPrefix + token.left(kPartTokenDigits) + kPartSuffix;
}

// Whether the file is one a print of the program began: its name is one newPartName gives,
// and it starts as the PDF such a print writes (a part file is opened for the printer, which
// writes the head of its PDF first, with the creator in it). A file of any other name, or one
// that holds anything else, is the writer's and stays.
bool isOwnPart(const QFileInfo& part) {
  static const QRegularExpression partName(
      QRegularExpression::anchoredPattern(QRegularExpression::escape(kPartPrefix) +
                                          QStringLiteral("[0-9a-f]{%1}").arg(kPartTokenDigits) +
                                          QRegularExpression::escape(kPartSuffix)));
  if (!partName.match(part.fileName()).hasMatch()) return false;
  QFile file(part.absoluteFilePath());
  if (!file.open(QIODevice::ReadOnly)) return false;
  // The head: the version line, then the information with the title (the document's name,
  // at most a file name's length) and the creator.
  const QByteArray head = file.read(4096);
  QByteArray creator = QByteArrayLiteral("\n/Creator (\xFE\xFF");
  for (const QChar c : kCreator)
    creator.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
  creator += QByteArrayLiteral(")\n");
  return head.startsWith("%PDF-") && head.contains(creator);
}

// A part file left by a print whose run was killed: one the program made (isOwnPart), in the
// folder printed into, that no print of this process writes into, untouched for so long that
// no print of another process is writing into it either (a print writes its file from its
// first page on, and the largest reports are prepared for that within a minute or two).
constexpr int kLeftoverMinutes = 10;

void removeLeftoverParts(const QDir& folder, const QString& target) {
  const QDateTime before = QDateTime::currentDateTime().addSecs(-60 * kLeftoverMinutes);
  const QFileInfoList found = folder.entryInfoList({kPartPrefix + QLatin1Char('*') + kPartSuffix},
                                                   QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& part : found) {
    const QString path = part.absoluteFilePath();
    if (path == target || runningParts().contains(path) || part.lastModified() >= before ||
        !isOwnPart(part))
      continue;
    QFile::remove(path);
  }
}

// A printer that prints into a file writes it page by page, over the file that had its name:
// a print stopped midway (the run ending) would leave a half-written file under the name
// chosen. It prints into a file of its own beside that one, which takes the name only once
// the print is whole (a rename within a folder replaces the file there at once) and is
// removed otherwise, as a save file is.
class PartFile {
public:
  explicit PartFile(QPrinter& printer) {
    if (printer.outputFileName().isEmpty()) return;
    const QFileInfo chosen(printer.outputFileName());
    // A link chosen keeps pointing at the file it named, which the print replaces.
    m_target = chosen.isSymLink() ? chosen.symLinkTarget() : chosen.absoluteFilePath();
    // A file the writer may not change stays as it is, as the printer would leave it.
    const QFileInfo target(m_target);
    if (target.exists() && !target.isWritable()) return;
    const QDir folder = target.dir();
    removeLeftoverParts(folder, m_target);
    // Made here, with the permissions of any new file, under a short name of its own: the
    // name chosen may be as long as a file's name may be.
    for (int tries = 0; tries < 16 && m_part.isEmpty(); ++tries) {
      QFile file(folder.filePath(newPartName()));
      if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        m_part = file.fileName();
      else if (!file.exists())
        break;
    }
    if (m_part.isEmpty()) return;
    runningParts().insert(m_part);
    printer.setOutputFileName(m_part);
    // The mark by which a later print knows the file for the program's, should this run be
    // killed before the file takes its name.
    printer.setCreator(kCreator);
  }
  ~PartFile() {
    if (m_part.isEmpty()) return;
    QFile::remove(m_part);
    runningParts().remove(m_part);
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;

  // Whether the printer can print: it prints into no file, or into the file made.
  bool ready() const { return m_target.isEmpty() || !m_part.isEmpty(); }
  // The whole print takes the name chosen, with the permissions of the file it replaces.
  bool commit() {
    if (m_part.isEmpty()) return true;
    if (QFileInfo::exists(m_target)) QFile::setPermissions(m_part, QFile::permissions(m_target));
    if (std::rename(QFile::encodeName(m_part).constData(),
                    QFile::encodeName(m_target).constData()) != 0)
      return false;
    runningParts().remove(std::exchange(m_part, QString()));
    return true;
  }

private:
  QString m_target;
  QString m_part;
};

}  // namespace

bool PagePrint::printPages(const Made& made, QPagedPaintDevice* device) {
  // As the toolkit prints a document that is not paged itself: a copy laid out on the
  // device's pages with margins of 2 cm and numbered at their feet. Laid out a few
  // paragraphs at a time and printed a page at a time, saying how far it got, so that the
  // windows are painted meanwhile (see core/app/Busy.h). A run that ends meanwhile stops it.
  QMarginsF margins = device->pageLayout().margins(QPageLayout::Millimeter);
  if (margins.isNull()) {
    margins = QMarginsF(2, 2, 2, 2);
    device->setPageMargins(margins, QPageLayout::Millimeter);
  }
  const QString preparing = QStringLiteral("Preparing the pages ...");
  Busy::step(preparing);
  QPainter painter(device);
  if (!painter.isActive()) return true;
  const auto stopped = [&painter, device] {
    if (!Dialogs::ending()) return false;
    if (auto* printer = dynamic_cast<QPrinter*>(device)) printer->abort();
    painter.end();
    return true;
  };
  const std::unique_ptr<QTextDocument> copy = made();
  if (!copy || stopped()) return false;
  // Without a size until it is set up, so that it is laid out once, at the page's size: a
  // change of its frame with a size lays out all of it at once.
  copy->setPageSize(QSizeF(0, 0));
  QAbstractTextDocumentLayout* layout = copy->documentLayout();
  layout->setPaintDevice(device);
  // The paragraphs keep the shapes of their text from the layout to the printing of their
  // page, which would shape them anew: shaping text in many scripts is what printing it costs
  // most of all.
  for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
    block.layout()->setCacheEnabled(true);
  Busy::step(preparing);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal screenDpiX = screen ? qRound(screen->logicalDotsPerInchX()) : 100;
  const qreal screenDpiY = screen ? qRound(screen->logicalDotsPerInchY()) : 100;
  // The emoji's pictures, drawn for the screen, drawn anew as fine as the device prints them
  // (to a bound: a PDF holds each picture once, at that size).
  InlineEmoji::sharpen(*copy, std::clamp(device->logicalDpiY() / screenDpiY, 1.0, kSharpestEmoji));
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
    if (since.elapsed() < kStepMs) return false;
    since.restart();
    return true;
  };
  QElapsedTimer since;
  since.start();
  for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
    layout->blockBoundingRect(block);
    if (!saidBefore(since)) continue;
    Busy::step(preparing);
    if (stopped()) return false;
  }
  const int pages = copy->pageCount();
  const QPageRanges ranges = device->pageRanges();
  const int from = ranges.isEmpty() ? 1 : std::max(1, ranges.firstPage());
  const int to = ranges.isEmpty() ? pages : std::min(pages, ranges.lastPage());
  for (int page = from; page <= to; ++page) {
    if (page > from && !device->newPage()) break;
    if (page == from || saidBefore(since)) {
      Busy::step(QStringLiteral("Printing page %1 of %2 ...").arg(page).arg(pages));
      if (stopped()) return false;
    }
    painter.save();
    painter.translate(body.left(), body.top() - (page - 1) * body.height());
    const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // Black on the paper, whatever the screen's colours.
    context.palette.setColor(QPalette::Text, Qt::black);
    layout->draw(&painter, context);
    painter.setClipping(false);
    painter.setFont(copy->defaultFont());
    const QString number = QString::number(page);
    painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(number)),
                     qRound(numberAt.y() + view.top()), number);
    painter.restore();
  }
  painter.end();
  return true;
}

void PagePrint::setDialog(Dialog dialog) { printDialog() = std::move(dialog); }

bool PagePrint::print(const Made& made, const QString& title, QWidget* parent, bool showDialog,
                      const QString& name) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setResolution(kDotsPerInch);
  printer.setDocName(name.isEmpty() ? title : printName(name));
  if (showDialog && !runPrintDialog(printer, parent)) return false;
  if (!printer.isValid()) return false;
  PartFile file(printer);
  if (!file.ready()) return false;
  bool printed = false;
  {
    BusyWork busy(parent);
    printed = printPages(made, &printer) && printer.printerState() != QPrinter::Error;
  }
  return printed && file.commit();
}

bool PagePrint::printToPdf(const Made& made, const QString& title, QWidget* parent,
                           const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  bool printed = false;
  {
    QPdfWriter pdf(&file);
    pdf.setTitle(title);
    pdf.setCreator(QStringLiteral("Narvex"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(kDotsPerInch);
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    BusyWork busy(parent);
    printed = printPages(made, &pdf);
  }
  if (!printed || file.size() <= 0) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

// The page's title for the printer's job or the PDF: the document's title, else its
// first heading's text.
QString PagePrint::titleOf(const QTextDocument& document) {
  const QString title = document.metaInformation(QTextDocument::DocumentTitle);
  if (!title.isEmpty()) return title;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() > 0) return block.text().trimmed();
  }
  return QStringLiteral("Narvex");
}

// A document name the print dialog can turn into a file name: it proposes the name with
// ".pdf" for a PDF, after dropping a dot and the word after it as an extension, so a
// name with such a dot gets an extension of its own to drop. The name is cut short so that
// the file name proposed fits the bytes a file name may have.
QString PagePrint::printName(const QString& name) {
  static const QRegularExpression extension(QStringLiteral("\\.\\S"));
  const QString pdf = QStringLiteral(".pdf");
  QString safe = ProjectStore::fileNamePart(name, ProjectStore::MaxFileNameBytes - pdf.size());
  if (extension.match(safe).hasMatch()) safe += pdf;
  return safe;
}
