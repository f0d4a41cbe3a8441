#pragma once

// Where a benchmark keeps its data: never among the user's own files.
#include <QChar>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace BenchData {

// Points the run, and the processes it starts, at a data folder of its own (XDG_DATA_HOME)
// and at the built resources (unless NARVEX_RESOURCES names others), so that it leaves
// nothing behind. The folder lives until the program ends.
inline const QTemporaryDir& privateFolder(const char* resources) {
  static QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  if (qEnvironmentVariableIsEmpty("NARVEX_RESOURCES")) qputenv("NARVEX_RESOURCES", resources);
  return data;
}

// A text of n characters as a writer's long notes are: in lines of 80, or (lines false)
// without a line break.
inline QString longText(qsizetype n, bool lines) {
  QString text = QStringLiteral("The keeper climbs the stairs of the light and counts them again. ")
                     .repeated(n / 64 + 1)
                     .left(n);
  if (lines)
    for (qsizetype i = 80; i < text.size(); i += 81) text[i] = QLatin1Char('\n');
  return text;
}

}  // namespace BenchData
