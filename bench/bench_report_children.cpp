// The child runs of the report benchmark (this program started again with an argument naming
// the run) and the lines measured in them: each in a fresh process, as the writer meets the
// program after its start.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchKeys.h"
#include "BenchProject.h"
#include "BenchReport.h"
#include "BenchWidgets.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexImport.h"
#include "core/pages/PageNavigation.h"
#include "core/projects/ProjectStore.h"
#include "gui/app/App.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/report/HtmlView.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

using namespace ReportBench;

namespace {

// The frame of a child run that opens the application as the program's start does: messages
// that show nothing, the application object and its database; at the end the main window
// closed when it was shown, the messages that came written to the standard error, and the
// application's state let go.
class ChildRun final {
public:
  ChildRun(int& argc, char** argv) : m_installed(install(&m_messages)), m_app(argc, argv) {
    BenchWidgets::openApplication();
  }
  ~ChildRun() {
    for (const QString& message : std::as_const(m_messages.messages))
      QTextStream(stderr) << "message: " << message << "\n";
    delete m_window;
    Dialogs::install(nullptr);
    Globals::reset();
  }
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  // The main window, shown as the program's start shows it, and maximised (by the window
  // manager, where one runs); what became of it in shownAs, when given.
  wStart* showMainWindow(QString* shownAs = nullptr) {
    m_window = wStart::instance();
    BenchDisplay::showAndWait(m_window);
    const QString maximised = BenchDisplay::maximise(m_window);
    if (shownAs) *shownAs = maximised;
    return m_window;
  }

private:
  static bool install(MessageService* messages) {
    Dialogs::install(messages);
    return true;
  }
  BenchWidgets::SilentMessages m_messages;
  bool m_installed;
  App m_app;
  wStart* m_window = nullptr;
};

// The child run that stands for another program (a word processor) pasting the clipboard as
// HTML: prints the bytes it got.
int pasteHtmlRun(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  QTextStream(stdout) << (data ? data->data(QStringLiteral("text/html")).size() : -1) << Qt::endl;
  return 0;
}

// The child run that makes the long-texts project in the application's database of the data
// folder it was given: every long text field holds a text of Arabic, Chinese and emoji mixed in
// lines, as long as an import takes. Prints "<id> <characters of a text>".
int makeLongTextsRun(int argc, char** argv) {
  const ChildRun run(argc, argv);
  qsizetype n = NarvexImport::maxFileBytes / BenchProject::kLongTextFields / 2;
  for (int attempt = 0; Globals::db && attempt < 30; ++attempt) {
    const qint64 id = BenchProject::fillProject(*Globals::db, BenchProject::mixedInLines(n));
    if (id < 1) break;
    Globals::nx->id = id;
    if (Globals::nx->CreateExport().toJson().size() <= NarvexImport::maxFileBytes) {
      QTextStream(stdout) << id << ' ' << n << Qt::endl;
      return 0;
    }
    if (!ProjectStore::deleteProject(*Globals::db, id)) break;
    n = n * 97 / 100;
  }
  return 1;
}

// The child run: a project whose one note (the Main Character's) holds 8,000,000 characters
// in lines, the other texts empty, in the application's database; prints its id.
int makeOneNoteRun(int argc, char** argv) {
  const ChildRun run(argc, argv);
  if (!Globals::db) return 1;
  Query insert = Globals::db->query(
      QStringLiteral("INSERT INTO Narvex (SDTitle, Q1Note) VALUES ('One note', ?)"),
      {BenchProject::mixedInLines(8000000)});
  if (!insert.exec()) return 1;
  QTextStream(stdout) << Globals::db->lastInsertId() << Qt::endl;
  return 0;
}

// The child run: the main window, then the project chosen in its list by a press through the
// display, as the writer does; prints the longest time a paint of the window waited from the
// press until the window has stood still for a second after the project is open.
int openProjectRun(int argc, char** argv, qint64 id) {
  ChildRun run(argc, argv);
  BenchSender::Sender input;
  wStart* window = run.showMainWindow();
  waitRepainted(window);
  QTreeWidget* list = window->lbProject;
  QTreeWidgetItem* item = nullptr;
  for (int row = 0; !item && row < list->topLevelItemCount(); ++row)
    if (list->topLevelItem(row)->data(0, Qt::UserRole).toLongLong() == id)
      item = list->topLevelItem(row);
  if (!item) return 1;
  list->scrollToItem(item);
  QCoreApplication::processEvents();
  std::optional<BenchWidgets::PaintGaps> watch(std::in_place, window);
  BenchSender::Script press;
  press.click(list->viewport(), list->visualItemRect(item).center());
  const int step = input.send(press) + 1;
  QElapsedTimer since;
  since.start();
  while (Globals::nx->id != id && since.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  QEventLoop settle;
  QTimer::singleShot(1000, &settle, &QEventLoop::quit);
  settle.exec();
  const qint64 sent = input.sentAt(step);
  const double gap = watch->longestSince(sent);
  watch.reset();
  QTextStream(stdout) << (Globals::nx->id == id && sent > 0 ? qint64(gap * 1e6) : -1) << Qt::endl;
  return 0;
}

// The child run: the main window, the long-texts project chosen in its list, its Narvex page
// shown with the Overview; then Details, as the writer presses it the first time after opening
// the project. Prints the nanoseconds from the press until the report is shown and the longest
// time a paint of the window waited from the press until it is laid out whole.
int firstDetailsRun(int argc, char** argv, qint64 id) {
  ChildRun run(argc, argv);
  BenchSender::Sender input;
  wStart* window = run.showMainWindow();
  BenchProject::chooseInList(window, id);
  QCoreApplication::processEvents();
  if (Globals::nx->id != id) return 1;
  window->tpMain->setCurrentIndex(PageNavigation::Report);
  waitRepainted(window);
  QElapsedTimer clicked;
  clicked.start();
  std::optional<BenchWidgets::PaintGaps> watch(std::in_place, window);
  qint64 sent = -1;
  const qint64 shown = clickDetails(input, window->rgNX, window->nxHTML, &sent);
  const bool whole = waitLaidOut(window->nxHTML, clicked);
  const double gap = watch->longestSince(sent);
  watch.reset();
  QTextStream(stdout) << shown << ' ' << (whole && sent > 0 ? qint64(gap * 1e6) : -1) << Qt::endl;
  return 0;
}

// The child run: the main window with the 2 MB note in lines among the Main Character's
// notes and the report's Details shown, then Print ... pressed through the display until the
// print dialog is shown and painted (it is cancelled); prints the nanoseconds from the press.
int printDialogRun(int argc, char** argv) {
  ChildRun run(argc, argv);
  BenchSender::Sender input;
  wStart* window = run.showMainWindow();
  Globals::nx->QNotes.at(0) = mixedNoteInLines();
  window->tpMain->setCurrentIndex(PageNavigation::Report);
  // The Details shown (a report this large is read on the turn after the press).
  clickDetails(input, window->rgNX, window->nxHTML);
  qint64 shown = -1;
  int step = -1;
  HtmlView::setPrintDialog([&](QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    BenchWidgets::PaintCounter painted;
    dialog.installEventFilter(&painted);
    dialog.show();
    QElapsedTimer since;
    since.start();
    while (painted.paints == 0 && since.elapsed() < 60000) QCoreApplication::processEvents();
    const qint64 paintedAt = BenchSender::now();
    const qint64 sent = input.sentAt(step);
    shown = painted.paints > 0 && sent > 0 ? paintedAt - sent : -1;
    dialog.reject();
    return false;
  });
  bool pressed = false;
  QObject::connect(window->Button2, &QPushButton::clicked, window, [&pressed] { pressed = true; });
  BenchSender::Script press;
  press.click(window->Button2, window->Button2->rect().center());
  step = input.send(press) + 1;
  QElapsedTimer since;
  since.start();
  while (!pressed && since.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  HtmlView::setPrintDialog({});
  QTextStream(stdout) << shown << Qt::endl;
  const qsizetype characters = window->nxHTML->document()->characterCount();
  QTextStream(stderr) << "report of the 2 MB note in lines: " << characters << " characters\n";
  return 0;
}

// The child run of the lines of the long-texts project and of the project of one long note in
// the main window (see longTextsLines): prints them, each figure against bareMs.
int longTextsRun(int argc, char** argv) {
  const qint64 longTextsId = QByteArray(argv[2]).toLongLong();
  const qint64 oneNoteId = QByteArray(argv[3]).toLongLong();
  const double bareMs = QByteArray(argv[4]).toDouble();
  ChildRun run(argc, argv);
  QTextStream out(stdout);
  BenchSender::Sender input;
  QString shownAs;
  wStart* window = run.showMainWindow(&shownAs);
  out << "long-texts project and one long note in the main window: " << shownAs << "\n";
  if (!BenchKeys::activate(window)) {
    out << "the main window did not get the keyboard\n";
    return 1;
  }
  const QTemporaryDir dir;
  longTextsLines(Lines{out, bareMs}, input, window, longTextsId, oneNoteId,
                 dir.filePath(QStringLiteral("report.pdf")));
  out.flush();
  return 0;
}

}  // namespace

std::optional<int> ReportBench::childRun(int argc, char** argv) {
  const auto is = [&](const char* name, int args) {
    return argc == args && qstrcmp(argv[1], name) == 0;
  };
  // The sender of the input, on the display of the run that started it.
  if (is("--send-input", 2)) return BenchSender::run();
  // The watcher of the window's drawing on that display.
  if (is("--watch-display", 3)) return BenchSender::watchDisplay(QByteArray(argv[2]).toUInt());
  // A child works on the display of the run that started it.
  if (is("--print-dialog", 2)) {
    BenchData::privateFolder(NARVEX_BENCH_RESOURCE_DIR);
    return printDialogRun(argc, argv);
  }
  // These work in the data folder of the run that started them.
  if (is("--paste-html", 2)) return pasteHtmlRun(argc, argv);
  if (is("--make-long-texts", 2)) return makeLongTextsRun(argc, argv);
  if (is("--make-one-note", 2)) return makeOneNoteRun(argc, argv);
  if (is("--long-texts", 5)) return longTextsRun(argc, argv);
  if (is("--first-details", 3))
    return firstDetailsRun(argc, argv, QByteArray(argv[2]).toLongLong());
  if (is("--open-project", 3)) return openProjectRun(argc, argv, QByteArray(argv[2]).toLongLong());
  return std::nullopt;
}

QList<QByteArray> ReportBench::childFigures(const QStringList& args, int timeoutMs) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QCoreApplication::applicationFilePath(), args);
  if (!child.waitForFinished(timeoutMs)) {
    child.kill();
    child.waitForFinished(5000);
    return {};
  }
  return child.readAllStandardOutput().trimmed().split(' ');
}

bool ReportBench::freshProcessLines(const Lines& lines) {
  const QString firstShownName =
      QStringLiteral("first Details after opening the long-texts project, until shown");
  const QString firstStallName =
      QStringLiteral("first Details after opening the long-texts project, longest stall");
  const QString openName =
      QStringLiteral("one note of 8,000,000 characters: open project, longest stall");
  const QString dialogName = QStringLiteral("print dialog shown, 2 MB note in lines");
  const QStringList projectLines =
      longTextsLineNames() + QStringList{firstShownName, firstStallName, openName};
  qint64 longTextsId = 0;
  qint64 oneNoteId = 0;
  if (wanted(projectLines)) {
    const QList<QByteArray> made =
        childFigures({QStringLiteral("--make-long-texts")}, 30 * 60 * 1000);
    longTextsId = made.value(0).toLongLong();
    oneNoteId = childFigures({QStringLiteral("--make-one-note")}).value(0).toLongLong();
    if (longTextsId < 1 || oneNoteId < 1) {
      lines.out << "cannot make the long-texts project or the project of one long note\n";
      return false;
    }
    lines.out << "long-texts project: " << BenchProject::kLongTextFields << " texts of "
              << made.value(1).toLongLong() << " characters\n";
  }

  // The lines of the long-texts project and of the project of one long note, in the main window
  // of a child that prints them with this run's.
  lines.out.flush();
  if (wanted(longTextsLineNames())) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--long-texts"), QString::number(longTextsId),
                 QString::number(oneNoteId), QString::number(lines.bareMs, 'f', 3)});
    if (!child.waitForFinished(30 * 60 * 1000)) {
      child.kill();
      child.waitForFinished(5000);
    }
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
      lines.out << "the lines of the long-texts project did not run to their end\n";
  }

  // The first Details after the long-texts project is opened through the main window, each in
  // a fresh process.
  BenchFigures::Samples firstShown;
  BenchFigures::Samples firstGaps;
  for (int i = 0; wanted({firstShownName, firstStallName}) && i < kRuns; ++i) {
    const QList<QByteArray> figures =
        childFigures({QStringLiteral("--first-details"), QString::number(longTextsId)});
    const qint64 until = figures.value(0).toLongLong();
    const qint64 gap = figures.value(1).toLongLong();
    firstShown.add(until > 0 ? ms(until) : -1);
    firstGaps.add(gap > 0 ? ms(gap) : -1);
  }
  if (wanted({firstShownName, firstStallName})) {
    lines.goal(firstShownName, firstShown, 1000);
    lines.goal(firstStallName, firstGaps, 250);
  }

  // The project of one note of 8,000,000 characters, opened through the main window's list in
  // fresh processes.
  BenchFigures::Samples openGaps;
  for (int i = 0; wanted({openName}) && i < kRuns; ++i) {
    const qint64 gap = childFigures({QStringLiteral("--open-project"), QString::number(oneNoteId)})
                           .value(0)
                           .toLongLong();
    openGaps.add(gap > 0 ? ms(gap) : -1);
  }
  if (wanted({openName})) lines.goal(openName, openGaps, 250);

  // The print dialog of the main window, in fresh processes.
  BenchFigures::Samples dialog;
  for (int i = 0; wanted({dialogName}) && i < kRuns; ++i) {
    bool ok = false;
    const qint64 ns = childFigures({QStringLiteral("--print-dialog")}).value(0).toLongLong(&ok);
    dialog.add(ok && ns > 0 ? ms(ns) : -1);
  }
  if (wanted({dialogName})) lines.line(dialogName, dialog);
  return true;
}
