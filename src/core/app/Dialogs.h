#pragma once

#include <QString>

// A button of a message dialog: its caption, whether it is the cancel button and
// whether the dialog shows it.
struct DialogButton {
  QString Caption;
  bool Cancel = false;
  bool Visible = false;
};

// The modal message dialog: an icon, a message, an explanation and up to three
// buttons (action, alternate action, cancel). Nothing but the installed message
// service shows it, so tests can answer every dialog of the program.
class MessageDialog final {
public:
  // Caution for warnings and questions, Information for reports of success.
  enum class Icon { None, Caution, Information };

  MessageDialog();

  Icon icon = Icon::None;
  QString Message;
  QString Explanation;
  DialogButton ActionButton;
  DialogButton AlternateActionButton;
  DialogButton CancelButton;

  // Shows the dialog modally and returns the button the user pressed.
  const DialogButton* ShowModal();
};

// What shows a message dialog. The widgets library installs one over QMessageBox;
// tests install a responder that records each message and answers as told.
class MessageService {
public:
  enum class Answer { Action, Alternate, Cancel };
  virtual ~MessageService() = default;
  virtual Answer show(const MessageDialog& dialog) = 0;
};

namespace Dialogs {
// Installs the service (not owned). Passing nullptr removes it.
void install(MessageService* service);
MessageService* service();
// The plain message box: one text and an "OK" button.
void plain(const QString& text);
// A report that something succeeded: the information icon, the message, the
// explanation (may be empty) and one "OK" button.
void success(const QString& message, const QString& explanation);
}  // namespace Dialogs

// The database error convention: a failed query reports "Error: " + message,
// a failed change "DB Error: " + message, each in the plain message box.
void reportQueryError(const QString& message);
void reportChangeError(const QString& message);
// A save found no row of the open project: it was deleted elsewhere.
void reportProjectGone();
