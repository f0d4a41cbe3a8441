#pragma once

// Where a benchmark keeps its data: never among the user's own files.
#include <QChar>
#include <QList>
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

// A writer's long note of n characters: in lines of 80, with a few misspelt words on every
// line, which spell checking marks.
inline QString misspeltNote(qsizetype n) {
  QString text = QStringLiteral("The keeper clmbs the stairs of the lihgt and counts them agian. ")
                     .repeated(n / 64 + 1)
                     .left(n);
  for (qsizetype i = 80; i < text.size(); i += 81) text[i] = QLatin1Char('\n');
  return text;
}

// A text of n characters (code points) without a line break in Arabic, Chinese and emoji
// with some Latin and Hebrew between them, as a writer's mixed one-line values are; cut
// between two code points.
inline QString mixedText(qsizetype n) {
  const QString words = QString::fromUtf8(
      "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "
      "\u706f\u5854\u5b88\u62a4\u8005\u518d\u6570\u4e00\u904d\u53f0\u9636 "
      "\U0001F600\U0001F30D\U0001F3EE keeper \u05e1\u05d9\u05e4\u05d5\u05e8 "
      "\U0001F468\u200D\U0001F469\u200D\U0001F467 1948 ");
  const QList<uint> points = words.toUcs4();
  QList<uint> text;
  text.reserve(n);
  for (qsizetype i = 0; i < n; ++i) text.append(points.at(i % points.size()));
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.constData()), text.size());
}

}  // namespace BenchData
