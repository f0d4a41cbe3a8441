#include "core/app/Dialogs.h"

#include "core/app/Busy.h"
#include "core/app/DbReads.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <atomic>

namespace {
MessageService* g_service = nullptr;
// The innermost hold of each thread.
thread_local HeldMessages* g_held = nullptr;
// The innermost LockedChange of each thread.
thread_local LockedChange* g_lockedChange = nullptr;
std::function<void()> g_projectGone;
std::function<void()> g_readLocked;
// Read by long work aside too (see core/app/Busy.h), which stops when the run ends.
std::atomic<bool> g_ending = false;

// The window's thread is the application object's (any, before it is made or after it has
// gone).
bool onWindowThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return !app || QThread::currentThread() == app->thread();
}

// On another thread the message is refused: the log says so and the service hears of it.
bool refusedOffThread(const MessageDialog& dialog) {
  if (onWindowThread()) return false;
  qCritical().noquote() << "message from a thread other than the window's, not shown:"
                        << dialog.Message;
  if (g_service) g_service->refused(dialog);
  return true;
}

// Shows the text in the plain message box, or holds it while the thread holds messages.
void tell(HeldMessages::Kind kind, const QString& text) {
  if (g_held) {
    g_held->hold(kind, text);
    return;
  }
  MessageDialog dialog;
  dialog.Message = text;
  dialog.ShowModal();
}
}  // namespace

MessageDialog::MessageDialog() {
  ActionButton = {QStringLiteral("OK"), false, true};
  AlternateActionButton = {QString(), false, false};
  CancelButton = {QStringLiteral("Cancel"), true, false};
}

const DialogButton* MessageDialog::ShowModal() {
  if (refusedOffThread(*this)) return CancelButton.Visible ? &CancelButton : &ActionButton;
  if (!g_service) {
    // Without a service (a tool without widgets) nothing can be asked: log and cancel
    // when a cancel button exists, else take the action.
    qWarning().noquote() << "message without a dialog service:" << Message;
    return CancelButton.Visible ? &CancelButton : &ActionButton;
  }
  // The run ends by a signal and nobody is left to answer: nothing shows, and the dialog is
  // unanswered, its cancel button when it has one, else its action button (which, where a
  // dialog has no cancel button, changes nothing: "OK", "Try Again", "Cancel").
  if (g_ending) return CancelButton.Visible ? &CancelButton : &ActionButton;
  Busy::stepAside();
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

const DialogButton* MessageDialog::DefaultButton() const {
  for (const DialogButton* button : {&ActionButton, &CancelButton, &AlternateActionButton})
    if (button->Visible && !button->Destroys) return button;
  return nullptr;
}

void Dialogs::install(MessageService* service) { g_service = service; }

MessageService* Dialogs::service() { return g_service; }

bool Dialogs::ending() { return g_ending; }

void Dialogs::setEnding(bool ending) { g_ending = ending; }

void Dialogs::plain(const QString& text) { tell(HeldMessages::Kind::Plain, text); }

void Dialogs::success(const QString& message, const QString& explanation) {
  MessageDialog dialog;
  dialog.icon = MessageDialog::Icon::Information;
  dialog.Message = message;
  dialog.Explanation = explanation;
  dialog.ShowModal();
}

QString readLockedMessage() {
  return QStringLiteral(
      "Another program is using the story file, so Narvex could not read all that the window "
      "shows yet: what it could not read says so and takes no typing until it has been read, "
      "which happens by itself as soon as the file is free. Nothing you typed or chose is lost: "
      "it stays as you made it and is saved once the database is free.");
}

void reportQueryError(const QString& message) {
  if (DbReads::isLocked(message)) {
    // Another program's lock stopped the read: told in words, and where the window tells it, in
    // its notice, which blocks nothing. The probe tells when reads get through again.
    if (onWindowThread()) DbReads::instance().stopped();
    if (g_readLocked && onWindowThread()) {
      // A copy: the handler may install another.
      const std::function<void()> handler = g_readLocked;
      handler();
    } else {
      Dialogs::plain(readLockedMessage());
    }
    return;
  }
  Dialogs::plain(QStringLiteral("Error: ") + message);
}

LockedChange::LockedChange(QString notDone, QString kept)
    : m_outer(g_lockedChange), m_notDone(std::move(notDone)), m_kept(std::move(kept)) {
  g_lockedChange = this;
}

LockedChange::~LockedChange() { g_lockedChange = m_outer; }

QString lockedChangeMessage() {
  const QString notDone =
      g_lockedChange ? g_lockedChange->notDone() : QStringLiteral("Your change could not be saved");
  const QString kept = g_lockedChange
                           ? g_lockedChange->kept()
                           : QStringLiteral("Nothing you typed is lost: it is still here.");
  return QStringLiteral(
             "%1 now: another program is using the story file (a backup or sync "
             "program, a database viewer, or Narvex open a second time). %2 Try "
             "again in a moment, or close the other program first.")
      .arg(notDone, kept);
}

void reportChangeError(const QString& message) {
  // A hold's owner tells the failure with what becomes of its change: it keeps the message.
  if (DbReads::isLocked(message) && !g_held) {
    Dialogs::plain(lockedChangeMessage());
    return;
  }
  Dialogs::plain(QStringLiteral("DB Error: ") + message);
}

void reportLastingChangeError(const QString& message) {
  tell(HeldMessages::Kind::Lasting, QStringLiteral("DB Error: ") + message);
}

void reportFullChangeError(const QString& message) {
  tell(HeldMessages::Kind::Full, QStringLiteral("DB Error: ") + message);
}

QString projectGoneMessage() {
  return QStringLiteral(
      "The project no longer exists: it was deleted elsewhere. Nothing was saved.");
}

void reportProjectGone() {
  // The handler acts on the window: off its thread the news is held (or told) as a message.
  if (!g_projectGone || !onWindowThread()) {
    tell(HeldMessages::Kind::ProjectGone, projectGoneMessage());
    return;
  }
  if (g_held) g_held->hold(HeldMessages::Kind::ProjectGone, QString());
  // A copy: the handler may install another.
  const std::function<void()> handler = g_projectGone;
  handler();
}

void Dialogs::setProjectGoneHandler(std::function<void()> handler) {
  g_projectGone = std::move(handler);
}

void Dialogs::setReadLockedHandler(std::function<void()> handler) {
  g_readLocked = std::move(handler);
}

std::function<void()> Dialogs::projectGoneHandler() { return g_projectGone; }

std::function<void()> Dialogs::readLockedHandler() { return g_readLocked; }

HeldMessages::HeldMessages() : m_outer(g_held) { g_held = this; }

HeldMessages::~HeldMessages() { g_held = m_outer; }

bool HeldMessages::has(Kind kind) const {
  for (const Message& message : m_messages)
    if (message.kind == kind) return true;
  return false;
}

QStringList HeldMessages::texts() const {
  QStringList texts;
  for (const Message& message : m_messages)
    if (!message.text.isEmpty()) texts << message.text;
  return texts;
}
