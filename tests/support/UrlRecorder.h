#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Records the addresses the program hands to the browser (QDesktopServices::openUrl)
// for the common schemes, instead of opening them, while it lives.
class UrlRecorder final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(UrlRecorder)
public:
  UrlRecorder();
  ~UrlRecorder() override;

  QList<QUrl> urls;

public slots:
  void open(const QUrl& url);
};
