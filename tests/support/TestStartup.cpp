// Linked into every test as an object file and run before main(): a test started directly,
// outside CTest, reads the resources of the build it belongs to, as under CTest, or stops
// at once with a message that says where it looked and how to point it elsewhere. Without
// a runtime folder of the session, Qt would make one in the system temp folder; the tests
// use one in the build folder instead, so that a run leaves the temp folder as it was. A
// test run on one of the test displays (support/servers/servers.cmake) takes its X display
// from the file that names it.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace {
const bool g_resourcesFound = [] {
  const bool given = qEnvironmentVariableIsSet("NARVEX_RESOURCES");
  const QString folder =
      given ? qEnvironmentVariable("NARVEX_RESOURCES") : QStringLiteral(NARVEX_TEST_RESOURCE_DIR);
  if (!QFileInfo(folder + QStringLiteral("/narvex.ini")).isFile()) {
    std::fprintf(stderr,
                 "No resources at %s (%s). Build the target narvex_resources, or set "
                 "NARVEX_RESOURCES to a resource folder.\n",
                 qPrintable(folder),
                 given ? "NARVEX_RESOURCES" : "the build's folder; NARVEX_RESOURCES is not set");
    std::exit(1);
  }
  if (!given) qputenv("NARVEX_RESOURCES", folder.toUtf8());
  return true;
}();

const bool g_displaySet = [] {
  if (!qEnvironmentVariableIsSet("NARVEX_TEST_DISPLAY_FILE")) return true;
  QFile file(qEnvironmentVariable("NARVEX_TEST_DISPLAY_FILE"));
  const QByteArray display =
      file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
  if (display.isEmpty()) {
    std::fprintf(stderr, "No X display named in %s (NARVEX_TEST_DISPLAY_FILE).\n",
                 qPrintable(file.fileName()));
    std::exit(1);
  }
  qputenv("DISPLAY", display);
  return true;
}();

const bool g_runtimeFolderSet = [] {
  if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    qputenv("XDG_RUNTIME_DIR", QByteArrayLiteral(NARVEX_TEST_RUNTIME_DIR));
  return true;
}();
}  // namespace
