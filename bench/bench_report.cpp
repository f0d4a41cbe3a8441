// Report benchmark: builds the full and the compact narvex report of a filled project on
// a copy of the shipped database and compares each with the cold start of a bare Qt
// window measured in the same run (see BenchDisplay.h). Goal: each report within half the
// window's time.
//
// Then the report of a project whose one-line values (the title, the eight character names)
// hold 1,000,000 characters, once in Latin letters and once in Arabic, Chinese and emoji
// mixed: the Narvex page, in a window maximised, switched to Details until the report is shown
// and laid out whole, and that report printed to a PDF file (goal: each at most a second); then
// the same with a note of 1,000,000 characters without a line break, which the report shows
// whole.
//
// Then the Details of a character whose Motivation note holds 2 MB in Arabic, Chinese and
// emoji mixed, written in lines of 80: laid out whole at once (goal: at most a second), until
// shown (goal: at most a second), and laid out whole while the event loop runs, with the
// longest time a paint of the window waited meanwhile (goal: 250 ms); the report printed to a
// PDF file with a note of 1,000,000 such characters, with the longest wait for a paint
// meanwhile (goals: at most five seconds, and 250 ms); and, in a fresh process of this
// program, the main window's Print ... with the 2 MB note in lines until the print dialog is
// shown (goal: at most a second). Between them, Select All in the Details of the 2 MB note in
// lines while the view lays it out, until the selection is painted (goal: at most a second).
//
// Then, in a child of this program, the main window maximised (1920x1200 with the window
// manager that the benchmark starts on its own display, see BenchDisplay.h) on the long-texts
// project: every long text field holds as much as an import takes in all, in Arabic, Chinese and
// emoji mixed, written in lines of 80 (made by another child in the application's database of a
// data folder of the run), chosen by a press in the project list. Its Details until shown (goal:
// at most a second), with the longest stall from the press until it is laid out whole (goal:
// 250 ms); and, with the longest stall (goal: 250 ms each): the report printed to a PDF file by
// a press on Print ... as soon as it shows, while the view still puts its texts in; its end
// reached by Ctrl+End and by the scroll bar's handle dragged to its end; Select All and Copy, by
// the keys and by the view's own menu, and the copy pasted as HTML by another program (a child
// of this one); the mouse's selections: a drag from the first line to between two paragraphs and
// on past the view's foot, held there; a short drag over the first lines and Shift with a
// click between two paragraphs; a triple click with a drag and a double click with a drag past
// the foot. Each of these starts 1, 5 and 15 seconds after the press on Details (kMomentsMs), a
// run of its own, unless the report is laid out whole before the moment comes (the run is then
// not made, and the report says so). At the same moments, Story Data pressed and 40 keys typed
// into its title while the report is still to be laid out, the slowest key (goal: 100 ms) and
// the 90th percentile (goal: 16 ms) from the key until the field is painted; and a second after
// Details, Story Data pressed and the processor time of the window's thread over four seconds,
// in milliseconds a second (goal: 50 ms). Then the project whose one note holds 8,000,000
// characters in lines: its Details, with the longest stall until laid out whole, and its report
// printed by a press on Print ... a second after Details (goals: 250 ms). Last, in fresh
// processes, the first Details after the long-texts project is opened through the main window:
// until shown (goal: at most a second) and the longest stall until it is laid out whole (goal:
// 250 ms); and the project of that one note chosen by a press in the main window's list, the
// longest stall from the press until the window has stood still for a second (goal: 250 ms).
//
// Every press and key of these is sent through the display server by another process: a
// sender that the benchmark (and each of its children with a window) starts once, which sends
// each press, key or series of them with XTest on an X connection of its own, at its time
// whatever the window's thread is doing, and tells the moment the server had it (BenchSender.h).
// A stall runs from that moment on the same monotonic clock, so that a stall of the window
// before the press came counts too: the longest time the window, asked to paint at every turn,
// went without a paint, or the longest time a step of the input waited until the window took it
// (or input sent after it, when the busy display dropped it) and painted after that. The
// Details are pressed that way everywhere (a press on the choice), the view's menu is opened by
// a right press and its item chosen by a press on it, and the 40 keys go at their own pace, one
// every 50 ms, without waiting for the window. Without an X display the input is given to the
// widgets in this process, which skips the display server: those figures are no reference.
//
// NARVEX_BENCH_LINES, when set, picks the lines to measure by a part of their names
// (parts separated by '|'), e.g. NARVEX_BENCH_LINES='select with the mouse'.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchKeys.h"
#include "BenchReport.h"
#include "BenchSender.h"
#include "BenchWidgets.h"

#include "core/app/AppPaths.h"
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/report/NarvexReport.h"
#include "gui/controls/RadioGroup.h"
#include "gui/projects/ReportPage.h"
#include "gui/report/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>
#include <QWidget>

#include <optional>

using namespace ReportBench;

namespace {
// The first example story's answers and throughlines, the notes and eight characters.
bool fillProject(Db& db, Narvex& nx) {
  Query example = db.query(
      QStringLiteral("SELECT Caption, StorySynopsis, Q1MC, Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS "
                     "FROM NXAnalyses ORDER BY id LIMIT 1"));
  if (!example.next()) return false;
  nx.id = 1;
  nx.StoryData = {example.value(0), example.value(1), QStringLiteral("A keeper of a light"),
                  QStringLiteral("A stranger from the sea"), QString()};
  const QStringList mc = example.value(2).toString().split(QLatin1Char('-'));
  const QStringList os = example.value(3).toString().split(QLatin1Char('-'));
  for (int k = 0; k < 4; ++k) {
    nx.QMainCharacter.at(k) = mc.value(k).toInt();
    nx.QStory.at(k) = os.value(k).toInt();
  }
  for (int t = 0; t < 4; ++t) nx.Q3TL.at(t).setPattern(example.value(4 + t).toString());
  const QString notes = QStringLiteral("A line of notes.\nAnother line.\n").repeated(20);
  nx.QNotes = {notes, notes, notes};
  for (int slot = 1; slot <= 8; ++slot) {
    Query insert = db.query(
        QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, NotesPurpose, "
                       "NotesEvaluation, NotesMethodology, CharacterSex, CharacterTeamID, "
                       "Characters_id, Narvex_id) VALUES (?, ?, ?, ?, ?, 1, 0, ?, 1)"),
        {QStringLiteral("Character %1").arg(slot), notes, notes, notes, notes, slot});
    if (!insert.exec()) return false;
  }
  return true;
}

constexpr qsizetype kOneLineLength = 1000000;

// The project's title and its eight character names hold the value.
bool fillOneLineValues(Db& db, Narvex& nx, const QString& value) {
  nx.StoryData.at(0) = value;
  for (int slot = 1; slot <= 8; ++slot) {
    Query update = db.query(
        QStringLiteral("UPDATE NXCharacters SET CharacterName = ? WHERE Characters_id = ? AND "
                       "Narvex_id = 1"),
        {value, slot});
    if (!update.exec()) return false;
  }
  return true;
}

// The Narvex page switched from Overview to Details, until the report is shown and laid out
// whole: the view lays out what it shows first and the rest while the loop is idle, which
// the writer waits for as well.
qint64 showDetails(ReportPage& page) {
  page.rgNX->setSelectedIndex(0);
  QCoreApplication::processEvents();
  return timed([&page] {
    page.rgNX->setSelectedIndex(1);
    QCoreApplication::processEvents();
    page.nxHTML->fillWhole();
    QTextDocument* document = page.nxHTML->document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    QCoreApplication::processEvents();
  });
}

}  // namespace

void ReportBench::Lines::line(const QString& name, const BenchFigures::Samples& figure) const {
  BenchFigures::printLine(out, name, figure, bareMs);
}

void ReportBench::Lines::line(const QString& name, double figureMs) const {
  BenchFigures::printLine(out, name, figureMs, bareMs);
}

void ReportBench::Lines::goal(const QString& name, const BenchFigures::Samples& figure,
                              int goalMs) const {
  out << name << ": " << QString::number(figure.median(), 'f', 2) << " ms"
      << BenchFigures::spreadText(figure) << " (goal: at most "
      << QLocale(QLocale::English).toString(goalMs) << " ms)\n";
  BenchFigures::figure(out, name, figure);
}

QString ReportBench::mixedNoteInLines() {
  constexpr qsizetype kBytes = 2000000;
  constexpr qsizetype kLine = 80;
  const QList<uint> points = BenchData::mixedText(kBytes).toUcs4();
  QList<uint> note;
  qsizetype bytes = 0;
  for (qsizetype i = 0; bytes < kBytes && i < points.size(); ++i) {
    if (i > 0 && i % kLine == 0) {
      note.append(uint('\n'));
      ++bytes;
    }
    const uint c = points.at(i);
    note.append(c);
    bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  }
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(note.constData()), note.size());
}

qint64 ReportBench::clickDetails(BenchSender::Sender& input, RadioGroup* choice, HtmlView* view,
                                 qint64* sentNs) {
  BenchWidgets::PaintCounter painted;
  view->viewport()->installEventFilter(&painted);
  const QTextDocument* document = view->document();
  const int overview = document->characterCount();
  QRadioButton* details = choice->button(1);
  BenchSender::Script press;
  press.click(details, QPoint(details->height() / 2, details->height() / 2));
  const int step = input.send(press) + 1;
  QElapsedTimer since;
  since.start();
  bool read = false;
  while (since.elapsed() < 60000) {
    if (!read && document->characterCount() != overview) {
      read = true;
      painted.paints = 0;
    }
    if (read && painted.paints > 0) break;
    QCoreApplication::processEvents();
  }
  const qint64 paintedAt = BenchSender::now();
  const qint64 sent = input.sentAt(step);
  if (sentNs) *sentNs = sent;
  return read && painted.paints > 0 && sent > 0 ? paintedAt - sent : -1;
}

bool ReportBench::laidOutWhole(const HtmlView* view) {
  return !view->isFilling() && view->document()->lastBlock().layout()->lineCount() > 0;
}

bool ReportBench::waitLaidOut(const HtmlView* view, const QElapsedTimer& since) {
  while (!laidOutWhole(view) && since.elapsed() < kLaidOutMs)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return laidOutWhole(view);
}

void ReportBench::waitRepainted(QWidget* widget) {
  BenchWidgets::PaintCounter painted;
  widget->installEventFilter(&painted);
  widget->update();
  QElapsedTimer since;
  since.start();
  BenchWidgets::waitPainted(painted, since, 10000);
}

bool ReportBench::waitSent(BenchSender::Sender& input, int step) {
  QElapsedTimer since;
  since.start();
  while (!input.answered(step) && since.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  return input.answered(step);
}

ReportBench::ShownAsWriter ReportBench::showAsWriter(BenchSender::Sender& input, RadioGroup* choice,
                                                     HtmlView* view, QWidget& window,
                                                     bool fromClick) {
  ShownAsWriter shown;
  for (int i = 0; i < kRuns; ++i) {
    choice->setSelectedIndex(0);
    QCoreApplication::processEvents();
    std::optional<BenchWidgets::PaintGaps> watch;
    if (fromClick) watch.emplace(&window);
    QElapsedTimer clicked;
    clicked.start();
    qint64 sent = -1;
    const qint64 firstPaint = clickDetails(input, choice, view, &sent);
    shown.firstPaint.add(firstPaint >= 0 ? ms(firstPaint) : -1);
    if (!fromClick) watch.emplace(&window);
    const bool whole = waitLaidOut(view, clicked);
    shown.laidOut.add(whole && sent > 0 ? ms(BenchSender::now() - sent) : -1);
    shown.gaps.add(!fromClick ? watch->longest() : sent > 0 ? watch->longestSince(sent) : -1);
  }
  return shown;
}

namespace {

// The lines of the Narvex page in a window of this process, each group when wanted: the report
// of one-line values of 1,000,000 characters and of a note as long without a line break (each
// shown and printed), of a 2 MB note in lines, and of a note of 1,000,000 mixed-script
// characters printed. False when a project could not be prepared.
bool pageLines(const Lines& lines, Narvex& nx, const QString& pdf) {
  const QStringList oneLineWhats{
      QStringLiteral("one-line values of 1,000,000 characters"),
      QStringLiteral("one-line values of 1,000,000 mixed-script characters"),
      QStringLiteral("a note of 1,000,000 characters without line breaks")};
  QStringList oneLineNames;
  for (const QString& what : oneLineWhats)
    oneLineNames << QStringLiteral("show report Details, ") + what
                 << QStringLiteral("print report to PDF, ") + what;
  const QString inLinesName = QStringLiteral("show report Details, 2 MB note in lines");
  const QStringList inLinesNames{inLinesName, inLinesName + QStringLiteral(", until shown"),
                                 inLinesName + QStringLiteral(", laid out on the event loop"),
                                 inLinesName + QStringLiteral(", longest paint gap"),
                                 QStringLiteral("select all in the report while it is laid out")};
  const QString mixedNote = QStringLiteral("1,000,000-character mixed-script note");
  const QStringList mixedNames{
      QStringLiteral("print report to PDF, ") + mixedNote,
      QStringLiteral("print report to PDF, ") + mixedNote + QStringLiteral(", longest paint gap")};
  if (!wanted(oneLineNames + inLinesNames + mixedNames)) return true;
  QTextStream& out = lines.out;
  const auto line = [&lines](const QString& name, const auto& figure) { lines.line(name, figure); };
  const auto goalLine = [&lines](const QString& name, const BenchFigures::Samples& figure,
                                 int goalMs) { lines.goal(name, figure, goalMs); };
  // The Narvex page as the main window shows it.
  QWidget window;
  window.resize(1280, 1000);
  ReportPage page(&window);
  BenchDisplay::showAndWait(&window);
  out << BenchDisplay::maximise(&window) << "\n";
  BenchSender::Sender input;
  out << input.howSent() << "\n";
  if (!BenchKeys::activate(&window)) {
    out << "the window did not get the keyboard\n";
    return false;
  }
  // The Details shown and printed, each several times; a print that fails counts as none.
  const auto measure = [&](const QString& what) {
    BenchFigures::Samples shown;
    BenchFigures::Samples printed;
    for (int i = 0; i < kRuns; ++i) {
      shown.add(ms(showDetails(page)));
      bool ok = false;
      const qint64 ns = timed([&] { ok = page.nxHTML->printToPdf(pdf); });
      printed.add(ok ? ms(ns) : -1);
    }
    line(QStringLiteral("show report Details, ") + what, shown);
    line(QStringLiteral("print report to PDF, ") + what, printed);
    out << "report of " << what << ": " << page.nxHTML->document()->characterCount()
        << " characters, PDF " << QFileInfo(pdf).size() << " bytes\n";
  };
  const auto wantedWhat = [](const QString& what) {
    return wanted({QStringLiteral("show report Details, ") + what,
                   QStringLiteral("print report to PDF, ") + what});
  };
  for (const bool mixed : {false, true}) {
    if (!wantedWhat(oneLineWhats.at(mixed ? 1 : 0))) continue;
    if (!fillOneLineValues(*Globals::db, nx,
                           mixed ? BenchData::mixedText(kOneLineLength)
                                 : BenchData::longText(kOneLineLength, false))) {
      out << "cannot prepare the project with long one-line values\n";
      return false;
    }
    measure(oneLineWhats.at(mixed ? 1 : 0));
  }
  // A note stays whole in the report, as long as it is.
  if (!fillOneLineValues(*Globals::db, nx, QStringLiteral("Mara"))) return false;
  if (wantedWhat(oneLineWhats.at(2))) {
    nx.QNotes.at(0) = BenchData::longText(kOneLineLength, false);
    measure(oneLineWhats.at(2));
  }

  // A character's Motivation note of 2 MB in lines: the report's Details.
  nx.QNotes.at(0) = QStringLiteral("A line of notes.");
  if (wanted(inLinesNames)) {
    const QString inLines = mixedNoteInLines();
    if (!Globals::db
             ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = ? WHERE "
                                    "Characters_id = 1 AND Narvex_id = 1"),
                     {inLines})
             .exec()) {
      out << "cannot prepare the note in lines\n";
      return false;
    }
    BenchFigures::Samples shown;
    for (int i = 0; i < kRuns; ++i) shown.add(ms(showDetails(page)));
    goalLine(inLinesNames.at(0), shown, 1500);
    // As the writer meets it: the view shows the part in view and lays out the rest on the
    // event loop's later turns, painting the window meanwhile.
    const ShownAsWriter inLinesShown = showAsWriter(input, page.rgNX, page.nxHTML, window, false);
    line(QStringLiteral("show report Details, 2 MB note in lines, until shown"),
         inLinesShown.firstPaint);
    line(QStringLiteral("show report Details, 2 MB note in lines, laid out on the event loop"),
         inLinesShown.laidOut);
    line(QStringLiteral("show report Details, 2 MB note in lines, longest paint gap"),
         inLinesShown.gaps);
    // Select All while the rest is laid out: until the selection is painted; a selection short
    // of the whole report counts as none.
    BenchFigures::Samples selected;
    for (int i = 0; i < kRuns; ++i) {
      page.rgNX->setSelectedIndex(0);
      QCoreApplication::processEvents();
      BenchWidgets::PaintCounter painted;
      page.nxHTML->viewport()->installEventFilter(&painted);
      QElapsedTimer clicked;
      clicked.start();
      page.rgNX->setSelectedIndex(1);
      BenchWidgets::waitPainted(painted, clicked, 60000);
      const QTextDocument* document = page.nxHTML->document();
      const bool laidOut = document->lastBlock().layout()->lineCount() > 0;
      painted.paints = 0;
      clicked.start();
      page.nxHTML->selectAll();
      BenchWidgets::waitPainted(painted, clicked, 60000);
      const qint64 ns = clicked.nsecsElapsed();
      const QTextCursor all = page.nxHTML->textCursor();
      const bool whole =
          all.selectionStart() == 0 && all.selectionEnd() == document->characterCount() - 1;
      selected.add(whole && !laidOut ? ms(ns) : -1);
    }
    goalLine(inLinesNames.at(4), selected, 1000);
    out << "report of the 2 MB note in lines (" << inLines.count(QLatin1Char('\n')) + 1
        << " lines): " << page.nxHTML->document()->characterCount() << " characters, "
        << page.nxHTML->document()->blockCount() << " paragraphs\n";
    const QString notes = QStringLiteral("A line of notes.\nAnother line.\n").repeated(20);
    if (!Globals::db
             ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = ? WHERE "
                                    "Characters_id = 1 AND Narvex_id = 1"),
                     {notes})
             .exec())
      return false;
  }

  // A note of 1,000,000 mixed-script characters printed, the window painted meanwhile.
  if (!wanted(mixedNames)) return true;
  nx.QNotes.at(0) = BenchData::mixedText(kOneLineLength);
  showDetails(page);
  BenchFigures::Samples printed;
  BenchFigures::Samples gaps;
  for (int i = 0; i < kRuns; ++i) {
    BenchWidgets::PaintGaps watch(&window);
    bool ok = false;
    const qint64 ns = timed([&] { ok = page.nxHTML->printToPdf(pdf); });
    printed.add(ok ? ms(ns) : -1);
    gaps.add(ok ? watch.longest() : -1);
  }
  goalLine(mixedNames.at(0), printed, 5000);
  goalLine(mixedNames.at(1), gaps, 250);
  out << "report of the 1,000,000-character mixed-script note: "
      << page.nxHTML->document()->characterCount() << " characters, PDF " << QFileInfo(pdf).size()
      << " bytes\n";

  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> child = childRun(argc, argv)) return *child;
  const BenchDisplay display;
  const BenchKeys::Closing keyboard;
  if (qEnvironmentVariableIsEmpty("NARVEX_RESOURCES"))
    qputenv("NARVEX_RESOURCES", NARVEX_BENCH_RESOURCE_DIR);
  QTextStream out(stdout);
  QApplication app(argc, argv);
  out << "windows shown on " << display.description() << "\n";

  const qint64 bare = timed([] {
    QWidget window;
    BenchDisplay::showAndWait(&window);
  });

  QTemporaryDir dir;
  const QString copy = dir.filePath(QStringLiteral("bench.db"));
  const QString shipped = AppPaths::resourceFile(EncDecDB::dbNameFor(EncDecDB::Staging));
  Globals::db = std::make_unique<Db>();
  // The open project, which the Narvex page reports on.
  Globals::nx = std::make_shared<Narvex>();
  Narvex& nx = *Globals::nx;
  if (!QFile::copy(shipped, copy) || !Globals::db->open(copy, EncDecDB::connectionKey(), true) ||
      !fillProject(*Globals::db, nx)) {
    out << "cannot prepare the project on " << shipped << "\n";
    return 1;
  }

  qsizetype fullSize = 0;
  qsizetype compactSize = 0;
  const qint64 full = timed([&] { fullSize = NarvexReport::full(nx).size(); });
  const qint64 compact = timed([&] { compactSize = NarvexReport::compact(nx).size(); });
  BenchFigures::Samples fullRuns;
  BenchFigures::Samples compactRuns;
  for (int i = 0; i < 20; ++i) {
    fullRuns.add(ms(timed([&] { NarvexReport::full(nx); })));
    compactRuns.add(ms(timed([&] { NarvexReport::compact(nx); })));
  }

  const Lines lines{out, ms(bare)};
  const auto line = [&lines](const QString& name, const auto& figure) { lines.line(name, figure); };
  out << "bare window: " << QString::number(ms(bare), 'f', 2) << " ms\n";
  line(QStringLiteral("full report"), ms(full));
  line(QStringLiteral("compact report"), ms(compact));
  line(QStringLiteral("full report (median of 20)"), fullRuns);
  line(QStringLiteral("compact report (median of 20)"), compactRuns);
  out << "page sizes: full " << fullSize << ", compact " << compactSize << " characters\n";

  // The lines measured in a window of this process with the Narvex page.
  if (!pageLines(lines, nx, dir.filePath(QStringLiteral("report.pdf")))) return 1;

  // The long-texts project and the project of one long note live in the application's database
  // of a data folder of this run, where children of this program make them and open them in
  // the main window.
  BenchData::privateFolder(NARVEX_BENCH_RESOURCE_DIR);
  Globals::db.reset();
  if (!freshProcessLines(lines)) return 1;
  return 0;
}
