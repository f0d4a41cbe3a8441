// Large-editor benchmark: a note of 2 MB (in lines, as a writer's notes are) opened in the
// large text editor from its label on the main window, once with spell checking and once
// without (no dictionary). Each opening is timed from the click on the label until the
// editor has painted its first screen (with its marks) and answers the next event; the
// median of a few of each, taken in turns. Goal: with spell checking at most 1.5 times
// the opening without it. With spell checking, also until the editor answers every key at
// once: a key pressed as soon as it has painted shows in it, and its event loop runs a second
// without a stall of more than 30 ms (a key waits for what the opening leaves to do after
// its first paint); the slowest of a note in lines, one without line breaks and one in
// Arabic, Chinese and emoji without line breaks. Goal: at most a second.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchWidgets.h"

#include "core/text/SpellChecker.h"
#include "gui/app/App.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/mainwindow/wStart.h"
#include "gui/text/TextAreas.h"

#include "core/app/Dialogs.h"
#include "core/app/Globals.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {
using BenchWidgets::PaintCounter;
using BenchWidgets::SilentMessages;

constexpr int kRuns = 5;
constexpr int kKeyRuns = 3;
constexpr qsizetype kNoteBytes = 2 * 1000 * 1000;
// The Main Character's notes, the fourth of the main window's enlarge labels.
constexpr int kNotesLabel = 3;

// A stall of the window's event loop longer than this keeps a key typed in it waiting.
constexpr qint64 kStallMs = 30;
// The event loop is watched until it has run this long without a stall.
constexpr qint64 kQuietMs = 1000;
constexpr qint64 kLimitMs = 120000;

struct Opening {
  // Milliseconds from the click until the editor has painted and answers the next event.
  double painted = 0;
  // Until then, and then until the window answers every key at once: a key pressed as soon
  // as the editor has painted (the cursor a line down) shows in it, and the event loop runs
  // a second without a stall (what the opening leaves to do after its first paint, a key
  // waits for).
  double answered = 0;
};

// Opens the notes in the large editor as the label's click does, presses a key as soon as
// the editor has painted and watches the event loop. The editor is closed again, unchanged.
Opening openEditor(wStart* window) {
  QElapsedTimer timer;
  timer.start();
  window->lblBigScreen_MouseDown(kNotesLabel);
  dlgEditBig* editor = dlgEditBig::instance();
  auto* viewport = editor->taContent->viewport();
  PaintCounter counter;
  viewport->installEventFilter(&counter);
  BenchWidgets::waitPainted(counter, timer, kLimitMs);
  Opening opening;
  opening.painted = double(timer.nsecsElapsed()) / 1e6;
  // The key goes through the event loop as a typed one does: it waits for what runs there.
  const int paintsBefore = counter.paints;
  bool taken = false;
  BenchDisplay::KeyProbe probe(editor->taContent, [&taken] { taken = true; });
  probe.post(new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
  while (!taken && timer.elapsed() < kLimitMs)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  while (counter.paints == paintsBefore && timer.elapsed() < kLimitMs)
    QCoreApplication::processEvents();
  BenchWidgets::waitPainted(counter, timer, kLimitMs);
  qint64 answered = timer.elapsed();
  // A beat every few milliseconds: a pass of the loop that takes longer is a stall.
  QTimer beat;
  beat.setTimerType(Qt::PreciseTimer);
  beat.start(5);
  for (qint64 last = timer.elapsed(); last - answered < kQuietMs && last < kLimitMs;) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 now = timer.elapsed();
    if (now - last > kStallMs) answered = now;
    last = now;
  }
  opening.answered = double(answered);
  viewport->removeEventFilter(&counter);
  editor->lblClose_MouseDown();
  QCoreApplication::processEvents();
  return opening;
}

// The notes a writer's 2 MB note may be: in lines (the note of the other figures), and as
// pasted from elsewhere without a line break, in Latin and in Arabic, Chinese and emoji
// (2 MB as stored).
struct Note {
  const char* name;
  QString text;
};
QList<Note> notes() {
  QString unbroken = BenchData::misspeltNote(kNoteBytes);
  unbroken.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return {{"in lines", BenchData::misspeltNote(kNoteBytes)},
          {"without line breaks", unbroken},
          {"in Arabic, Chinese and emoji without line breaks",
           BenchData::mixedText(kNoteBytes * 100 / 213)}};
}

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

  // The system's English dictionary, else the small one of the tests.
  const QString words = data.filePath(QStringLiteral("Dictionary.txt"));
  SpellChecker checking(SpellChecker::systemFolders() << QStringLiteral(NARVEX_BENCH_DICTIONARIES),
                        {QStringLiteral("en_US")}, words);
  checking.waitUntilLoaded();
  SpellChecker without(QStringList{}, {QStringLiteral("en_US")}, words);
  if (!checking.isActive()) {
    out << "no dictionary: spell checking cannot be measured\n";
    return 1;
  }

  wStart* window = wStart::instance();
  BenchDisplay::showAndWait(window);
  TextAreas::setPlainText(window->QMCNotes, BenchData::misspeltNote(kNoteBytes));
  QCoreApplication::processEvents();

  BenchFigures::Samples checked;
  BenchFigures::Samples unchecked;
  for (int i = 0; i < kRuns; ++i) {
    SpellChecker::setShared(&without);
    unchecked.add(openEditor(window).painted);
    SpellChecker::setShared(&checking);
    checked.add(openEditor(window).painted);
  }
  // Until it answers a key, with spell checking: the slowest of the notes.
  QString slowestNote;
  BenchFigures::Samples answered;
  QStringList answers;
  for (const Note& note : notes()) {
    TextAreas::setPlainText(window->QMCNotes, note.text);
    QCoreApplication::processEvents();
    BenchFigures::Samples runs;
    for (int i = 0; i < kKeyRuns; ++i) runs.add(openEditor(window).answered);
    answers << QStringLiteral("  a note %1 (%2 MB as stored): %3 ms%4")
                   .arg(QLatin1String(note.name))
                   .arg(double(note.text.toUtf8().size()) / 1e6, 0, 'f', 1)
                   .arg(runs.median(), 0, 'f', 1)
                   .arg(BenchFigures::spreadText(runs));
    if (runs.median() > answered.median()) {
      answered = runs;
      slowestNote = QLatin1String(note.name);
    }
  }
  SpellChecker::setShared(nullptr);

  const double plain = unchecked.median();
  const double spelling = checked.median();
  out << "dictionary: " << checking.language() << "\n";
  out << "open large editor, 2 MB note: " << QString::number(plain, 'f', 1) << " ms"
      << BenchFigures::spreadText(unchecked) << "\n";
  out << "open large editor, 2 MB note, spell checking: " << QString::number(spelling, 'f', 1)
      << " ms" << BenchFigures::spreadText(checked) << ", "
      << QString::number(spelling / plain, 'f', 2)
      << " times the opening without (goal: at most 1.5)\n";
  out << "open large editor, 2 MB note, until it answers a key: "
      << QString::number(answered.median(), 'f', 1) << " ms" << BenchFigures::spreadText(answered)
      << " (spell checking, the note " << slowestNote << "; goal: at most 1,000)\n";
  for (const QString& line : std::as_const(answers)) out << line << "\n";
  BenchFigures::figure(out, QStringLiteral("open large editor, 2 MB note"), unchecked);
  BenchFigures::figure(out, QStringLiteral("open large editor, 2 MB note, spell checking"),
                       checked);
  BenchFigures::figure(out, QStringLiteral("open large editor, 2 MB note, until it answers a key"),
                       answered);
  for (const QString& message : messages.messages) out << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}
