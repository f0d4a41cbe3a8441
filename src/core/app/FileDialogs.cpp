#include "core/app/FileDialogs.h"

#include "core/app/Busy.h"
#include "core/app/Dialogs.h"

namespace {
FileDialogService* g_service = nullptr;
}

void FileDialogs::install(FileDialogService* service) { g_service = service; }

FileDialogService* FileDialogs::service() { return g_service; }

QString FileDialogs::getSaveFileName(const QString& proposedName, const QString& mimeType) {
  // The run is ending by a signal: no file is chosen.
  if (Dialogs::ending()) return {};
  Busy::stepAside();
  return g_service ? g_service->saveFileName(proposedName, mimeType) : QString();
}

QString FileDialogs::getOpenFileName(const QString& mimeType) {
  if (Dialogs::ending()) return {};
  Busy::stepAside();
  return g_service ? g_service->openFileName(mimeType) : QString();
}
