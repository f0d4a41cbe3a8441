// Document benchmark: the writes of an open project as they take the main window's thread.
//   - Eight fields of six panels typed into (the act card's caption and notes on the Encoding
//     page, a weaving card's notes, a character's notes, the genre notes, the point-of-view
//     notes, and the narrative device's question and double factor problem), then typing
//     pauses: the longest stall of the window's event loop from the pause until every write is
//     stored (the median of kRuns), goal at most 50 ms of the window's time. The writes of the
//     open project's document (Encoding and Weaving) and of the panels that write aside run on
//     a thread of their own, one after another; the others on the window's thread, those
//     whose pauses end together in one pass of its event loop. Also printed: the window's
//     thread's time in passes of its loop that did work, and the time until all are stored.
//   - Set! pressed on the Encoding page (the inner perspective of the first act, with a
//     signpost chosen) while another program holds the database's write lock: the longest
//     stall of the window's event loop from the press until the notice tells that the choice
//     waits (the median of kSetRuns presses), goal at most 250 ms. The press comes through the
//     X server's pointer on an X display, as a writer's does.
//   - A press on the throughline's row shown on the Encoding page while another program holds
//     an exclusive lock, which stops reads too: the longest stall of the window's event loop
//     from the press until the press has been answered and the loop has gone on for
//     kSettleMs (the median of kSetRuns presses), in the window maximised (1920x1200 where a
//     window manager maximises it), goal at most 250 ms.
//   - While another program holds an exclusive lock: a project opened (the project's row
//     chosen), Export ... pressed, and the report's Details chosen; each the longest stall of
//     the window's event loop from the step until the loop has gone on for kSettleMs (the
//     median of kSetRuns steps), goal at most 250 ms. A read the lock stops ends the work at
//     once; the export says that it could not be made, the report that it could not be read
//     (it shows itself once the lock ends).
//   - The Weaving page shown with an act's card chosen whose note of 8,000,000 characters (in
//     lines, with misspelt words) changed on another page meanwhile, by a press on the page's
//     tab through the display: the longest stall of the window's event loop from the press until
//     the note is whole in the card's notes (the median of kSetRuns presses), in the window
//     maximised, goal at most 250 ms; spell checked as a writer's notes are (the system's
//     English dictionary, else the small one of the tests). The note shown is checked against
//     the one stored.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchKeys.h"
#include "BenchProject.h"
#include "BenchWidgets.h"

#include "gui/app/App.h"
#include "gui/characters/ctCharacter.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/SegmentedButton.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/genre/ctGenre.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/projects/ReportPage.h"
#include "gui/text/TextAreas.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/EncDecDB.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/text/SpellChecker.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {
using BenchWidgets::SilentMessages;

constexpr int kRuns = 5;
constexpr int kSetRuns = 5;
// Keys typed into each field before a pause.
constexpr int kKeysPerField = 3;
constexpr qint64 kLimitMs = 30000;

// The window's thread as the event loop shows it, from the watch's start until it is asked:
// an event posted to the watch waits for the loop's next pass and is posted again as soon as
// it comes, so that a pass that takes longer (work on the window's thread) is a stall; the
// pass running when the watch is asked counts too. Tells the longest stall, and the time of
// all passes longer than kBusyNs together: the window's time the work took.
class WindowTime final : public QObject {
public:
  WindowTime() {
    m_since.start();
    post();
  }
  double longestMs() const { return double(std::max(m_longest, m_since.nsecsElapsed())) / 1e6; }
  double busyMs() const {
    const qint64 now = m_since.nsecsElapsed();
    return double(m_busy + (now > kBusyNs ? now : 0)) / 1e6;
  }

protected:
  bool event(QEvent* event) override {
    if (event->type() != kBeat) return QObject::event(event);
    const qint64 pass = m_since.nsecsElapsed();
    m_longest = std::max(m_longest, pass);
    if (pass > kBusyNs) m_busy += pass;
    m_since.restart();
    post();
    return true;
  }

private:
  static constexpr QEvent::Type kBeat = QEvent::Type(QEvent::User + 71);
  // A pass of the loop that does nothing but the beat takes far less.
  static constexpr qint64 kBusyNs = 2 * 1000 * 1000;
  void post() { QCoreApplication::postEvent(this, new QEvent(kBeat)); }
  QElapsedTimer m_since;
  qint64 m_longest = 0;
  qint64 m_busy = 0;
};

// Runs the event loop until done() holds, at most kLimitMs; false when it did not.
bool runUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > kLimitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// A field typed into, and where its value is stored: the query (of the project's id) gives
// the stored value.
struct Field {
  Field(const char* fieldName, QWidget* field, QString query)
      : name(fieldName), control(field), stored(std::move(query)) {}
  const char* name;
  QWidget* control;
  QString stored;
  // What the benchmark typed into it, in order.
  QString typed;
};

// The keys go to each field as the window hands a key to the field that has the keyboard, but
// not through the display: the keyboard moving on to the next field, and the window to the
// next page, would write what was typed in the field at once. Typed through the display, the
// eight fields would be written one by one as the writer moves on, and the pause would find
// only the last of them waiting; here it finds all eight, the most one pause writes.
void typeInto(QWidget* control, const QString& keys) {
  if (auto* line = qobject_cast<QLineEdit*>(control)) line->end(false);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->moveCursor(QTextCursor::End);
  if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->moveCursor(QTextCursor::End);
  for (const QChar c : keys) {
    const auto key = Qt::Key(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(control, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(control, &release);
  }
}

QString storedValue(const QString& sql, qint64 id) {
  Query q = Globals::db->query(sql, {id});
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

// Shows each page and sub-page the fields stand on once, so that each panel holds the
// project's values; back on the Encoding page, the first act of the first throughline is
// shown. False when the act card or the weaving card does not take typing.
bool showPanels(wStart* window) {
  window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  window->ctWeaving1->deck(2)->press();
  window->tpMain->setCurrentIndex(PageNavigation::Characters);
  window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  for (int tab = 1; tab < window->tpNarrative->count(); ++tab)
    window->tpNarrative->setCurrentIndex(tab);
  window->tpNarrative->setCurrentIndex(0);
  window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  window->ctCardboard1->lbSPJ_CellPressed(0, 1, 0, 0);
  ctCardboardDetails* act = window->ctCardboard1->card(0);
  return runUntil([act] { return act->isBound(); }) && !window->whatNotes->isReadOnly() &&
         !PendingSave::anyPending();
}

struct Stalls {
  BenchFigures::Samples longest;
  BenchFigures::Samples busy;
  BenchFigures::Samples stored;
};

// Types kKeysPerField keys into each field, then lets typing pause and watches the window's
// thread until every write is stored; kRuns times. Empty when a write was not stored.
Stalls typeAndPause(QList<Field>& fields) {
  Stalls stalls;
  int n = 0;
  for (int run = 0; run < kRuns; ++run) {
    for (Field& field : fields) {
      QString keys;
      for (int k = 0; k < kKeysPerField; ++k) keys += QLatin1Char("document"[n++ % 8]);
      typeInto(field.control, keys);
      field.typed += keys;
    }
    // Typing pauses now.
    WindowTime watch;
    QElapsedTimer pause;
    pause.start();
    if (!PendingSave::anyPending() ||
        !runUntil([] { return !PendingSave::anyPending() && PendingSave::notice().isEmpty(); }))
      return {};
    stalls.longest.add(watch.longestMs());
    stalls.busy.add(watch.busyMs());
    stalls.stored.add(double(pause.nsecsElapsed()) / 1e6);
  }
  return stalls;
}

// A press on the point of the widget, through the X server's pointer on an X display;
// elsewhere posted to the widget. Returns at once.
void pressAt(QWidget* widget, QPoint at) {
  if (BenchKeys::throughDisplay()) {
    const QPointF global = QPointF(widget->mapToGlobal(at)) * widget->devicePixelRatioF();
    XServerInput::movePointer(qRound(global.x()), qRound(global.y()));
    XServerInput::button(1, true);
    XServerInput::button(1, false);
    XServerInput::send();
    return;
  }
  const QPointF global = widget->mapToGlobal(at);
  QCoreApplication::postEvent(
      widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier));
  QCoreApplication::postEvent(
      widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier));
}

// A press of the button (see pressAt).
void press(QAbstractButton* button) { pressAt(button, button->rect().center()); }

// A project whose Main Character throughline is chosen, with its row of development: 0 when
// it cannot be made.
qint64 innerPerspectiveProject(Db& db) {
  Query project = db.query(QStringLiteral(
      "INSERT INTO Narvex (SDTitle, Q3TLMC) VALUES ('Inner perspective', '2-3-1-4')"));
  if (!project.exec()) return 0;
  const qint64 id = db.lastInsertId();
  Query row =
      db.query(QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, "
                              "sp1Headline, sp1Notes) VALUES (?, 1, 'Leaves home', 'At night')"),
               {id});
  return row.exec() ? id : 0;
}

void openProject(wStart* window, qint64 id) {
  window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  window->ClearFields(true);
  Globals::nx->id = id;
  window->DBDisplayProject();
  QCoreApplication::processEvents();
}

// Presses Set! kSetRuns times, each with another concern chosen for the first act and
// another program holding the lock: the longest stall from the press until the notice
// shows. After each press the lock ends and the choice is stored. Empty when a press did
// not end in the notice, or its choice was not stored once the lock had ended.
BenchFigures::Samples pressSetWhileLocked(wStart* window, qint64 id, QString& failure) {
  BenchFigures::Samples stalls;
  openProject(window, id);
  window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  window->ctCardboard1->lbSPJ_CellPressed(0, 1, 0, 0);
  ctCardboardDetails* act = window->ctCardboard1->card(0);
  if (!runUntil([act] { return act->isBound(); })) {
    failure = QStringLiteral("the act card was not shown");
    return {};
  }
  // A signpost of the first act, stored at once.
  act->sbtnSignposts()->segmentButton(1)->click();
  if (act->sbtnSignposts()->selectedIndex() != 1 ||
      !runUntil([] { return !PendingSave::anyPending() && PendingSave::notice().isEmpty(); })) {
    failure = QStringLiteral("the signpost was not stored");
    return {};
  }
  act->popPSRDomain()->setCurrentIndex(2);
  const QString pattern = QStringLiteral(
      "SELECT joPSRPattern FROM StoryDevelopment WHERE Narvex_id=? AND Throughline_id=1");
  Db holder;
  for (int run = 0; run < kSetRuns; ++run) {
    act->popPSRConcern()->setCurrentIndex(act->popPSRConcern()->count() - 1 - run);
    if (!act->btnSetPSR()->isEnabled()) {
      failure = QStringLiteral("Set! was not enabled");
      return {};
    }
    const QString before = storedValue(pattern, id);
    if (!holder.open(Globals::db->databaseFile(), EncDecDB::connectionKey(), true) ||
        !holder.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
      failure = QStringLiteral("the other connection did not take the lock");
      return {};
    }
    std::optional<WindowTime> watch(std::in_place);
    press(act->btnSetPSR());
    const bool told = runUntil([] { return !PendingSave::notice().isEmpty(); });
    const double stall = watch->longestMs();
    watch.reset();
    holder.exec(QStringLiteral("ROLLBACK"));
    holder.close();
    if (!told || storedValue(pattern, id) != before) {
      failure = QStringLiteral("the press did not end in the notice");
      return {};
    }
    if (!runUntil([] { return !PendingSave::anyPending() && PendingSave::notice().isEmpty(); }) ||
        storedValue(pattern, id) == before) {
      failure = QStringLiteral("the choice was not stored once the lock had ended");
      return {};
    }
    stalls.add(stall);
  }
  return stalls;
}

// Counts the mouse releases that come to the object it filters.
class ReleaseCount final : public QObject {
public:
  int count = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ++count;
    return QObject::eventFilter(watched, event);
  }
};

// Presses the first throughline's row on Encoding kSetRuns times, each while another program
// holds an exclusive lock: the longest stall from the press until the window has answered it
// and gone on for kSettleMs. Empty when a press was not answered.
BenchFigures::Samples pressRowWhileExclusivelyLocked(wStart* window, qint64 id, QString& failure,
                                                     QTextStream& out) {
  constexpr qint64 kSettleMs = 300;
  BenchFigures::Samples stalls;
  out << BenchDisplay::maximise(window) << "\n";
  openProject(window, id);
  window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  QTableWidget* list = window->ctCardboard1->lbSPJ();
  list->scrollToItem(list->item(0, 1));
  QCoreApplication::processEvents();
  const QPoint cell = list->visualItemRect(list->item(0, 1)).center();
  // A release comes to the list once its press has been answered whole.
  ReleaseCount released;
  list->viewport()->installEventFilter(&released);
  pressAt(list->viewport(), cell);
  if (!runUntil([&released] { return released.count > 0; }) ||
      !runUntil([window] { return window->ctCardboard1->card(0)->isBound(); })) {
    failure = QStringLiteral("the row was not chosen");
    return {};
  }
  Db holder;
  for (int run = 0; run < kSetRuns; ++run) {
    if (!holder.open(Globals::db->databaseFile(), EncDecDB::connectionKey(), true) ||
        !holder.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
      failure = QStringLiteral("the other connection did not take the exclusive lock");
      return {};
    }
    std::optional<WindowTime> watch(std::in_place);
    const int before = released.count;
    pressAt(list->viewport(), cell);
    const bool done = runUntil([&] { return released.count > before; });
    QElapsedTimer settle;
    settle.start();
    runUntil([&settle] { return settle.elapsed() >= kSettleMs; });
    const double stall = watch->longestMs();
    watch.reset();
    holder.exec(QStringLiteral("ROLLBACK"));
    holder.close();
    if (!done) {
      failure = QStringLiteral("the press was not answered");
      return {};
    }
    stalls.add(stall);
  }
  list->viewport()->removeEventFilter(&released);
  return stalls;
}

// Chooses the project's row in the project list, as the writer does (none: the open project
// closes). False when the list has no such row.
bool chooseRow(wStart* window, qint64 id) {
  window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  window->lbProject->clearSelection();
  if (id == 0) return true;
  for (int i = 0; i < window->lbProject->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = window->lbProject->topLevelItem(i);
    if (row->data(0, Qt::UserRole).toLongLong() != id) continue;
    row->setSelected(true);
    return true;
  }
  return false;
}

// Answers every file dialog with a cancel: an export under the lock must not come so far.
class CancelledFiles final : public FileDialogService {
public:
  QString saveFileName(const QString& /*proposedName*/, const QString& /*mimeType*/) override {
    ++asked;
    return {};
  }
  QString openFileName(const QString& /*mimeType*/) override {
    ++asked;
    return {};
  }
  int asked = 0;
};

// Does the step kSetRuns times, each while another program holds an exclusive lock: the longest
// stall of the window's event loop from the step (run by the loop) until the loop has gone on
// for kSettleMs. prepare runs before each, without the lock. Empty when the lock was not taken.
BenchFigures::Samples stallWhileExclusivelyLocked(const std::function<void()>& prepare,
                                                  const std::function<void()>& step,
                                                  QString& failure) {
  constexpr qint64 kSettleMs = 300;
  BenchFigures::Samples stalls;
  Db holder;
  for (int run = 0; run < kSetRuns; ++run) {
    prepare();
    runUntil([] { return !PendingSave::anyPending(); });
    if (!holder.open(Globals::db->databaseFile(), EncDecDB::connectionKey(), true) ||
        !holder.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
      failure = QStringLiteral("the other connection did not take the exclusive lock");
      return {};
    }
    std::optional<WindowTime> watch(std::in_place);
    QTimer::singleShot(0, step);
    QElapsedTimer settle;
    settle.start();
    runUntil([&settle] { return settle.elapsed() >= kSettleMs; });
    const double stall = watch->longestMs();
    watch.reset();
    holder.exec(QStringLiteral("ROLLBACK"));
    holder.close();
    // What waits for the lock is done before the next step.
    QElapsedTimer after;
    after.start();
    runUntil([&after] { return after.elapsed() >= kSettleMs; });
    stalls.add(stall);
  }
  return stalls;
}

// The act note of kWeavingNote characters shown on the Weaving page kSetRuns times: the act's
// card (the first of throughline 2) chosen there, the note changed on the Encoding page (a
// character more at each run, as the writer's typing there hands it over), then the Weaving
// page's tab pressed: the longest stall from the press until the note is whole in the card's
// notes. Empty when the note shown is not the one stored.
constexpr qsizetype kWeavingNote = 8000 * 1000;

BenchFigures::Samples showWeavingWithLongNote(wStart* window, qint64 id, QString& failure) {
  BenchFigures::Samples stalls;
  QString note = BenchData::misspeltNote(kWeavingNote);
  if (!Globals::db
           ->query(QStringLiteral("UPDATE StoryDevelopment SET sp1Notes=? WHERE "
                                  "Narvex_id=? AND Throughline_id=2"),
                   {note, id})
           .exec()) {
    failure = QStringLiteral("the note was not stored");
    return {};
  }
  openProject(window, id);
  window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  window->ctWeaving1->deck(2)->press();
  QTextEdit* area = window->whatNotes;
  const auto whole = [area](const QString& text) {
    return [area, size = text.size()] {
      return area->document()->characterCount() - 1 == size && !area->isReadOnly();
    };
  };
  if (!runUntil(whole(note)) || TextAreas::plainText(area) != note) {
    failure = QStringLiteral("the card's note was not shown");
    return {};
  }
  QTabBar* tabs = window->tpMain->tabBar();
  const QPoint tab = tabs->tabRect(PageNavigation::Weaving).center();
  for (int run = 0; run < kSetRuns; ++run) {
    window->tpMain->setCurrentIndex(PageNavigation::Encoding);
    QCoreApplication::processEvents();
    note += QLatin1Char("weave"[run % 5]);
    ProjectDocument* document = OpenDocument::document();
    if (!document) {
      failure = QStringLiteral("no open document");
      return {};
    }
    document->setValue(2, QStringLiteral("sp1Notes"), note);
    runUntil([] { return !PendingSave::anyPending() && PendingSave::notice().isEmpty(); });
    std::optional<WindowTime> watch(std::in_place);
    pressAt(tabs, tab);
    const bool shown = runUntil([window, area, &note, &whole] {
      return window->tpMain->currentIndex() == PageNavigation::Weaving && whole(note)();
    });
    const double stall = watch->longestMs();
    watch.reset();
    if (!shown || TextAreas::plainText(area) != note) {
      failure = QStringLiteral("the changed note was not shown whole");
      return {};
    }
    stalls.add(stall);
  }
  runUntil([] { return !PendingSave::anyPending(); });
  Query stored = Globals::db->query(
      QStringLiteral(
          "SELECT sp1Notes FROM StoryDevelopment WHERE Narvex_id=? AND Throughline_id=2"),
      {id});
  if (!stored.next() || stored.value(0).toString() != note) {
    failure = QStringLiteral("the note was not stored whole");
    return {};
  }
  return stalls;
}

QString ms(double value) { return QString::number(value, 'f', 2); }
}  // namespace

int main(int argc, char** argv) {
  const BenchDisplay display;
  const BenchKeys::Closing keys;
  const QTemporaryDir& data = BenchData::privateFolder(NARVEX_BENCH_RESOURCES);
  QTextStream out(stdout);
  out << "windows shown on " << display.description() << "\n";
  SilentMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);
  BenchWidgets::openApplication();
  const qint64 filled = Globals::db ? BenchProject::fillProject(*Globals::db) : 0;
  // Every weaving card in its deck, where a press shows it.
  const bool unwoven =
      filled > 0 &&
      Globals::db->exec(QStringLiteral("DELETE FROM StoryWeaving WHERE Narvex_id=%1").arg(filled));
  const qint64 inner = Globals::db ? innerPerspectiveProject(*Globals::db) : 0;
  if (!unwoven || inner < 1) {
    out << "cannot prepare the projects\n";
    return 1;
  }

  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);
  if (!BenchKeys::activate(window)) {
    out << "the window did not get the keyboard\n";
    return 1;
  }
  openProject(window, filled);
  if (!showPanels(window)) {
    out << "the act card or the weaving card does not take typing\n";
    return 1;
  }
  ctCardboardDetails* act = window->ctCardboard1->card(0);
  const auto development = [](const char* column, int throughline) {
    return QStringLiteral("SELECT %1 FROM StoryDevelopment WHERE Narvex_id=? AND Throughline_id=%2")
        .arg(QLatin1String(column))
        .arg(throughline);
  };
  QList<Field> fields{
      {"act caption", act->sp_Headline(), development("sp1Headline", 1)},
      {"act notes", act->sp_Notes(), development("sp1Notes", 1)},
      {"weaving card notes", window->whatNotes, development("sp1Notes", 2)},
      {"character notes", window->ctCharacters[0]->taCharacterNotes[0],
       QStringLiteral(
           "SELECT NotesMotivation FROM NXCharacters WHERE Narvex_id=? AND Characters_id=1")},
      {"genre notes", window->ctGenre1->taGenreNotes,
       QStringLiteral("SELECT GenreNotes FROM Narvex WHERE id=?")},
      {"point-of-view notes", window->ctPOV1->taPOVNotes,
       QStringLiteral("SELECT POVNotes FROM StorySGNarrative WHERE Narvex_id=?")},
      {"narrative device question", window->ctNarrativeDevice1->SAMQuestion,
       QStringLiteral("SELECT SAMQuestion FROM StorySGNarrative WHERE Narvex_id=?")},
      {"narrative device double factor problem", window->ctNarrativeDevice1->taDFP,
       QStringLiteral("SELECT DFP FROM StorySGNarrative WHERE Narvex_id=?")}};
  const Stalls pause = typeAndPause(fields);
  QStringList unstored;
  for (const Field& field : fields) {
    const QString shown = TextAreas::plainText(field.control);
    if (storedValue(field.stored, filled) != shown || !shown.endsWith(field.typed))
      unstored << QLatin1String(field.name);
  }
  if (pause.longest.runs() < kRuns || !unstored.isEmpty()) {
    out << "the writes after the pause were not stored (" << unstored.join(QStringLiteral(", "))
        << ")\n";
    for (const QString& message : std::as_const(messages.messages))
      out << "message: " << message << "\n";
    return 1;
  }

  QString failure;
  const BenchFigures::Samples set = pressSetWhileLocked(window, inner, failure);
  if (set.runs() < kSetRuns) {
    out << "Set! under the lock cannot be measured: " << failure << "\n";
    for (const QString& message : std::as_const(messages.messages))
      out << "message: " << message << "\n";
    return 1;
  }

  const BenchFigures::Samples row = pressRowWhileExclusivelyLocked(window, inner, failure, out);
  if (row.runs() < kSetRuns) {
    out << "the press under the exclusive lock cannot be measured: " << failure << "\n";
    return 1;
  }

  // The roads that read much, under an exclusive lock.
  window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  window->lbProject_Opening();
  if (!chooseRow(window, filled)) {
    out << "the project list does not show the filled project\n";
    return 1;
  }
  const BenchFigures::Samples opening = stallWhileExclusivelyLocked(
      [window] { chooseRow(window, 0); }, [window, filled] { chooseRow(window, filled); }, failure);
  CancelledFiles files;
  FileDialogs::install(&files);
  const qsizetype toldBefore = messages.messages.size();
  const BenchFigures::Samples exporting = stallWhileExclusivelyLocked(
      [window, filled] {
        if (openProjectId() != filled) chooseRow(window, filled);
      },
      [window] { window->btnExport->click(); }, failure);
  FileDialogs::install(nullptr);
  const qsizetype exportMessages = messages.messages.size() - toldBefore;
  const BenchFigures::Samples details = stallWhileExclusivelyLocked(
      [window] {
        window->tpMain->setCurrentIndex(PageNavigation::Report);
        window->reportPage->rgNX->setSelectedIndex(0);
      },
      [window] { window->reportPage->rgNX->setSelectedIndex(1); }, failure);
  if (opening.runs() < kSetRuns || exporting.runs() < kSetRuns || details.runs() < kSetRuns) {
    out << "the steps under the exclusive lock cannot be measured: " << failure << "\n";
    return 1;
  }
  if (files.asked > 0 || exportMessages < kSetRuns) {
    out << "the export under the exclusive lock did not say that it was not made\n";
    return 1;
  }

  const QString pauseName = QStringLiteral("store after a pause, 8 fields of 6 panels");
  out << pauseName << ": " << ms(pause.longest.median()) << " ms, the longest stall"
      << BenchFigures::spreadText(pause.longest) << " (goal: at most 50)\n";
  out << "  the window's thread busy from the pause until all are stored: "
      << ms(pause.busy.median()) << " ms" << BenchFigures::spreadText(pause.busy) << "\n";
  out << "  from the pause until all are stored: " << ms(pause.stored.median()) << " ms"
      << BenchFigures::spreadText(pause.stored) << " (the pause itself " << PendingSave::PauseMs
      << " ms)\n";
  BenchFigures::figure(out, pauseName, pause.longest);
  const QString setName =
      QStringLiteral("press Set! while another program holds the lock, longest stall");
  out << (BenchKeys::throughDisplay()
              ? QStringLiteral("Set! pressed through the X server's pointer (XTest)")
              : QStringLiteral("Set! pressed by events posted to the window (no X display)"))
      << "\n";
  out << setName << ": " << ms(set.median()) << " ms" << BenchFigures::spreadText(set)
      << " (goal: at most 250)\n";
  BenchFigures::figure(out, setName, set);
  const QString rowName = QStringLiteral(
      "a same-row press on Encoding while another program holds an exclusive lock, longest "
      "stall");
  out << rowName << ": " << ms(row.median()) << " ms" << BenchFigures::spreadText(row)
      << " (goal: at most 250)\n";
  BenchFigures::figure(out, rowName, row);
  const std::pair<QString, const BenchFigures::Samples*> locked[] = {
      {QStringLiteral(
           "open a project while another program holds an exclusive lock, longest stall"),
       &opening},
      {QStringLiteral("export while another program holds an exclusive lock, longest stall"),
       &exporting},
      {QStringLiteral(
           "show report Details while another program holds an exclusive lock, longest stall"),
       &details}};
  for (const auto& [name, samples] : locked) {
    out << name << ": " << ms(samples->median()) << " ms" << BenchFigures::spreadText(*samples)
        << " (goal: at most 250)\n";
    BenchFigures::figure(out, name, *samples);
  }
  // Last, as it leaves the filled project's act note of millions of characters.
  SpellChecker checking(SpellChecker::systemFolders() << QStringLiteral(NARVEX_BENCH_DICTIONARIES),
                        {QStringLiteral("en_US")}, data.filePath(QStringLiteral("Dictionary.txt")));
  checking.waitUntilLoaded();
  SpellChecker::setShared(&checking);
  const BenchFigures::Samples weaving = checking.isActive()
                                            ? showWeavingWithLongNote(window, filled, failure)
                                            : BenchFigures::Samples();
  SpellChecker::setShared(nullptr);
  if (!checking.isActive()) failure = QStringLiteral("no dictionary");
  if (weaving.runs() < kSetRuns) {
    out << "the Weaving page with a long act note cannot be measured: " << failure << "\n";
    return 1;
  }
  const QString weavingName =
      QStringLiteral("show Weaving with an act note of 8,000,000 characters, longest stall");
  out << weavingName << ": " << ms(weaving.median()) << " ms" << BenchFigures::spreadText(weaving)
      << " (goal: at most 250)\n";
  BenchFigures::figure(out, weavingName, weaving);
  for (const QString& message : std::as_const(messages.messages))
    out << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}
