#pragma once

#include <QString>
#include <QUrl>

#include <optional>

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
// string member "Version"; the check then ends silently.
std::optional<QString> publishedVersion();

// Runs the check: asks through Globals::mf->Alert when the published version differs
// from appVersion (letter case ignored) and opens the download page when the user
// chooses to visit it. Quit: the user went to the download page.
Outcome run(const QString& appVersion);
}  // namespace UpdateCheck
