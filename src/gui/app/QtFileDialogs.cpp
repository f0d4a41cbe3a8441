#include "gui/app/QtFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {
QString runDialog(QFileDialog::AcceptMode mode, const QString& proposedName,
                  const QString& mimeType) {
  QFileDialog dialog(QApplication::activeWindow());
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
  dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  if (!mimeType.isEmpty()) dialog.setMimeTypeFilters({mimeType});
  if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}
}  // namespace

QString QtFileDialogs::saveFileName(const QString& proposedName, const QString& mimeType) {
  return runDialog(QFileDialog::AcceptSave, proposedName, mimeType);
}

QString QtFileDialogs::openFileName(const QString& mimeType) {
  return runDialog(QFileDialog::AcceptOpen, QString(), mimeType);
}
