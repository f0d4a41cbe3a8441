// Typing benchmark: a note of 2 MB (in lines, with misspelt words that spell checking
// marks, as a writer's notes are) in a weaving card, in an act card, in the point of view's
// notes and in the Main Character's notes of an open project, each typed into through the main
// window maximised (1920x1200 with the window manager that the benchmark starts on its own
// display, see BenchDisplay.h) a key at a time at the end of the note, the keys coming as a
// writer's do: through the X server's keyboard on an X display (see BenchKeys.h). Each key is timed
// from the moment it is sent until the note has painted its echo and the window answers the next
// event:
//   - keys back to back (the median of kKeys);
//   - keys that follow a pause (the median of kPauses), each sent the moment the pause has
//     ended and set off the write of a card's note, so that it comes while that write runs,
//     as the writer's next key does; in the Main Character's notes, which the pause writes
//     nowhere, just after the pause;
// goal: at most 10 ms a key, and at most 50 ms for a key that comes while the write runs. The
// write of a card's or the point of view's note once typing pauses is also timed on its own,
// the median over those notes: goal at most 50 ms on a quiet machine. Last, keys typed into the
// story's title holding a value of a million characters in mixed scripts, which the first key lets
// Narvex cut (the median of kKeys after that one): goal at most 50 ms a key. And in the act card's
// note, kOnWrite keys each sent 400 to 455 ms after the key before, so that each lands on the
// write that the pause sets off (as they come from a writer who pauses for a moment): the
// slowest of them, goal at most 50 ms.
// Then, in the same window, whether a key
// costs the same in a note of any length: kKeys keys back to back at the end of the point of
// view's notes of 0.5 MB and of 8 MB, and of a character's Motivation note of 2 MB beside its
// three other notes of 2 MB, each key timed from the moment it is sent through the display
// server until its echo is painted; of each run of kKeys keys its 90th percentile (goal: at most
// 16 ms each, and the 8 MB one at most 1.25 times the 0.5 MB one, the two notes' runs taken in
// turn), with the processor time the window's thread spends on a key.
// Last, a key typed at the start of a point of view's note of 8,000,000 characters while the note
// still fills its area after the project is opened, in lines and in mixed scripts in lines
// (kFillRuns each): the longest stall of the window's event loop from the key's sending until
// the note is whole in its area (goal: at most 250 ms), the stored note checked to hold the key
// at the start. And the 8 MB point-of-view note left just after keys typed at its end, before
// typing pauses, by Tab and by a press into the Author's text beside it (kLeaveRuns each): the
// longest stall of the window's event loop from the leaving's sending through the display until
// the write it set off has ended and the window has stood still (goal: at most 100 ms), the stored
// note checked to hold every key. With --leaving the benchmark runs that alone.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchKeys.h"
#include "BenchProject.h"
#include "BenchWidgets.h"

#include "gui/app/App.h"
#include "gui/characters/ctCharacter.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/text/TextAreas.h"
#include "gui/text/TypedText.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/nxTextField.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/ProcessSetup.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/text/SpellChecker.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <utility>

namespace {
using BenchWidgets::SilentMessages;

constexpr int kKeys = 40;
constexpr int kPauses = 8;
constexpr int kWrites = 8;
constexpr int kOnWrite = 12;
// After a pause this long a key comes all the same, where no write is set off.
constexpr int kPauseMs = PendingSave::PauseMs + 50;
constexpr qsizetype kNoteBytes = 2 * 1000 * 1000;

// A project whose Main Character's first act holds the note as its notes, which its first
// weaving card shows as well, and whose Main Character's notes and point of view's notes
// hold it too; 0 when it cannot be made.
qint64 project(Db& db) {
  const QString note = BenchData::misspeltNote(kNoteBytes);
  Query insert =
      db.query(QStringLiteral("INSERT INTO Narvex (SDTitle, Q1Note) VALUES ('Typing', ?)"), {note});
  if (!insert.exec()) return 0;
  const qint64 id = db.lastInsertId();
  Query card = db.query(
      QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, "
                     "sp1Notes) VALUES (?, 1, 'Leaves home', ?)"),
      {id, note});
  Query view =
      db.query(QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, POVNotes) VALUES (?, ?)"),
               {id, note});
  return card.exec() && view.exec() ? id : 0;
}

// One key typed into the area (which has the keyboard); the milliseconds from the moment it
// is sent until its echo is painted and the window answers the next event, -1 without an echo.
double typeKey(QWidget* area, QChar key) {
  BenchKeys::Echo echo(area->window());
  QElapsedTimer sent;
  sent.start();
  BenchKeys::type(area, key);
  return echo.wait() ? double(sent.nsecsElapsed()) / 1e6 : -1;
}

// Sends a key the moment the pause after typing ends: when a pause's timer runs out and sets
// off its write (the key then waits in the display server's queue until the write is done, as
// a writer's does), else kPauseMs after it was made.
class KeyAfterPause final : public QObject {
public:
  KeyAfterPause(QAbstractScrollArea* area, QChar key) : m_area(area), m_key(key) {
    for (QTimer* pause : area->window()->findChildren<QTimer*>(QStringLiteral("typingPause")))
      pause->installEventFilter(this);
    m_late.setSingleShot(true);
    m_late.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_late, &QTimer::timeout, this, [this] { send(); });
    m_late.start(kPauseMs);
  }
  // The milliseconds from the key's sending until its echo; -1 without one.
  double wait() {
    BenchKeys::Echo echo(m_area->window());
    QEventLoop loop;
    QObject::connect(&m_late, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_quit = &loop;
    if (!m_sent.isValid()) loop.exec();
    m_quit = nullptr;
    return echo.wait() ? double(m_sent.nsecsElapsed()) / 1e6 : -1;
  }

protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // Before the timer's own handling: the write runs right after this.
    if (event->type() == QEvent::Timer) send();
    return false;
  }

private:
  void send() {
    if (m_sent.isValid()) return;
    m_late.stop();
    m_sent.start();
    BenchKeys::type(m_area, m_key);
    if (m_quit) m_quit->quit();
  }

  QAbstractScrollArea* m_area;
  QChar m_key;
  QTimer m_late;
  QElapsedTimer m_sent;
  QEventLoop* m_quit = nullptr;
};

// One key sent ms after the key before it was sent; the milliseconds from its sending until
// its echo, -1 without one.
double keyAfter(QWidget* area, QChar key, int ms) {
  BenchKeys::Echo echo(area->window());
  QElapsedTimer sent;
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, [&] {
    sent.start();
    BenchKeys::type(area, key);
    loop.quit();
  });
  loop.exec();
  return echo.wait() ? double(sent.nsecsElapsed()) / 1e6 : -1;
}

struct Typed {
  BenchFigures::Samples keys;
  // Keys that land on the write the pause set off.
  BenchFigures::Samples onWrite;
  BenchFigures::Samples afterPause;
  BenchFigures::Samples writes;
  // The text typed, in order.
  QString text;
};

// Types into the area at the end of its note: kKeys keys back to back, then kPauses keys
// each after a pause, then (with writes) a few keys before each of kWrites writes of the
// note, each write run as the pause runs it and timed.
Typed typeInto(QAbstractScrollArea* area, bool writes) {
  area->setFocus();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(area)) plain->moveCursor(QTextCursor::End);
  if (auto* rich = qobject_cast<QTextEdit*>(area)) rich->moveCursor(QTextCursor::End);
  QCoreApplication::processEvents();
  Typed typed;
  int n = 0;
  const auto next = [&typed, &n] {
    const QChar key = QLatin1Char("typing"[n++ % 6]);
    typed.text += key;
    return key;
  };
  for (int i = 0; i < kKeys; ++i) typed.keys.add(typeKey(area, next()));
  for (int i = 0; i < kPauses; ++i) {
    KeyAfterPause key(area, next());
    typed.afterPause.add(key.wait());
  }
  if (!writes) return typed;
  typeKey(area, next());
  for (int i = 0; i < kOnWrite; ++i) typed.onWrite.add(keyAfter(area, next(), 400 + 5 * i));
  for (int i = 0; i < kWrites; ++i) {
    for (int k = 0; k < 3; ++k) typeKey(area, next());
    QElapsedTimer write;
    write.start();
    PendingSave::flushAll();
    typed.writes.add(double(write.nsecsElapsed()) / 1e6);
  }
  return typed;
}

// The stored notes of the project's first act, or its point of view's notes.
QString storedNote(Db& db, qint64 id, bool card) {
  Query q =
      db.query(card ? QStringLiteral("SELECT sp1Notes FROM StoryDevelopment WHERE Narvex_id=?")
                    : QStringLiteral("SELECT POVNotes FROM StorySGNarrative WHERE Narvex_id=?"),
               {id});
  return q.next() ? q.value(0).toString() : QString();
}

QString ms(double value) { return QString::number(value, 'f', 2); }

// Runs of kKeys keys at the end of a long note.
constexpr int kLongRuns = 5;
// The goals of a key's 90th percentile in a long note, and of the 8 MB note's against the
// 0.5 MB one's.
constexpr double kKeyP90Goal = 16;
constexpr double kGrowthGoal = 1.25;

// A project whose point of view's notes hold a note of n characters; 0 when it cannot be made.
qint64 viewProject(Db& db, qsizetype n) {
  Query insert = db.query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('Long view')"));
  if (!insert.exec()) return 0;
  const qint64 id = db.lastInsertId();
  Query view =
      db.query(QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, POVNotes) VALUES (?, ?)"),
               {id, BenchData::misspeltNote(n)});
  return view.exec() ? id : 0;
}

// A project whose Protagonist holds a note of n characters in each of its four notes; 0 when it
// cannot be made.
qint64 characterProject(Db& db, qsizetype n) {
  Query insert = db.query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('Long character')"));
  if (!insert.exec()) return 0;
  const qint64 id = db.lastInsertId();
  const QString note = BenchData::misspeltNote(n);
  Query character = db.query(
      QStringLiteral("INSERT INTO NXCharacters (Narvex_id, Characters_id, CharacterName, "
                     "NotesMotivation, NotesPurpose, NotesEvaluation, NotesMethodology) VALUES "
                     "(?, 1, 'Keeper', ?, ?, ?, ?)"),
      {id, note, note, note, note});
  return character.exec() ? id : 0;
}

// A project whose point of view's notes hold the note; 0 when it cannot be made.
qint64 viewProjectOf(Db& db, const QString& note) {
  Query insert = db.query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('Filling view')"));
  if (!insert.exec()) return 0;
  const qint64 id = db.lastInsertId();
  Query view =
      db.query(QStringLiteral("INSERT INTO StorySGNarrative (Narvex_id, POVNotes) VALUES (?, ?)"),
               {id, note});
  return view.exec() ? id : 0;
}

// Opens the project in the window as a choice in the project list does.
void openProject(wStart* window, qint64 id) {
  window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  window->ClearFields(true);
  Globals::nx->id = id;
  window->DBDisplayProject();
}

// The processor time of the calling thread, in milliseconds.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The value of the sorted runs below which nine in ten lie; -1 without any.
double p90(const BenchFigures::Samples& s) {
  if (s.runs() == 0) return -1;
  std::vector<double> sorted = s.values();
  std::sort(sorted.begin(), sorted.end());
  return sorted.at(sorted.size() * 9 / 10);
}

// Keys typed into a long note: of each run of kKeys keys its 90th percentile, and the
// processor time the window's thread spent on each key.
struct LongTyped {
  BenchFigures::Samples keyP90;
  BenchFigures::Samples cpu;
  QString text;
};

// One run of kKeys keys back to back at the end of the area's note, each key timed from its
// sending until its echo is painted; what was typed is stored after it.
void typeLong(QPlainTextEdit* area, LongTyped& typed) {
  area->setFocus();
  area->moveCursor(QTextCursor::End);
  QCoreApplication::processEvents();
  BenchFigures::Samples keys;
  for (int i = 0; i < kKeys; ++i) {
    const QChar key = QLatin1Char("typing"[i % 6]);
    typed.text += key;
    const double cpu = threadCpuMs();
    keys.add(typeKey(area, key));
    typed.cpu.add(threadCpuMs() - cpu);
  }
  typed.keyP90.add(p90(keys));
  PendingSave::flushAll();
}

// Runs of a key while a long note fills.
constexpr int kFillRuns = 5;

// The project of the note opened, its point of view's notes shown, and a key typed at the note's
// start while the note still fills the area: the longest stall of the window's event loop from
// the key's sending until the note is whole in the area; -1 when the stored note does not hold
// the key where it was typed, or the note was whole before the key.
double keyWhileFilling(wStart* window, qint64 id, const QString& note) {
  QPlainTextEdit* area = window->ctPOV1->taPOVNotes;
  openProject(window, id);
  window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  window->tpNarrative->setCurrentIndex(3);
  area->setFocus();
  area->moveCursor(QTextCursor::Start);
  if (area->document()->characterCount() - 1 >= note.size()) {
    QTextStream(stderr) << "the note was whole before the key\n";
    return -1;
  }
  std::optional<BenchWidgets::LoopStalls> stalls(std::in_place);
  BenchKeys::Echo echo(window);
  BenchKeys::type(area, QLatin1Char('k'));
  if (!echo.wait()) {
    QTextStream(stderr) << "no echo of the key\n";
    return -1;
  }
  QElapsedTimer since;
  since.start();
  while (area->document()->characterCount() - 1 < note.size() + 1 && since.elapsed() < 60000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  const double longest = stalls->longestMs();
  stalls.reset();
  PendingSave::flushAll();
  const QString stored = storedNote(*Globals::db, id, false);
  if (stored != QLatin1Char('k') + note)
    QTextStream(stderr) << "stored " << stored.size() << " characters, starting " << stored.left(20)
                        << ", the note " << note.size() << "\n";
  return stored == QLatin1Char('k') + note ? longest : -1;
}

// Leaving a long note just typed in: runs of each way of leaving.
constexpr int kLeaveRuns = 5;
// The keys typed before each leaving.
constexpr int kLeaveKeys = 5;
// How long the window is watched once the write the leaving set off has ended.
constexpr int kStillMs = 300;

// Runs the event loop until the condition holds, at most ms; whether it holds.
bool waitUntil(const std::function<bool()>& holds, int ms) {
  QElapsedTimer since;
  since.start();
  while (!holds() && since.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  return holds();
}

// A press of the left button in the middle of the widget, through the X server's pointer; without
// an X display the widget takes the focus as a press gives it.
void pressInto(QWidget* widget) {
  if (BenchKeys::throughDisplay()) {
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    int x = 0;
    int y = 0;
    if (XServerInput::toScreen(widget->window()->winId(), at.x(), at.y(), x, y)) {
      XServerInput::movePointer(x, y);
      XServerInput::button(1, true);
      XServerInput::button(1, false);
      XServerInput::send();
      return;
    }
  }
  widget->setFocus(Qt::MouseFocusReason);
}

// kLeaveKeys keys typed at the end of the area's note, then the note left at once, before typing
// pauses: by Tab, or by a press into the field into (when given). The longest stall of the
// window's event loop from the leaving's sending until the write it set off has ended and the
// window has stood still for kStillMs; -1 when the note kept the focus or the write did not end.
double leaveOnce(QPlainTextEdit* area, QWidget* into, QString& typed) {
  area->setFocus();
  area->moveCursor(QTextCursor::End);
  if (!waitUntil([area] { return area->hasFocus() && !PendingSave::anyPending(); }, 10000)) {
    QTextStream(stderr) << "the note did not take the focus, or a write did not end\n";
    return -1;
  }
  for (int i = 0; i < kLeaveKeys; ++i) {
    const QChar key = QLatin1Char("leaves"[i % 6]);
    typed += key;
    typeKey(area, key);
  }
  std::optional<BenchWidgets::LoopStalls> stalls(std::in_place);
  if (into)
    pressInto(into);
  else
    BenchKeys::type(area, QLatin1Char('\t'));
  const bool left = waitUntil([area] { return !area->hasFocus(); }, 5000);
  const bool written = waitUntil([] { return !PendingSave::anyPending(); }, 20000);
  QElapsedTimer still;
  still.start();
  while (still.elapsed() < kStillMs)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
  const double longest = stalls->longestMs();
  stalls.reset();
  if (!left || !written) {
    QTextStream(stderr) << (left ? "the write did not end\n" : "the note kept the focus\n");
    return -1;
  }
  return longest;
}

// The point-of-view note of the project opened, whole in its area, left kLeaveRuns times by Tab
// and as often by a press into the Author's text beside it, each time just after keys typed at its
// end; the longest stall of each leaving into stalls. False when a leaving failed or the stored
// note does not hold every key typed.
bool leaveNote(wStart* window, qint64 id, BenchFigures::Samples& stalls) {
  openProject(window, id);
  window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  window->tpNarrative->setCurrentIndex(3);
  QPlainTextEdit* area = window->ctPOV1->taPOVNotes;
  const QString before = storedNote(*Globals::db, id, false);
  if (!waitUntil(
          [area, &before] { return area->document()->characterCount() - 1 >= before.size(); },
          60000)) {
    QTextStream(stderr) << "the note did not fill its area\n";
    return false;
  }
  QString typed;
  for (int run = 0; run < kLeaveRuns; ++run)
    for (QWidget* into :
         {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(window->ctPOV1->taAuthor)}) {
      const double stall = leaveOnce(area, into, typed);
      if (stall < 0) return false;
      stalls.add(stall);
    }
  PendingSave::flushAll();
  if (storedNote(*Globals::db, id, false) != before + typed) {
    QTextStream(stderr) << "the stored note does not end with the keys typed\n";
    return false;
  }
  return true;
}

const QString kLeaveName =
    QStringLiteral("leave a point-of-view note of 8 MB just typed in, longest stall");

void reportLeaving(QTextStream& out, const BenchFigures::Samples& stalls) {
  out << kLeaveName << ": " << ms(stalls.highest()) << " ms, the longest of " << stalls.runs()
      << " leavings, by Tab and by a press in turn" << BenchFigures::spreadText(stalls)
      << " (goal: at most 100)\n";
  BenchFigures::figure(out, kLeaveName, stalls.highest());
}

}  // namespace

int main(int argc, char** argv) {
  // As the program's start does.
  ProcessSetup::prepare();
  const BenchDisplay display;
  const BenchKeys::Closing keys;
  const QTemporaryDir& data = BenchData::privateFolder(NARVEX_BENCH_RESOURCES);
  QTextStream out(stdout);
  out << "windows shown on " << display.description() << "\n";
  SilentMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);
  BenchWidgets::openApplication();
  // The notes are spell checked as a writer's are: the system's English dictionary, else the
  // small one of the tests.
  SpellChecker checking(SpellChecker::systemFolders() << QStringLiteral(NARVEX_BENCH_DICTIONARIES),
                        {QStringLiteral("en_US")}, data.filePath(QStringLiteral("Dictionary.txt")));
  checking.waitUntilLoaded();
  SpellChecker::setShared(&checking);
  const qint64 id = Globals::db ? project(*Globals::db) : 0;
  if (id < 1 || !checking.isActive()) {
    out << "cannot prepare the project, or no dictionary\n";
    return 1;
  }

  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);
  // Every key goes to the window maximised, as a writer has it.
  const QString shownAs = BenchDisplay::maximise(window);
  out << BenchKeys::howSent() << ", " << shownAs << "\n";
  if (!BenchKeys::activate(window)) {
    out << "the window did not get the keyboard\n";
    return 1;
  }
  // --leaving: only the leaving of a long note (its figure alone).
  if (QCoreApplication::arguments().contains(QStringLiteral("--leaving"))) {
    const qint64 leaveId = viewProject(*Globals::db, 8000 * 1000);
    BenchFigures::Samples stalls;
    if (leaveId < 1 || !leaveNote(window, leaveId, stalls)) {
      out << kLeaveName << ": the note was not left, or not stored whole\n";
      return 1;
    }
    SpellChecker::setShared(nullptr);
    reportLeaving(out, stalls);
    for (const QString& message : messages.messages) out << "message: " << message << "\n";
    delete window;
    Dialogs::install(nullptr);
    Globals::reset();
    return 0;
  }
  window->ClearFields(true);
  Globals::nx->id = id;
  window->DBDisplayProject();
  const QString stored = storedNote(*Globals::db, id, true);

  window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  window->ctWeaving1->deck(1)->press();
  const Typed weaving = typeInto(window->whatNotes, true);
  const bool weavingStored = storedNote(*Globals::db, id, true) == stored + weaving.text;

  window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  window->ctCardboard1->lbSPJ_CellPressed(0, 1, 0, 0);
  const Typed act = typeInto(window->ctCardboard1->card(0)->sp_Notes(), true);
  const bool actStored = storedNote(*Globals::db, id, true) == stored + weaving.text + act.text;

  window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  window->tpNarrative->setCurrentIndex(3);
  const QString storedView = storedNote(*Globals::db, id, false);
  const Typed pointOfView = typeInto(window->ctPOV1->taPOVNotes, true);
  const bool viewStored = storedNote(*Globals::db, id, false) == storedView + pointOfView.text;

  window->tpMain->setCurrentIndex(PageNavigation::MainCharacter);
  const Typed mainCharacter = typeInto(window->QMCNotes, false);
  // As a save takes them.
  TypedText::takeAll();
  const bool modelTook = Globals::nx->QNotes[0].toString().endsWith(mainCharacter.text);
  SpellChecker::setShared(nullptr);

  // The story's title holds a value of a million characters in mixed scripts, longer than the
  // field takes; the first key asks whether it may be cut (answered yes), the others go in.
  window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  QLineEdit* title = window->StoryTitle;
  TextAreas::setPlainText(title, BenchData::mixedText(1000 * 1000));
  title->setFocus();
  QCoreApplication::processEvents();
  typeKey(title, QLatin1Char('t'));
  BenchFigures::Samples valueKeys;
  QString typedIntoValue;
  for (int i = 0; i < kKeys; ++i) {
    const QChar key = QLatin1Char("typing"[i % 6]);
    typedIntoValue += key;
    valueKeys.add(typeKey(title, key));
  }
  const bool valueTook = TextAreas::plainText(title).endsWith(typedIntoValue);
  if (!weavingStored || !actStored || !viewStored || !modelTook || !valueTook) {
    out << "the keys did not reach the stored notes (weaving " << weavingStored << ", act card "
        << actStored << ", point of view " << viewStored << ", Main Character " << modelTook
        << ", title " << valueTook << ")\n";
    return 1;
  }

  // Keys in notes of growing length.
  SpellChecker::setShared(&checking);
  struct Long {
    QString name;
    LongTyped typed;
  };
  QList<Long> longNotes;
  // The two point-of-view notes in turn, run by run, so that what else the machine does meets
  // both alike.
  const std::pair<QString, qsizetype> views[] = {{QStringLiteral("0.5 MB"), 500 * 1000},
                                                 {QStringLiteral("8 MB"), 8000 * 1000}};
  QList<qint64> viewIds;
  QStringList viewsBefore;
  for (const auto& [name, bytes] : views) {
    viewIds << viewProject(*Globals::db, bytes);
    if (viewIds.last() < 1) {
      out << "cannot prepare the project of a " << name << " point-of-view note\n";
      return 1;
    }
    viewsBefore << storedNote(*Globals::db, viewIds.last(), false);
    longNotes.append({QStringLiteral("type in a point-of-view note of ") + name, {}});
  }
  for (int run = 0; run < kLongRuns; ++run)
    for (qsizetype v = 0; v < viewIds.size(); ++v) {
      openProject(window, viewIds.at(v));
      window->tpMain->setCurrentIndex(PageNavigation::Narrative);
      window->tpNarrative->setCurrentIndex(3);
      typeLong(window->ctPOV1->taPOVNotes, longNotes[v].typed);
    }
  for (qsizetype v = 0; v < viewIds.size(); ++v)
    if (storedNote(*Globals::db, viewIds.at(v), false) !=
        viewsBefore.at(v) + longNotes.at(v).typed.text) {
      out << "the keys did not reach the stored " << views[v].first << " point-of-view note\n";
      return 1;
    }
  const qint64 characterId = characterProject(*Globals::db, kNoteBytes);
  if (characterId < 1) {
    out << "cannot prepare the project of a character's four notes\n";
    return 1;
  }
  openProject(window, characterId);
  window->tpMain->setCurrentIndex(PageNavigation::Characters);
  window->tpArchetypes->setCurrentIndex(0);
  ctCharacter* character = window->ctCharacters[0];
  LongTyped characterTyped;
  for (int run = 0; run < kLongRuns; ++run)
    typeLong(character->taCharacterNotes[0], characterTyped);
  {
    Query q = Globals::db->query(
        QStringLiteral("SELECT NotesMotivation FROM NXCharacters WHERE Narvex_id=?"),
        {characterId});
    if (!q.next() || !q.value(0).toString().endsWith(characterTyped.text)) {
      out << "the keys did not reach the character's stored note\n";
      return 1;
    }
  }
  longNotes.append({QStringLiteral("type in a character's 2 MB note beside three more of 2 MB"),
                    characterTyped});
  // A key while a note of 8,000,000 characters still fills its area.
  const std::pair<QString, QString> filling[] = {
      {QStringLiteral("a key while a note of 8,000,000 characters fills, longest stall"),
       BenchData::misspeltNote(8000 * 1000)},
      {QStringLiteral("a key while a note of 8,000,000 mixed-script characters fills, longest "
                      "stall"),
       BenchProject::mixedInLines(8000 * 1000)}};
  QList<std::pair<QString, BenchFigures::Samples>> fillStalls;
  for (const auto& [name, note] : filling) {
    BenchFigures::Samples stalls;
    for (int run = 0; run < kFillRuns; ++run) {
      const qint64 noteId = viewProjectOf(*Globals::db, note);
      if (noteId < 1) QTextStream(stderr) << "cannot make the project\n";
      const double stall = noteId > 0 ? keyWhileFilling(window, noteId, note) : -1;
      if (stall < 0) {
        out << name << ": the key did not land at the note's start, or the note was whole first\n";
        return 1;
      }
      stalls.add(stall);
    }
    fillStalls.append({name, stalls});
  }
  // The 8 MB point-of-view note left just after keys typed in it.
  BenchFigures::Samples leaveStalls;
  if (!leaveNote(window, viewIds.at(1), leaveStalls)) {
    out << kLeaveName << ": the note was not left, or not stored whole\n";
    return 1;
  }
  SpellChecker::setShared(nullptr);

  BenchFigures::Samples writes;
  for (const Typed* t : {&weaving, &act, &pointOfView})
    for (const double w : t->writes.values()) writes.add(w);
  const struct {
    const char* name;
    const Typed& typed;
  } notes[] = {{"weaving note", weaving},
               {"act card note", act},
               {"point of view note", pointOfView},
               {"Main Character note", mainCharacter}};
  for (const auto& note : notes) {
    const QString name = QStringLiteral("2 MB ") + QLatin1String(note.name);
    out << "type in a " << name << ": " << ms(note.typed.keys.median()) << " ms a key"
        << BenchFigures::spreadText(note.typed.keys) << " (goal: at most 10)\n";
    out << "  a key that comes as the pause ends: " << ms(note.typed.afterPause.median()) << " ms"
        << BenchFigures::spreadText(note.typed.afterPause) << " (goal: at most 50)\n";
    if (note.typed.writes.runs() > 0)
      out << "  the note written once typing pauses: " << ms(note.typed.writes.median()) << " ms"
          << BenchFigures::spreadText(note.typed.writes) << "\n";
    BenchFigures::figure(out, QStringLiteral("type in a ") + name, note.typed.keys);
    BenchFigures::figure(out, QStringLiteral("type after a pause in a ") + name,
                         note.typed.afterPause);
  }
  const QString valueName =
      QStringLiteral("type in a one-line value of 1,000,000 mixed-script characters, cut");
  out << valueName << ": " << ms(valueKeys.median()) << " ms a key"
      << BenchFigures::spreadText(valueKeys) << " (goal: at most 50)\n";
  BenchFigures::figure(out, valueName, valueKeys);
  const QString onWrite = QStringLiteral("key on a pause write, 2 MB act note");
  out << onWrite << ": " << ms(act.onWrite.highest()) << " ms, the slowest of " << kOnWrite
      << " keys" << BenchFigures::spreadText(act.onWrite) << " (goal: at most 50)\n";
  BenchFigures::figure(out, onWrite, act.onWrite.highest());
  out << "write after a typing pause, 2 MB note: " << ms(writes.median()) << " ms"
      << BenchFigures::spreadText(writes) << " (goal: at most 50 on a quiet machine)\n";
  BenchFigures::figure(out, QStringLiteral("write after a typing pause, 2 MB note"), writes);
  out << "keys in long notes, " << shownAs << ":\n";
  for (const Long& note : std::as_const(longNotes)) {
    const QString name = note.name + QStringLiteral(", key p90");
    out << name << ": " << ms(note.typed.keyP90.median()) << " ms"
        << BenchFigures::spreadText(note.typed.keyP90) << " (goal: at most " << kKeyP90Goal
        << ")\n";
    out << "  the window's processor time a key: " << ms(note.typed.cpu.median()) << " ms"
        << BenchFigures::spreadText(note.typed.cpu) << "\n";
    BenchFigures::figure(out, name, note.typed.keyP90);
  }
  // Run by run: the 8 MB note's first run against the 0.5 MB note's first, and so on.
  BenchFigures::Samples growth;
  const std::vector<double>& small = longNotes.at(0).typed.keyP90.values();
  const std::vector<double>& large = longNotes.at(1).typed.keyP90.values();
  for (size_t run = 0; run < std::min(small.size(), large.size()); ++run)
    growth.add(large.at(run) / small.at(run));
  const QString growthName =
      QStringLiteral("type in a point-of-view note, key p90 of 8 MB against 0.5 MB");
  out << growthName << ": " << QString::number(growth.median(), 'f', 2) << " times ("
      << QString::number(growth.lowest(), 'f', 2) << " to "
      << QString::number(growth.highest(), 'f', 2) << " over " << growth.runs()
      << " runs side by side; goal: at most " << kGrowthGoal << ")\n";
  BenchFigures::ratio(out, growthName, growth);
  for (const auto& [name, stalls] : std::as_const(fillStalls)) {
    out << name << ": " << ms(stalls.highest()) << " ms, the longest of " << stalls.runs()
        << " runs" << BenchFigures::spreadText(stalls) << " (goal: at most 250)\n";
    BenchFigures::figure(out, name, stalls.highest());
  }
  reportLeaving(out, leaveStalls);
  for (const QString& message : messages.messages) out << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}
