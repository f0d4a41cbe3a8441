/*
 * Notes each file dialog request, then answers it from a queue, in the order the answers were
 * added.
 */
#include "support/RecordingFileDialogs.h"

RecordingFileDialogs::RecordingFileDialogs() : m_previous(FileDialogs::service()) {
  FileDialogs::install(this);
}

// Nested instances must end in reverse order, since each puts back the service it found.
RecordingFileDialogs::~RecordingFileDialogs() { FileDialogs::install(m_previous); }

QString RecordingFileDialogs::answer() {
  return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
}

QString RecordingFileDialogs::saveFileName(const QString& proposedName, const QString& mimeType) {
  m_requests.append({true, proposedName, mimeType});
  return answer();
}

QString RecordingFileDialogs::openFileName(const QString& mimeType) {
  m_requests.append({false, QString(), mimeType});
  return answer();
}
