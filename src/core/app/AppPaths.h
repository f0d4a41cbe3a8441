#pragma once

#include <QString>

namespace AppPaths {
// The folder of the shipped resources: NARVEX_RESOURCES when set, else "resources"
// beside the executable, else the install's share folder.
QString resourceDir();
QString resourceFile(const QString& relative);
// The per-user folder "Narvex" in the application-data location (may not exist yet).
// Empty when the location cannot be formed.
QString dataDir();
// Makes the folder and each missing folder above it, every one open to the user alone
// (read, write, enter) whatever the umask, so that nobody else can put files into them or
// replace what they hold; a folder that exists is left as it is. True when path is then a
// folder.
bool makePrivateDir(const QString& path);
// The per-user settings file in dataDir(): what the program remembers for this user and
// installation. Empty when dataDir() is.
QString userSettingsFile();
}  // namespace AppPaths
