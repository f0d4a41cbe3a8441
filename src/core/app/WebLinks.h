#pragma once

#include <QString>
#include <QUrl>

// Addresses opened in the user's browser. Only http and https addresses with a host are
// ever opened: an address typed or imported by the user cannot start another program.
namespace WebLinks {
bool isWebUrl(const QUrl& url);
// Parses a typed address strictly. One written without a scheme ("www.example.com",
// "chat.example.com/x") is taken as https; one with another scheme keeps it (and is
// then no web address).
QUrl fromText(const QString& text);
// Opens the address in the browser when it is a web address; false otherwise.
bool open(const QUrl& url);
// Opens a typed address (see fromText). One that is still no web address is not opened:
// the user is told so in the message box. False then.
bool openTyped(const QString& text);
}  // namespace WebLinks
