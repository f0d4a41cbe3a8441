#pragma once

// What the units of the report benchmark share: the report's lines, the Details switched on as
// the writer does it (a press through the display by the sender process, BenchSender.h), the
// waits for the view, and the child runs.
#include "BenchFigures.h"
#include "BenchSender.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

class HtmlView;
class QWidget;
class RadioGroup;
class wStart;

namespace ReportBench {

inline double ms(qint64 ns) { return double(ns) / 1e6; }

using BenchFigures::timed;

inline constexpr int kRuns = 3;

// NARVEX_BENCH_LINES, when set, names the lines to measure: those whose names hold one of its
// parts (separated by '|'); the others are left out. Unset, every line is measured.
inline bool wanted(const QStringList& names) {
  const QStringList parts =
      qEnvironmentVariable("NARVEX_BENCH_LINES").split(QLatin1Char('|'), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return true;
  for (const QString& name : names)
    for (const QString& part : parts)
      if (name.contains(part)) return true;
  return false;
}
// The longest wait for a report to be laid out whole.
inline constexpr qint64 kLaidOutMs = 300000;

// The report's lines: a figure against the bare window's start, or a figure with its goal.
struct Lines {
  QTextStream& out;
  double bareMs;
  void line(const QString& name, const BenchFigures::Samples& figure) const;
  void line(const QString& name, double figureMs) const;
  void goal(const QString& name, const BenchFigures::Samples& figure, int goalMs) const;
};

// A writer's 2 MB note (as stored) in Arabic, Chinese and emoji mixed, written in lines of 80
// characters.
QString mixedNoteInLines();

// Switches the report view to Details as the writer does it, a press on the choice through the
// display by the sender, and runs the event loop until the report read is painted (a large one
// is read on the turn after the press). Returns the nanoseconds from the press (-1 when it did
// not come); sentNs, when given, takes the moment the press reached the display server.
qint64 clickDetails(BenchSender::Sender& input, RadioGroup* choice, HtmlView* view,
                    qint64* sentNs = nullptr);
// Whether the view has put in all its texts and laid out the whole page.
bool laidOutWhole(const HtmlView* view);
// Runs the event loop until the view is laid out whole (at most kLaidOutMs from since on).
bool waitLaidOut(const HtmlView* view, const QElapsedTimer& since);
// Runs the event loop until the widget has been painted once more.
void waitRepainted(QWidget* widget);
// Runs the event loop until the sender has sent the step (at most a minute).
bool waitSent(BenchSender::Sender& input, int step);

// The Narvex page switched from Overview to Details as the writer does it, in runs: until
// the view is painted first, until the report is laid out whole while the event loop runs,
// and the longest time a paint of the window waited meanwhile (from the press on, when
// fromClick is set, else from the first paint on).
struct ShownAsWriter {
  BenchFigures::Samples firstPaint;
  BenchFigures::Samples laidOut;
  BenchFigures::Samples gaps;
};
ShownAsWriter showAsWriter(BenchSender::Sender& input, RadioGroup* choice, HtmlView* view,
                           QWidget& window, bool fromClick);

// The lines of the long-texts project and of the project of one note of 8,000,000 characters
// (both in the application's database of the data folder of the run), measured in the main
// window maximised, which shows the project chosen in its list; pdf is the file printed to.
void longTextsLines(const Lines& lines, BenchSender::Sender& input, wStart* window,
                    qint64 longTextsId, qint64 oneNoteId, const QString& pdf);

// Their names.
QStringList longTextsLineNames();

// The lines measured in fresh processes of this program, in the data folder of the run, which
// children make the long-texts project and the project of one long note in: the lines above in
// one, the main window's first Details, the opening of the project of one long note and the
// print dialog each in their own; those wanted. False when the projects could not be made.
bool freshProcessLines(const Lines& lines);

// The child run that argv names, with its exit code; nothing when argv names none.
std::optional<int> childRun(int argc, char** argv);

// Runs this program as a child with the arguments and returns the figures it printed on its
// standard output, split at blanks; empty when it did not end within timeoutMs.
QList<QByteArray> childFigures(const QStringList& args, int timeoutMs = 10 * 60 * 1000);

// The moments of the layout at which the long-texts project's lines start their action, in
// milliseconds from the moment the press on Details reached the display server: each moment a
// run of its own.
inline constexpr int kMomentsMs[] = {1000, 5000, 15000};

}  // namespace ReportBench
