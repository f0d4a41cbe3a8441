#pragma once

#include <QString>

// One throughline: its Domain, Concern, Issue and Problem as 1-based positions within
// their quads, 0 for nothing chosen.
class Throughline final {
public:
  qint64 Concern = 0;
  qint64 Issue = 0;
  qint64 Domain = 0;
  qint64 Problem = 0;

  // "Domain-Concern-Issue-Problem", e.g. "2-3-1-4"; a fresh throughline reads "0-0-0-0".
  QString Pattern();
  // Parses a throughline pattern into the four positions. The empty text clears them;
  // a text of other than four parts is refused with a message and changes nothing. A
  // part that is not a decimal 0 to 4 counts as 0 (nothing chosen).
  void setPattern(const QString& text);

  // True when all four positions are chosen.
  bool CheckTL() const;

private:
  QString mPattern;
};
