#include "support/ProcessState.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UrlRecorder.h"

#include "core/pages/PageDocument.h"
#include "core/pages/PageFiles.h"
#include "core/pages/PageTemplate.h"
#include "gui/app/MainMenuBar.h"
#include "gui/report/HtmlView.h"
#include "gui/report/InlineEmoji.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <climits>
#include <optional>

class TestHtmlView : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void showsPageThroughPrivateFiles();
  void keepsOnlyTheFilesOfPagesShown();
  void keepsNoPagesToGoBackTo_data();
  void keepsNoPagesToGoBackTo();
  void loadsOnlyPageAndResourceImages();
  void opensOnlyWebLinks();
  void editMenuCopiesAndSelectsAll();
  void printsToPdf();
  void longParagraphsArePartedWhole_data();
  void longParagraphsArePartedWhole();
  void printingShowsItsPages();
  void emojiKeepTheirWidthAfterPrinting();
  void emojiArePrintedAsPictures_data();
  void emojiArePrintedAsPictures();
  void emojiAreShownAsPictures_data();
  void emojiAreShownAsPictures();
  void picturesStandAsTheTextDid();
  void copyGivesBackTheCharacters_data();
  void copyGivesBackTheCharacters();
  void longCopyIsCopiedInParts_data();
  void longCopyIsCopiedInParts();
  void printedEmojiLookAsShown_data();
  void printedEmojiLookAsShown();
  void restIsLaidOutOnLaterTurns_data();
  void restIsLaidOutOnLaterTurns();
  void goneWhileLayingOut();
  void selectAllWhileLaidOut_data();
  void selectAllWhileLaidOut();
  void endReached_data();
  void endReached();
  void longTextsFilledOverTurns_data();
  void longTextsFilledOverTurns();
  void largePageReadOnTheNextTurn_data();
  void largePageReadOnTheNextTurn();
  void pageMadeAside();
  void longTextGoesInOverTurns();
  void shortPageKeepsItsShapes_data();
  void shortPageKeepsItsShapes();
  void dragWrapsOnceItPauses_data();
  void dragWrapsOnceItPauses();
  void pageFolderGoneAfterQuit();  // last: ends the event loop

private:
  std::optional<ProcessState> m_state;
};

void TestHtmlView::init() {
  m_state.emplace();
  // Work done aside touches no object of the window's thread in a way that makes it a child
  // there (the toolkit refuses such a child and says so).
  QTest::failOnWarning(QRegularExpression(QStringLiteral("Cannot create children")));
}

void TestHtmlView::cleanup() { m_state.reset(); }

// A paragraph of the shown page as it reads: each emoji's picture as its characters.
static QString shownText(const QTextBlock& block) {
  QString text;
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QString cluster = InlineEmoji::clusterOf(it.fragment().charFormat());
    text += cluster.isEmpty() ? it.fragment().text() : cluster.repeated(it.fragment().length());
  }
  return text;
}

// The shown page's plain text as it reads.
static QString shownText(const QTextDocument* shown) {
  // What stands for each object character: an emoji's cluster, or the character itself.
  QStringList objects;
  for (QTextBlock block = shown->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().objectType() == QTextFormat::NoObject) continue;
      const QString cluster = InlineEmoji::clusterOf(it.fragment().charFormat());
      for (int n = 0; n < it.fragment().length(); ++n)
        objects << (cluster.isEmpty() ? QString(QChar::ObjectReplacementCharacter) : cluster);
    }
  const QString plain = shown->toPlainText();
  QString text;
  qsizetype from = 0;
  for (const QString& object : objects) {
    const qsizetype at = plain.indexOf(QChar::ObjectReplacementCharacter, from);
    text += QStringView(plain).sliced(from, at - from);
    text += object;
    from = at + 1;
  }
  text += QStringView(plain).sliced(from);
  return text;
}

void TestHtmlView::showsPageThroughPrivateFiles() {
  HtmlView view;
  const QString page =
      PageTemplate::FillPage(QStringLiteral("Heading"), QStringLiteral("<p>Body</p>"));
  const QString first = view.showPage(page);
  QVERIFY(!first.isEmpty());
  QCOMPARE(view.document()->toPlainText().trimmed(), QStringLiteral("Heading\nBody"));
  // The file, written on another thread, holds the page.
  PageFiles::finishWrites();
  QFile written(first);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QCOMPARE(written.readAll(), page.toUtf8());
  const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // Owner bits only; the group and others get nothing (the "user" bits mirror the owner's).
  QCOMPARE(QFile::permissions(first) & 0xF0FF, owner);
  QCOMPARE(QFile::permissions(PageFiles::folder()) & 0xF0FF, owner | QFileDevice::ExeOwner);
  QCOMPARE(QFileInfo(first).absolutePath(), PageFiles::folder());

  // Each page takes a new file; the view shows the page just built.
  const QString second = view.showPage(QStringLiteral("<p>Second</p>"));
  QVERIFY(second != first);
  QCOMPARE(view.document()->toPlainText().trimmed(), QStringLiteral("Second"));
}

// The view shown on the screen with a report of body; false when it is not shown.
static bool showsReport(HtmlView& view, const QString& body) {
  view.resize(600, 400);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) return false;
  view.showPage(PageTemplate::FillPage(QStringLiteral("Report"), body));
  return true;
}

// The page files of the run's folder.
static QStringList pageFiles() {
  QStringList files;
  for (const QFileInfo& file :
       QDir(PageFiles::folder()).entryInfoList({QStringLiteral("page-*")}, QDir::Files))
    files << file.absoluteFilePath();
  files.sort();
  return files;
}

// Once a view shows another page, or goes, the file of the page it showed goes too, also one
// still being written and one of a large page that was to be read and was not: the folder
// holds the files of the pages that the views show, and nothing else.
void TestHtmlView::keepsOnlyTheFilesOfPagesShown() {
  const QString large = PageTemplate::FillPage(
      QStringLiteral("Large"), QStringLiteral("<p>%1</p>")
                                   .arg(QStringLiteral("\u6545\u4E8B keeper<br>")
                                            .repeated(HtmlView::kReadNextTurnFrom / 12)));
  auto help = std::make_unique<HtmlView>();
  HtmlView report;
  const QString helpFile = help->showPage(QStringLiteral("<p>Help</p>"));
  report.showPage(QStringLiteral("<p>First</p>"));
  // Still being written when the next page replaces it.
  report.showPage(large);
  report.showPage(large);
  const QString last = report.showPage(QStringLiteral("<p>Last</p>"));
  PageFiles::finishWrites();
  QStringList shown{helpFile, last};
  shown.sort();
  QCOMPARE(pageFiles(), shown);
  QCOMPARE(report.pageFile(), last);
  QCOMPARE(report.document()->toPlainText(), QStringLiteral("Last"));
  help.reset();
  PageFiles::finishWrites();
  QCOMPARE(pageFiles(), QStringList{last});
}

void TestHtmlView::keepsNoPagesToGoBackTo_data() {
  QTest::addColumn<QString>("how");
  for (const char* how : {"Alt+Left", "Alt+Up", "Alt+Right", "backward", "home", "reload"})
    QTest::newRow(how) << QString::fromLatin1(how);
}

// The view shows the page given last and no other: the keys and calls that would go back to
// a page shown before, or read the page's file anew, leave it as it is.
void TestHtmlView::keepsNoPagesToGoBackTo() {
  QFETCH(QString, how);
  HtmlView view;
  QVERIFY(showsReport(view, QStringLiteral("<p>First</p>")));
  view.showPage(PageTemplate::FillPage(QStringLiteral("Report"), QStringLiteral("<p>Second</p>")));
  view.setFocus();
  const QString shown = view.document()->toPlainText();
  QCOMPARE(shown.trimmed(), QStringLiteral("Report\nSecond"));
  if (how == QLatin1String("Alt+Left"))
    QTest::keyClick(&view, Qt::Key_Left, Qt::AltModifier);
  else if (how == QLatin1String("Alt+Up"))
    QTest::keyClick(&view, Qt::Key_Up, Qt::AltModifier);
  else if (how == QLatin1String("Alt+Right"))
    QTest::keyClick(&view, Qt::Key_Right, Qt::AltModifier);
  else if (how == QLatin1String("backward"))
    view.backward();
  else if (how == QLatin1String("home"))
    view.home();
  else
    view.reload();
  QCoreApplication::processEvents();
  QCOMPARE(view.document()->toPlainText(), shown);
}

void TestHtmlView::loadsOnlyPageAndResourceImages() {
  HtmlView view;
  view.showPage(QStringLiteral("<p>x</p>"));
  const auto image = [&view](const QUrl& url) {
    return view.loadResource(QTextDocument::ImageResource, url).toByteArray();
  };
  QVERIFY(image(QUrl(QStringLiteral("images/NarvexLogoNeu050x050.png"))).startsWith("\x89PNG"));
  QVERIFY(image(QUrl::fromLocalFile(TestEnv::resourceDir() +
                                    QStringLiteral("/images/NarvexLogoNeu050x050.png")))
              .startsWith("\x89PNG"));
  QVERIFY(image(QUrl(QStringLiteral("http://example.com/x.png"))).isEmpty());
  QVERIFY(image(QUrl(QStringLiteral("images/../../../../../../etc/passwd"))).isEmpty());
  QVERIFY(image(QUrl::fromLocalFile(QStringLiteral("/etc/passwd"))).isEmpty());
  QVERIFY(view.loadResource(QTextDocument::HtmlResource,
                            QUrl::fromLocalFile(QStringLiteral("/etc/passwd")))
              .toByteArray()
              .isEmpty());
  QVERIFY(view.loadResource(QTextDocument::StyleSheetResource,
                            QUrl(QStringLiteral("https://e.com/a.css")))
              .toByteArray()
              .isEmpty());

  // A page that asks for a file outside the resource folder shows without it.
  QTemporaryDir dir;
  QFile secret(dir.filePath(QStringLiteral("secret.html")));
  QVERIFY(secret.open(QIODevice::WriteOnly));
  secret.write("<p>SECRET</p>");
  secret.close();
  view.showPage(QStringLiteral("<p>x</p><img src=\"%1\">")
                    .arg(QUrl::fromLocalFile(secret.fileName()).toString()));
  QVERIFY(!view.document()->toHtml().contains(QStringLiteral("SECRET")));
}

void TestHtmlView::opensOnlyWebLinks() {
  UrlRecorder recorder;
  HtmlView view;
  view.showPage(QStringLiteral("<p><a href=\"https://example.com/a\">a</a></p>"));
  for (const char* link : {"https://example.com/a", "http://example.com/b", "file:///etc/passwd",
                           "mailto:x@example.com", "javascript:alert(1)", "#top"})
    emit view.anchorClicked(QUrl(QLatin1String(link)));
  QCOMPARE(recorder.urls, (QList<QUrl>{QUrl(QStringLiteral("https://example.com/a")),
                                       QUrl(QStringLiteral("http://example.com/b"))}));
}

void TestHtmlView::editMenuCopiesAndSelectsAll() {
  MainMenuBar* bar = MainMenuBar::instance();
  HtmlView view;
  view.showPage(QStringLiteral("<p>Copy me</p>"));
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  view.activateWindow();
  view.setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), &view);
  bar->updateEditActions();
  QVERIFY(bar->EditSelectAll->isEnabled());
  QVERIFY(!bar->EditCopy->isEnabled());
  bar->EditSelectAll->trigger();
  QVERIFY(bar->EditCopy->isEnabled());
  QVERIFY(!bar->EditCut->isEnabled());  // read-only
  QVERIFY(!bar->EditPaste->isEnabled());
  QVERIFY(!bar->EditClear->isEnabled());
  bar->EditCopy->trigger();
  QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), QStringLiteral("Copy me"));
}

void TestHtmlView::printsToPdf() {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  HtmlView view;
  view.showPage(PageTemplate::FillPage(QStringLiteral("Report"), QStringLiteral("<p>Printed</p>")));
  {
    QPdfWriter pdf(path);
    view.printPage(&pdf);
  }
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll().startsWith("%PDF"));
}

void TestHtmlView::longParagraphsArePartedWhole_data() {
  QTest::addColumn<QString>("text");
  // Arabic, Hebrew, Chinese, a family of emoji joined by zero-width joiners, a letter with a
  // combining accent and Latin: cut anywhere but between two characters as the reader sees
  // them, a piece would show a broken letter or emoji.
  const QStringList words{QStringLiteral("\u0645\u0631\u062d\u0628\u0627"),
                          QStringLiteral("\u05e1\u05d9\u05e4\u05d5\u05e8"),
                          QStringLiteral("\u706f\u5854\u5b88\u62a4\u8005"),
                          QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"),
                          QStringLiteral("cafe\u0301"),
                          QStringLiteral("keeper")};
  const auto text = [&words](qsizetype length, const QString& blank, int lineLength) {
    QString made;
    QString line;
    for (int i = 0; made.size() + line.size() < length; ++i) {
      if (lineLength > 0 && line.size() >= lineLength) {
        made += line + QLatin1Char('\n');
        line.clear();
      } else if (!line.isEmpty()) {
        line += blank;
      }
      line += words.at(i % words.size());
    }
    return made + line;
  };
  QTest::newRow("in lines of 80") << text(60000, QStringLiteral(" "), 80);
  QTest::newRow("one line with blanks") << text(35000, QStringLiteral(" "), 0);
  QTest::newRow("one line without blanks") << text(35000, QString(), 0);
}

// A paragraph too long for the toolkit to lay out briskly is shown parted into pieces within
// the bounds; the pieces hold every character of it once and in order, but the line ends
// where it was parted, and each cut falls between two characters as the reader sees them.
void TestHtmlView::longParagraphsArePartedWhole() {
  QFETCH(QString, text);
  const QString page = PageTemplate::FillPage(
      QStringLiteral("Notes"),
      QStringLiteral("<p>%1</p><p>After</p>")
          .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
  // The paragraph as the toolkit reads it, unparted.
  QTextDocument read;
  read.setHtml(page);
  QString whole;
  for (QTextBlock block = read.begin(); block.isValid(); block = block.next())
    if (block.text().size() > whole.size()) whole = block.text();
  QVERIFY(whole.size() >= text.size());
  HtmlView view;
  view.showPage(page);
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, whole);
  qsizetype at = -1;
  int pieces = 0;
  for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
    const QString piece = shownText(block);
    if (at < 0) {
      at = whole.indexOf(piece.first(std::min<qsizetype>(piece.size(), 20)));
      if (at != 0 || piece.isEmpty()) {
        at = -1;
        continue;
      }
    }
    if (at >= whole.size()) break;
    ++pieces;
    QVERIFY2(piece.size() <= PageDocument::kLongestParagraph, qPrintable(QString::number(pieces)));
    QVERIFY(piece.count(QChar::LineSeparator) < PageDocument::kParagraphLines);
    QCOMPARE(whole.sliced(at, piece.size()), piece);
    at += piece.size();
    if (at == whole.size()) break;
    characters.setPosition(int(at));
    QVERIFY2(characters.isAtBoundary(), qPrintable(QStringLiteral("cut at %1").arg(at)));
    // The line end where it was parted goes.
    if (whole.at(at) == QChar::LineSeparator) ++at;
  }
  QCOMPARE(at, whole.size());
  QVERIFY2(pieces >= 3, qPrintable(QString::number(pieces)));
  QVERIFY(view.document()->toPlainText().endsWith(QStringLiteral("After")));
}

// Printing says how far it got, page by page, in the busy display, and is gone when done.
void TestHtmlView::printingShowsItsPages() {
  QTemporaryDir dir;
  HtmlView view;
  view.resize(600, 400);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  view.showPage(PageTemplate::FillPage(
      QStringLiteral("Report"),
      QStringLiteral("<p>%1</p>").arg(QStringLiteral("word ").repeated(12000))));
  QStringList shown;
  struct Watch final : QObject {
    QStringList* shown = nullptr;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("lblBusyWhat")) {
        const QString text = static_cast<QLabel*>(watched)->text();
        if (shown->isEmpty() || shown->last() != text) *shown << text;
      }
      return false;
    }
  } watch;
  watch.shown = &shown;
  qApp->installEventFilter(&watch);
  const bool printed = view.printToPdf(dir.filePath(QStringLiteral("report.pdf")));
  qApp->removeEventFilter(&watch);
  QVERIFY(printed);
  QVERIFY2(shown.size() >= 2, qPrintable(shown.join(QLatin1Char('|'))));
  QCOMPARE(shown.first(), QStringLiteral("Preparing the pages ..."));
  static const QRegularExpression page(
      QStringLiteral("^Printing page (\\d+) of (\\d+) \\.\\.\\.$"));
  const QRegularExpressionMatch last = page.match(shown.last());
  QVERIFY2(last.hasMatch(), qPrintable(shown.last()));
  QVERIFY(last.captured(2).toInt() > 1);
  QVERIFY(!QApplication::overrideCursor());
  for (QWidget* w : QApplication::topLevelWidgets())
    QVERIFY(w->objectName() != QLatin1String("BusyWork") || !w->isVisible());
}

// A page of many paragraphs in every script, long enough to be laid out over many turns.
static QString longReport() {
  QString paragraphs;
  for (int i = 0; i < 3000; ++i)
    paragraphs += QStringLiteral(
                      "<p>%1 \u0643\u062A\u0627\u0628 \u6545\u4E8B "
                      "\U0001F3EE words to wrap over the view's width</p>")
                      .arg(i);
  return PageTemplate::FillPage(QStringLiteral("Report"), paragraphs);
}

// Waits while the layout of the shown page goes on, until it is laid out whole: empty then,
// else where it stopped, once no paragraph more was laid out for a while.
static QString laidOutWhole(const QTextDocument* shown) {
  QTextBlock next = shown->begin();
  QElapsedTimer still;
  still.start();
  for (;;) {
    const QTextBlock before = next;
    while (next.isValid() && (!next.isVisible() || next.layout()->lineCount() > 0))
      next = next.next();
    if (!next.isValid()) return {};
    if (next != before) still.restart();
    if (still.elapsed() > 20000)
      return QStringLiteral("the layout stopped before paragraph %1 of %2")
          .arg(next.blockNumber())
          .arg(shown->blockCount());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

// The layout's turns that are still to come.
static qsizetype turnsToCome(const QTextDocument* shown) {
  QCoreApplication::sendPostedEvents();
  return QAbstractEventDispatcher::instance()->registeredTimers(shown->documentLayout()).size();
}

// Printing into a PDF asks the colour emoji font for outlines it does not have, which left
// the font, shared by every window, without the size of its pictures: the emoji laid out
// after a print had no width and were drawn over the text that followed them.
void TestHtmlView::emojiKeepTheirWidthAfterPrinting() {
  const QString text = QStringLiteral(
      "\U0001F3EE\U0001F30D keeper \U0001F468\u200D\U0001F469\u200D\U0001F467 "
      "\u706F\u5854 \u0645\u0631\u062D\u0628\u0627");
  const auto width = [&text](const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    return line.naturalTextWidth();
  };
  QTemporaryDir dir;
  HtmlView view;
  QVERIFY(showsReport(view, QStringLiteral("<h1>%1</h1><p>%1</p>").arg(text)));
  const QFont font = view.document()->defaultFont();
  const qreal before = width(font);
  QVERIFY(before > 0);
  for (int print = 1; print <= 2; ++print) {
    QVERIFY(view.printToPdf(dir.filePath(QStringLiteral("report%1.pdf").arg(print))));
    QCOMPARE(width(font), before);
  }
}

void TestHtmlView::emojiArePrintedAsPictures_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("pictures");
  QTest::newRow("an emoji") << QStringLiteral("keeper \U0001F3EE \u706F\u5854") << 1;
  // The family's picture is grey.
  QTest::newRow("a family first")
      << QStringLiteral("keeper \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F3EE") << 2;
  QTest::newRow("no emoji") << QStringLiteral("keeper \u706F\u5854 \u0645\u0631\u062D") << 0;
}

// A PDF takes a font by the outlines of its glyphs, which a colour emoji font does not have:
// its emoji are printed as pictures, and the rest of the text as text.
void TestHtmlView::emojiArePrintedAsPictures() {
  QFETCH(QString, text);
  QFETCH(int, pictures);
  QImage sample(64, 64, QImage::Format_ARGB32_Premultiplied);
  sample.fill(Qt::white);
  {
    QPainter painter(&sample);
    painter.drawText(QPointF(4, 40), QStringLiteral("\U0001F3EE"));
  }
  bool coloured = false;
  for (int y = 0; y < sample.height(); ++y)
    for (int x = 0; x < sample.width(); ++x) {
      const QRgb pixel = sample.pixel(x, y);
      coloured = coloured || qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
    }
  if (!coloured) QSKIP("No colour emoji font is installed.");
  QTemporaryDir dir;
  HtmlView view;
  QVERIFY(showsReport(view, QStringLiteral("<p>%1</p>").arg(text.repeated(50))));
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  QVERIFY(view.printToPdf(path));
  QFile pdf(path);
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  const QByteArray written = pdf.readAll();
  // Each emoji's picture, with its transparency, once however often the emoji stands.
  const qsizetype images = written.count("/Subtype /Image");
  QVERIFY2(images >= pictures && images <= 2 * pictures, qPrintable(QString::number(images)));
}

// The box of the coloured pixels of image (grey and black are not).
static QRect colouredBox(const QImage& image) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      const int spread = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) -
                         std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
      if (spread > 40) box |= QRect(x, y, 1, 1);
    }
  return box;
}

static QString rectText(const QRect& rect) {
  return QStringLiteral("%1x%2 at %3,%4")
      .arg(rect.width())
      .arg(rect.height())
      .arg(rect.x())
      .arg(rect.y());
}

// Whether the screen draws some of text in font from a picture: a part drawn the same with
// pens of two colours.
static bool drawnFromPicture(const QString& text, const QFont& font) {
  const QFontMetrics metrics(font);
  const auto drawn = [&](const QColor& pen) {
    QImage image(metrics.horizontalAdvance(text) + 20, 3 * metrics.height(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(pen);
    painter.drawText(QPointF(10, 2 * metrics.height()), text);
    return image;
  };
  const QImage red = drawn(Qt::red);
  const QImage blue = drawn(Qt::blue);
  for (int y = 0; y < red.height(); ++y)
    for (int x = 0; x < red.width(); ++x)
      if (red.pixel(x, y) != qRgb(255, 255, 255) && red.pixel(x, y) == blue.pixel(x, y))
        return true;
  return false;
}

// The clusters shown as pictures, in the page's order.
static QStringList picturedClusters(const QTextDocument* shown) {
  QStringList clusters;
  for (QTextBlock block = shown->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QString cluster = InlineEmoji::clusterOf(it.fragment().charFormat());
      for (int n = 0; !cluster.isEmpty() && n < it.fragment().length(); ++n) clusters << cluster;
    }
  return clusters;
}

// Text in every script, with emoji of every kind: a face, a lantern, a family of emoji joined
// by zero-width joiners, a thumb with a skin tone, a flag, a keycap, and a smiling face drawn
// in black by a font of outlines.
static QString emojiText() {
  return QStringLiteral(
      "keeper \U0001F600 \u0645\u0631\u062d\u0628\u0627 \U0001F3EE \u05e1\u05d9\u05e4\u05d5\u05e8 "
      "\U0001F468\u200D\U0001F469\u200D\U0001F467 \u706f\u5854 \U0001F44D\U0001F3FD "
      "\U0001F1E9\U0001F1EA 1\uFE0F\u20E3 \u263A caf\u00e9 ");
}

void TestHtmlView::emojiAreShownAsPictures_data() {
  QTest::addColumn<int>("times");
  QTest::newRow("in a short page") << 1;
  QTest::newRow("in a long text put in later") << 60;
}

// Each cluster the screen draws in colour is shown as one picture that stands for it; every
// other character stays text; the page reads as before, in its order.
void TestHtmlView::emojiAreShownAsPictures() {
  QFETCH(int, times);
  const QString text = emojiText().repeated(times);
  const QString page = PageTemplate::FillPage(
      QStringLiteral("Report"), QStringLiteral("<p>%1</p><p>After</p>").arg(text.toHtmlEscaped()));
  QTextDocument reference;
  reference.setHtml(page);
  HtmlView view;
  view.showPage(page);
  view.fillWhole();
  const QTextDocument* shown = view.document();
  QCOMPARE(shownText(shown), reference.toPlainText());
  const QTextBlock paragraph = shown->findBlock(shownText(shown).indexOf(QStringLiteral("kee")));
  const QFont font = paragraph.begin().fragment().charFormat().font();
  QStringList coloured;
  QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
  for (qsizetype from = 0, to = clusters.toNextBoundary(); to > 0;
       from = to, to = clusters.toNextBoundary())
    if (drawnFromPicture(text.sliced(from, to - from), font))
      coloured << text.sliced(from, to - from);
  if (coloured.isEmpty()) QSKIP("No colour emoji font is installed.");
  QCOMPARE(picturedClusters(shown), coloured);
  QVERIFY(!coloured.contains(QStringLiteral("\u263A")));
}

// A picture is as wide as its emoji and as high as the line, its baseline on the text's: the
// lines keep their heights and the emoji stand where they stood as text.
void TestHtmlView::picturesStandAsTheTextDid() {
  const QString body = QStringLiteral(
      "<p>keeper \U0001F3EE \u706f\u5854 \U0001F468\u200D\U0001F469\u200D\U0001F467 "
      "\U0001F1E9\U0001F1EA \u0645\u0631\u062d\u0628\u0627</p>"
      "<h1>\U0001F3EE heading</h1><p>%1</p>");
  const QString page = PageTemplate::FillPage(
      QStringLiteral("Report"),
      body.arg(QStringLiteral("word \U0001F3EE \u706f\u5854 ").repeated(60)));
  HtmlView view;
  view.resize(500, 400);
  view.showPage(page);
  QTextDocument* shown = view.document();
  if (picturedClusters(shown).isEmpty()) QSKIP("No colour emoji font is installed.");
  QTextDocument reference;
  reference.setDefaultFont(shown->defaultFont());
  reference.setDocumentMargin(shown->documentMargin());
  reference.setHtml(page);
  // As the screen shows them, in its pixels.
  const qreal ratio = qGuiApp->devicePixelRatio();
  const auto drawn = [ratio](QTextDocument* document) {
    document->setTextWidth(480);
    QImage image((document->size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    document->drawContents(&painter);
    return image;
  };
  const QImage pictured = drawn(shown);
  const QImage asText = drawn(&reference);
  QCOMPARE(pictured.height(), asText.height());
  for (QTextBlock block = shown->begin(), read = reference.begin(); block.isValid();
       block = block.next(), read = read.next()) {
    QCOMPARE(block.layout()->lineCount(), read.layout()->lineCount());
    for (int n = 0; n < block.layout()->lineCount(); ++n)
      QCOMPARE(block.layout()->lineAt(n).height(), read.layout()->lineAt(n).height());
  }
  // The emoji of each line stand where they stood, to the rounding of a pixel; each picture is
  // a whole number of pixels wide, so that the last of a line may stand a pixel or two off.
  const int pixel = qCeil(ratio);
  for (QTextBlock block = shown->begin(); block.isValid(); block = block.next())
    for (int n = 0; n < block.layout()->lineCount(); ++n) {
      const QRectF line = block.layout()->lineAt(n).rect().translated(block.layout()->position());
      const QRect strip(0, qRound(line.top() * ratio), std::min(pictured.width(), asText.width()),
                        qRound(line.height() * ratio));
      const QRect box = colouredBox(pictured.copy(strip));
      const QRect was = colouredBox(asText.copy(strip));
      QVERIFY2(std::abs(box.top() - was.top()) <= pixel &&
                   std::abs(box.bottom() - was.bottom()) <= pixel &&
                   std::abs(box.left() - was.left()) <= pixel &&
                   std::abs(box.right() - was.right()) <= 3 * pixel,
               qPrintable(block.text().first(std::min<qsizetype>(block.text().size(), 20)) +
                          QStringLiteral(": ") + rectText(box) + QStringLiteral(", as text ") +
                          rectText(was)));
    }
}

void TestHtmlView::copyGivesBackTheCharacters_data() {
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::addColumn<QString>("copied");
  QTest::newRow("text") << QStringLiteral("<p>%1</p>").arg(emojiText().toHtmlEscaped())
                        << QStringLiteral("eeper") << QStringLiteral("caf") << QString();
  // Two columns of three: the selection holds cells that the document has between others.
  const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
  QTest::newRow("table cells")
      << QStringLiteral(
             "<table><tr><td>a \U0001F3EE first</td><td>b %1</td><td>c \U0001F3EE</td>"
             "</tr><tr><td>d \U0001F1E9\U0001F1EA</td><td>e %1 last</td><td>f</td>"
             "</tr></table>")
             .arg(family)
      << QStringLiteral("first") << QStringLiteral("last")
      << QStringLiteral("a \U0001F3EE first\nb %1\nd \U0001F1E9\U0001F1EA\ne %1 last").arg(family);
}

// Copying a selection, by the keyboard or the Edit menu, gives back the emoji's characters, as
// plain text and as HTML.
void TestHtmlView::copyGivesBackTheCharacters() {
  QFETCH(QString, body);
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(QString, copied);
  HtmlView view;
  QVERIFY(showsReport(view, body));
  if (picturedClusters(view.document()).isEmpty()) QSKIP("No colour emoji font is installed.");
  const QString shown = shownText(view.document());
  QTextCursor selection(view.document());
  selection.setPosition(view.document()->find(from).selectionStart());
  selection.setPosition(view.document()->find(to).selectionStart(), QTextCursor::KeepAnchor);
  view.setTextCursor(selection);
  if (copied.isEmpty()) {
    view.resize(240, 160);
    Shots::take(&view, QStringLiteral("htmlview-emoji-small"));
    view.showMaximized();
    QCoreApplication::processEvents();
    Shots::take(&view, QStringLiteral("htmlview-emoji-maximised"));
    copied = shown.sliced(shown.indexOf(from), shown.indexOf(to) - shown.indexOf(from));
  }
  view.copy();
  QCOMPARE(QGuiApplication::clipboard()->text().trimmed(), copied.trimmed());
  const QString html = QGuiApplication::clipboard()->mimeData()->html();
  QVERIFY2(html.contains(QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")),
           qPrintable(html));
  QVERIFY(!html.contains(QStringLiteral("<img")));
  QVERIFY(!html.contains(QChar(QChar::ObjectReplacementCharacter)));
}

void TestHtmlView::longCopyIsCopiedInParts_data() {
  QTest::addColumn<QString>("body");
  QTest::addColumn<QString>("from");  // where the selection begins (empty: the page's start)
  QTest::addColumn<QString>("to");    // and ends (empty: the page's end)
  QString paragraphs;
  for (int i = 0; i < 600; ++i)
    paragraphs += QStringLiteral("<p%1>%2 %3</p>")
                      .arg(i % 7 == 0 ? QStringLiteral(" style=\"margin-left: 30px\"") : QString())
                      .arg(i)
                      .arg((emojiText() + QStringLiteral("<b>bold</b> <i>word</i> ")).repeated(3));
  QTest::newRow("paragraphs, whole") << paragraphs << QString() << QString();
  QTest::newRow("paragraphs, from within one to within another")
      << paragraphs << QStringLiteral("12 keeper") << QStringLiteral("587 keeper");
  QString structured;
  for (int i = 0; i < 60; ++i)
    structured += QStringLiteral(
                      "<h2>%1 \U0001F3EE</h2><ul><li>%2</li><li>%2</li></ul>"
                      "<table border=\"1\"><tr><td>%2</td><td>cell %1</td></tr></table><p>%2</p>")
                      .arg(i)
                      .arg(emojiText().repeated(4));
  QTest::newRow("lists and tables, whole") << structured << QString() << QString();
}

// A long selection is copied a few paragraphs at a time: the copy, as text and as HTML, is the
// one copied in one call, byte for byte.
void TestHtmlView::longCopyIsCopiedInParts() {
  QFETCH(QString, body);
  QFETCH(QString, from);
  QFETCH(QString, to);
  HtmlView view;
  QVERIFY(showsReport(view, body));
  QTextDocument* shown = view.document();
  QTextCursor selection(shown);
  if (!from.isEmpty()) selection.setPosition(shown->find(from).selectionStart() + 3);
  QTextCursor end(shown);
  end.movePosition(QTextCursor::End);
  selection.setPosition(to.isEmpty() ? end.position() : shown->find(to).selectionStart() + 3,
                        QTextCursor::KeepAnchor);
  QVERIFY(selection.selectionEnd() - selection.selectionStart() > 20000);
  const std::unique_ptr<QMimeData> whole(InlineEmoji::copied(selection, INT_MAX));
  const std::unique_ptr<QMimeData> parts(InlineEmoji::copied(selection, 0));
  QVERIFY(!whole->text().isEmpty());
  QCOMPARE(parts->text(), whole->text());
  const QString html = whole->html();
  QVERIFY(html.contains(QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")) ||
          picturedClusters(shown).isEmpty());
  QCOMPARE(parts->html(), html);
}

void TestHtmlView::printedEmojiLookAsShown_data() {
  QTest::addColumn<int>("resolution");
  QTest::newRow("300 dpi") << 300;
  QTest::newRow("1200 dpi") << 1200;
}

// The printed emoji are pictures in colour, of the size the screen shows, however fine the
// print: the PDF read at the screen's resolution shows them as the screen.
void TestHtmlView::printedEmojiLookAsShown() {
  QFETCH(int, resolution);
  HtmlView view;
  const QString emoji = QStringLiteral(
      "\U0001F3EE \U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1E9\U0001F1EA "
      "\U0001F44D\U0001F3FD");
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  // Without a heading, whose colour would count.
  view.showPage(QStringLiteral("<p style=\"font-size:20pt\">%1</p>").arg(emoji));
  if (picturedClusters(view.document()).isEmpty()) QSKIP("No colour emoji font is installed.");
  QImage screen(view.document()->size().toSize(), QImage::Format_ARGB32_Premultiplied);
  screen.fill(Qt::white);
  {
    QPainter painter(&screen);
    view.document()->drawContents(&painter);
  }
  const QRect onScreen = colouredBox(screen);
  QVERIFY(!onScreen.isEmpty());
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("emoji.pdf"));
  {
    QPdfWriter pdf(path);
    pdf.setResolution(resolution);
    view.printPage(&pdf);
  }
  QProcess render;
  const int dpi = view.logicalDpiY();
  render.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), path, dir.filePath(QStringLiteral("page"))});
  if (!render.waitForFinished(30000) || render.exitCode() != 0) QSKIP("pdftoppm cannot run.");
  const QImage page(dir.filePath(QStringLiteral("page.png")));
  QVERIFY(!page.isNull());
  const QRect printed = colouredBox(page);
  QVERIFY2(std::abs(printed.width() - onScreen.width()) <= 2 &&
               std::abs(printed.height() - onScreen.height()) <= 2,
           qPrintable(rectText(printed) + QStringLiteral(" printed, shown ") + rectText(onScreen)));
}

void TestHtmlView::restIsLaidOutOnLaterTurns_data() {
  QTest::addColumn<QString>("meanwhile");
  QTest::newRow("left alone") << QString();
  QTest::newRow("shown anew") << QStringLiteral("show");
  QTest::newRow("resized") << QStringLiteral("resize");
}

// A long page shows its start at once and is laid out whole on the event loop's later
// turns, also when it is shown anew or wrapped anew meanwhile; the scroll bar then covers
// all of it and the layout's turns end.
void TestHtmlView::restIsLaidOutOnLaterTurns() {
  QFETCH(QString, meanwhile);
  const QString page = longReport();
  HtmlView view;
  view.resize(400, 300);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  view.showPage(page);
  const QTextDocument* shown = view.document();
  QVERIFY(shown->firstBlock().layout()->lineCount() > 0);
  QCOMPARE(shown->lastBlock().layout()->lineCount(), 0);
  QCoreApplication::processEvents();
  if (meanwhile == QLatin1String("show")) view.showPage(page);
  if (meanwhile == QLatin1String("resize")) {
    view.resize(300, 300);
    QTRY_COMPARE(shown->pageSize().width(), qreal(view.viewport()->width()));
    QCOMPARE(view.width(), 300);
  }
  const QString stopped = laidOutWhole(shown);
  QVERIFY2(stopped.isEmpty(), qPrintable(stopped));
  for (QTextBlock block = shown->begin(); block.isValid(); block = block.next())
    QVERIFY2(block.layout()->lineCount() > 0, qPrintable(block.text()));
  const int height = qRound(shown->documentLayout()->documentSize().height());
  QTRY_COMPARE(view.verticalScrollBar()->maximum(), height - view.viewport()->height());
  // Its turns have ended.
  QCOMPARE(turnsToCome(shown), 0);
}

// A view closed and deleted while its page is still being laid out leaves nothing behind
// that a later turn of the event loop would reach.
void TestHtmlView::goneWhileLayingOut() {
  auto* view = new HtmlView;
  QVERIFY(showsReport(*view, longReport()));
  const QPointer<QAbstractTextDocumentLayout> layout = view->document()->documentLayout();
  QCOMPARE(view->document()->lastBlock().layout()->lineCount(), 0);
  QVERIFY(turnsToCome(view->document()) > 0);
  view->close();
  delete view;
  QVERIFY(layout.isNull());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Select All takes the whole page while it is still being laid out, without waiting for the
// layout, by the key and by the Edit menu; a copy then holds all of it.
void TestHtmlView::selectAllWhileLaidOut_data() {
  QTest::addColumn<QString>("by");
  QTest::newRow("Ctrl+A") << QStringLiteral("keys");
  QTest::newRow("Edit menu") << QStringLiteral("Edit menu");
  QTest::newRow("the view's own menu") << QStringLiteral("view's menu");
}

// The item of the view's own menu (its right click) of that name, triggered; false when the
// menu or the item is not there.
static bool triggerInViewMenu(HtmlView& view, const QString& item) {
  QWidget* viewport = view.viewport();
  const QPoint at = viewport->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &event);
  const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return false;
  QAction* action = menu->findChild<QAction*>(item);
  const bool enabled = action && action->isEnabled();
  if (enabled) action->trigger();
  if (menu) menu->close();
  // The view runs the item once the menu is done with it.
  QCoreApplication::sendPostedEvents(&view, QEvent::MetaCall);
  return enabled;
}

void TestHtmlView::selectAllWhileLaidOut() {
  QFETCH(QString, by);
  MainMenuBar* bar = MainMenuBar::instance();
  HtmlView view;
  QVERIFY(showsReport(view, longReport()));
  view.activateWindow();
  view.setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), &view);
  const QTextDocument* shown = view.document();
  QCOMPARE(shown->lastBlock().layout()->lineCount(), 0);
  if (by == QLatin1String("Edit menu")) {
    bar->updateEditActions();
    bar->EditSelectAll->trigger();
  } else if (by == QLatin1String("view's menu")) {
    QVERIFY(triggerInViewMenu(view, QStringLiteral("select-all")));
  } else {
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  }
  const QTextCursor selected = view.textCursor();
  QCOMPARE(selected.selectionStart(), 0);
  QCOMPARE(selected.selectionEnd(), shown->characterCount() - 1);
  // Nothing was laid out for it.
  QCOMPARE(shown->lastBlock().layout()->lineCount(), 0);
  Shots::take(&view, QStringLiteral("htmlview-select-all"));
  if (by == QLatin1String("Edit menu")) {
    bar->updateEditActions();
    bar->EditCopy->trigger();
  } else if (by == QLatin1String("view's menu")) {
    QVERIFY(triggerInViewMenu(view, QStringLiteral("edit-copy")));
  } else {
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
  }
  QCOMPARE(QGuiApplication::clipboard()->text(), shownText(shown));
  QVERIFY(QGuiApplication::clipboard()->text().endsWith(
      QStringLiteral("2999 \u0643\u062A\u0627\u0628 \u6545\u4E8B \U0001F3EE words to wrap over "
                     "the view's width")));
}

// Runs the event loop while the view puts its texts in by itself, until all are in: empty
// then, else where it stopped. A turn puts texts in for about HtmlView::kLayoutTurnMs; a fill
// that puts none in for much longer than the slowest turn, sanitized, has stopped.
static QString filledByItself(const HtmlView& view) {
  constexpr int kStillMs = 10000;
  const QTextDocument* shown = view.document();
  int length = shown->characterCount();
  QElapsedTimer still;
  still.start();
  while (view.isFilling()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (shown->characterCount() != length) {
      length = shown->characterCount();
      still.restart();
    } else if (still.elapsed() > kStillMs) {
      return QStringLiteral("no text went in for %1 ms").arg(kStillMs);
    }
  }
  return {};
}

// A report of many long texts (of 40,000 characters) in one script or several, each over what
// is cut out of a page, in lines or in one line.
static QString longTextsReport(const QString& word, bool inLines, int texts = 12) {
  QString body;
  for (int i = 0; i < texts; ++i) {
    QString text;
    for (int n = 0; text.size() < 40000; ++n)
      text += QStringLiteral("%1 %2 %3").arg(i).arg(n).arg(word) +
              (inLines && n % 8 == 7 ? QStringLiteral("<br>") : QStringLiteral(" "));
    body += QStringLiteral("<h2>Text %1</h2><p>%2</p>").arg(i).arg(text);
  }
  return PageTemplate::FillPage(QStringLiteral("Report"), body + QStringLiteral("<p>The end</p>"));
}

void TestHtmlView::longTextsFilledOverTurns_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<bool>("inLines");
  QTest::addColumn<QString>("meanwhile");
  const QList<std::pair<const char*, QString>> scripts{
      {"Latin", QStringLiteral("keeper")},
      {"Arabic", QStringLiteral("\u0645\u0631\u062d\u0628\u0627")},
      {"Chinese", QStringLiteral("\u706f\u5854\u5b88\u62a4\u8005")},
      {"mixed", QStringLiteral("\u05e1\u05d9 \U0001F468\u200D\U0001F469\u200D\U0001F467 "
                               "cafe\u0301 \u6545\u4E8B \U0001F44D\U0001F3FD")}};
  for (const auto& [name, word] : scripts) {
    QTest::addRow("%s, in lines", name) << word << true << QString();
    QTest::addRow("%s, one line", name) << word << false << QString();
  }
  for (const char* meanwhile : {"Select All", "Copy", "print", "Ctrl+End", "scroll bar to its end",
                                "shown anew", "given other text", "closed"})
    QTest::addRow("mixed, %s", meanwhile)
        << scripts.last().second << true << QString::fromLatin1(meanwhile);
  // Where no emoji are made pictures, nothing else makes the copy's root frame.
  for (const char* meanwhile : {"Select All", "Copy"})
    QTest::addRow("Latin, %s", meanwhile)
        << scripts.first().second << true << QString::fromLatin1(meanwhile);
}

// The long texts of a report are put in on later turns, the first before anything shows: the
// page ends whole and in order, as it reads at once, in every script. Select All meanwhile
// takes the texts still to come as they come; Copy and the end of the page reached meanwhile
// put the rest in first; a print meanwhile is whole and leaves the view filling; a page shown
// anew, other text given, or the view closed, meanwhile leaves nothing behind.
void TestHtmlView::longTextsFilledOverTurns() {
  QFETCH(QString, word);
  QFETCH(bool, inLines);
  QFETCH(QString, meanwhile);
  // The mixed scripts take the longest to put in, their emoji made pictures: with twice the
  // texts, a few turns at the least on any machine, which shows that the fill goes on from
  // turn to turn by itself.
  const bool turnsCounted = meanwhile.isEmpty() && word.contains(QChar(0x05e1));
  const QString page = longTextsReport(word, inLines, turnsCounted ? 24 : 12);
  QTextDocument reference;
  reference.setHtml(page);
  PageDocument::partLongParagraphs(reference);
  auto view = std::make_unique<HtmlView>();
  QVERIFY(showsReport(*view, QString()));
  view->activateWindow();
  view->setFocus();
  view->showPage(page);
  QTextDocument* shown = view->document();
  QVERIFY(view->isFilling());
  const auto* fillTimer = view->findChild<QTimer*>(QStringLiteral("fillTimer"));
  QVERIFY(fillTimer);
  QSignalSpy turns(fillTimer, &QTimer::timeout);
  // The first texts are in before the first paint, the rest are still to come.
  QVERIFY(shownText(shown).contains(QStringLiteral("0 0 ") + word.first(2)));
  QVERIFY(shown->characterCount() < reference.characterCount());
  if (meanwhile.isEmpty() && word.contains(QChar(0x05e1)) && inLines) {
    QCoreApplication::processEvents();
    Shots::take(view.get(), QStringLiteral("htmlview-filling"));
  }
  QTemporaryDir dir;
  const QString printed = dir.filePath(QStringLiteral("filled.pdf"));
  if (meanwhile == QLatin1String("Select All")) {
    // At once, with the texts left still to come: the selection takes them in.
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(view->isFilling());
    QCOMPARE(view->textCursor().selectionStart(), 0);
    QCOMPARE(view->textCursor().selectionEnd(), shown->characterCount() - 1);
  } else if (meanwhile == QLatin1String("Copy")) {
    QTextCursor first(shown);
    first.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    view->setTextCursor(first);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!view->isFilling());
    QCOMPARE(QGuiApplication::clipboard()->text(), reference.toPlainText());
  } else if (meanwhile == QLatin1String("print")) {
    // A copy of its own, made whole, while the view goes on putting its texts in.
    QVERIFY(view->printToPdf(printed));
    QVERIFY(view->isFilling());
    QVERIFY(QFileInfo(printed).size() > 0);
  } else if (meanwhile == QLatin1String("Ctrl+End")) {
    QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(!view->isFilling());
    QTRY_VERIFY(shown->lastBlock().layout()->lineCount() > 0);
    QTRY_COMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
  } else if (meanwhile == QLatin1String("scroll bar to its end")) {
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(!view->isFilling());
  } else if (meanwhile == QLatin1String("shown anew")) {
    view->showPage(
        PageTemplate::FillPage(QStringLiteral("Report"), QStringLiteral("<p>Other</p>")));
    QVERIFY(!view->isFilling());
    QCOMPARE(shown->toPlainText().trimmed(), QStringLiteral("Report\nOther"));
    QTest::qWait(100);
    QCOMPARE(shown->toPlainText().trimmed(), QStringLiteral("Report\nOther"));
    return;
  } else if (meanwhile == QLatin1String("given other text")) {
    // Not through showPage: the texts left have no place in it and go.
    view->setPlainText(QStringLiteral("Other"));
    QTRY_VERIFY(!view->isFilling());
    QCOMPARE(shown->toPlainText(), QStringLiteral("Other"));
    return;
  } else if (meanwhile == QLatin1String("closed")) {
    const QPointer<QTimer> fill = view->findChild<QTimer*>(QStringLiteral("fillTimer"));
    QVERIFY(fill && fill->isActive());
    view->close();
    view.reset();
    QVERIFY(fill.isNull());
    QCoreApplication::processEvents();
    return;
  }
  const QString stuck = filledByItself(*view);
  QVERIFY2(stuck.isEmpty(), qPrintable(stuck));
  // Without a colour emoji font (the run with the DejaVu fonts alone) no pictures are made,
  // and the texts may all go in within one turn.
  if (turnsCounted && !picturedClusters(shown).isEmpty())
    QVERIFY2(turns.size() >= 2, qPrintable(QStringLiteral("%1 turns").arg(turns.size())));
  QCOMPARE(shown->blockCount(), reference.blockCount());
  for (QTextBlock block = shown->begin(), read = reference.begin(); block.isValid();
       block = block.next(), read = read.next())
    QCOMPARE(shownText(block), read.text());
  QCOMPARE(shownText(shown), reference.toPlainText());
  if (meanwhile == QLatin1String("Select All")) {
    QCOMPARE(view->textCursor().selectionStart(), 0);
    QCOMPARE(view->textCursor().selectionEnd(), shown->characterCount() - 1);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), reference.toPlainText());
  }
  if (meanwhile == QLatin1String("print")) {
    // The print made while the view still put its texts in holds them all, as one made now.
    const QString now = dir.filePath(QStringLiteral("now.pdf"));
    QVERIFY(view->printToPdf(now));
    const QString text = TestEnv::pdfText(printed);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    QCOMPARE(text, TestEnv::pdfText(now));
    QVERIFY(text.contains(QStringLiteral("The end")));
  }
  const QString stopped = laidOutWhole(shown);
  QVERIFY2(stopped.isEmpty(), qPrintable(stopped));
  QTRY_COMPARE(turnsToCome(shown), 0);
}

void TestHtmlView::largePageReadOnTheNextTurn_data() {
  QTest::addColumn<QString>("meanwhile");
  for (const char* meanwhile : {"", "Select All", "print", "shown anew", "closed"})
    QTest::newRow(*meanwhile ? meanwhile : "nothing") << QString::fromLatin1(meanwhile);
}

// A page too large to be made and read in one turn is read on the next: the page before
// shows until then. Select All and printing meanwhile read it first and take it whole; a
// page shown meanwhile takes its place, and a view closed meanwhile leaves nothing behind.
void TestHtmlView::largePageReadOnTheNextTurn() {
  QFETCH(QString, meanwhile);
  const QString large = PageTemplate::FillPage(
      QStringLiteral("Report"),
      QStringLiteral("<p>Large %1</p>")
          .arg(QStringLiteral("\u6545\u4E8B keeper ").repeated(HtmlView::kReadNextTurnFrom / 9)));
  QTextDocument reference;
  reference.setHtml(large);
  PageDocument::partLongParagraphs(reference);
  auto view = std::make_unique<HtmlView>();
  QVERIFY(showsReport(*view, QStringLiteral("<p>Before</p>")));
  view->showPage(large);
  const QTextDocument* shown = view->document();
  QVERIFY(view->isFilling());
  QCOMPARE(shown->toPlainText(), QStringLiteral("Report\nBefore"));
  if (meanwhile == QLatin1String("Select All")) {
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!shown->toPlainText().contains(QStringLiteral("Before")));
    QCOMPARE(view->textCursor().selectionEnd(), shown->characterCount() - 1);
  } else if (meanwhile == QLatin1String("print")) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.pdf"));
    QVERIFY(view->printToPdf(path));
    QVERIFY(!shown->toPlainText().contains(QStringLiteral("Before")));
    QVERIFY(TestEnv::pdfText(path).contains(QStringLiteral("Large")));
  } else if (meanwhile == QLatin1String("shown anew")) {
    view->showPage(
        PageTemplate::FillPage(QStringLiteral("Report"), QStringLiteral("<p>Other</p>")));
    QVERIFY(!view->isFilling());
    QTest::qWait(100);
    QCOMPARE(shown->toPlainText(), QStringLiteral("Report\nOther"));
    return;
  } else if (meanwhile == QLatin1String("closed")) {
    view.reset();
    QCoreApplication::processEvents();
    return;
  }
  const QString stuck = filledByItself(*view);
  QVERIFY2(stuck.isEmpty(), qPrintable(stuck));
  QCOMPARE(shown->toPlainText(), reference.toPlainText());
  if (meanwhile == QLatin1String("Select All"))
    QCOMPARE(view->textCursor().selectedText().size(), reference.characterCount() - 1);
}

// A page made on another thread shows once it is made, as the same page given whole shows; the
// page shown before stays until then. A page shown meanwhile takes its place.
void TestHtmlView::pageMadeAside() {
  const QString page = longTextsReport(QStringLiteral("\u706f\u5854 keeper"), true);
  QTextDocument reference;
  reference.setHtml(page);
  PageDocument::partLongParagraphs(reference);
  HtmlView view;
  QVERIFY(showsReport(view, QStringLiteral("<p>Before</p>")));
  const QThread* window = QThread::currentThread();
  std::atomic<bool> aside = false;
  std::atomic<bool> go = false;
  const QString path = view.showPage([&] {
    aside = QThread::currentThread() != window;
    while (!go) QThread::msleep(1);
    return page;
  });
  QVERIFY(view.isFilling());
  QTest::qWait(50);
  QVERIFY(view.document()->toPlainText().endsWith(QStringLiteral("Before")));
  go = true;
  const QString stuck = filledByItself(view);
  QVERIFY2(stuck.isEmpty(), qPrintable(stuck));
  QVERIFY(aside);
  QCOMPARE(view.pageFile(), path);
  QCOMPARE(shownText(view.document()), reference.toPlainText());
  PageFiles::finishWrites();
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.readAll() == page.toUtf8());

  // Replaced before it is made: it never shows, and its file goes.
  go = false;
  const QString replaced = view.showPage([&] {
    while (!go) QThread::msleep(1);
    return page;
  });
  const QString other = view.showPage(QStringLiteral("<p>Other</p>"));
  go = true;
  QTest::qWait(50);
  PageFiles::finishWrites();
  QCOMPARE(view.document()->toPlainText(), QStringLiteral("Other"));
  QVERIFY(!QFileInfo::exists(replaced));
  QCOMPARE(pageFiles(), QStringList{other});
}

// A text of millions of characters goes in a part at a time, no part longer than
// HtmlView::kFilledPerStep, and the page ends as it reads at once.
void TestHtmlView::longTextGoesInOverTurns() {
  QString text;
  for (int n = 0; text.size() < 1200000; ++n)
    text +=
        QStringLiteral("%1 keeper \u706f\u5854 \u0645\u0631\u062d\u0628\u0627 \U0001F3EE ").arg(n) +
        (n % 12 == 11 ? QStringLiteral("<br>") : QString());
  const QString page = PageTemplate::FillPage(
      QStringLiteral("Report"),
      QStringLiteral("<p>Before</p><p>Notes: %1</p><p>The end</p>").arg(text));
  QTextDocument reference;
  reference.setHtml(page);
  PageDocument::partLongParagraphs(reference);
  HtmlView view;
  QVERIFY(showsReport(view, QString()));
  QTextDocument* shown = view.document();
  int largest = 0;
  connect(shown, &QTextDocument::contentsChange, &view,
          [&largest, shown](int, int removed, int added) {
            if (shown->characterCount() > 1) largest = std::max(largest, added - removed);
          });
  view.showPage(page);
  QVERIFY(view.isFilling());
  largest = 0;
  const QString stuck = filledByItself(view);
  QVERIFY2(stuck.isEmpty(), qPrintable(stuck));
  QVERIFY2(largest <= HtmlView::kFilledPerStep + PageDocument::kLongestParagraph,
           qPrintable(QString::number(largest)));
  QCOMPARE(shown->blockCount(), reference.blockCount());
  for (QTextBlock block = shown->begin(), read = reference.begin(); block.isValid();
       block = block.next(), read = read.next())
    QCOMPARE(shownText(block), read.text());
}

void TestHtmlView::endReached_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("whileLaidOut");
  for (const bool whileLaidOut : {true, false}) {
    const char* when = whileLaidOut ? ", while laid out" : ", once laid out";
    QTest::addRow("Ctrl+End%s", when) << QStringLiteral("Ctrl+End") << whileLaidOut;
    QTest::addRow("End%s", when) << QStringLiteral("End") << whileLaidOut;
    QTest::addRow("scroll bar dragged%s", when) << QStringLiteral("drag") << whileLaidOut;
  }
}

// The scroll bar taken to its end and Ctrl+End show the end of the page, while it is laid
// out as well: the rest is laid out, and the view shows its end then.
void TestHtmlView::endReached() {
  QFETCH(QString, how);
  QFETCH(bool, whileLaidOut);
  HtmlView view;
  QVERIFY(showsReport(view, longReport()));
  view.setFocus();
  const QTextDocument* shown = view.document();
  if (!whileLaidOut) {
    const QString stopped = laidOutWhole(shown);
    QVERIFY2(stopped.isEmpty(), qPrintable(stopped));
  }
  QScrollBar* bar = view.verticalScrollBar();
  QTRY_VERIFY(bar->maximum() > 0);
  QCOMPARE(bar->value(), 0);
  if (how == QLatin1String("drag")) {
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    bar->setSliderDown(false);
  } else {
    QTest::keyClick(&view, Qt::Key_End,
                    how == QLatin1String("End") ? Qt::NoModifier : Qt::ControlModifier);
  }
  if (whileLaidOut) {
    // The rest is laid out over later turns, the view showing the end of the part laid out at
    // each: not all of it at once, for the end or for a view scrolled beyond the part laid out.
    QCOMPARE(shown->lastBlock().layout()->lineCount(), 0);
    QTextBlock last = shown->begin();
    while (last.next().isValid() && last.next().layout()->lineCount() > 0) last = last.next();
    const qreal laidOut = shown->documentLayout()->blockBoundingRect(last).bottom();
    QVERIFY(bar->value() > 0);
    QVERIFY2(
        bar->value() + view.viewport()->height() <= laidOut + 1,
        qPrintable(QStringLiteral("shows from %1, laid out to %2").arg(bar->value()).arg(laidOut)));
  }
  const QString stopped = laidOutWhole(shown);
  QVERIFY2(stopped.isEmpty(), qPrintable(stopped));
  const int height = qRound(shown->documentLayout()->documentSize().height());
  QTRY_COMPARE(bar->maximum(), height - view.viewport()->height());
  QTRY_COMPARE(bar->value(), bar->maximum());
  Shots::take(&view,
              QStringLiteral("htmlview-end-") + QString::fromLatin1(QTest::currentDataTag())
                                                    .replace(QLatin1Char(' '), QLatin1Char('-'))
                                                    .remove(QLatin1Char(',')));
  // Ctrl+Home goes back to the start.
  QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(bar->value(), 0);
}

void TestHtmlView::shortPageKeepsItsShapes_data() {
  QTest::addColumn<int>("words");
  QTest::addColumn<bool>("kept");
  QTest::newRow("a help article") << 600 << true;
  QTest::newRow("a long report") << HtmlView::kKeptShapedUpTo / 5 + 100 << false;
}

void TestHtmlView::shortPageKeepsItsShapes() {
  // A short page keeps its text shaped between paints, so that a resize of the window
  // repaints it without shaping it again; it shows the same as a page shaped anew for each
  // paint, at its first width and after a resize.
  QFETCH(int, words);
  QFETCH(bool, kept);
  const QString page =
      PageTemplate::FillPage(QStringLiteral("Heading – عنوان"),
                             QStringLiteral("<p>%1</p><p>كتاب جديد 故事 📖 <b>bold</b></p>")
                                 .arg(QStringLiteral("word ").repeated(words)));
  HtmlView view;
  HtmlView reference;
  for (HtmlView* v : {&view, &reference}) {
    v->resize(390, 300);
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v));
    v->showPage(page);
  }
  const QTextDocument* shown = view.document();
  QCOMPARE(shown->blockCount(), reference.document()->blockCount());
  QVERIFY(shown->blockCount() > 2);
  for (int i = 0; i < shown->blockCount(); ++i) {
    QCOMPARE(shown->findBlockByNumber(i).layout()->cacheEnabled(), kept);
    // The reference shapes anew for every paint.
    reference.document()->findBlockByNumber(i).layout()->setCacheEnabled(false);
  }
  if (!kept) return;
  for (const QSize size : {QSize(390, 300), QSize(311, 240), QSize(520, 300)}) {
    view.resize(size);
    reference.resize(size);
    // Resizes in quick succession count as a drag, after which the text is wrapped anew
    // once they pause: the two are compared once both have.
    for (const HtmlView* v : {&view, &reference}) {
      const auto* pause = v->findChild<QTimer*>(QStringLiteral("rewrapTimer"));
      QVERIFY(pause);
      QTRY_VERIFY(!pause->isActive());
    }
    QCoreApplication::processEvents();
    QCOMPARE(view.grab().toImage(), reference.grab().toImage());
  }
}

void TestHtmlView::dragWrapsOnceItPauses_data() {
  QTest::addColumn<QList<int>>("widths");  // the view's width at each step of the drag
  QList<int> wider;
  QList<int> narrower;
  QList<int> outAndBack;
  for (int i = 1; i <= 12; ++i) {
    wider << 390 + 16 * i;
    narrower << 390 - 12 * i;
  }
  for (int i = 1; i <= 12; ++i) outAndBack << 390 + 16 * (i <= 6 ? i : 12 - i);
  QTest::newRow("wider") << wider;
  QTest::newRow("narrower") << narrower;
  QTest::newRow("out and back") << outAndBack;
}

void TestHtmlView::dragWrapsOnceItPauses() {
  // Dragging the window's edge resizes the help panel step after step. Wrapping its text
  // anew shapes all of it again, so a drag does that only now and then; at every step the
  // text still fits the view, and once the drag pauses the view shows exactly what it
  // shows when resized to the end width at once.
  QFETCH(QList<int>, widths);
  const QString page = PageTemplate::FillPage(
      QStringLiteral("Heading – عنوان"),
      QStringLiteral("<p>%1</p><p>كتاب جديد 故事 📖 <b>bold</b> %1</p>")
          .arg(QStringLiteral("A word or two on the story's throughline. ").repeated(12)));
  QWidget window;
  window.resize(1200, 400);
  HtmlView view(&window);
  HtmlView reference(&window);
  for (HtmlView* v : {&view, &reference}) {
    v->setGeometry(v == &view ? 0 : 600, 0, 390, 300);
    v->showPage(page);
  }
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* pause = view.findChild<QTimer*>(QStringLiteral("rewrapTimer"));
  QVERIFY(pause);
  QTRY_VERIFY(!pause->isActive());
  const QTextDocument* shown = view.document();
  QCOMPARE(shown->pageSize().width(), view.viewport()->width());

  // The steps follow one another without a pause, however slowly this build runs them.
  pause->setInterval(60 * 1000);
  int wraps = 0;
  for (const int width : widths) {
    const qreal before = shown->pageSize().width();
    view.resize(width, 300);
    if (shown->pageSize().width() != before) ++wraps;
    QVERIFY2(shown->pageSize().width() <= view.viewport()->width(),
             qPrintable(QStringLiteral("text %1 wide in a view of %2")
                            .arg(shown->pageSize().width())
                            .arg(view.viewport()->width())));
    QVERIFY(!view.horizontalScrollBar()->isVisible());
    QVERIFY(shown->documentLayout()->documentSize().height() > 0);
  }
  QVERIFY2(wraps <= widths.size() / 3, qPrintable(QStringLiteral("%1 wraps").arg(wraps)));
  // Then the drag pauses.
  QVERIFY(pause->isActive());
  pause->setInterval(HtmlView::kRewrapPauseMs);
  pause->start();

  reference.resize(widths.last(), 300);
  QTRY_COMPARE(shown->pageSize().width(), view.viewport()->width());
  QCOMPARE(view.verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
  QCOMPARE(view.grab().toImage(), reference.grab().toImage());
}

void TestHtmlView::pageFolderGoneAfterQuit() {
  const QString folder = PageFiles::folder();
  QVERIFY(QFileInfo::exists(folder));
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  qApp->exec();
  QVERIFY(!QFileInfo::exists(folder));
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestHtmlView test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_htmlview.moc"
