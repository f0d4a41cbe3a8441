#include "core/app/Dialogs.h"

#include <QDebug>

namespace {
MessageService* g_service = nullptr;
}

MessageDialog::MessageDialog() {
  ActionButton = {QStringLiteral("OK"), false, true};
  AlternateActionButton = {QString(), false, false};
  CancelButton = {QStringLiteral("Cancel"), true, false};
}

const DialogButton* MessageDialog::ShowModal() {
  if (!g_service) {
    // Without a service (a tool without widgets) nothing can be asked: log and cancel
    // when a cancel button exists, else take the action.
    qWarning().noquote() << "message without a dialog service:" << Message;
    return CancelButton.Visible ? &CancelButton : &ActionButton;
  }
  switch (g_service->show(*this)) {
    case MessageService::Answer::Alternate:
      if (AlternateActionButton.Visible) return &AlternateActionButton;
      break;
    case MessageService::Answer::Cancel:
      if (CancelButton.Visible) return &CancelButton;
      break;
    case MessageService::Answer::Action:
      break;
  }
  return &ActionButton;
}

void Dialogs::install(MessageService* service) { g_service = service; }

MessageService* Dialogs::service() { return g_service; }

void Dialogs::plain(const QString& text) {
  MessageDialog dialog;
  dialog.Message = text;
  dialog.ShowModal();
}

void Dialogs::success(const QString& message, const QString& explanation) {
  MessageDialog dialog;
  dialog.icon = MessageDialog::Icon::Information;
  dialog.Message = message;
  dialog.Explanation = explanation;
  dialog.ShowModal();
}

void reportQueryError(const QString& message) {
  Dialogs::plain(QStringLiteral("Error: ") + message);
}

void reportChangeError(const QString& message) {
  Dialogs::plain(QStringLiteral("DB Error: ") + message);
}

void reportProjectGone() {
  Dialogs::plain(
      QStringLiteral("The project no longer exists: it was deleted elsewhere. "
                     "Nothing was saved."));
}
