#pragma once

// The machine-readable figures of a benchmark. narvex_bench runs every benchmark with
// NARVEX_BENCH_FIGURES set and collects, from each, the lines "@figure <ms> <name>"; a
// benchmark run alone prints only its own report.
#include <QString>
#include <QTextStream>
#include <QtGlobal>

namespace BenchFigures {

inline constexpr char kEnvironment[] = "NARVEX_BENCH_FIGURES";
inline constexpr char kPrefix[] = "@figure ";

inline bool wanted() { return qEnvironmentVariableIsSet(kEnvironment); }

// Prints the figure (milliseconds) under its name when narvex_bench asks for figures.
inline void figure(QTextStream& out, const QString& name, double ms) {
  if (!wanted() || ms < 0) return;
  out << kPrefix << QString::number(ms, 'f', 3) << ' ' << name << '\n';
  out.flush();
}

}  // namespace BenchFigures
