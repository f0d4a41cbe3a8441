#include "core/app/WebLinks.h"

#include "core/app/Dialogs.h"

#include <QDesktopServices>
#include <QRegularExpression>

bool WebLinks::isWebUrl(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl WebLinks::fromText(const QString& text) {
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return {};
  // A scheme is letters, digits, "+", "-" or "." before a ":" and holds no "." here, so
  // that "example.com:8080/x" counts as a host with a port, not as a scheme.
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+-]*:"));
  if (scheme.match(typed).hasMatch()) return QUrl(typed, QUrl::StrictMode);
  const QString rest = typed.startsWith(QLatin1String("//")) ? typed.mid(2) : typed;
  return QUrl(QStringLiteral("https://") + rest, QUrl::StrictMode);
}

bool WebLinks::open(const QUrl& url) {
  if (!isWebUrl(url)) return false;
  return QDesktopServices::openUrl(url);
}

bool WebLinks::openTyped(const QString& text) {
  const QUrl url = fromText(text);
  if (isWebUrl(url)) return open(url);
  Dialogs::plain(QStringLiteral("This link cannot be opened: only web addresses (http or "
                                "https) are opened in the browser.\n\n") +
                 text.trimmed());
  return false;
}
