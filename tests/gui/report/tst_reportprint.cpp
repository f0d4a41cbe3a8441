#include "core/report/ReportFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Busy.h"
#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/model/Narvex.h"
#include "core/pages/PageTemplate.h"
#include "core/projects/ProjectStore.h"
#include "core/report/NarvexReport.h"
#include "gui/app/App.h"
#include "gui/document/SaveQuestion.h"
#include "gui/report/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGlyphRun>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {
// The child that prints a long report into a PDF file until a signal ends its run, and the one
// that prints it by the printer (to a PDF file) until it is killed.
const char kPrintUntilSignal[] = "--print-until-signal";
const char kPrintUntilKilled[] = "--print-until-killed";

// Child: prints a report of long mixed-script notes, so long that printing it takes well over
// the ending wait, into the file at path (as a PDF file, else by the printer), in a run of the
// application object that signals end; says "printing" once the busy display shows, and how
// the print ended.
int printUntilSignal(int argc, char** argv, bool byPrinter) {
  const QString path = QString::fromLocal8Bit(argv[2]);
  App app(argc, argv);
  App::Steps none;
  for (std::function<void()>* step :
       {&none.startUpdateCheck, &none.startDbOpening, &none.makeMf, &none.makeNx,
        &none.buildWindows, &none.dbConnect, &none.makeStatistic, &none.showLogin, &none.closeDb,
        &none.stopStatistic})
    *step = [] {};
  app.setSteps(none);
  HtmlView view;
  view.resize(900, 700);
  view.show();
  // Forty notes of 80,000 characters in lines, as a long report holds them.
  QString notes;
  for (int n = 0; n < 40; ++n) {
    QString note;
    for (int line = 0; note.size() < 80000; ++line)
      note += QStringLiteral(
                  "%1 %2 \u0645\u0631\u062d\u0628\u0627 \u706f\u5854\u5b88 \U0001F3EE keeper "
                  "\U0001F468\u200D\U0001F469\u200D\U0001F467 \u05e1\u05d9\u05e4\u05d5\u05e8<br>")
                  .arg(n)
                  .arg(line);
    notes += QStringLiteral("<h2>Notes %1</h2><p>%2</p>").arg(n).arg(note);
  }
  struct Told final : QObject {
    bool told = false;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (!told && event->type() == QEvent::Paint &&
          watched->objectName() == QLatin1String("lblBusyWhat")) {
        told = true;
        std::printf("printing\n");
        std::fflush(stdout);
      }
      return false;
    }
  } told;
  app.installEventFilter(&told);
  QTimer::singleShot(0, &view, [&] {
    view.showPage(PageTemplate::FillPage(QStringLiteral("Report"), notes));
    HtmlView::setPrintDialog([&path](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    });
    const bool printed = byPrinter ? view.print(true) : view.printToPdf(path);
    std::printf("%s\n", printed ? "printed" : "stopped");
    std::fflush(stdout);
  });
  const int status = app.run();
  std::printf("ended\n");
  std::fflush(stdout);
  return status;
}

// A display of long work that sees, at each step, the copy of the page that a view prints, and
// from the first step that finds it counts the edits that put text into it and the most
// characters one put in.
class CopyWatch final : public Busy::Display {
public:
  explicit CopyWatch(const HtmlView& view)
      : m_view(view), m_before(view.findChildren<QTextDocument*>()) {
    Busy::install(this);
  }
  ~CopyWatch() override { Busy::install(nullptr); }
  CopyWatch(const CopyWatch&) = delete;
  CopyWatch& operator=(const CopyWatch&) = delete;

  void step(const QString&) override {
    if (m_copy) return;
    for (QTextDocument* document : m_view.findChildren<QTextDocument*>()) {
      if (m_before.contains(document)) continue;
      m_copy = document;
      m_count = document->characterCount();
      QObject::connect(document, &QTextDocument::contentsChanged, document, [this, document] {
        const int count = document->characterCount();
        if (count <= m_count) return;
        ++puts;
        largest = std::max(largest, count - m_count);
        m_count = count;
      });
    }
  }
  void stepAside() override {}

  int puts = 0;
  int largest = 0;

private:
  const HtmlView& m_view;
  const QList<QTextDocument*> m_before;
  QPointer<QTextDocument> m_copy;
  int m_count = 0;
};

// The text of the PDF's pages without the page numbers at their feet, blanks left out.
QString printedText(const QString& path) {
  QStringList pages = TestEnv::pdfText(path).split(QLatin1Char('\f'));
  for (qsizetype page = 0; page < pages.size(); ++page) {
    const QString text = pages.at(page).trimmed();
    if (text.endsWith(QString::number(page + 1)))
      pages[page] = text.chopped(QString::number(page + 1).size());
  }
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return pages.join(QString()).remove(blanks);
}

// Numbered words in lines of 80 characters, n characters: a word printed twice, left out or out
// of its place shows.
QString numberedLines(qsizetype n) {
  QString words;
  for (int i = 0; words.size() < n; ++i) words += QStringLiteral("w%1 ").arg(i);
  words.truncate(n);
  for (qsizetype i = 80; i < words.size(); i += 81) words[i] = QLatin1Char('\n');
  return words;
}

// A print dialog that declines every print and keeps the name the printer's job carried
// (the test's cleanup puts the real dialog back).
struct DecliningDialog {
  DecliningDialog() {
    HtmlView::setPrintDialog([this](QPrinter& printer, QWidget*) {
      asked = printer.docName();
      return false;
    });
  }
  QString asked;
};
}  // namespace

// The reports shown in the viewer print, and what is printed reads back from the PDF.
class TestReportPrint : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void reportsPrintToPdf_data();
  void reportsPrintToPdf();
  void printDialogDecides();
  void printerTakesTheName_data();
  void printerTakesTheName();
  void printNameFitsAFileSystem_data();
  void printNameFitsAFileSystem();
  void unwritablePdfFails();
  void printRemovesLeftoverParts();
  void longNotesPrintWhole_data();
  void longNotesPrintWhole();
  void printWhileTheViewFills();
  void manyPagesPrintWhole();
  void rightToLeftValuesReadAsTyped_data();
  void rightToLeftValuesReadAsTyped();
  void signalEndsALongPrint_data();
  void signalEndsALongPrint();

private:
  QTemporaryDir m_dir;
  std::unique_ptr<Db> m_db;
  Narvex m_nx;
  RecordingMessages m_messages;
  std::optional<ProcessState> m_state;
};

void TestReportPrint::initTestCase() {
  m_db = ReportFixture::createDb(m_dir.filePath(QStringLiteral("report.db")));
  QVERIFY(m_db);
  ReportFixture::fill(m_nx);
}

void TestReportPrint::init() { m_state.emplace(); }

void TestReportPrint::cleanup() {
  HtmlView::setPrintDialog({});
  m_state.reset();
}

void TestReportPrint::cleanupTestCase() { QCOMPARE(m_messages.messages(), QStringList()); }

void TestReportPrint::reportsPrintToPdf_data() {
  QTest::addColumn<bool>("compact");
  QTest::addColumn<QStringList>("texts");
  // The title as typed, markup and all, and the throughlines' story points.
  QTest::newRow("full") << false << QStringList{"Your Narvex",
                                                "The <b>Keeper</b> & \"Light\"",
                                                "Overall Problem Class: Activity",
                                                "Concern 7",
                                                "SCENE STRUCTURE",
                                                "Mara <Keeper> (She / Her)"};
  QTest::newRow("compact") << true << QStringList{"Main Character",   "Overall Story",
                                                  "Impact Character", "Relationship Story",
                                                  "Fixed Attitude",   "Activity",
                                                  "Manipulation",     "Situation",
                                                  "Element 63"};
}

void TestReportPrint::reportsPrintToPdf() {
  QFETCH(bool, compact);
  QFETCH(QStringList, texts);
  HtmlView view;
  view.resize(900, 700);
  view.showPage(compact ? NarvexReport::compact(m_nx, *m_db) : NarvexReport::full(m_nx, *m_db));
  const QString path =
      m_dir.filePath(compact ? QStringLiteral("compact.pdf") : QStringLiteral("full.pdf"));
  QVERIFY(view.printToPdf(path));
  const QString text = TestEnv::pdfText(path);
  QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
  for (const QString& expected : texts) QVERIFY2(text.contains(expected), qPrintable(expected));
}

void TestReportPrint::printDialogDecides() {
  HtmlView view;
  view.showPage(NarvexReport::compact(m_nx, *m_db));
  const QString path = m_dir.filePath(QStringLiteral("printer.pdf"));
  int asked = 0;
  HtmlView::setPrintDialog([&](QPrinter& printer, QWidget* parent) {
    ++asked;
    if (parent != &view) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return asked == 1;  // print the first time, cancel the second
  });
  QVERIFY(view.print(true));
  QVERIFY(TestEnv::pdfText(path).contains(QStringLiteral("Relationship Story")));
  QFile::remove(path);
  QVERIFY(!view.print(true));
  QCOMPARE(asked, 2);
  QVERIFY(!QFile::exists(path));
}

void TestReportPrint::printerTakesTheName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("docName");
  QTest::newRow("title") << "The Keeper"
                         << "The Keeper";
  QTest::newRow("no file name holds these") << "Sun/Moon: \"Light\""
                                            << "Sun_Moon_ _Light_";
  // The print dialog takes a dot before a word for an extension and drops it.
  QTest::newRow("dot before a word") << "Draft 2.0"
                                     << "Draft 2.0.pdf";
  QTest::newRow("dot before a blank") << "Dr. No"
                                      << "Dr. No";
}

// The name given is what the printer's job carries and a PDF printer proposes as file.
void TestReportPrint::printerTakesTheName() {
  QFETCH(QString, name);
  QFETCH(QString, docName);
  HtmlView view;
  view.showPage(NarvexReport::compact(m_nx, *m_db));
  DecliningDialog dialog;
  QVERIFY(!view.print(true, name));
  QCOMPARE(dialog.asked, docName);
}

// However long the title, the file name a PDF printer proposes for it takes at most the 255
// bytes of UTF-8 a file name may have: the title is cut, only as far as needed and between
// characters as the reader sees them. A file of that name can be made.
void TestReportPrint::printNameFitsAFileSystem_data() {
  QTest::addColumn<QString>("name");
  QTest::newRow("Latin letters")
      << QStringLiteral("The keeper counts the stairs. ").repeated(34000);
  QTest::newRow("mixed scripts")
      << QStringLiteral("\u0645\u0631\u062d\u0628\u0627 \u4f60\u597d \U0001F469\u200D\U0001F467 ")
             .repeated(30000);
  QTest::newRow("letters with accents") << QStringLiteral("e\u0301\u0323").repeated(40000);
  QTest::newRow("a dot before a word") << QStringLiteral("Draft 2.0 ").repeated(30000);
}

void TestReportPrint::printNameFitsAFileSystem() {
  QFETCH(QString, name);
  HtmlView view;
  view.showPage(NarvexReport::compact(m_nx, *m_db));
  DecliningDialog dialog;
  QVERIFY(!view.print(true, name));
  const QString& docName = dialog.asked;
  // The dialog proposes the name without the extension it ends in, and with ".pdf".
  static const QRegularExpression extension(QStringLiteral("(.*)\\.\\S+"));
  const QRegularExpressionMatch match = extension.match(docName);
  const QString file = (match.hasMatch() ? match.captured(1) : docName) + QStringLiteral(".pdf");
  QVERIFY2(file.toUtf8().size() <= 255, qPrintable(QString::number(file.toUtf8().size())));

  const QString kept = file.chopped(4);
  const QString safe = ProjectStore::fileNamePart(name);
  QVERIFY(safe.startsWith(kept));
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, safe);
  graphemes.setPosition(kept.size());
  QVERIFY(graphemes.isAtBoundary());
  const qsizetype next = graphemes.toNextBoundary();
  QVERIFY(file.toUtf8().size() + safe.sliced(kept.size(), next - kept.size()).toUtf8().size() >
          255);

  QFile made(m_dir.filePath(file));
  QVERIFY2(made.open(QIODevice::WriteOnly), qPrintable(made.errorString()));
  made.remove();
}

void TestReportPrint::unwritablePdfFails() {
  HtmlView view;
  view.showPage(NarvexReport::compact(m_nx, *m_db));
  const QString path = m_dir.filePath(QStringLiteral("missing/folder/report.pdf"));
  QVERIFY(!view.printToPdf(path));
  QVERIFY(!QFile::exists(path));
}

// A print by the printer into a file, its run killed midway, leaves the part file it wrote
// beside the name chosen. The next print into that folder removes such leftovers of earlier
// runs and nothing else: not a leftover written to lately (another program may be printing
// into it), nor any file of the writer's, whatever its name looks like.
void TestReportPrint::printRemovesLeftoverParts() {
  const QTemporaryDir folder;
  QDir dir(folder.path());
  const QString target = folder.filePath(QStringLiteral("report.pdf"));
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kPrintUntilKilled), target});
  QVERIFY(child.waitForStarted());
  // Killed once its part file holds the first of what it prints. Its first page can take
  // minutes under the sanitizers beside a full suite (over two at a load of 40): the wait ends
  // as soon as it comes.
  const auto parts = [&dir] {
    return dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  };
  QVERIFY2(QTest::qWaitFor(
               [&] {
                 const QFileInfoList found = parts();
                 return child.state() != QProcess::Running ||
                        (found.size() == 1 && found.first().size() > 0);
               },
               600000),
           "the child wrote nothing");
  QCOMPARE(child.state(), QProcess::Running);
  child.kill();
  QVERIFY(child.waitForFinished(120000));
  QCOMPARE(parts().size(), 1);
  const QString left = parts().first().fileName();
  QVERIFY2(left != QLatin1String("report.pdf"), qPrintable(left));

  const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
  const auto age = [&folder](const QString& name, const QDateTime& modified) {
    QFile file(folder.filePath(name));
    return file.open(QIODevice::ReadWrite) &&
           file.setFileTime(modified, QFileDevice::FileModificationTime);
  };
  const auto make = [&](const QString& name, const QByteArray& content) {
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.flush() && file.setFileTime(before, QFileDevice::FileModificationTime);
  };
  QVERIFY(age(left, before));
  // The leftover as another program's print would be writing it now, under a name of the same
  // kind: that print goes on.
  QString running = left;
  running.replace(
      running.size() - 6, 1,
      running.at(running.size() - 6) == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0'));
  QVERIFY(QFile::copy(folder.filePath(left), folder.filePath(running)));
  QVERIFY(age(running, QDateTime::currentDateTime()));
  // The writer's own files, untouched for as long: names like a print's part file, and one of
  // the kind the program gives, which holds something else.
  QFile leftover(folder.filePath(left));
  QVERIFY(leftover.open(QIODevice::ReadOnly));
  const QByteArray printed = leftover.readAll();
  leftover.close();
  const QStringList writers{
      QStringLiteral(".print-abc.part"), QStringLiteral(".print-12345678.part"),
      QStringLiteral(".print-0a1b2c3d.part"), QStringLiteral("print-123.part"),
      QStringLiteral(".narvex-print-0123456789abcdef.part")};
  for (const QString& name : writers)
    QVERIFY(make(name, QByteArrayLiteral("%PDF-1.4 my own notes")));
  // What the program printed, under names of the writer's.
  for (const QString& name :
       {left + QStringLiteral(".pdf"), QStringLiteral(".narvex-print-1.part")})
    QVERIFY(make(name, printed));

  HtmlView view;
  view.showPage(NarvexReport::compact(m_nx, *m_db));
  HtmlView::setPrintDialog([&target](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    return true;
  });
  QVERIFY(view.print(true));
  QStringList kept = writers;
  kept << running << left + QStringLiteral(".pdf") << QStringLiteral(".narvex-print-1.part")
       << QStringLiteral("report.pdf");
  kept.sort();
  QStringList found = dir.entryList(QDir::Files | QDir::Hidden);
  found.sort();
  QCOMPARE(found, kept);
  QVERIFY(TestEnv::pdfText(target).contains(QStringLiteral("Relationship Story")));
}

void TestReportPrint::longNotesPrintWhole_data() {
  QTest::addColumn<QString>("notes");
  // Numbered words, so that a word printed twice, left out or out of its place shows.
  QString words;
  for (int i = 0; words.size() < 250000; ++i) words += QStringLiteral("w%1 ").arg(i);
  QString lines = words;
  for (qsizetype i = 80; i < lines.size(); i += 81) lines[i] = QLatin1Char('\n');
  QTest::newRow("one line of 250,000 characters") << words;
  QTest::newRow("250,000 characters in lines of 80") << lines;
}

// The notes stay whole in the report however long they are, and so a paragraph of the report
// can run over a hundred pages: it prints, every word of it once and in its place. The copy
// printed takes a long note in parts, smaller than those the view puts in, with the window
// painted between (the busy display's steps): from the first step on, it takes the rest of
// the note in many.
void TestReportPrint::longNotesPrintWhole() {
  QFETCH(QString, notes);
  Narvex nx;
  ReportFixture::fill(nx);
  nx.QNotes.at(0) = notes;
  HtmlView view;
  view.resize(900, 700);
  view.showPage(NarvexReport::full(nx, *m_db));
  const QString path = m_dir.filePath(QStringLiteral("notes.pdf"));
  {
    const CopyWatch copy(view);
    QVERIFY(view.printToPdf(path));
    QVERIFY2(copy.puts > 2, qPrintable(QString::number(copy.puts)));
    QVERIFY2(copy.largest <= 2 * HtmlView::kPrintedPerPut,
             qPrintable(QString::number(copy.largest)));
  }
  const QString printed = printedText(path);
  QVERIFY2(!printed.isEmpty(), "pdftotext read nothing");
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QString whole = QString(notes).remove(blanks);
  const qsizetype at = printed.indexOf(whole.first(40));
  QVERIFY(at >= 0);
  QCOMPARE(printed.sliced(at, std::min(whole.size(), printed.size() - at)), whole);
  QVERIFY(printed.contains(QStringLiteral("SCENESTRUCTURE")));
}

// Printed at once after it is shown, while the view still puts in a note of 900,000
// characters and lays it out: the print holds all of the note once and in its order, and the
// view, left as it was, goes on to show it whole.
void TestReportPrint::printWhileTheViewFills() {
  const QString note = numberedLines(900000);
  Narvex nx;
  ReportFixture::fill(nx);
  nx.QNotes.at(0) = note;
  HtmlView view;
  view.resize(900, 700);
  view.show();
  view.showPage(NarvexReport::full(nx, *m_db));
  QVERIFY(view.isFilling());
  const QString path = m_dir.filePath(QStringLiteral("filling.pdf"));
  QVERIFY(view.printToPdf(path));
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  const QString whole = QString(note).remove(blanks);
  const QString printed = printedText(path);
  const qsizetype at = printed.indexOf(whole.first(40));
  QVERIFY2(at >= 0, "the note's start was not printed");
  QCOMPARE(printed.sliced(at, std::min(whole.size(), printed.size() - at)), whole);
  QCOMPARE(printed.count(whole.first(40)), 1);
  QTRY_VERIFY_WITH_TIMEOUT(!view.isFilling(), 120000);
  QVERIFY(view.document()->toPlainText().remove(blanks).contains(whole));
}

// A report of thousands of pages prints every page, from its first to its last: here a
// paragraph after room of some 3,000 pages. The sanitized build prints a tenth of them, pages
// of the same kind: the plain build's run checks the thousands, and each page costs ten times
// as much under the sanitizers.
#ifdef __SANITIZE_ADDRESS__
constexpr int kManyPagesRoomPx = 300000;
#else
constexpr int kManyPagesRoomPx = 3000000;
#endif

void TestReportPrint::manyPagesPrintWhole() {
  HtmlView view;
  view.resize(900, 700);
  view.showPage(QStringLiteral("<html><body><p>start</p>"
                               "<p style=\"margin-top: %1px\">end</p></body></html>")
                    .arg(kManyPagesRoomPx));
  const QString path = m_dir.filePath(QStringLiteral("pages.pdf"));
  QVERIFY(view.printToPdf(path));
  const QStringList printed = TestEnv::pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  QVERIFY2(printed.size() > kManyPagesRoomPx / 1200, qPrintable(QString::number(printed.size())));
  // The first page and the last hold their paragraphs and their numbers.
  QCOMPARE(printed.first().simplified(), QStringLiteral("start 1"));
  QCOMPARE(printed.last().simplified(), QStringLiteral("end %1").arg(printed.size()));
}

void TestReportPrint::rightToLeftValuesReadAsTyped_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("left");   // stands further left than
  QTest::addColumn<QString>("right");  // this, when the value reads as typed
  QTest::newRow("Arabic: the mark at its left end")
      << QString::fromUtf8("مرحبا بالعالم (2)!") << QStringLiteral("!") << QString::fromUtf8("م");
  QTest::newRow("Arabic: the mark left of the number")
      << QString::fromUtf8("مرحبا بالعالم (2)!") << QStringLiteral("!") << QStringLiteral("2");
  QTest::newRow("Hebrew: the year at its right end")
      << QString::fromUtf8("1948 סיפור על ירושלים") << QString::fromUtf8("ס")
      << QStringLiteral("1948");
}

// A right-to-left title or name after its label reads as typed, on screen and so in print:
// its own characters, digits and marks in their places, all of them after the label.
void TestReportPrint::rightToLeftValuesReadAsTyped() {
  QFETCH(QString, value);
  QFETCH(QString, left);
  QFETCH(QString, right);
  QVERIFY(
      m_db->query(QStringLiteral("UPDATE NXCharacters SET CharacterName = ? WHERE id = 1"), {value})
          .exec());
  Narvex nx;
  ReportFixture::fill(nx);
  nx.StoryData.at(0) = value;
  HtmlView view;
  view.resize(900, 700);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  view.showPage(NarvexReport::full(nx, *m_db));
  QVERIFY(m_db->exec(
      QStringLiteral("UPDATE NXCharacters SET CharacterName = 'Mara <Keeper>' WHERE id = 1")));
  const QTextDocument* shown = view.document();
  for (const QString& label :
       {QStringLiteral("Story Title: "), QStringLiteral("Character name: ")}) {
    const QTextBlock block = shown->find(label).block();
    QVERIFY2(block.isValid(), qPrintable(label));
    shown->documentLayout()->blockBoundingRect(block);
    const QString text = block.text();
    const qsizetype start = text.indexOf(label) + label.size();
    const QTextLine line = block.layout()->lineForTextPosition(int(start));
    QVERIFY(line.isValid());
    // The middle of the part's glyphs as the line shows them; -1 when it is not in the line.
    const auto x = [&](const QString& part, qsizetype from) {
      const qsizetype at = text.indexOf(part, from);
      QRectF glyphs;
      if (at >= 0)
        for (const QGlyphRun& run : line.glyphRuns(int(at), int(part.size())))
          glyphs |= run.boundingRect();
      return glyphs.isEmpty() ? -1.0 : glyphs.center().x();
    };
    QVERIFY2(x(left, start) >= 0 && x(right, start) >= 0, qPrintable(text));
    QVERIFY2(x(left, start) < x(right, start),
             qPrintable(label + left + QStringLiteral(" | ") + right));
    // After the label, which reads left to right.
    const qreal labelEnd = x(label.trimmed(), 0);
    QVERIFY(labelEnd >= 0);
    QVERIFY(x(left, start) > labelEnd);
  }
}

void TestReportPrint::signalEndsALongPrint_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("into a PDF file") << QString::fromLatin1(kPrintUntilSignal);
  QTest::newRow("by the printer into a file") << QString::fromLatin1(kPrintUntilKilled);
}

// SIGTERM while a long report prints ends the run within the program's ending wait, as it ends
// a run whose window shows: the print stops where it is, and its file is neither written nor
// left half-written, nor is the printer's part file left beside it.
void TestReportPrint::signalEndsALongPrint() {
  QFETCH(QString, how);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("report.pdf"));
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), {how, path});
  QVERIFY(child.waitForStarted());
  // Starting a child and showing its report: a while on a loaded machine or sanitized.
  QElapsedTimer started;
  started.start();
  while (!child.readAllStandardOutput().contains("printing") && started.elapsed() < 120000) {
    QVERIFY2(child.state() == QProcess::Running, "the child ended before printing");
    child.waitForReadyRead(100);
  }
  QVERIFY2(child.state() == QProcess::Running, "the child did not print");
  // Within the program's ending wait, and as much again as the child took to start printing:
  // a step of the print takes longer where everything does (a loaded machine, the
  // sanitizers), while a print that went on after the signal would take minutes more.
  const qint64 bound = SaveQuestion::EndingWaitMs + started.elapsed();
  QElapsedTimer signalled;
  signalled.start();
  ::kill(pid_t(child.processId()), SIGTERM);
  // The run has ended once its event loop has: what the process does after (the sanitizers'
  // checks) is no part of it.
  QByteArray told;
  while (!told.contains("ended") && signalled.elapsed() < bound &&
         child.state() == QProcess::Running) {
    child.waitForReadyRead(20);
    told += child.readAllStandardOutput();
  }
  told += child.readAllStandardOutput();
  const qint64 ms = signalled.elapsed();
  const bool ended = told.contains("ended");
  if (!ended) child.kill();
  QVERIFY(child.waitForFinished(120000));
  QVERIFY2(ended, qPrintable(QStringLiteral("the run had not ended %1 ms after the signal: %2")
                                 .arg(ms)
                                 .arg(QString::fromLatin1(told.simplified()))));
  QVERIFY2(told.contains("stopped"), told.constData());
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

int main(int argc, char** argv) {
  if (argc == 3 && qstrcmp(argv[1], kPrintUntilSignal) == 0)
    return printUntilSignal(argc, argv, false);
  if (argc == 3 && qstrcmp(argv[1], kPrintUntilKilled) == 0)
    return printUntilSignal(argc, argv, true);
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestReportPrint test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_reportprint.moc"
