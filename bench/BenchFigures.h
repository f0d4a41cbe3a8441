#pragma once

// The machine-readable figures of a benchmark. narvex_bench runs every benchmark with
// NARVEX_BENCH_FIGURES set and collects, from each, the lines "@figure <ms> <name>" and,
// for a figure measured several times, "@spread <lowest ms> <highest ms> <runs> <name>", and for
// a ratio of two figures measured side by side, "@ratio <median> <lowest> <highest> <runs>
// <name>"; a benchmark run alone prints only its own report.
#include <QElapsedTimer>
#include <QString>
#include <QTextStream>
#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace BenchFigures {

inline constexpr char kEnvironment[] = "NARVEX_BENCH_FIGURES";
inline constexpr char kPrefix[] = "@figure ";
inline constexpr char kSpreadPrefix[] = "@spread ";
inline constexpr char kRatioPrefix[] = "@ratio ";

inline bool wanted() { return qEnvironmentVariableIsSet(kEnvironment); }

// Several runs of one figure, in milliseconds: the figure is their median, and the lowest
// and the highest run show how far they spread. A failed run (below 0) is not counted.
class Samples {
public:
  void add(double ms) {
    if (ms >= 0) m_ms.push_back(ms);
  }
  int runs() const { return int(m_ms.size()); }
  // -1 without any run.
  double median() const { return at(m_ms.size() / 2); }
  double lowest() const { return at(0); }
  double highest() const { return at(m_ms.size() - 1); }
  const std::vector<double>& values() const { return m_ms; }

private:
  double at(std::size_t i) const {
    if (m_ms.empty()) return -1;
    std::vector<double> sorted = m_ms;
    std::sort(sorted.begin(), sorted.end());
    return sorted.at(i);
  }
  std::vector<double> m_ms;
};

// " (<lowest> to <highest> ms over <n> runs)" for a figure of several runs, else empty:
// what the reports print beside a median.
inline QString spreadText(double lowest, double highest, int runs) {
  if (runs < 2) return {};
  return QStringLiteral(" (%1 to %2 ms over %3 runs)")
      .arg(QString::number(lowest, 'f', 2), QString::number(highest, 'f', 2))
      .arg(runs);
}
inline QString spreadText(const Samples& s) {
  return spreadText(s.lowest(), s.highest(), s.runs());
}

// Prints the figure (milliseconds) under its name when narvex_bench asks for figures.
inline void figure(QTextStream& out, const QString& name, double ms) {
  if (!wanted() || ms < 0) return;
  out << kPrefix << QString::number(ms, 'f', 3) << ' ' << name << '\n';
  out.flush();
}

// The same for a figure of several runs: their median, with their spread.
inline void figure(QTextStream& out, const QString& name, const Samples& s) {
  figure(out, name, s.median());
  if (!wanted() || s.runs() < 2) return;
  out << kSpreadPrefix << QString::number(s.lowest(), 'f', 3) << ' '
      << QString::number(s.highest(), 'f', 3) << ' ' << s.runs() << ' ' << name << '\n';
  out.flush();
}

// The ratios of runs side by side under their name, when narvex_bench asks for figures.
inline void ratio(QTextStream& out, const QString& name, const Samples& s) {
  if (!wanted() || s.runs() < 1) return;
  out << kRatioPrefix << QString::number(s.median(), 'f', 3) << ' '
      << QString::number(s.lowest(), 'f', 3) << ' ' << QString::number(s.highest(), 'f', 3) << ' '
      << s.runs() << ' ' << name << '\n';
  out.flush();
}

// The report's line of a figure, "<name>: <median> ms[ (<spread>)], ratio <r>" with r its
// median divided by referenceMs, followed by the figure for narvex_bench.
inline void printLine(QTextStream& out, const QString& name, const Samples& s, double referenceMs) {
  out << name << ": " << QString::number(s.median(), 'f', 2) << " ms" << spreadText(s) << ", ratio "
      << QString::number(s.median() / referenceMs, 'f', 3) << "\n";
  figure(out, name, s);
}
// The same for a figure measured once.
inline void printLine(QTextStream& out, const QString& name, double ms, double referenceMs) {
  Samples once;
  once.add(ms);
  printLine(out, name, once, referenceMs);
}

// How long the call took, in nanoseconds.
template <typename F>
qint64 timed(F&& f) {
  QElapsedTimer t;
  t.start();
  f();
  return t.nsecsElapsed();
}

}  // namespace BenchFigures
