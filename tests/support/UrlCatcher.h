#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Catches the addresses the program opens in the browser (QDesktopServices) for the
// schemes http and https while it lives.
class UrlCatcher final : public QObject {
  Q_OBJECT
public:
  UrlCatcher();
  ~UrlCatcher() override;
  QList<QUrl> urls;

public slots:
  void openUrl(const QUrl& url) { urls << url; }
};
