// Project benchmark: opens a project whose every page holds data (the report page aside)
// and saves it, through the main window's own commands, on the application's database in
// a private data folder. Each is compared with the cold start of a bare Qt window shown
// first in the same run. Goal: opening within 0.3 times the window's time, saving too.
//
// Figures of several runs are their median, printed with their spread; the windows show on
// a real display server when there is one (see BenchDisplay.h).
//
// Then, each in fresh processes of this program (the median of a few): the first show of
// every page after opening the filled project (goal: each within 0.5 times the window's
// time), and the opening of a project whose long text fields hold as much text as an
// import allows, once in lines of 80 characters and once without a line break (goal: at
// most a second, and at most three times the same texts in lines), with the slowest
// first show of a page after it (goal: at most a second); then the opening of a project
// whose every one-line value (title, link, headlines, names, the narrative's fields) holds
// 1,000,000 characters, with the first show of the Encoding page, whose list shows 28 of
// them, and the slowest page (goal: each at most a second); and the same with values in
// Arabic, Chinese and emoji, the slowest first show of any page or sub-page (the tabs of the
// Narrative and the Characters page, the Encoding page shown again, a cell of its list
// pressed) named in the report (goal: each at most a second). Between them, the export of a
// project whose long texts hold twice as much as an import takes, until it is refused (goal:
// at most a second), and the longest stall of the window's event loop meanwhile (goal: at
// most 250 ms); and the longest stall while the project with long texts in lines is chosen
// in the list and opened (goal: at most a second).
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchWidgets.h"

#include "gui/app/App.h"
#include "gui/controls/TabPanel.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/ExportContent.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexImport.h"
#include "core/projects/ProjectStore.h"

#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QTabBar>
#include <QTextStream>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace {
// Answers every message dialog with its action button, shows nothing and keeps the text.
// A message shown is a pass of the watched event loop, as its dialog's loop is.
class RecordingMessages final : public MessageService {
public:
  Answer show(const MessageDialog& dialog) override {
    messages << dialog.Message + QLatin1Char(' ') + dialog.Explanation;
    if (watch) watch->pass();
    return Answer::Action;
  }
  QStringList messages;
  BenchWidgets::LoopStalls* watch = nullptr;
};

constexpr int kReportPage = 9;
constexpr int kNarrativePage = 4;
constexpr int kCharactersPage = 6;
constexpr int kEncodingPage = 7;
// Begins a child's line of a sub-page's show ("sub Narrative > Narrative Device <ns>").
constexpr char kSubPage[] = "sub ";
constexpr int kChildRuns = 5;
constexpr int kLongTextRuns = 3;
constexpr int kChildTimeoutMs = 30 * 60 * 1000;
// The long text fields of a project: the story data's three areas, the premise, the three
// notes and the genre notes; four notes of each of eight characters; seven notes of each
// throughline's development; six texts of the narrative space.
constexpr int kLongTextFields = 8 + 8 * 4 + 4 * 7 + 6;
constexpr qsizetype kOneLineLength = 1000000;

template <typename F>
qint64 timed(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed();
}

bool exec(Db& db, const QString& sql, const QVariantList& values) {
  Query q = db.query(sql, values);
  return q.exec();
}

// A project with the first example story's answers, notes on every page, eight
// characters, the throughlines' development, weaving, narrative, expressions and genres.
// With a long text given, every long text field holds it, the story data's areas too; with
// a one-line value given, every one-line field holds it.
qint64 fillProject(Db& db, const QString& longText = QString(),
                   const QString& oneLine = QString()) {
  Query example = db.query(
      QStringLiteral("SELECT Caption, StorySynopsis, Q1MC, Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS "
                     "FROM NXAnalyses ORDER BY id LIMIT 1"));
  if (!example.next()) return 0;
  const bool everywhere = !longText.isNull();
  const QString notes =
      everywhere ? longText : QStringLiteral("A line of notes.\nAnother line.\n").repeated(20);
  const auto story = [&](const QVariant& value) { return everywhere ? QVariant(notes) : value; };
  const auto line = [&](const QVariant& value) {
    return oneLine.isNull() ? value : QVariant(oneLine);
  };
  Query project = db.query(
      QStringLiteral(
          "INSERT INTO Narvex (SDTitle, SDIdea, SDMainCharacter, SDImpactCharacter, SDAIUrl, "
          "Premise, Q1MC, Q1Note, Q2Story, Q2Note, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS, Q3Note, "
          "GenreNotes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {line(example.value(0)), story(example.value(1)),
       story(QStringLiteral("A keeper of a light")),
       story(QStringLiteral("A stranger from the sea")),
       line(QStringLiteral("https://example.org/story")), notes, example.value(2), notes,
       example.value(3), notes, example.value(4), example.value(5), example.value(6),
       example.value(7), notes, notes});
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
              {line(QStringLiteral("Character %1").arg(slot)), notes, notes, notes, notes,
               QStringLiteral("1,2"), slot, id});
  const char* const cards[] = {"First signpost", "First journey",  "Second signpost",
                               "Second journey", "Third signpost", "Third journey",
                               "Fourth signpost"};
  for (int t = 1; t <= 4; ++t) {
    QVariantList development{id, t};
    for (const char* card : cards) development << line(QString::fromLatin1(card)) << notes;
    development << QStringLiteral("1-2-3-4") << 0 << QStringLiteral("1-2-3");
    ok = ok &&
         exec(db,
              QStringLiteral(
                  "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, "
                  "sp1Notes, jo1Headline, jo1Notes, sp2Headline, sp2Notes, jo2Headline, jo2Notes, "
                  "sp3Headline, sp3Notes, jo3Headline, jo3Notes, sp4Headline, sp4Notes, "
                  "spPattern, joDomainIDX, joPSRPattern) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              development);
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
            {id, notes, story(QStringLiteral("What is it about?")), line(QStringLiteral("30")),
             line(notes), notes, notes, line(notes), notes, notes});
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

// Opens the project by selecting its row in the project list, as the writer does: the
// list and the caption line above the pages show its title.
void chooseInList(wStart* window, qint64 id) {
  for (int row = 0; row < window->lbProject->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = window->lbProject->topLevelItem(row);
    if (item->data(0, Qt::UserRole).toLongLong() != id) continue;
    item->setSelected(true);
    return;
  }
  openProject(window, id, false);
}

// The size of the project's export file in bytes.
qint64 exportBytes(qint64 id) {
  const qint64 open = Globals::nx->id;
  Globals::nx->id = id;
  const qint64 bytes = Globals::nx->CreateExport().toJson().size();
  Globals::nx->id = open;
  return bytes;
}

// Two projects with the same long texts, in lines and without line breaks, each as large
// as an import takes; false when they cannot be made.
bool fillLongTextProjects(Db& db, qint64& inLines, qint64& withoutBreaks, qint64& bytes) {
  qsizetype n = NarvexImport::maxFileBytes / kLongTextFields;
  for (int attempt = 0; attempt < 20; ++attempt) {
    inLines = fillProject(db, BenchData::longText(n, true));
    withoutBreaks = fillProject(db, BenchData::longText(n, false));
    if (inLines < 1 || withoutBreaks < 1) return false;
    bytes = std::max(exportBytes(inLines), exportBytes(withoutBreaks));
    if (bytes <= NarvexImport::maxFileBytes) return true;
    if (!ProjectStore::deleteProject(db, inLines) ||
        !ProjectStore::deleteProject(db, withoutBreaks))
      return false;
    n = n * 97 / 100;
  }
  return false;
}

// A child run: the main window over the application's database, a project chosen in the
// list, then every page shown once, each timed with its painting; prints "open <ns>", the
// longest stall of the event loop while the project opens as "open stall <ns>" and
// "page <index> <ns>" lines.
int childRun(qint64 id) {
  RecordingMessages messages;
  Dialogs::install(&messages);
  int argc = 1;
  char name[] = "bench";
  char* argv[] = {name, nullptr};
  App app(argc, argv);
  BenchWidgets::openApplication();
  QTextStream out(stdout);
  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);
  std::optional<BenchWidgets::LoopStalls> watch;
  out << "open " << timed([&] {
    watch.emplace();
    chooseInList(window, id);
    QCoreApplication::processEvents();
  }) << "\n";
  out << "open stall " << qint64(watch->longestMs() * 1e6) << "\n";
  watch.reset();
  const auto show = [](QTabWidget* tabs, int index) {
    return timed([&] {
      tabs->setCurrentIndex(index);
      QCoreApplication::processEvents();
    });
  };
  for (int i = 1; i <= window->tpMain->count(); ++i) {
    const int page = i % window->tpMain->count();
    out << "page " << page << " " << show(window->tpMain, page) << "\n";
  }
  // The sub-pages of the pages that have them, each at its first show; then the Encoding
  // page shown again, and a press on a cell of its list, which loads the act cards.
  for (auto [page, tabs] : {std::pair<int, QTabWidget*>{kNarrativePage, window->tpNarrative},
                            std::pair<int, QTabWidget*>{kCharactersPage, window->tpArchetypes}}) {
    show(window->tpMain, page);
    for (int tab = 1; tab < tabs->count(); ++tab)
      out << kSubPage << "sub-page " << window->tpMain->tabText(page) << " > " << tabs->tabText(tab)
          << " " << show(tabs, tab) << "\n";
  }
  out << kSubPage << "page Encoding, shown again " << show(window->tpMain, kEncodingPage) << "\n";
  out << kSubPage << "page Encoding, a cell of its list pressed " << timed([&] {
    window->ctCardboard1->lbSPJ_CellPressed(0, 1, 0, 0);
    QCoreApplication::processEvents();
  }) << "\n";
  out.flush();
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}

// Several child runs, in milliseconds by the lines' names ("open", "page 3").
QMap<QString, BenchFigures::Samples> childRuns(qint64 id, int runs) {
  QMap<QString, BenchFigures::Samples> values;
  for (int run = 0; run < runs; ++run) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), QString::number(id)});
    if (!child.waitForFinished(kChildTimeoutMs)) {
      child.kill();
      child.waitForFinished(5000);
      continue;
    }
    for (const QString& line : QString::fromLatin1(child.readAllStandardOutput()).split('\n')) {
      const qsizetype space = line.lastIndexOf(QLatin1Char(' '));
      if (space > 0) values[line.left(space)].add(line.mid(space + 1).toDouble() / 1e6);
    }
  }
  return values;
}
}  // namespace

int main(int argc, char** argv) {
  // A child works in the data folder, and on the display, of the run that started it.
  if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--child"))
    return childRun(QByteArray(argv[2]).toLongLong());
  const BenchDisplay display;
  BenchData::privateFolder(NARVEX_BENCH_RESOURCES);
  QTextStream out(stdout);
  // Installed before the application object, which then keeps its own dialogs out.
  RecordingMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);
  out << "windows shown on " << display.description() << "\n";

  const qint64 bare = timed([] {
    QWidget window;
    window.resize(1280, 1000);
    BenchDisplay::showAndWait(&window);
  });

  BenchWidgets::openApplication();
  const qint64 id = Globals::db ? fillProject(*Globals::db) : 0;
  if (id < 1) {
    out << "cannot prepare the project\n";
    return 1;
  }
  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);

  const qint64 open = timed([&] { openProject(window, id, false); });
  const qint64 save = timed([&] { window->btnAddUpdate_Pressed(); });
  BenchFigures::Samples openRuns;
  BenchFigures::Samples pagesRuns;
  BenchFigures::Samples saveRuns;
  BenchFigures::Samples modelSaveRuns;
  const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
  for (int i = 0; i < 10; ++i) {
    openRuns.add(ms(timed([&] { openProject(window, id, false); })));
    modelSaveRuns.add(ms(timed([&] { Globals::nx->UpdateData(); })));
    pagesRuns.add(ms(timed([&] { openProject(window, id, true); })));
    saveRuns.add(ms(timed([&] { window->btnAddUpdate_Pressed(); })));
  }

  // A figure (milliseconds, or the runs of one) against the bare window.
  const auto line = [&out, bareMs = ms(bare)](const QString& name, const auto& figure) {
    BenchFigures::printLine(out, name, figure, bareMs);
  };
  out << "bare window, cold start: " << QString::number(ms(bare), 'f', 2) << " ms\n";
  line(QStringLiteral("open project, first"), ms(open));
  line(QStringLiteral("save project, first"), ms(save));
  line(QStringLiteral("open project (median of 10)"), openRuns);
  line(QStringLiteral("open project and show every page (median of 10)"), pagesRuns);
  line(QStringLiteral("save project (median of 10)"), saveRuns);
  line(QStringLiteral("save model only (median of 10)"), modelSaveRuns);
  for (const QString& message : messages.messages) out << "message: " << message << "\n";
  messages.messages.clear();

  qint64 inLines = 0;
  qint64 withoutBreaks = 0;
  qint64 bytes = 0;
  if (!fillLongTextProjects(*Globals::db, inLines, withoutBreaks, bytes)) {
    out << "cannot prepare the projects with long texts\n";
    return 1;
  }
  // A project whose long texts hold twice as much as an import takes: its export is refused.
  const qint64 tooLarge = fillProject(
      *Globals::db, BenchData::longText(2 * NarvexImport::maxFileBytes / kLongTextFields, true));
  if (tooLarge < 1) {
    out << "cannot prepare the project too large to export\n";
    return 1;
  }
  const qint64 openId = Globals::nx->id;
  const QString caption = window->btnExport->text();
  BenchFigures::Samples refused;
  BenchFigures::Samples refusedStalls;
  for (int i = 0; i < kLongTextRuns; ++i) {
    // As the window has it with the project chosen in the list.
    Globals::nx->id = tooLarge;
    window->btnExport->setText(QStringLiteral("Export ..."));
    messages.messages.clear();
    BenchWidgets::LoopStalls watch;
    messages.watch = &watch;
    const qint64 ns = timed([&] { window->btnExport->click(); });
    const double stall = watch.longestMs();
    messages.watch = nullptr;
    const bool ok =
        messages.messages.value(0).startsWith(QStringLiteral("Narvex was not exported"));
    refused.add(ok ? ms(ns) : -1);
    refusedStalls.add(ok ? stall : -1);
  }
  out << "export refused: " << messages.messages.value(0) << "\n";
  messages.messages.clear();
  Globals::nx->id = openId;
  window->btnExport->setText(caption);
  if (!ProjectStore::deleteProject(*Globals::db, tooLarge)) return 1;
  line(QStringLiteral("refuse an export over 32 MB"), refused);
  line(QStringLiteral("refuse an export over 32 MB, longest stall"), refusedStalls);

  QStringList pages;
  for (int page = 0; page < window->tpMain->count(); ++page) pages << window->tpMain->tabText(page);
  delete window;

  const QMap<QString, BenchFigures::Samples> filled = childRuns(id, kChildRuns);
  for (int i = 1; i <= pages.size(); ++i) {
    const int page = i % int(pages.size());
    line(QStringLiteral("show page ") + pages.at(page),
         filled.value(QStringLiteral("page %1").arg(page)));
  }
  out << "long texts: " << kLongTextFields << " fields, export file "
      << QString::number(double(bytes) / (1 << 20), 'f', 1) << " MB\n";
  const QMap<QString, BenchFigures::Samples> lines = childRuns(inLines, kLongTextRuns);
  const QMap<QString, BenchFigures::Samples> unbroken = childRuns(withoutBreaks, kLongTextRuns);
  line(QStringLiteral("open project, long texts in lines"), lines.value(QStringLiteral("open")));
  line(QStringLiteral("open project, long texts without line breaks"),
       unbroken.value(QStringLiteral("open")));
  line(QStringLiteral("open project, long texts, longest stall"),
       lines.value(QStringLiteral("open stall")));
  // The runs of the page whose median is the highest.
  const auto slowest = [&pages](const QMap<QString, BenchFigures::Samples>& run) {
    BenchFigures::Samples worst;
    for (int page = 0; page < pages.size(); ++page) {
      const BenchFigures::Samples s = run.value(QStringLiteral("page %1").arg(page));
      if (s.median() > worst.median()) worst = s;
    }
    return worst;
  };
  line(QStringLiteral("slowest page shown, long texts in lines"), slowest(lines));
  line(QStringLiteral("slowest page shown, long texts without line breaks"), slowest(unbroken));
  for (int page = 0; page < pages.size(); ++page) {
    const BenchFigures::Samples s = unbroken.value(QStringLiteral("page %1").arg(page));
    out << "  show page " << pages.at(page)
        << ", long texts without line breaks: " << QString::number(s.median(), 'f', 2) << " ms"
        << BenchFigures::spreadText(s) << "\n";
  }
  // Made only now, so that the runs above list no such title.
  const qint64 oneLine =
      fillProject(*Globals::db, QString(), BenchData::longText(kOneLineLength, false));
  if (oneLine < 1) {
    out << "cannot prepare the project with long one-line values\n";
    return 1;
  }
  const QMap<QString, BenchFigures::Samples> values = childRuns(oneLine, kLongTextRuns);
  const QString valuesName = QStringLiteral(", one-line values of 1,000,000 characters");
  line(QStringLiteral("open project") + valuesName, values.value(QStringLiteral("open")));
  const int encoding = int(pages.indexOf(QStringLiteral("Encoding")));
  line(QStringLiteral("show page Encoding") + valuesName,
       values.value(QStringLiteral("page %1").arg(encoding)));
  line(QStringLiteral("slowest page shown") + valuesName, slowest(values));
  // The same in Arabic, Chinese and emoji, which the toolkit shapes at a far higher cost
  // than Latin: every page and sub-page, the slowest named.
  const qint64 mixed = fillProject(*Globals::db, QString(), BenchData::mixedText(kOneLineLength));
  if (mixed < 1) {
    out << "cannot prepare the project with long mixed-script one-line values\n";
    return 1;
  }
  const QMap<QString, BenchFigures::Samples> mixedValues = childRuns(mixed, kLongTextRuns);
  const QString mixedName =
      QStringLiteral(", one-line values of 1,000,000 mixed-script characters");
  line(QStringLiteral("open project") + mixedName, mixedValues.value(QStringLiteral("open")));
  QString worstName;
  BenchFigures::Samples worst;
  for (auto it = mixedValues.cbegin(); it != mixedValues.cend(); ++it) {
    if (it.key().startsWith(QLatin1String("open"))) continue;
    QString name = it.key();
    if (name.startsWith(QLatin1String("page ")))
      name = QStringLiteral("page ") + pages.value(name.mid(5).toInt()) +
             (name == QLatin1String("page 0") ? QStringLiteral(", shown again") : QString());
    else
      name = name.mid(qsizetype(std::size(kSubPage)) - 1);
    out << "  " << name << mixedName << ": " << QString::number(it->median(), 'f', 2) << " ms"
        << BenchFigures::spreadText(*it) << "\n";
    if (it->median() > worst.median()) {
      worst = *it;
      worstName = name;
    }
  }
  out << "  the slowest: " << worstName << "\n";
  line(QStringLiteral("slowest page") + mixedName, worst);
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}
