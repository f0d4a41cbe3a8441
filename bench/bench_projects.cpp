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
// most 250 ms); the export of the project with long texts in lines through the window's
// button into a file, with the longest time a paint of the window waited from the press until
// the file is written and the window painted (goal: at most 250 ms); and the longest stall
// while the project with long texts in lines is chosen in the list and opened (goal: at most a
// second).
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchProject.h"
#include "BenchWidgets.h"

#include "gui/app/App.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/model/ExportContent.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexImport.h"
#include "core/projects/ProjectStore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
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
using BenchProject::fillProject;
using BenchProject::kLongTextFields;
constexpr qsizetype kOneLineLength = 1000000;

using BenchFigures::timed;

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

// Answers every save-file dialog with one path.
class ChosenFile final : public FileDialogService {
public:
  explicit ChosenFile(const QString& chosen) : path(chosen) {}
  QString saveFileName(const QString& /*proposedName*/, const QString& /*mimeType*/) override {
    return path;
  }
  QString openFileName(const QString& /*mimeType*/) override { return {}; }
  QString path;
};

// Opens the project by selecting its row in the project list, as the writer does (see
// BenchProject::chooseInList).
void chooseInList(wStart* window, qint64 id) {
  BenchProject::chooseInList(window, id);
  if (Globals::nx->id != id) openProject(window, id, false);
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
  const auto ms = [](qint64 ns) { return double(ns) / 1e6; };
  for (int i = 0; i < 10; ++i) {
    openRuns.add(ms(timed([&] { openProject(window, id, false); })));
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

  // The export of the project whose long texts in lines hold as much as an import takes,
  // through the window's button, into a file of a private folder: the longest time a paint of
  // the window waited from the press until the export is written and the window painted.
  {
    QTemporaryDir folder;
    ChosenFile file(folder.filePath(QStringLiteral("export.js")));
    FileDialogs::install(&file);
    BenchFigures::Samples exported;
    for (int i = 0; i < kLongTextRuns; ++i) {
      Globals::nx->id = inLines;
      window->btnExport->setText(QStringLiteral("Export ..."));
      messages.messages.clear();
      QFile::remove(file.path);
      std::optional<BenchWidgets::PaintGaps> watch(std::in_place, window);
      window->btnExport->click();
      BenchWidgets::PaintCounter painted;
      window->installEventFilter(&painted);
      window->update();
      QElapsedTimer wait;
      wait.start();
      BenchWidgets::waitPainted(painted, wait, 10000);
      const double gap = watch->longest();
      watch.reset();
      const bool ok =
          messages.messages.value(0).startsWith(QStringLiteral("Narvex was exported")) &&
          QFileInfo(file.path).size() == bytes;
      exported.add(ok ? gap : -1);
      if (!ok) out << "export: " << messages.messages.join(QLatin1Char('|')) << "\n";
    }
    FileDialogs::install(nullptr);
    Globals::nx->id = openId;
    window->btnExport->setText(caption);
    const QString name =
        QStringLiteral("export a project of %1 MB, longest paint gap").arg(bytes >> 20);
    out << name << ": " << QString::number(exported.median(), 'f', 2) << " ms"
        << BenchFigures::spreadText(exported) << " (goal: at most 250 ms)\n";
    BenchFigures::figure(out, name, exported);
  }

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
