#pragma once

#include <QString>

// A part of a stored pattern ("2-0-1-4") is a 1-based position 1 to 4, or 0 for nothing
// chosen. Anything else (empty, not decimal, out of range) counts as 0, so that stored
// or imported rows never carry a position outside a quad into the model.
namespace PatternPart {
inline constexpr int maxPosition = 4;

inline qint64 position(const QString& part) {
  if (part.isEmpty() || part.size() > 9) return 0;
  for (const QChar c : part) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
  }
  const int n = part.toInt();
  return n <= maxPosition ? n : 0;
}
}  // namespace PatternPart
