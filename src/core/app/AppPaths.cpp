#include "core/app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The program's folder before the application object exists (the opening of the database
// may start that early): where the system says the running program lies, else the
// current folder.
QString programDirWithoutApplication() {
  const QFileInfo self(QStringLiteral("/proc/self/exe"));
  if (self.exists()) return QFileInfo(self.canonicalFilePath()).absolutePath();
  return QDir::currentPath();
}
}  // namespace

QString AppPaths::resourceDir() {
  const QString fromEnv = qEnvironmentVariable("NARVEX_RESOURCES");
  if (!fromEnv.isEmpty()) return QDir::cleanPath(fromEnv);
  const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                      : programDirWithoutApplication();
  const QString beside = exeDir + QStringLiteral("/resources");
  if (QFileInfo(beside).isDir()) return beside;
  return QDir::cleanPath(exeDir + QStringLiteral("/../share/narvex/resources"));
}

QString AppPaths::resourceFile(const QString& relative) {
  return resourceDir() + QLatin1Char('/') + relative;
}

QString AppPaths::dataDir() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) return {};
  return QDir::cleanPath(base + QStringLiteral("/Narvex"));
}

bool AppPaths::makePrivateDir(const QString& path) {
  const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(path));
  if (QFileInfo(folder).isDir()) return true;
  const QString parent = QFileInfo(folder).path();
  if (parent != folder && !makePrivateDir(parent)) return false;
  // Made with the user's bits only: the umask can take bits away, never add any.
  return QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) ||
         QFileInfo(folder).isDir();
}

QString AppPaths::userSettingsFile() {
  const QString dir = dataDir();
  if (dir.isEmpty()) return {};
  return dir + QStringLiteral("/Narvex.ini");
}
