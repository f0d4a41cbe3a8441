#pragma once

#include <QByteArray>
#include <QUrl>

// One blocking libcurl transfer to an http or https address. The scheme of the address
// alone decides whether TLS is used (peer and host verified, TLS 1.2 or later, the CA
// file of the settings when set, else the system store); any other scheme is refused
// and redirects are never followed.
namespace WebTransfer {
struct Request {
  QUrl url;
  bool httpsOnly = false;
  bool head = false;          // HEAD: the response headers only
  long connectTimeoutMs = 0;  // 0: libcurl's default
  long totalTimeoutMs = 0;    // 0: none
  qint64 maxBodyBytes = -1;   // a longer body fails the transfer; -1: no cap
  QByteArray userAgent;
};

struct Reply {
  bool completed = false;  // the transfer ended without a libcurl error
  long status = 0;         // the HTTP status code
  QByteArray body;
  bool isSuccess() const { return completed && status >= 200 && status < 300; }
};

Reply perform(const Request& request);
}  // namespace WebTransfer
