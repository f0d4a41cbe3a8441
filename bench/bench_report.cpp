// Report benchmark: builds the full and the compact narvex report of a filled project on
// a copy of the shipped database and compares each with the cold start of a bare Qt
// window measured in the same run (see BenchDisplay.h). Goal: each report within half the
// window's time.
#include "BenchDisplay.h"
#include "BenchFigures.h"

#include "core/app/AppPaths.h"
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/report/NarvexReport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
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
  Narvex nx;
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
  Globals::db.reset();
  return 0;
}
