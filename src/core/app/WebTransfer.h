#pragma once

#include <QByteArray>
#include <QUrl>

#include <atomic>

// One blocking libcurl transfer to an http or https address. The scheme of the address
// alone decides whether TLS is used (peer and host verified, TLS 1.2 or later, the
// request's CA file when set, else the system's certificates); any other scheme is
// refused and redirects are never followed.
namespace WebTransfer {
struct Request {
  QUrl url;
  bool httpsOnly = false;
  bool head = false;          // HEAD: the response headers only
  long connectTimeoutMs = 0;  // 0: libcurl's default
  long totalTimeoutMs = 0;    // 0: none
  qint64 maxBodyBytes = -1;   // a longer body fails the transfer; -1: no cap
  QByteArray userAgent;
  QString caFile;  // PEM file of the trusted certificates; empty: the system's
  // When given and set (from any thread), the transfer ends soon, as failed.
  const std::atomic<bool>* cancel = nullptr;
};

struct Reply {
  bool completed = false;  // the transfer ended without a libcurl error
  long status = 0;         // the HTTP status code
  QByteArray body;
  bool isSuccess() const { return completed && status >= 200 && status < 300; }
};

Reply perform(const Request& request);

// The CA file of requests that name none; empty (the default): the system's
// certificates. Tests point it at their own CA.
void setDefaultCaFile(const QString& path);
}  // namespace WebTransfer
