#include "gui/app/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// The folder of the file chosen last in this run; empty before the first choice.
QString& lastFolder() {
  static QString folder;
  return folder;
}

// The folder last used while it exists, else the user's documents folder when there is
// one, else the home folder; never the working directory of the process.
QString startFolder() {
  if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return lastFolder();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

QString runDialog(QFileDialog::AcceptMode mode, const QString& proposedName,
                  const QString& mimeType) {
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  const QString folder = startFolder();
  dialog.setDirectory(folder);
  if (!mimeType.isEmpty()) dialog.setMimeTypeFilters({mimeType});
  // A bare name would be taken against the working directory.
  if (!proposedName.isEmpty()) dialog.selectFile(QDir(folder).filePath(proposedName));
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return {};
  lastFolder() = QFileInfo(files.first()).absolutePath();
  return files.first();
}
}  // namespace

QString QtFileDialogs::saveFileName(const QString& proposedName, const QString& mimeType) {
  return runDialog(QFileDialog::AcceptSave, proposedName, mimeType);
}

QString QtFileDialogs::openFileName(const QString& mimeType) {
  return runDialog(QFileDialog::AcceptOpen, QString(), mimeType);
}
