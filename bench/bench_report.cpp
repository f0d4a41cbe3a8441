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
// Then the long-texts project: every long text field holds as much as an import takes in all,
// in Arabic, Chinese and emoji mixed, written in lines of 80 (made by a child of this program
// in the application's database of a data folder of the run). Its Details until shown (goal:
// at most a second), with the longest time a paint of the window waited from the click until
// it is laid out whole (goal: 250 ms); and, each measured from the press through the display
// until the window is painted, with the longest time a paint waited (goal: 250 ms each): the
// report printed to a PDF file as soon as it shows, while the view still puts its texts in;
// its end reached by Ctrl+End and by the scroll bar dragged to its end while it is laid out;
// Select All and Copy, by the keys and by the view's own menu, while it is laid out; and the
// copy pasted as HTML by another program (a child of this one); a drag of the mouse, Shift with a
// click, a double and a triple click with drags, while it is laid out; and 40 keys typed into a
// field of another page in the report's place while it is still to be laid out, the slowest
// key (goal: 100 ms) and the 90th percentile (goal: 16 ms) from the key until the field is
// painted. Then the Details of a project whose one note holds 8,000,000 characters in lines,
// with the longest time a paint waited until it is laid out whole (goal: 250 ms). Last, in
// fresh processes, the first Details after the project is opened through the main window:
// until shown (goal: at most a second) and the longest time a paint of the window waited until
// it is laid out whole (goal: 250 ms); and the project of that one note opened through the
// main window's list, the longest time a paint waited from the choice until the window has
// stood still for a second (goal: 250 ms).
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchKeys.h"
#include "BenchProject.h"
#include "BenchWidgets.h"

#include "core/app/AppPaths.h"
#include "core/app/Db.h"
#include "core/app/EncDecDB.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexImport.h"
#include "core/pages/PageNavigation.h"
#include "core/projects/ProjectStore.h"
#include "core/report/NarvexReport.h"
#include "gui/app/App.h"
#include "gui/controls/RadioGroup.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/projects/ReportPage.h"
#include "gui/report/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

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
// The longest wait for a report to be laid out whole.
constexpr qint64 kLaidOutMs = 300000;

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

// A writer's 2 MB note (as stored) in Arabic, Chinese and emoji mixed, written in lines of 80
// characters.
QString mixedNoteInLines() {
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

// The Narvex page switched from Overview to Details as the writer does it, in runs: until
// the view is painted first, until the report is laid out whole while the event loop runs,
// and the longest time a paint of the window waited meanwhile (from the click on, when
// fromClick is set, else from the first paint on).
struct ShownAsWriter {
  BenchFigures::Samples firstPaint;
  BenchFigures::Samples laidOut;
  BenchFigures::Samples gaps;
};
// Switches the report view to Details, as the writer does it, and runs the event loop until
// the report read is painted (a large one is read on the turn after the click); returns the
// nanoseconds from the click.
qint64 clickDetails(RadioGroup* choice, HtmlView* view) {
  BenchWidgets::PaintCounter painted;
  view->viewport()->installEventFilter(&painted);
  const QTextDocument* document = view->document();
  const int overview = document->characterCount();
  QElapsedTimer clicked;
  clicked.start();
  choice->setSelectedIndex(1);
  bool read = false;
  while (clicked.elapsed() < 60000) {
    if (!read && document->characterCount() != overview) {
      read = true;
      painted.paints = 0;
    }
    if (read && painted.paints > 0) break;
    QCoreApplication::processEvents();
  }
  return clicked.nsecsElapsed();
}

// Whether the view has put in all its texts and laid out the whole page.
bool laidOutWhole(const HtmlView* view) {
  return !view->isFilling() && view->document()->lastBlock().layout()->lineCount() > 0;
}

// Runs the event loop until the view is laid out whole (at most kLaidOutMs from clicked on).
bool waitLaidOut(const HtmlView* view, const QElapsedTimer& clicked) {
  while (!laidOutWhole(view) && clicked.elapsed() < kLaidOutMs)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return laidOutWhole(view);
}

// Runs the event loop until the widget has been painted once more.
void waitRepainted(QWidget* widget) {
  BenchWidgets::PaintCounter painted;
  widget->installEventFilter(&painted);
  widget->update();
  QElapsedTimer since;
  since.start();
  BenchWidgets::waitPainted(painted, since, 10000);
}

ShownAsWriter showAsWriter(ReportPage& page, QWidget& window, bool fromClick) {
  ShownAsWriter shown;
  for (int i = 0; i < kRuns; ++i) {
    page.rgNX->setSelectedIndex(0);
    QCoreApplication::processEvents();
    std::optional<BenchWidgets::PaintGaps> watch;
    if (fromClick) watch.emplace(&window);
    QElapsedTimer clicked;
    clicked.start();
    shown.firstPaint.add(ms(clickDetails(page.rgNX, page.nxHTML)));
    if (!fromClick) watch.emplace(&window);
    shown.laidOut.add(waitLaidOut(page.nxHTML, clicked) ? ms(clicked.nsecsElapsed()) : -1);
    shown.gaps.add(watch->longest());
  }
  return shown;
}

// Control and a key pressed and let go, as the writer does it: through the X server's keyboard
// on an X display (the keys then come through the event loop; symbol names the key there),
// else given to the widget at once.
void pressWithControl(QWidget* widget, Qt::Key key, const char* symbol) {
  if (BenchKeys::throughDisplay()) {
    XServerInput::pressChord({"Control_L", symbol});
    XServerInput::send();
    return;
  }
  QKeyEvent down(QEvent::KeyPress, key, Qt::ControlModifier);
  QApplication::sendEvent(widget, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::ControlModifier);
  QApplication::sendEvent(widget, &up);
}

// A mouse event of the left button on the widget, at the point.
void mouse(QWidget* widget, QEvent::Type type, QPoint at,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const Qt::MouseButtons down =
      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
  QMouseEvent event(type, at, widget->mapToGlobal(at),
                    type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, down, modifiers);
  QApplication::sendEvent(widget, &event);
}

// A drag of the mouse from the point to the other in steps, each step's turn of the event loop
// run.
void drag(QWidget* widget, QPoint from, QPoint to) {
  mouse(widget, QEvent::MouseButtonPress, from);
  constexpr int kSteps = 12;
  for (int step = 1; step <= kSteps; ++step) {
    mouse(widget, QEvent::MouseMove, from + (to - from) * step / kSteps);
    QCoreApplication::processEvents();
  }
  mouse(widget, QEvent::MouseButtonRelease, to);
  QCoreApplication::processEvents();
}

// The mouse as the writer moves it: through the X server's pointer on an X display, each
// step sent once the turn of the event loop before it has run; else given to the widget at
// once (mouse(), drag()).
class Pointer {
public:
  explicit Pointer(QWidget* widget) : m_widget(widget) {}
  // A press and release at the point; with shift, Shift is held around them.
  void click(QPoint at, bool shift = false) {
    if (!BenchKeys::throughDisplay()) {
      const Qt::KeyboardModifiers held = shift ? Qt::ShiftModifier : Qt::NoModifier;
      mouse(m_widget, QEvent::MouseButtonPress, at, held);
      mouse(m_widget, QEvent::MouseButtonRelease, at, held);
      QCoreApplication::processEvents();
      return;
    }
    if (shift) XServerInput::holdKey("Shift_L", true);
    moveTo(at);
    XServerInput::button(1, true);
    XServerInput::button(1, false);
    if (shift) XServerInput::holdKey("Shift_L", false);
    sent();
  }
  // A press at one point, a move in steps to the other, and the release there.
  void drag(QPoint from, QPoint to) {
    if (!BenchKeys::throughDisplay()) {
      ::drag(m_widget, from, to);
      return;
    }
    moveTo(from);
    XServerInput::button(1, true);
    sent();
    constexpr int kSteps = 12;
    for (int step = 1; step <= kSteps; ++step) {
      moveTo(from + (to - from) * step / kSteps);
      sent();
    }
    XServerInput::button(1, false);
    sent();
  }

private:
  void moveTo(QPoint at) {
    const QPoint inWindow = m_widget->mapTo(m_widget->window(), at);
    int x = 0;
    int y = 0;
    if (XServerInput::toScreen(m_widget->window()->winId(), inWindow.x(), inWindow.y(), x, y))
      XServerInput::movePointer(x, y);
  }
  // Sends what was queued and runs the event loop until the server's events have come.
  static void sent() {
    XServerInput::send();
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < 15) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  QWidget* m_widget;
};

// The item of the view's own menu (the right click) of that name triggered, and the menu
// closed; false when the menu or the item did not show.
bool fromViewMenu(HtmlView* view, const QString& item) {
  QWidget* viewport = view->viewport();
  const QPoint at = viewport->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &event);
  const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QAction* action = menu ? menu->findChild<QAction*>(item) : nullptr;
  const bool found = action != nullptr;
  // The copy's busy display may close the menu.
  if (found) action->trigger();
  if (menu) menu->close();
  return found;
}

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
  BenchWidgets::SilentMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);
  BenchWidgets::openApplication();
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
  BenchWidgets::SilentMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);
  BenchWidgets::openApplication();
  if (!Globals::db) return 1;
  Query insert = Globals::db->query(
      QStringLiteral("INSERT INTO Narvex (SDTitle, Q1Note) VALUES ('One note', ?)"),
      {BenchProject::mixedInLines(8000000)});
  if (!insert.exec()) return 1;
  QTextStream(stdout) << Globals::db->lastInsertId() << Qt::endl;
  return 0;
}

// The child run: the main window, then the project chosen in its list as the writer does;
// prints the longest time a paint of the window waited from the choice until the window has
// stood still for a second after it.
int openProjectRun(int argc, char** argv, qint64 id) {
  BenchWidgets::SilentMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);
  BenchWidgets::openApplication();
  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);
  waitRepainted(window);
  std::optional<BenchWidgets::PaintGaps> watch(std::in_place, window);
  BenchProject::chooseInList(window, id);
  QEventLoop settle;
  QTimer::singleShot(1000, &settle, &QEventLoop::quit);
  settle.exec();
  const double gap = watch->longest();
  watch.reset();
  QTextStream(stdout) << (Globals::nx->id == id ? qint64(gap * 1e6) : -1) << Qt::endl;
  for (const QString& message : std::as_const(messages.messages))
    QTextStream(stderr) << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}

// The child run: the main window, the long-texts project chosen in its list, its Narvex page
// shown with the Overview; then Details, as the writer clicks it the first time after opening
// the project. Prints the nanoseconds until the report is shown and the longest time a paint
// of the window waited from the click until it is laid out whole.
int firstDetailsRun(int argc, char** argv, qint64 id) {
  BenchWidgets::SilentMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);
  BenchWidgets::openApplication();
  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);
  BenchProject::chooseInList(window, id);
  QCoreApplication::processEvents();
  if (Globals::nx->id != id) return 1;
  window->tpMain->setCurrentIndex(PageNavigation::Report);
  waitRepainted(window);
  QElapsedTimer clicked;
  clicked.start();
  std::optional<BenchWidgets::PaintGaps> watch(std::in_place, window);
  const qint64 shown = clickDetails(window->rgNX, window->nxHTML);
  const bool whole = waitLaidOut(window->nxHTML, clicked);
  const double gap = watch->longest();
  watch.reset();
  QTextStream(stdout) << shown << ' ' << (whole ? qint64(gap * 1e6) : -1) << Qt::endl;
  for (const QString& message : std::as_const(messages.messages))
    QTextStream(stderr) << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}

// The child run: the main window with the 2 MB note in lines among the Main Character's
// notes and the report's Details shown, then Print ... until the print dialog is shown and
// painted (it is cancelled); prints the nanoseconds.
int printDialogRun(int argc, char** argv) {
  BenchWidgets::SilentMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);
  BenchWidgets::openApplication();
  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);
  Globals::nx->QNotes.at(0) = mixedNoteInLines();
  window->tpMain->setCurrentIndex(PageNavigation::Report);
  // The Details shown (a report this large is read on the turn after the click).
  clickDetails(window->rgNX, window->nxHTML);
  QElapsedTimer clicked;
  qint64 shown = -1;
  HtmlView::setPrintDialog([&](QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    BenchWidgets::PaintCounter painted;
    dialog.installEventFilter(&painted);
    dialog.show();
    while (painted.paints == 0 && clicked.elapsed() < 60000) QCoreApplication::processEvents();
    shown = clicked.nsecsElapsed();
    dialog.reject();
    return false;
  });
  clicked.start();
  window->Button2->click();
  HtmlView::setPrintDialog({});
  QTextStream(stdout) << shown << Qt::endl;
  const qsizetype characters = window->nxHTML->document()->characterCount();
  QTextStream(stderr) << "report of the 2 MB note in lines: " << characters << " characters\n";
  for (const QString& message : std::as_const(messages.messages))
    QTextStream(stderr) << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A child works on the display of the run that started it.
  if (argc == 2 && qstrcmp(argv[1], "--print-dialog") == 0) {
    BenchData::privateFolder(NARVEX_BENCH_RESOURCE_DIR);
    return printDialogRun(argc, argv);
  }
  // These work in the data folder of the run that started them.
  if (argc == 2 && qstrcmp(argv[1], "--paste-html") == 0) return pasteHtmlRun(argc, argv);
  if (argc == 2 && qstrcmp(argv[1], "--make-long-texts") == 0) return makeLongTextsRun(argc, argv);
  if (argc == 3 && qstrcmp(argv[1], "--first-details") == 0)
    return firstDetailsRun(argc, argv, QByteArray(argv[2]).toLongLong());
  if (argc == 2 && qstrcmp(argv[1], "--make-one-note") == 0) return makeOneNoteRun(argc, argv);
  if (argc == 3 && qstrcmp(argv[1], "--open-project") == 0)
    return openProjectRun(argc, argv, QByteArray(argv[2]).toLongLong());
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

  // A figure (milliseconds, or the runs of one) against the bare window.
  const auto line = [&out, bareMs = ms(bare)](const QString& name, const auto& figure) {
    BenchFigures::printLine(out, name, figure, bareMs);
  };
  // A figure of runs with the most it may be on a quiet machine.
  const auto goalLine = [&out](const QString& name, const BenchFigures::Samples& figure,
                               int goalMs) {
    out << name << ": " << QString::number(figure.median(), 'f', 2) << " ms"
        << BenchFigures::spreadText(figure) << " (goal: at most "
        << QLocale(QLocale::English).toString(goalMs) << " ms)\n";
    BenchFigures::figure(out, name, figure);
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
  out << BenchKeys::howSent() << "\n";
  if (!BenchKeys::activate(&window)) {
    out << "the window did not get the keyboard\n";
    return 1;
  }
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

  // A character's Motivation note of 2 MB in lines: the report's Details.
  nx.QNotes.at(0) = QStringLiteral("A line of notes.");
  const QString inLines = mixedNoteInLines();
  if (!Globals::db
           ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = ? WHERE "
                                  "Characters_id = 1 AND Narvex_id = 1"),
                   {inLines})
           .exec()) {
    out << "cannot prepare the note in lines\n";
    return 1;
  }
  BenchFigures::Samples shown;
  for (int i = 0; i < kRuns; ++i) shown.add(ms(showDetails(page)));
  goalLine(QStringLiteral("show report Details, 2 MB note in lines"), shown, 1500);
  // As the writer meets it: the view shows the part in view and lays out the rest on the
  // event loop's later turns, painting the window meanwhile.
  const ShownAsWriter inLinesShown = showAsWriter(page, window, false);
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
  goalLine(QStringLiteral("select all in the report while it is laid out"), selected, 1000);
  out << "report of the 2 MB note in lines (" << inLines.count(QLatin1Char('\n')) + 1
      << " lines): " << page.nxHTML->document()->characterCount() << " characters, "
      << page.nxHTML->document()->blockCount() << " paragraphs\n";
  const QString notes = QStringLiteral("A line of notes.\nAnother line.\n").repeated(20);
  if (!Globals::db
           ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = ? WHERE "
                                  "Characters_id = 1 AND Narvex_id = 1"),
                   {notes})
           .exec())
    return 1;

  // A note of 1,000,000 mixed-script characters printed, the window painted meanwhile.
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
  const QString mixedNote = QStringLiteral("1,000,000-character mixed-script note");
  goalLine(QStringLiteral("print report to PDF, ") + mixedNote, printed, 5000);
  goalLine(
      QStringLiteral("print report to PDF, ") + mixedNote + QStringLiteral(", longest paint gap"),
      gaps, 250);
  out << "report of the " << mixedNote << ": " << page.nxHTML->document()->characterCount()
      << " characters, PDF " << QFileInfo(pdf).size() << " bytes\n";

  // The project whose long texts hold as much as an import takes, each in Arabic, Chinese and
  // emoji mixed, written in lines of 80: made by a child in the application's database of a
  // data folder of this run, for the children that open it through the main window; here the
  // story data's areas, the three notes and the characters' notes that the report shows.
  BenchData::privateFolder(NARVEX_BENCH_RESOURCE_DIR);
  qint64 longTextsId = 0;
  qsizetype longTextLength = 0;
  {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--make-long-texts")});
    if (child.waitForFinished(30 * 60 * 1000)) {
      const QList<QByteArray> made = child.readAllStandardOutput().trimmed().split(' ');
      longTextsId = made.value(0).toLongLong();
      longTextLength = made.value(1).toLongLong();
    }
  }
  if (longTextsId < 1 || longTextLength < 1) {
    out << "cannot make the long-texts project\n";
    return 1;
  }
  const QString longText = BenchProject::mixedInLines(longTextLength);
  for (int i = 1; i <= 3; ++i) nx.StoryData.at(i) = longText;
  nx.QNotes = {longText, longText, longText};
  if (!Globals::db
           ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = ?, NotesPurpose = ?, "
                                  "NotesEvaluation = ?, NotesMethodology = ? WHERE Narvex_id = 1"),
                   {longText, longText, longText, longText})
           .exec()) {
    out << "cannot prepare the long-texts project\n";
    return 1;
  }
  out << "long-texts project: " << BenchProject::kLongTextFields << " texts of " << longTextLength
      << " characters\n";
  const ShownAsWriter longTexts = showAsWriter(page, window, true);
  goalLine(QStringLiteral("show report Details, long-texts project, until shown"),
           longTexts.firstPaint, 1000);
  goalLine(QStringLiteral("show report Details, long-texts project, longest stall"), longTexts.gaps,
           250);
  line(QStringLiteral("show report Details, long-texts project, laid out on the event loop"),
       longTexts.laidOut);
  const QTextDocument* report = page.nxHTML->document();
  int pictures = 0;
  for (QTextBlock block = report->begin(); block.isValid(); block = block.next())
    pictures += int(block.text().count(QChar::ObjectReplacementCharacter));
  out << "report of the long-texts project: " << report->characterCount() << " characters, "
      << report->blockCount() << " paragraphs, " << pictures << " pictures\n";

  // Printed to a PDF file as soon as the report shows, while the view still puts its texts in:
  // the longest time a paint of the window waited from the press until printed and painted.
  BenchFigures::Samples printGaps;
  for (int i = 0; i < kRuns; ++i) {
    page.rgNX->setSelectedIndex(0);
    QCoreApplication::processEvents();
    clickDetails(page.rgNX, page.nxHTML);
    const bool filling = page.nxHTML->isFilling();
    std::optional<BenchWidgets::PaintGaps> watch(std::in_place, &window);
    const bool ok = page.nxHTML->printToPdf(pdf);
    waitRepainted(&window);
    printGaps.add(ok && filling ? watch->longest() : -1);
    if (i == 0)
      out << "PDF of the long-texts project: " << QFileInfo(pdf).size() << " bytes"
          << (filling ? "" : " (the print began once the view was filled: not counted)") << "\n";
  }
  goalLine(QStringLiteral("print report to PDF, long-texts project, longest paint gap"), printGaps,
           250);

  // The end of the report, by Ctrl+End and by the scroll bar dragged to its end, as soon as the
  // report shows: the longest time a paint waited until its end is shown laid out and painted.
  BenchFigures::Samples endGaps;
  for (int i = 0; i < 2 * kRuns; ++i) {
    page.rgNX->setSelectedIndex(0);
    QCoreApplication::processEvents();
    QElapsedTimer clicked;
    clicked.start();
    clickDetails(page.rgNX, page.nxHTML);
    HtmlView* view = page.nxHTML;
    QScrollBar* bar = view->verticalScrollBar();
    const bool before = laidOutWhole(view);
    std::optional<BenchWidgets::PaintGaps> watch(std::in_place, &window);
    if (i % 2 == 0) {
      view->setFocus();
      pressWithControl(view, Qt::Key_End, "End");
    } else {
      bar->setSliderDown(true);
      bar->setSliderPosition(bar->maximum());
      bar->setSliderDown(false);
    }
    const bool whole = waitLaidOut(view, clicked);
    while (whole && bar->value() != bar->maximum() && clicked.elapsed() < kLaidOutMs)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    waitRepainted(&window);
    endGaps.add(whole && !before && bar->value() == bar->maximum() ? watch->longest() : -1);
  }
  goalLine(QStringLiteral("go to the end of the report while it is laid out, long-texts project, "
                          "longest stall"),
           endGaps, 250);

  // Select All and Copy as soon as the report shows, by the keys and by the view's own menu:
  // the longest time a paint waited until the copy is made and the window painted. Then
  // another program (a child of this one) pastes the copy as HTML: the longest time a paint
  // waited from its request until it has the copy.
  BenchFigures::Samples selectGaps;
  BenchFigures::Samples serveGaps;
  for (int i = 0; i < 2 * kRuns; ++i) {
    page.rgNX->setSelectedIndex(0);
    QCoreApplication::processEvents();
    clickDetails(page.rgNX, page.nxHTML);
    HtmlView* view = page.nxHTML;
    view->setFocus();
    const bool before = laidOutWhole(view);
    std::optional<BenchWidgets::PaintGaps> watch(std::in_place, &window);
    bool ok = true;
    QGuiApplication::clipboard()->clear();
    if (i % 2 == 0) {
      pressWithControl(view, Qt::Key_A, "a");
      pressWithControl(view, Qt::Key_C, "c");
    } else {
      ok = fromViewMenu(view, QStringLiteral("select-all")) &&
           fromViewMenu(view, QStringLiteral("edit-copy"));
    }
    // Until the copy is on the clipboard (the keys come through the event loop).
    QElapsedTimer copying;
    copying.start();
    while (ok && !QGuiApplication::clipboard()->mimeData()->hasText() &&
           copying.elapsed() < kLaidOutMs)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    waitRepainted(&window);
    const double gap = watch->longest();
    watch.reset();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    const qsizetype html = copied ? copied->data(QStringLiteral("text/html")).size() : 0;
    ok = ok && copied && copied->text().size() >= report->characterCount() - 1 - pictures;
    selectGaps.add(ok && !before ? gap : -1);
    if (!ok) continue;
    watch.emplace(&window);
    QProcess paste;
    paste.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    paste.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--paste-html")});
    QElapsedTimer pasting;
    pasting.start();
    while (paste.state() != QProcess::NotRunning && pasting.elapsed() < 120000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const qsizetype got = paste.readAllStandardOutput().trimmed().toLongLong();
    serveGaps.add(got == html && html > 0 ? watch->longest() : -1);
    if (got != html) out << "pasted " << got << " bytes of HTML, not " << html << "\n";
  }
  goalLine(
      QStringLiteral("select all in the report while it is laid out, long-texts project, longest "
                     "stall"),
      selectGaps, 250);
  goalLine(QStringLiteral("serve the copied report as HTML, long-texts project, longest stall"),
           serveGaps, 250);

  // A drag of the mouse across the paragraphs in view as soon as the report shows, then Shift
  // with a click, a double click and a drag, and a triple click and a drag: the longest time a
  // paint waited until the selections are made and the window painted.
  BenchFigures::Samples mouseGaps;
  for (int i = 0; i < kRuns; ++i) {
    page.rgNX->setSelectedIndex(0);
    QCoreApplication::processEvents();
    clickDetails(page.rgNX, page.nxHTML);
    HtmlView* view = page.nxHTML;
    QWidget* viewport = view->viewport();
    const bool before = laidOutWhole(view);
    const QPoint top(viewport->width() / 3, viewport->height() / 6);
    const QPoint bottom(2 * viewport->width() / 3, 5 * viewport->height() / 6);
    std::optional<BenchWidgets::PaintGaps> watch(std::in_place, &window);
    Pointer pointer(viewport);
    pointer.drag(top, bottom);
    pointer.click(top, true);
    // A double click and a drag (its third press a triple click), at the bottom and then at
    // the top.
    for (const auto& [at, to] : {std::pair(bottom, top), std::pair(top, bottom)}) {
      pointer.click(at);
      pointer.click(at);
      pointer.drag(at, to);
    }
    waitRepainted(&window);
    const bool made = view->textCursor().hasSelection();
    mouseGaps.add(made && !before ? watch->longest() : -1);
  }
  goalLine(QStringLiteral("select with the mouse in the report while it is laid out, long-texts "
                          "project, longest stall"),
           mouseGaps, 250);

  // Details shown, then a field on another page in the report's place takes 40 keys while the
  // report is still to be laid out: the time from each key until the field is painted; of each
  // run its slowest key and its 90th percentile.
  BenchFigures::Samples slowestKeys;
  BenchFigures::Samples keysP90;
  {
    QWidget other(&window);
    other.setGeometry(page.geometry());
    auto* field = new QLineEdit(&other);
    field->setGeometry(40, 40, 600, 24);
    other.hide();
    for (int i = 0; i < kRuns; ++i) {
      page.rgNX->setSelectedIndex(0);
      QCoreApplication::processEvents();
      clickDetails(page.rgNX, page.nxHTML);
      const bool before = laidOutWhole(page.nxHTML);
      page.hide();
      other.show();
      field->clear();
      field->setFocus();
      QCoreApplication::processEvents();
      BenchFigures::Samples keys;
      for (int k = 0; k < 40; ++k) {
        BenchKeys::Echo echo(&window);
        QElapsedTimer since;
        since.start();
        BenchKeys::type(field, QChar(u'a' + k % 26));
        keys.add(echo.wait() ? ms(since.nsecsElapsed()) : -1);
      }
      const std::vector<double>& each = keys.values();
      std::vector<double> sorted = each;
      std::sort(sorted.begin(), sorted.end());
      const bool stillToLayOut = !laidOutWhole(page.nxHTML);
      slowestKeys.add(!before && stillToLayOut ? sorted.back() : -1);
      keysP90.add(!before && stillToLayOut ? sorted.at(sorted.size() * 9 / 10) : -1);
      other.hide();
      page.show();
    }
  }
  goalLine(QStringLiteral("type on another page while the report is laid out, long-texts project, "
                          "slowest of 40 keys"),
           slowestKeys, 100);
  goalLine(QStringLiteral("type on another page while the report is laid out, long-texts project, "
                          "key p90"),
           keysP90, 16);

  // A project whose one note holds 8,000,000 characters in lines, the other texts empty: its
  // Details as the writer clicks them, the longest time a paint waited until laid out.
  {
    for (int i = 1; i <= 3; ++i) nx.StoryData.at(i) = QString();
    nx.QNotes = {BenchProject::mixedInLines(8000000), QString(), QString()};
    if (Globals::db
            ->query(QStringLiteral("UPDATE NXCharacters SET NotesMotivation = '', NotesPurpose = "
                                   "'', NotesEvaluation = '', NotesMethodology = ''"))
            .exec()) {
      const ShownAsWriter oneNote = showAsWriter(page, window, true);
      goalLine(
          QStringLiteral("one note of 8,000,000 characters: show report Details, longest stall"),
          oneNote.gaps, 250);
    } else {
      out << "cannot prepare the project of one long note\n";
    }
  }
  Globals::db.reset();

  // The first Details after the long-texts project is opened through the main window, each in
  // a fresh process.
  BenchFigures::Samples firstShown;
  BenchFigures::Samples firstGaps;
  for (int i = 0; i < kRuns; ++i) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--first-details"), QString::number(longTextsId)});
    if (!child.waitForFinished(10 * 60 * 1000)) {
      child.kill();
      child.waitForFinished(5000);
      continue;
    }
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    const qint64 until = figures.value(0).toLongLong();
    const qint64 gap = figures.value(1).toLongLong();
    firstShown.add(until > 0 ? ms(until) : -1);
    firstGaps.add(gap > 0 ? ms(gap) : -1);
  }
  goalLine(QStringLiteral("first Details after opening the long-texts project, until shown"),
           firstShown, 1000);
  goalLine(QStringLiteral("first Details after opening the long-texts project, longest stall"),
           firstGaps, 250);

  // The project of one note of 8,000,000 characters, opened through the main window's list in
  // fresh processes.
  BenchFigures::Samples openGaps;
  {
    QProcess maker;
    maker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    maker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--make-one-note")});
    const qint64 oneNoteId = maker.waitForFinished(10 * 60 * 1000)
                                 ? maker.readAllStandardOutput().trimmed().toLongLong()
                                 : 0;
    for (int i = 0; oneNoteId > 0 && i < kRuns; ++i) {
      QProcess child;
      child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      child.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--open-project"), QString::number(oneNoteId)});
      if (!child.waitForFinished(10 * 60 * 1000)) {
        child.kill();
        child.waitForFinished(5000);
        continue;
      }
      const qint64 gap = child.readAllStandardOutput().trimmed().toLongLong();
      openGaps.add(gap > 0 ? ms(gap) : -1);
    }
  }
  goalLine(QStringLiteral("one note of 8,000,000 characters: open project, longest stall"),
           openGaps, 250);

  // The print dialog of the main window, in fresh processes.
  BenchFigures::Samples dialog;
  for (int i = 0; i < kRuns; ++i) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-dialog")});
    if (!child.waitForFinished(10 * 60 * 1000)) {
      child.kill();
      child.waitForFinished(5000);
      continue;
    }
    bool ok = false;
    const qint64 ns = child.readAllStandardOutput().trimmed().toLongLong(&ok);
    dialog.add(ok && ns > 0 ? ms(ns) : -1);
  }
  line(QStringLiteral("print dialog shown, 2 MB note in lines"), dialog);
  return 0;
}
