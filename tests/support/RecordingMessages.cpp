/*
 * Records dialogs and picks their answers: show() stores an entry, lets onShow look at it, then
 * takes a queued answer, the action button or, for an unexpected question, a failure. Refused
 * messages can arrive on other threads, so they wait in a list under its own mutex until the next
 * dialog, a reader of the entries or the destructor reports them.
 */
#include "support/RecordingMessages.h"

#include <QMutexLocker>
#include <QTest>

#include <utility>

RecordingMessages::RecordingMessages() : m_previous(Dialogs::service()) { Dialogs::install(this); }

RecordingMessages::~RecordingMessages() {
  Dialogs::install(m_previous);
  // Withdraws only an ending that this object began; one already set before stays.
  if (m_ended) Dialogs::setEnding(false);
  failOnRefused();
}

void RecordingMessages::failOnRefused() const {
  const QStringList refused = takeRefused();
  if (refused.isEmpty()) return;
  const QByteArray said = "a message came from a thread other than the window's: " +
                          refused.join(QStringLiteral(" | ")).toUtf8();
  // Outside a test function there is no test to fail, so the process aborts instead.
  if (!QTest::currentTestFunction()) qFatal("%s", said.constData());
  QTest::qFail(said.constData(), __FILE__, __LINE__);
}

void RecordingMessages::refused(const MessageDialog& dialog) {
  const QMutexLocker locker(&m_refusedLock);
  m_refused << dialog.Message;
}

QStringList RecordingMessages::takeRefused() const {
  const QMutexLocker locker(&m_refusedLock);
  // Emptying the list under the same lock means that each refused message is reported once.
  return std::exchange(m_refused, {});
}

MessageService::Answer RecordingMessages::show(const MessageDialog& dialog) {
  Entry e{dialog.icon,
          dialog.Message,
          dialog.Explanation,
          dialog.ActionButton.Visible ? dialog.ActionButton.Caption : QString(),
          dialog.AlternateActionButton.Visible ? dialog.AlternateActionButton.Caption : QString(),
          dialog.CancelButton.Visible,
          dialog.CancelButton.Visible ? dialog.CancelButton.Caption : QString()};
  if (const DialogButton* byDefault = dialog.DefaultButton()) e.byDefault = byDefault->Caption;
  for (const DialogButton* button :
       {&dialog.ActionButton, &dialog.AlternateActionButton, &dialog.CancelButton})
    if (button->Visible && button->Destroys) e.destroys << button->Caption;
  failOnRefused();
  m_entries.append(e);
  // The entry is already stored here, and the queue is looked at afterwards, so an answer queued
  // by the callback serves this same dialog.
  if (onShow) onShow(e);
  if (!m_answers.isEmpty()) return m_answers.takeFirst();
  const bool question = dialog.AlternateActionButton.Visible || dialog.CancelButton.Visible;
  // With nothing queued, a box with an action button and Cancel fails the test here, but gets
  // Action if onShow is set.
  if (question && !onShow) return unexpected(dialog);
  return Answer::Action;
}

MessageService::Answer RecordingMessages::unexpected(const MessageDialog& dialog) {
  QStringList buttons;
  for (const DialogButton* button :
       {&dialog.ActionButton, &dialog.AlternateActionButton, &dialog.CancelButton})
    if (button->Visible) buttons << button->Caption;
  const QByteArray said = "a question the test did not expect (queue its answer): \"" +
                          dialog.Message.toUtf8() + "\" [" +
                          buttons.join(QStringLiteral(" | ")).toUtf8() + "]";
  if (!QTest::currentTestFunction()) qFatal("%s", said.constData());
  // qFail records the failure and returns, so the caller still needs an answer.
  QTest::qFail(said.constData(), __FILE__, __LINE__);
  // Nobody answers: what asks takes this question, and every later one, as unanswered.
  if (!Dialogs::ending()) {
    Dialogs::setEnding(true);
    m_ended = true;
  }
  // Given even when the dialog shows no cancel button, only an alternate one.
  return Answer::Cancel;
}

QStringList RecordingMessages::messages() const {
  failOnRefused();
  QStringList list;
  for (const auto& e : m_entries) list << e.message;
  return list;
}

RecordingMessages::Entry RecordingMessages::last() const {
  failOnRefused();
  if (!m_entries.isEmpty()) return m_entries.constLast();
  return {MessageDialog::Icon::None, QLatin1String(kNone), {}, {}, {}, false, {}};
}
