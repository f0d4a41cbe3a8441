/*
 * Registers one slot for a list of URL schemes; constructor and destructor walk the same list, so
 * each handler set is also unset.
 */
#include "support/UrlRecorder.h"

#include <QDesktopServices>

namespace {
const char* const kSchemes[] = {"http", "https", "file", "ftp", "mailto", "javascript"};
}

UrlRecorder::UrlRecorder() {
  for (const char* scheme : kSchemes)
    QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
}

UrlRecorder::~UrlRecorder() {
  for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void UrlRecorder::open(const QUrl& url) { urls << url; }
