#include "core/app/WebLinks.h"

#include <QDesktopServices>

bool WebLinks::isWebUrl(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl WebLinks::fromText(const QString& text) { return QUrl(text.trimmed(), QUrl::StrictMode); }

bool WebLinks::open(const QUrl& url) {
  if (!isWebUrl(url)) return false;
  return QDesktopServices::openUrl(url);
}
