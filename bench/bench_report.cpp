// Report benchmark: builds the full and the compact narvex report of a filled project on
// a copy of the shipped database and compares each with the cold start of a bare Qt
// window measured in the same run (see BenchDisplay.h). Goal: each report within half the
// window's time.
//
// Then the report of a project whose one-line values (the title, the eight character names)
// hold 1,000,000 characters, once in Latin letters and once in Arabic, Chinese and emoji
// mixed: the Narvex page switched to Details until the report is shown and laid out whole,
// and that report printed to a PDF file (goal: each at most a second); then the same with a
// note of 1,000,000 characters without a line break, which the report shows whole.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"

#include "core/app/AppPaths.h"
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/report/NarvexReport.h"
#include "gui/controls/HtmlView.h"
#include "gui/controls/RadioGroup.h"
#include "gui/projects/ReportPage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextStream>
#include <QWidget>

namespace {
double ms(qint64 ns) { return double(ns) / 1e6; }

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

template <typename F>
qint64 timed(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed();
}

constexpr qsizetype kOneLineLength = 1000000;
constexpr int kRuns = 3;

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
  page.rgNX_SelectionChanged(0);
  QCoreApplication::processEvents();
  return timed([&page] {
    page.rgNX->setSelectedIndex(1);
    page.rgNX_SelectionChanged(1);
    QCoreApplication::processEvents();
    QTextDocument* document = page.nxHTML->document();
    document->documentLayout()->blockBoundingRect(document->lastBlock());
    QCoreApplication::processEvents();
  });
}

}  // namespace

int main(int argc, char** argv) {
  const BenchDisplay display;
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

  // A figure (milliseconds, or the runs of one) against the bare window.
  const auto line = [&out, bareMs = ms(bare)](const QString& name, const auto& figure) {
    BenchFigures::printLine(out, name, figure, bareMs);
  };
  out << "bare window: " << QString::number(ms(bare), 'f', 2) << " ms\n";
  line(QStringLiteral("full report"), ms(full));
  line(QStringLiteral("compact report"), ms(compact));
  line(QStringLiteral("full report (median of 20)"), fullRuns);
  line(QStringLiteral("compact report (median of 20)"), compactRuns);
  out << "page sizes: full " << fullSize << ", compact " << compactSize << " characters\n";

  // The Narvex page as the main window shows it.
  QWidget window;
  window.resize(1280, 1000);
  ReportPage page(&window);
  BenchDisplay::showAndWait(&window);
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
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
  for (const bool mixed : {false, true}) {
    if (!fillOneLineValues(*Globals::db, nx,
                           mixed ? BenchData::mixedText(kOneLineLength)
                                 : BenchData::longText(kOneLineLength, false))) {
      out << "cannot prepare the project with long one-line values\n";
      return 1;
    }
    measure(mixed ? QStringLiteral("one-line values of 1,000,000 mixed-script characters")
                  : QStringLiteral("one-line values of 1,000,000 characters"));
  }
  // A note stays whole in the report, as long as it is.
  if (!fillOneLineValues(*Globals::db, nx, QStringLiteral("Mara"))) return 1;
  nx.QNotes.at(0) = BenchData::longText(kOneLineLength, false);
  measure(QStringLiteral("a note of 1,000,000 characters without line breaks"));
  Globals::db.reset();
  return 0;
}
