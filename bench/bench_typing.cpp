// Typing benchmark: a note of 2 MB (in lines, as a writer's notes are) in a weaving card and
// in an act card of an open project, each typed into through the main window, a key at a
// time at the end of the note. Each key is timed from its press until the note has painted
// it and the window answers the next event; the figure is the median of the keys. Goal: at
// most 10 ms a key. The note is written into the database once typing pauses (not timed
// as a key); the report prints that write as well.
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

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>

namespace {
using BenchWidgets::PaintCounter;
using BenchWidgets::SilentMessages;

constexpr int kKeys = 40;
constexpr qsizetype kNoteBytes = 2 * 1000 * 1000;

// A project whose Main Character's first act holds the note as its notes, which its first
// weaving card shows as well; 0 when it cannot be made.
qint64 project(Db& db) {
  Query insert = db.query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('Typing')"));
  if (!insert.exec()) return 0;
  const qint64 id = db.lastInsertId();
  Query card = db.query(
      QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, "
                     "sp1Notes) VALUES (?, 1, 'Leaves home', ?)"),
      {id, BenchData::longText(kNoteBytes, true)});
  return card.exec() ? id : 0;
}

// One key typed into the area as the keyboard gives it; the nanoseconds until the area has
// painted it and the window answers the next event.
qint64 typeKey(QAbstractScrollArea* area, QChar key) {
  PaintCounter counter;
  area->viewport()->installEventFilter(&counter);
  QElapsedTimer timer;
  timer.start();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(key));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(key));
  QCoreApplication::sendEvent(area, &press);
  QCoreApplication::sendEvent(area, &release);
  BenchWidgets::waitPainted(counter, timer, 60000);
  const qint64 ns = timer.nsecsElapsed();
  area->viewport()->removeEventFilter(&counter);
  return ns;
}

// The stored notes of the project's first act.
QString storedNote(Db& db, qint64 id) {
  Query q =
      db.query(QStringLiteral("SELECT sp1Notes FROM StoryDevelopment WHERE Narvex_id=?"), {id});
  return q.next() ? q.value(0).toString() : QString();
}

// Types kKeys keys at the end of the area's note; the keys' milliseconds, and in written the
// milliseconds of the write that follows once typing pauses (-1 when the keys did not reach
// the stored note).
BenchFigures::Samples typeInto(QAbstractScrollArea* area, qint64 id, double& written) {
  const qsizetype before = storedNote(*Globals::db, id).size();
  area->setFocus();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(area)) plain->moveCursor(QTextCursor::End);
  if (auto* rich = qobject_cast<QTextEdit*>(area)) rich->moveCursor(QTextCursor::End);
  QCoreApplication::processEvents();
  BenchFigures::Samples keys;
  QString typed;
  for (int i = 0; i < kKeys; ++i) {
    const QChar key = QLatin1Char("typing"[i % 6]);
    typed += key;
    keys.add(double(typeKey(area, key)) / 1e6);
  }
  QElapsedTimer timer;
  timer.start();
  PendingSave::flushAll();
  written = double(timer.nsecsElapsed()) / 1e6;
  const QString note = storedNote(*Globals::db, id);
  if (note.size() != before + kKeys || !note.endsWith(typed)) written = -1;
  return keys;
}
}  // namespace

int main(int argc, char** argv) {
  const BenchDisplay display;
  BenchData::privateFolder(NARVEX_BENCH_RESOURCES);
  QTextStream out(stdout);
  out << "windows shown on " << display.description() << "\n";
  SilentMessages messages;
  Dialogs::install(&messages);
  App app(argc, argv);
  BenchWidgets::openApplication();
  const qint64 id = Globals::db ? project(*Globals::db) : 0;
  if (id < 1) {
    out << "cannot prepare the project\n";
    return 1;
  }

  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);
  window->ClearFields(true);
  Globals::nx->id = id;
  window->DBDisplayProject();

  window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  window->ctWeaving1->deck(1)->press();
  double weavingWrite = 0;
  const BenchFigures::Samples weaving = typeInto(window->whatNotes, id, weavingWrite);

  window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  window->ctCardboard1->lbSPJ_CellPressed(0, 1, 0, 0);
  double actWrite = 0;
  const BenchFigures::Samples act =
      typeInto(window->ctCardboard1->card(0)->sp_Notes(), id, actWrite);
  if (weavingWrite < 0 || actWrite < 0) {
    out << "the keys did not reach the stored notes\n";
    return 1;
  }

  out << "type in a 2 MB weaving note: " << QString::number(weaving.median(), 'f', 2) << " ms a key"
      << BenchFigures::spreadText(weaving) << " (goal: at most 10)\n";
  out << "  written once typing pauses: " << QString::number(weavingWrite, 'f', 1) << " ms\n";
  out << "type in a 2 MB act card note: " << QString::number(act.median(), 'f', 2) << " ms a key"
      << BenchFigures::spreadText(act) << " (goal: at most 10)\n";
  out << "  written once typing pauses: " << QString::number(actWrite, 'f', 1) << " ms\n";
  BenchFigures::figure(out, QStringLiteral("type in a 2 MB weaving note"), weaving);
  BenchFigures::figure(out, QStringLiteral("type in a 2 MB act card note"), act);
  for (const QString& message : messages.messages) out << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}
