#include "core/pages/PageFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const QString kPrefix = QStringLiteral("narvex-pages-");

// Every page folder holds this file, locked by its run for as long as the run lasts: the
// system releases the lock when the process ends, however it ends.
const QString kOwnerFile = QStringLiteral(".owner");

// An open file descriptor, closed when it goes.
class Descriptor final {
public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() { reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }
  void reset() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

private:
  int m_fd;
};

std::unique_ptr<QTemporaryDir> g_dir;
// The lock on the owner file of this run's folder; closed before the folder goes.
std::unique_ptr<Descriptor> g_owner;
bool g_cleanupHooked = false;

void hookCleanup() {
  if (g_cleanupHooked) return;
  g_cleanupHooked = true;
  // At the end of the event loop, and in any case when the application object goes.
  if (auto* app = QCoreApplication::instance())
    QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { PageFiles::removeAll(); });
  qAddPostRoutine([] { PageFiles::removeAll(); });
}

// Opens the folder's owner file and takes its lock without waiting; not closed on exec,
// so that no program this one starts holds the lock after it ends.
int openOwner(const QString& folder, int flags) {
  const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + kOwnerFile);
  return ::open(path.constData(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
}

bool lock(int fd) { return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0; }
}  // namespace

QString PageFiles::folder() {
  if (!g_dir) {
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + kPrefix +
                                               QStringLiteral("XXXXXX"));
    if (!dir->isValid()) return {};
    QFile::setPermissions(dir->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Without the lock the folder would look like one of an ended run.
    auto owner = std::make_unique<Descriptor>(openOwner(dir->path(), O_RDWR | O_CREAT | O_EXCL));
    if (!lock(owner->get())) return {};
    g_owner = std::move(owner);
    g_dir = std::move(dir);
    hookCleanup();
    removeLeftovers();
  }
  return g_dir->path();
}

bool PageFiles::hasFolder() { return g_dir != nullptr; }

namespace {
// A page being written by writeSoon, or a file removed once its write has ended.
struct Writing {
  QString path;
  std::shared_future<void> done;
};
// Touched on the main thread only.
std::vector<Writing> g_writing;

// Makes a new file of the folder, open; false when it cannot be made. QTemporaryFile makes
// it with the owner's read and write rights only.
bool makePageFile(QTemporaryFile& file) {
  const QString dir = PageFiles::folder();
  if (dir.isEmpty()) return false;
  file.setFileTemplate(dir + QStringLiteral("/page-XXXXXX.html"));
  file.setAutoRemove(false);
  return file.open();
}

void dropFinished() {
  std::erase_if(g_writing, [](const Writing& writing) {
    return writing.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
}
}  // namespace

QString PageFiles::write(const QString& page) {
  QTemporaryFile file;
  if (!makePageFile(file)) return {};
  const QByteArray bytes = page.toUtf8();
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    file.remove();
    return {};
  }
  return file.fileName();
}

QString PageFiles::writeSoon(const QString& page) {
  return writeSoon([page] { return page; });
}

QString PageFiles::writeSoon(const std::function<QString()>& page) {
  dropFinished();
  QTemporaryFile file;
  if (!makePageFile(file)) return {};
  const QString path = file.fileName();
  file.close();
  // The page is shown from memory: its file is for what reads it later.
  g_writing.push_back({path, std::async(std::launch::async, [path, page] {
                               const QString made = page();
                               QFile written(path);
                               if (written.open(QIODevice::WriteOnly | QIODevice::Truncate))
                                 written.write(made.toUtf8());
                             }).share()});
  return path;
}

void PageFiles::finishWrites() {
  for (const Writing& writing : g_writing) writing.done.wait();
  g_writing.clear();
}

void PageFiles::remove(const QString& path) {
  if (path.isEmpty() || !g_dir || QFileInfo(path).absolutePath() != g_dir->path()) return;
  dropFinished();
  // A file still being written would be made anew by its write if it went first.
  const auto writing = std::find_if(g_writing.cbegin(), g_writing.cend(),
                                    [&path](const Writing& w) { return w.path == path; });
  if (writing == g_writing.cend()) {
    QFile::remove(path);
    return;
  }
  const std::shared_future<void> written = writing->done;
  g_writing.push_back({path, std::async(std::launch::async, [path, written] {
                               written.wait();
                               QFile::remove(path);
                             }).share()});
}

void PageFiles::removeAll() {
  finishWrites();
  g_owner.reset();
  g_dir.reset();
}

void PageFiles::removeLeftovers() {
  const QString own = g_dir ? QFileInfo(g_dir->path()).fileName() : QString();
  const QDir temp(QDir::tempPath());
  const QFileInfoList candidates =
      temp.entryInfoList({kPrefix + QLatin1Char('*')},
                         QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
  for (const QFileInfo& candidate : candidates) {
    if (candidate.fileName() == own || candidate.ownerId() != ::geteuid()) continue;
    // A folder without an owner file is not known to be of an ended run (one being made
    // right now has none yet): it stays. A lock that can be taken was left by a run that
    // ended.
    const Descriptor owner(openOwner(candidate.filePath(), O_RDONLY));
    if (!lock(owner.get())) continue;
    QDir(candidate.filePath()).removeRecursively();
  }
}
