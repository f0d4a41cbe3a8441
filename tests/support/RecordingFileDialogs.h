#pragma once

#include "core/app/FileDialogs.h"

#include <QList>
#include <QString>

// A file dialog service for tests: records every request and answers with the paths
// the test queued; an empty path (or none queued) is a cancel. Installs itself on
// construction and restores the previous service when destroyed.
class RecordingFileDialogs final : public FileDialogService {
public:
  struct Request {
    bool save = true;
    QString proposedName;
    QString mimeType;
  };

  RecordingFileDialogs();
  ~RecordingFileDialogs() override;

  QString saveFileName(const QString& proposedName, const QString& mimeType) override;
  QString openFileName(const QString& mimeType) override;

  // The next dialog answers with this path.
  void choose(const QString& path) { m_answers.append(path); }
  // The next dialog is cancelled.
  void cancel() { m_answers.append(QString()); }

  const QList<Request>& requests() const { return m_requests; }

private:
  QString answer();
  FileDialogService* m_previous = nullptr;
  QList<Request> m_requests;
  QList<QString> m_answers;
};
