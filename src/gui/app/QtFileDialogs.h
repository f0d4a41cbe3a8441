#pragma once

#include "core/app/FileDialogs.h"

// Asks for files with QFileDialog, modal to the active window. The dialog starts in the
// folder of the file chosen last in this run, at first in the user's documents folder
// (the home folder when there is none).
class QtFileDialogs final : public FileDialogService {
public:
  QString saveFileName(const QString& proposedName, const QString& mimeType) override;
  QString openFileName(const QString& mimeType) override;
};
