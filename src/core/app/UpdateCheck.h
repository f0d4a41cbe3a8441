#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <optional>
#include <thread>

// The update check of the start window: reads the published version document over
// HTTPS and, when the published version differs from the application's, offers the
// download page. The server, the two paths, the CA file and the time-out are settings
// (AppConfig, Update/*).
namespace UpdateCheck {
enum class Outcome { Continue, Quit };

// The largest version document accepted.
constexpr qint64 kMaxBodyBytes = 64 * 1024;

QUrl versionUrl();
// The download page: always the configured one.
QUrl downloadPage();

// The member "Version" of the version document. Empty when the transfer fails, the
// server answers with an error status, or the reply is not a JSON object with a
// string member "Version"; the check then ends silently. Blocks up to the time-out
// (Update/TimeoutSeconds) in all; cancel, when given and set, ends it sooner.
std::optional<QString> publishedVersion(const std::atomic<bool>* cancel = nullptr);

// The check's second half, on the thread of the dialogs: asks through Globals::mf->Alert
// when the published version differs from appVersion (letter case ignored) and opens the
// download page when the user chooses to visit it. Quit: the user went to the download
// page.
Outcome answer(const QString& appVersion, const std::optional<QString>& published);

// Both halves in one blocking call.
Outcome run(const QString& appVersion);
}  // namespace UpdateCheck

// Reads the published version on a worker thread and reports it with finished() on the
// thread of this object, so that the caller's window stays painted and responsive while
// the transfer runs. Destroying the object cancels a running transfer and waits for it
// to end (about a second at most).
class UpdateCheckTask final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(UpdateCheckTask)
public:
  explicit UpdateCheckTask(QObject* parent = nullptr);
  ~UpdateCheckTask() override;

  // Starts the transfer; a second call does nothing.
  void start();
  // True once finished() has been emitted; result() then holds what it reported.
  bool isDone() const { return m_done; }
  std::optional<QString> result() const { return m_result; }

signals:
  // found: a version document was read; published: its member "Version".
  void finished(bool found, const QString& published);

private:
  std::atomic<bool> m_cancel{false};
  bool m_done = false;
  std::optional<QString> m_result;
  std::thread m_thread;
};
