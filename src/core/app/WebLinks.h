#pragma once

#include <QString>
#include <QUrl>

// Addresses opened in the user's browser. Only http and https addresses with a host are
// ever opened: an address typed or imported by the user cannot start another program.
namespace WebLinks {
bool isWebUrl(const QUrl& url);
// Parses a typed address strictly (no guessing of schemes).
QUrl fromText(const QString& text);
// Opens the address in the browser when it is a web address; false otherwise.
bool open(const QUrl& url);
}  // namespace WebLinks
