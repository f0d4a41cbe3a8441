// Project benchmark: opens a project whose every page holds data (the report page aside)
// and saves it, through the main window's own commands, on the application's database in
// a private data folder. Each is compared with the cold start of a bare Qt window shown
// first in the same run. Goal: opening within 0.3 times the window's time, saving too.
#include "BenchFigures.h"

#include "gui/app/App.h"
#include "gui/mainwindow/TabPanel.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {
// Answers every message dialog with its action button, shows nothing and keeps the text.
class RecordingMessages final : public MessageService {
public:
  Answer show(const MessageDialog& dialog) override {
    messages << dialog.Message + QLatin1Char(' ') + dialog.Explanation;
    return Answer::Action;
  }
  QStringList messages;
};

constexpr int kReportPage = 9;

template <typename F>
qint64 timed(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed();
}

qint64 median(std::vector<qint64> values) {
  std::sort(values.begin(), values.end());
  return values.at(values.size() / 2);
}

bool exec(Db& db, const QString& sql, const QVariantList& values) {
  Query q = db.query(sql, values);
  return q.exec();
}

// A project with the first example story's answers, notes on every page, eight
// characters, the throughlines' development, weaving, narrative, expressions and genres.
qint64 fillProject(Db& db) {
  Query example = db.query(
      QStringLiteral("SELECT Caption, StorySynopsis, Q1MC, Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS "
                     "FROM NXAnalyses ORDER BY id LIMIT 1"));
  if (!example.next()) return 0;
  const QString notes = QStringLiteral("A line of notes.\nAnother line.\n").repeated(20);
  Query project = db.query(
      QStringLiteral(
          "INSERT INTO Narvex (SDTitle, SDIdea, SDMainCharacter, SDImpactCharacter, SDAIUrl, "
          "Premise, Q1MC, Q1Note, Q2Story, Q2Note, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS, Q3Note, "
          "GenreNotes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {example.value(0), example.value(1), QStringLiteral("A keeper of a light"),
       QStringLiteral("A stranger from the sea"), QStringLiteral("https://example.org/story"),
       notes, example.value(2), notes, example.value(3), notes, example.value(4), example.value(5),
       example.value(6), example.value(7), notes, notes});
  if (!project.exec()) return 0;
  Query last = db.query(QStringLiteral("SELECT max(id) FROM Narvex"));
  if (!last.next()) return 0;
  const qint64 id = last.value(0).toLongLong();

  bool ok = true;
  for (int slot = 1; slot <= 8; ++slot)
    ok = ok &&
         exec(db,
              QStringLiteral("INSERT INTO NXCharacters (CharacterName, NotesMotivation, "
                             "NotesPurpose, NotesEvaluation, NotesMethodology, "
                             "CharacterSex, CharacterTraidIDs, CharacterTeamID, "
                             "Characters_id, Narvex_id) VALUES (?, ?, ?, ?, ?, 1, ?, 0, ?, ?)"),
              {QStringLiteral("Character %1").arg(slot), notes, notes, notes, notes,
               QStringLiteral("1,2"), slot, id});
  for (int t = 1; t <= 4; ++t) {
    ok = ok &&
         exec(db,
              QStringLiteral(
                  "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, "
                  "sp1Notes, jo1Headline, jo1Notes, sp2Headline, sp2Notes, jo2Headline, jo2Notes, "
                  "sp3Headline, sp3Notes, jo3Headline, jo3Notes, sp4Headline, sp4Notes, "
                  "spPattern, joDomainIDX, joPSRPattern) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {id, t, QStringLiteral("First signpost"), notes, QStringLiteral("First journey"),
               notes, QStringLiteral("Second signpost"), notes, QStringLiteral("Second journey"),
               notes, QStringLiteral("Third signpost"), notes, QStringLiteral("Third journey"),
               notes, QStringLiteral("Fourth signpost"), notes, QStringLiteral("1-2-3-4"), 0,
               QStringLiteral("1-2-3")});
    ok = ok && exec(db,
                    QStringLiteral("INSERT INTO StorySGTLMOE (Throughline_id, ModeOfExpression_id, "
                                   "Narvex_id) VALUES (?, ?, ?)"),
                    {t, t, id});
    ok = ok && exec(db,
                    QStringLiteral("INSERT INTO StorySGGenres (maingenre, pattern, SGGenre_id, "
                                   "SGGenreSub_id, Narvex_id, Throughline_id, "
                                   "StoryProblemClass_id) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {t == 1 ? 1 : 0, QStringLiteral("1-1"), 1, 1, id, t, t});
  }
  ok = ok && exec(db, QStringLiteral("INSERT INTO StoryWeaving (Narvex_id, pattern) VALUES (?, ?)"),
                  {id, QStringLiteral("1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16")});
  ok = ok &&
       exec(db,
            QStringLiteral(
                "INSERT INTO StorySGNarrative (Narvex_id, DFP, SAMWaterID, SAMQuestion, SAMAge, "
                "SAMAgeID, SAMSexID, SAMKindID, SAMLikeID, SAMLike, AuthorRoleID, AuthorRole, "
                "ReaderExperienceID, AlternateWorld, IncitingIncident, IICategoryID, "
                "IIAntagonism, IIAppearanceID, POVPersonID, POVTenseID, POVModeID, "
                "POVExperienceID, POVNotes) "
                "VALUES (?, ?, 1, ?, ?, 1, 1, 1, 1, ?, 1, ?, 1, ?, ?, 1, ?, 1, 1, 1, 1, 1, ?)"),
            {id, notes, QStringLiteral("What is it about?"), QStringLiteral("30"), notes, notes,
             notes, notes, notes, notes});
  return ok ? id : 0;
}

// Opens the project as choosing it in the list does, then shows every page but the report.
void openProject(wStart* window, qint64 id, bool allPages) {
  window->ClearFields(true);
  Globals::nx->id = id;
  window->DBDisplayProject();
  if (!allPages) return;
  for (int page = 1; page < window->tpMain->count(); ++page)
    if (page != kReportPage) window->tpMain->setCurrentIndex(page);
  window->tpMain->setCurrentIndex(0);
  QCoreApplication::processEvents();
}
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
      qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // A private data folder and the built resources, so the run leaves nothing behind.
  static QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("NARVEX_RESOURCES"))
    qputenv("NARVEX_RESOURCES", NARVEX_BENCH_RESOURCES);
  QTextStream out(stdout);
  // Installed before the application object, which then keeps its own dialogs out.
  RecordingMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);

  const qint64 bare = timed([] {
    QWidget window;
    window.resize(1280, 1000);
    window.show();
    QCoreApplication::processEvents();
  });

  const App::Steps steps = App::defaultSteps();
  steps.makeMf();
  steps.makeNx();
  steps.dbConnect();
  const qint64 id = Globals::db ? fillProject(*Globals::db) : 0;
  if (id < 1) {
    out << "cannot prepare the project\n";
    return 1;
  }
  wStart* window = wStart::instance();
  window->show();
  QCoreApplication::processEvents();

  const qint64 open = timed([&] { openProject(window, id, false); });
  const qint64 save = timed([&] { window->btnAddUpdate_Pressed(); });
  std::vector<qint64> openRuns;
  std::vector<qint64> pagesRuns;
  std::vector<qint64> saveRuns;
  std::vector<qint64> modelSaveRuns;
  for (int i = 0; i < 10; ++i) {
    openRuns.push_back(timed([&] { openProject(window, id, false); }));
    modelSaveRuns.push_back(timed([&] { Globals::nx->UpdateData(); }));
    pagesRuns.push_back(timed([&] { openProject(window, id, true); }));
    saveRuns.push_back(timed([&] { window->btnAddUpdate_Pressed(); }));
  }

  const auto line = [&](const char* name, qint64 ns) {
    out << name << ": " << QString::number(double(ns) / 1e6, 'f', 2) << " ms, ratio "
        << QString::number(double(ns) / double(bare), 'f', 3) << "\n";
    BenchFigures::figure(out, QLatin1String(name), double(ns) / 1e6);
  };
  out << "bare window, cold start: " << QString::number(double(bare) / 1e6, 'f', 2) << " ms\n";
  line("open project, first", open);
  line("save project, first", save);
  line("open project (median of 10)", median(openRuns));
  line("open project and show every page (median of 10)", median(pagesRuns));
  line("save project (median of 10)", median(saveRuns));
  line("save model only (median of 10)", median(modelSaveRuns));
  for (const QString& message : messages.messages) out << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}
