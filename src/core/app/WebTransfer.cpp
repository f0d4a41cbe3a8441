/*
 * Runs one blocking HTTP or HTTPS request per call on a fresh curl handle and collects the body in
 * memory. The address is checked before curl is touched, so a refused address returns the default
 * Reply with completed false. Two callbacks steer the running transfer: one stores body bytes up
 * to the cap, the other polls the cancel flag. The default CA file is the state shared between
 * calls, read and written under a mutex.
 */
#include "core/app/WebTransfer.h"

#include <QFile>

#include <curl/curl.h>

#include <mutex>

namespace {
// The static local makes the global initialisation run once, even when several threads start their
// first transfer together.
void ensureCurlInitialised() {
  static const bool initialised = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  Q_UNUSED(initialised);
}

std::mutex g_caMutex;
QString g_defaultCaFile;

// Returns a copy made under the lock, so a concurrent setDefaultCaFile cannot change the string
// while a transfer uses it.
QString defaultCaFile() {
  std::lock_guard lock(g_caMutex);
  return g_defaultCaFile;
}

struct Sink {
  QByteArray body;
  qint64 maxBytes = -1;
};

// libcurl fails the transfer when fewer bytes are reported than it delivered. With a cap of 10 and
// 8 bytes held, 2 more are stored, while 3 more return 0 and abort.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const auto bytes = static_cast<qsizetype>(size * count);
  if (sink->maxBytes >= 0 && sink->body.size() + bytes > sink->maxBytes) return 0;  // aborts
  sink->body.append(data, bytes);
  return size * count;
}

int checkCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;  // 1 aborts
}
}  // namespace

WebTransfer::Reply WebTransfer::perform(const Request& request) {
  Reply reply;
  const QUrl& url = request.url;
  const QString scheme = url.scheme().toLower();
  const bool secure = scheme == QLatin1String("https");
  if (!url.isValid() || url.host().isEmpty() ||
      (!secure && (request.httpsOnly || scheme != QLatin1String("http"))))
    return reply;
  ensureCurlInitialised();
  CURL* curl = curl_easy_init();
  if (!curl) return reply;
  const QByteArray encoded = url.toEncoded();
  const char* protocol = secure ? "https" : "http";
  curl_easy_setopt(curl, CURLOPT_URL, encoded.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocol);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocol);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which matters when transfers run on several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (!request.userAgent.isEmpty())
    curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.constData());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
  QByteArray caFile;
  if (secure) {
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    caFile = QFile::encodeName(request.caFile.isEmpty() ? defaultCaFile() : request.caFile);
    if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  }
  if (request.cancel) {
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.cancel));
    // libcurl calls the progress callback only while NOPROGRESS is 0; without this line the cancel
    // flag would never be read.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  }
  // The cap works twice: MAXFILESIZE refuses a body whose announced length is too large, and
  // appendBody stops one that grows past it unannounced.
  Sink sink{QByteArray(), request.maxBodyBytes};
  if (request.maxBodyBytes >= 0)
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxBodyBytes));
  if (request.head) {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  } else {
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  }
  reply.completed = curl_easy_perform(curl) == CURLE_OK;
  // A failed transfer keeps status 0 and an empty body, even if part of the answer had arrived.
  if (reply.completed) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.body = std::move(sink.body);
  }
  curl_easy_cleanup(curl);
  return reply;
}

void WebTransfer::setDefaultCaFile(const QString& path) {
  std::lock_guard lock(g_caMutex);
  g_defaultCaFile = path;
}
