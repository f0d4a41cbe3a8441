/*
 * Hands file choices to the installed service; an empty name means that nothing was chosen,
 * because the run is ending or no service is installed.
 */
#include "core/app/FileDialogs.h"

#include "core/app/Busy.h"
#include "core/app/Dialogs.h"

namespace {
FileDialogService* g_fileService = nullptr;
}

// The service is not owned: it must outlive its installation or be removed with nullptr.
void FileDialogs::install(FileDialogService* service) { g_fileService = service; }

FileDialogService* FileDialogs::service() { return g_fileService; }

QString FileDialogs::getSaveFileName(const QString& proposedName, const QString& mimeType) {
  // The run is ending by a signal: no file is chosen.
  if (Dialogs::ending()) return {};
  Busy::stepAside();
  return g_fileService ? g_fileService->saveFileName(proposedName, mimeType) : QString();
}

QString FileDialogs::getOpenFileName(const QString& mimeType) {
  if (Dialogs::ending()) return {};
  Busy::stepAside();
  return g_fileService ? g_fileService->openFileName(mimeType) : QString();
}
