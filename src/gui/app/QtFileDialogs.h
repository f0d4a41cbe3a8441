#pragma once

#include "core/app/FileDialogs.h"

// Asks for files with QFileDialog, modal to the active window, starting in the user's
// documents folder.
class QtFileDialogs final : public FileDialogService {
public:
  QString saveFileName(const QString& proposedName, const QString& mimeType) override;
  QString openFileName(const QString& mimeType) override;
};
