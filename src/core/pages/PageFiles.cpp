#include "core/pages/PageFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> g_dir;
bool g_cleanupHooked = false;

void hookCleanup() {
  if (g_cleanupHooked) return;
  g_cleanupHooked = true;
  // At the end of the event loop, and in any case when the application object goes.
  if (auto* app = QCoreApplication::instance())
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { PageFiles::removeAll(); });
  qAddPostRoutine([] { PageFiles::removeAll(); });
}
}  // namespace

QString PageFiles::folder() {
  if (!g_dir) {
    auto dir =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/narvex-pages-XXXXXX"));
    if (!dir->isValid()) return {};
    QFile::setPermissions(dir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    g_dir = std::move(dir);
    hookCleanup();
  }
  return g_dir->path();
}

bool PageFiles::hasFolder() { return g_dir != nullptr; }

QString PageFiles::write(const QString& page) {
  const QString dir = folder();
  if (dir.isEmpty()) return {};
  // QTemporaryFile makes the file with the owner's read and write rights only.
  QTemporaryFile file(dir + QStringLiteral("/page-XXXXXX.html"));
  file.setAutoRemove(false);
  if (!file.open()) return {};
  const QByteArray bytes = page.toUtf8();
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.remove();
    return {};
  }
  return file.fileName();
}

void PageFiles::removeAll() { g_dir.reset(); }
