/*
 * Fetches the published version, compares it with the running one and, if they differ, asks the
 * user whether to visit the download page. The transfer may block, so UpdateCheckTask runs that
 * half on a worker thread and posts the result back to its own thread; answer() shows the dialog
 * and is called separately. run() does both in sequence on the calling thread.
 */
#include "core/app/UpdateCheck.h"

#include "core/app/AppConfig.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/app/ThreadPriority.h"
#include "core/app/WebLinks.h"
#include "core/app/WebTransfer.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Slashes at the end of the server setting are cut, so the path setting has to bring its own
// leading slash.
QUrl configuredUrl(AppConfig::Key pathKey) {
  QString server = AppConfig::value(AppConfig::Key::UpdateServer).trimmed();
  while (server.endsWith(QLatin1Char('/'))) server.chop(1);
  QUrl url(server + AppConfig::value(pathKey).trimmed(), QUrl::StrictMode);
  // Anything but HTTPS with a host gives an empty URL, including text that strict parsing rejects.
  if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 ||
      url.host().isEmpty())
    return {};
  return url;
}
}  // namespace

QUrl UpdateCheck::versionUrl() { return configuredUrl(AppConfig::Key::UpdateVersionPath); }

QUrl UpdateCheck::downloadPage() { return configuredUrl(AppConfig::Key::UpdatePagePath); }

std::optional<QString> UpdateCheck::publishedVersion(const std::atomic<bool>* cancel) {
  WebTransfer::Request request;
  request.caFile = AppConfig::value(AppConfig::Key::UpdateCaFile).trimmed();
  request.cancel = cancel;
  request.url = versionUrl();
  request.httpsOnly = true;
  // A setting of 3 gives 3000 ms; zero or a negative one gives 1000 ms.
  const long timeoutMs = 1000L * qMax(1, AppConfig::intValue(AppConfig::Key::UpdateTimeout));
  request.connectTimeoutMs = timeoutMs;
  request.totalTimeoutMs = timeoutMs;
  request.maxBodyBytes = kMaxBodyBytes;
  const WebTransfer::Reply reply = WebTransfer::perform(request);
  if (!reply.isSuccess()) return std::nullopt;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(reply.body, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  const QJsonValue version = document.object().value(QLatin1String("Version"));
  if (!version.isString()) return std::nullopt;
  return version.toString();
}

UpdateCheck::Outcome UpdateCheck::run(const QString& appVersion) {
  return answer(appVersion, publishedVersion());
}

// Tests for difference, not for order: a published version lower than the running one raises the
// question too.
UpdateCheck::Outcome UpdateCheck::answer(const QString& appVersion,
                                         const std::optional<QString>& published) {
  if (!published || published->compare(appVersion, Qt::CaseInsensitive) == 0)
    return Outcome::Continue;
  // Without the object that shows the dialog nobody can be asked, so the program simply goes on.
  if (!Globals::mf) return Outcome::Continue;
  const bool visit =
      Globals::mf->Alert(QStringLiteral("A new version of Narvex is available!"),
                         QStringLiteral("You can download it on the website. PLEASE EXPORT YOUR "
                                        "PROJECTS BEFORE UPDATING NARVEX!"),
                         QStringLiteral("Visit website!"));
  if (!visit) return Outcome::Continue;
  WebLinks::open(downloadPage());
  return Outcome::Quit;
}

UpdateCheckTask::UpdateCheckTask(QObject* parent) : QObject(parent) {}

// The worker uses this object, so it must have ended before the members go; setting the flag first
// keeps the join short.
UpdateCheckTask::~UpdateCheckTask() {
  m_cancel = true;
  if (m_thread.joinable()) m_thread.join();
}

void UpdateCheckTask::start() {
  // A thread that has finished stays joinable until it is joined in the destructor, so one object
  // makes one check.
  if (m_thread.joinable()) return;
  m_thread = std::thread([this] {
    lowerCurrentThreadPriority();
    const std::optional<QString> published = UpdateCheck::publishedVersion(&m_cancel);
    // After a cancel the empty result says nothing about the server, so it is not reported.
    if (m_cancel) return;
    // Delivered on this object's thread; dropped when the object is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this, published] {
          // Both members are set before the signal, so that a connected slot already sees them.
          // They are written on this object's thread and therefore need no lock.
          m_done = true;
          m_result = published;
          emit finished(published.has_value(), published.value_or(QString()));
        },
        Qt::QueuedConnection);
  });
}
