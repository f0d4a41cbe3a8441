#pragma once

#include <QString>

// What asks the user for a file. The widgets library installs one over QFileDialog;
// tests install one that answers with a path of their choice or cancels.
class FileDialogService {
public:
  virtual ~FileDialogService() = default;
  // The chosen path, or an empty text when the user cancelled. proposedName is the
  // file name offered; mimeType (may be empty) limits the file types shown.
  virtual QString saveFileName(const QString& proposedName, const QString& mimeType) = 0;
  virtual QString openFileName(const QString& mimeType) = 0;
};

namespace FileDialogs {
// Installs the service (not owned). Passing nullptr removes it.
void install(FileDialogService* service);
FileDialogService* service();
// The modal save-file dialog. Empty when cancelled or when no service is installed.
QString getSaveFileName(const QString& proposedName, const QString& mimeType = {});
// The modal open-file dialog. Empty when cancelled or when no service is installed.
QString getOpenFileName(const QString& mimeType = {});
}  // namespace FileDialogs
