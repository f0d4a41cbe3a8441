/*
 * Reads each logo from the resource folder on first use; both functions share one loader.
 */
#include "core/app/Logos.h"

#include "core/app/AppPaths.h"

namespace {
// cache is the caller's own static variable, which keeps the two pictures apart.
QImage cachedLogo(QImage& cache, const char* name) {
  if (cache.isNull()) {
    QImage loaded(AppPaths::resourceFile(QStringLiteral("images/") + QLatin1String(name) +
                                         QStringLiteral(".png")));
    if (!loaded.isNull()) cache = loaded;
  }
  return cache;
}
}  // namespace

QImage NarvexLogoNeu100x100() {
  static QImage cache;
  return cachedLogo(cache, "NarvexLogoNeu100x100");
}

QImage NarvexLogoNeu050x050() {
  static QImage cache;
  return cachedLogo(cache, "NarvexLogoNeu050x050");
}
