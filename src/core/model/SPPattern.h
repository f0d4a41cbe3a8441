#pragma once

#include <QString>
#include <QStringList>

// The signpost pattern of one throughline: the signpost chosen for each of the four acts.
class SPPattern final {
public:
  // One text per act: the parts of the last non-empty pattern.
  QStringList spAct{QString(), QString(), QString(), QString()};

  // The text last set.
  QString pattern() const { return mpattern; }
  // Keeps the text; a non-empty text also replaces spAct by its parts. A part that is
  // not a decimal 0 to 4 becomes "0"; parts beyond the fourth act are ignored.
  void setPattern(const QString& text);

private:
  QString mpattern;
};
