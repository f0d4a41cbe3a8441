#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// A button of a message dialog: its caption, whether it is the cancel button, whether the
// dialog shows it and whether its answer destroys or discards something of the writer's (a
// project deleted, typing dropped, a value cut short).
struct DialogButton {
  QString Caption;
  bool Cancel = false;
  bool Visible = false;
  bool Destroys = false;
};

// The modal message dialog: an icon, a message, an explanation and up to three
// buttons (action, alternate action, cancel). Nothing but the installed message
// service shows it, so tests can answer every dialog of the program. A cancel button
// with a caption other than "Cancel" is a third choice of its own: the Escape key does
// not press it. The default answer, which Return gives and which has the focus as the dialog
// shows, is one that keeps: the action, unless its answer destroys (Destroys), then the cancel
// button or the alternate action, whichever of them keeps.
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
  // The answer that Return gives: a shown button that keeps, as above; nullptr when every
  // shown button destroys.
  const DialogButton* DefaultButton() const;
};

// What shows a message dialog. The widgets library installs one over QMessageBox;
// tests install a responder that records each message and answers as told. Messages come
// from the window's thread only (the thread of the application object): one from any other
// thread is not shown and is answered as if unanswered; the log says so, and the service hears
// of it through refused, on the thread that sent it.
class MessageService {
public:
  enum class Answer { Action, Alternate, Cancel };
  virtual ~MessageService() = default;
  virtual Answer show(const MessageDialog& dialog) = 0;
  virtual void refused(const MessageDialog& /*dialog*/) {}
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
// What happens when a save finds the open project gone (the main window says so once and
// closes the project); an empty handler puts back the plain message box.
void setProjectGoneHandler(std::function<void()> handler);
std::function<void()> projectGoneHandler();
std::function<void()> readLockedHandler();
// What happens on the window's thread when another program's lock stopped a read (the main
// window tells it in its notice, which blocks nothing); an empty handler puts back the plain
// message box.
void setReadLockedHandler(std::function<void()> handler);
// The run is ending by a signal (a logout, a kill): nobody is left to answer. Set once the
// signal arrives; what asks the writer checks it and takes its question as unanswered.
bool ending();
void setEnding(bool ending);
}  // namespace Dialogs

// While one lives, the plain messages that would be shown (the reports of failed reads and
// changes among them) are kept instead, each with its kind, so that the code that wrote on
// the writer's behalf tells them as it sees fit. Holds nest: the innermost one keeps them. A
// hold is its thread's: it keeps the messages of the thread it was made on.
class HeldMessages final {
public:
  // Plain: any other message. Lasting: a change failed for a cause that stays until
  // someone acts (reportLastingChangeError). Full: a change failed for want of space
  // (reportFullChangeError). ProjectGone: a save found the project gone; its text is empty
  // when the installed handler takes it.
  enum class Kind { Plain, Lasting, Full, ProjectGone };
  struct Message {
    Kind kind = Kind::Plain;
    QString text;
  };

  HeldMessages();
  ~HeldMessages();
  HeldMessages(const HeldMessages&) = delete;
  HeldMessages& operator=(const HeldMessages&) = delete;

  void hold(Kind kind, const QString& text) { m_messages.append({kind, text}); }
  bool has(Kind kind) const;
  const QList<Message>& messages() const { return m_messages; }
  // The texts held, in order, the empty ones left out.
  QStringList texts() const;

private:
  HeldMessages* m_outer = nullptr;
  QList<Message> m_messages;
};

// The database error convention: a failed query reports "Error: " + message,
// a failed change "DB Error: " + message, each in the plain message box. A read that another
// program's lock stopped says so in words instead (readLockedMessage()), through the handler
// the window installs (Dialogs::setReadLockedHandler), else in the box.
void reportQueryError(const QString& message);
QString readLockedMessage();
// A change that another program's lock stopped is told in words (lockedChangeMessage(), with
// what the innermost LockedChange names) where it shows at once; one held (HeldMessages) keeps
// the database's own message, which its holder tells with what becomes of the change.
void reportChangeError(const QString& message);
// What a change that another program's lock stopped could not do and what stays as it was, for
// the words reportChangeError shows while it lives: notDone as "The project could not be
// saved", kept as "Nothing you typed is lost: it is still here.". One per thread; they nest.
class LockedChange final {
public:
  LockedChange(QString notDone, QString kept);
  ~LockedChange();
  LockedChange(const LockedChange&) = delete;
  LockedChange& operator=(const LockedChange&) = delete;

  QString notDone() const { return m_notDone; }
  QString kept() const { return m_kept; }

private:
  LockedChange* m_outer = nullptr;
  QString m_notDone;
  QString m_kept;
};
// The words for a change another program's lock stopped: what could not be done now (the
// innermost LockedChange's, else "Your change could not be saved"), that another program is
// using the file, what stays and what to do.
QString lockedChangeMessage();
// The same for a change that failed for a cause that stays until someone acts: the database
// or its folder cannot be written.
void reportLastingChangeError(const QString& message);
// The same for a change that failed because the disk that holds the database is full.
void reportFullChangeError(const QString& message);
// A save found no row of the open project: it was deleted elsewhere. The installed handler
// takes it; without one the plain message box says projectGoneMessage().
void reportProjectGone();
QString projectGoneMessage();
