// Typing benchmark: a note of 2 MB (in lines, with misspelt words that spell checking
// marks, as a writer's notes are) in a weaving card, in an act card and in the Main
// Character's notes of an open project, each typed into through the main window a key at a
// time at the end of the note. Each key is timed from its press until the note has painted
// it and the window answers the next event:
//   - keys back to back (the median of kKeys);
//   - keys that follow a pause just longer than the one after which a card's note is
//     written, so that the key comes while that write runs (the median of kPauses), timed
//     from the moment the key is pressed;
// goal: at most 10 ms a key. The write of a card's note once typing pauses (which the key
// after a pause waits for) is timed on its own, the median over both cards' notes: goal at
// most 50 ms on a quiet machine.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchWidgets.h"

#include "gui/app/App.h"
#include "gui/controls/PendingSave.h"
#include "gui/controls/TabPanel.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/mainwindow/wStart.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/text/SpellChecker.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>
#include <QTimer>

namespace {
using BenchWidgets::PaintCounter;
using BenchWidgets::SilentMessages;

constexpr int kKeys = 40;
constexpr int kPauses = 8;
constexpr int kWrites = 8;
// A pause after which the note's write has begun when the next key comes.
constexpr int kPauseMs = PendingSave::PauseMs + 50;
constexpr qsizetype kNoteBytes = 2 * 1000 * 1000;

// A project whose Main Character's first act holds the note as its notes, which its first
// weaving card shows as well, and whose Main Character's notes hold it too; 0 when it
// cannot be made.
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
  return card.exec() ? id : 0;
}

// One key typed into the area as the keyboard gives it, pressedNs on the clock being the
// moment the writer pressed it; the nanoseconds from then until the area has painted it and
// the window answers the next event.
qint64 typeKey(QAbstractScrollArea* area, QChar key, const QElapsedTimer& clock, qint64 pressedNs) {
  PaintCounter counter;
  area->viewport()->installEventFilter(&counter);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(key));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(key));
  QCoreApplication::sendEvent(area, &press);
  QCoreApplication::sendEvent(area, &release);
  BenchWidgets::waitPainted(counter, clock, clock.elapsed() + 60000);
  area->viewport()->removeEventFilter(&counter);
  return clock.nsecsElapsed() - pressedNs;
}

// Runs the event loop until the clock reads untilNs, as it runs while the writer pauses:
// the write that the pause sets off runs meanwhile, and may run past it.
void pauseUntil(const QElapsedTimer& clock, qint64 untilNs) {
  const qint64 left = (untilNs - clock.nsecsElapsed()) / 1000000;
  if (left <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(int(left), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

struct Typed {
  BenchFigures::Samples keys;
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
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < kKeys; ++i)
    typed.keys.add(double(typeKey(area, next(), clock, clock.nsecsElapsed())) / 1e6);
  for (int i = 0; i < kPauses; ++i) {
    const qint64 pressed = clock.nsecsElapsed() + qint64(kPauseMs) * 1000000;
    pauseUntil(clock, pressed);
    typed.afterPause.add(double(typeKey(area, next(), clock, pressed)) / 1e6);
  }
  if (!writes) return typed;
  for (int i = 0; i < kWrites; ++i) {
    for (int k = 0; k < 3; ++k) typeKey(area, next(), clock, clock.nsecsElapsed());
    const qint64 start = clock.nsecsElapsed();
    PendingSave::flushAll();
    typed.writes.add(double(clock.nsecsElapsed() - start) / 1e6);
  }
  return typed;
}

// The stored notes of the project's first act, or its Main Character's notes.
QString storedNote(Db& db, qint64 id, bool card) {
  Query q =
      db.query(card ? QStringLiteral("SELECT sp1Notes FROM StoryDevelopment WHERE Narvex_id=?")
                    : QStringLiteral("SELECT Q1Note FROM Narvex WHERE id=?"),
               {id});
  return q.next() ? q.value(0).toString() : QString();
}

QString ms(double value) { return QString::number(value, 'f', 2); }
}  // namespace

int main(int argc, char** argv) {
  const BenchDisplay display;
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

  window->tpMain->setCurrentIndex(PageNavigation::MainCharacter);
  const Typed mainCharacter = typeInto(window->QMCNotes, false);
  const bool modelTook = Globals::nx->QNotes[0].toString().endsWith(mainCharacter.text);
  SpellChecker::setShared(nullptr);
  if (!weavingStored || !actStored || !modelTook) {
    out << "the keys did not reach the stored notes\n";
    return 1;
  }

  BenchFigures::Samples writes;
  for (const Typed* t : {&weaving, &act})
    for (const double w : t->writes.values()) writes.add(w);
  const struct {
    const char* name;
    const Typed& typed;
  } notes[] = {
      {"weaving note", weaving}, {"act card note", act}, {"Main Character note", mainCharacter}};
  for (const auto& note : notes) {
    const QString name = QStringLiteral("2 MB ") + QLatin1String(note.name);
    out << "type in a " << name << ": " << ms(note.typed.keys.median()) << " ms a key"
        << BenchFigures::spreadText(note.typed.keys) << " (goal: at most 10)\n";
    out << "  a key after a pause of " << kPauseMs << " ms: " << ms(note.typed.afterPause.median())
        << " ms" << BenchFigures::spreadText(note.typed.afterPause) << " (goal: at most 10)\n";
    if (note.typed.writes.runs() > 0)
      out << "  the note written once typing pauses: " << ms(note.typed.writes.median()) << " ms"
          << BenchFigures::spreadText(note.typed.writes) << "\n";
    BenchFigures::figure(out, QStringLiteral("type in a ") + name, note.typed.keys);
    BenchFigures::figure(out, QStringLiteral("type after a pause in a ") + name,
                         note.typed.afterPause);
  }
  out << "write after a typing pause, 2 MB note: " << ms(writes.median()) << " ms"
      << BenchFigures::spreadText(writes) << " (goal: at most 50 on a quiet machine)\n";
  BenchFigures::figure(out, QStringLiteral("write after a typing pause, 2 MB note"), writes);
  for (const QString& message : messages.messages) out << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}
