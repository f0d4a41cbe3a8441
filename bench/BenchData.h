#pragma once

// Where a benchmark keeps its data: never among the user's own files.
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

}  // namespace BenchData
