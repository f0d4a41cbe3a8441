// Large-editor benchmark: a note of 2 MB (in lines, as a writer's notes are) opened in the
// large text editor from its label on the main window, once with spell checking and once
// without (no dictionary). Each opening is timed from the click on the label until the
// editor has painted its first screen (with its marks) and answers the next event; the
// median of a few of each, taken in turns. Goal: with spell checking at most 1.5 times
// the opening without it.
#include "BenchData.h"
#include "BenchDisplay.h"
#include "BenchFigures.h"
#include "BenchWidgets.h"

#include "core/text/SpellChecker.h"
#include "gui/app/App.h"
#include "gui/controls/TextAreas.h"
#include "gui/controls/dlgEditBig.h"
#include "gui/mainwindow/wStart.h"

#include "core/app/Dialogs.h"
#include "core/app/Globals.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>

#include <memory>

namespace {
using BenchWidgets::PaintCounter;
using BenchWidgets::SilentMessages;

constexpr int kRuns = 5;
constexpr qsizetype kNoteBytes = 2 * 1000 * 1000;
// The Main Character's notes, the fourth of the main window's enlarge labels.
constexpr int kNotesLabel = 3;

// A note of n characters in lines of 80, with a few misspelt words on every line.
QString note(qsizetype n) {
  QString text = QStringLiteral("The keeper clmbs the stairs of the lihgt and counts them agian. ")
                     .repeated(n / 64 + 1)
                     .left(n);
  for (qsizetype i = 80; i < text.size(); i += 81) text[i] = QLatin1Char('\n');
  return text;
}

// Opens the notes in the large editor as the label's click does; the nanoseconds until the
// editor has painted and answers the next event. The editor is closed again, unchanged.
qint64 openEditor(wStart* window) {
  QElapsedTimer timer;
  timer.start();
  window->lblBigScreen_MouseDown(kNotesLabel);
  dlgEditBig* editor = dlgEditBig::instance();
  auto* viewport = qobject_cast<QAbstractScrollArea*>(editor->taContent)->viewport();
  PaintCounter counter;
  viewport->installEventFilter(&counter);
  BenchWidgets::waitPainted(counter, timer, 600000);
  const qint64 ns = timer.nsecsElapsed();
  viewport->removeEventFilter(&counter);
  editor->lblClose_MouseDown();
  QCoreApplication::processEvents();
  return ns;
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
  TextAreas::setPlainText(window->QMCNotes, note(kNoteBytes));
  QCoreApplication::processEvents();

  BenchFigures::Samples checked;
  BenchFigures::Samples unchecked;
  for (int i = 0; i < kRuns; ++i) {
    SpellChecker::setShared(&without);
    unchecked.add(double(openEditor(window)) / 1e6);
    SpellChecker::setShared(&checking);
    checked.add(double(openEditor(window)) / 1e6);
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
  BenchFigures::figure(out, QStringLiteral("open large editor, 2 MB note"), unchecked);
  BenchFigures::figure(out, QStringLiteral("open large editor, 2 MB note, spell checking"),
                       checked);
  for (const QString& message : messages.messages) out << "message: " << message << "\n";
  delete window;
  Dialogs::install(nullptr);
  Globals::reset();
  return 0;
}
