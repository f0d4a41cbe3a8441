#pragma once

#include "core/app/Dialogs.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>

// A message service for tests: records every dialog and answers it as the test chose.
// Installs itself on construction and restores the previous service when destroyed. A message
// from a thread other than the window's, which Dialogs refuses, fails the test that is running
// when the test next reads what was shown, or when this is destroyed (a run outside any test
// ends then), unless the test took it (takeRefused).
//
// A question (a dialog of more than one button) that the test did not expect, as it queued no
// answer and set no onShow, fails the running test at once, naming the question (a run
// outside any test ends). Nobody is left to answer it then: the run goes on as one that ends
// by a signal (Dialogs::ending), where this question and every later one stay unanswered, so
// that a question asked again and again (the one about typing not saved, while its write
// fails) cannot hold the test up. A plain box of one button is answered by that button.
class RecordingMessages final : public MessageService {
public:
  struct Entry {
    MessageDialog::Icon icon;
    QString message;
    QString explanation;
    QString action;     // caption of the action button
    QString alternate;  // caption of the alternate button when shown, else empty
    bool cancelShown;
    QString cancel;  // caption of the cancel button when shown, else empty
    // The caption of the answer that Return gives (MessageDialog::DefaultButton), empty when
    // none keeps, and those of the shown answers that destroy, in the order action, alternate,
    // cancel.
    QString byDefault = {};
    QStringList destroys = {};
  };

  RecordingMessages();
  ~RecordingMessages() override;

  Answer show(const MessageDialog& dialog) override;
  // On the thread that sent it.
  void refused(const MessageDialog& dialog) override;

  // Answers given in order; when none is queued the action button is pressed (a question
  // without onShow fails the test, as above).
  void queue(Answer answer) { m_answers.append(answer); }
  // Called for each dialog before it is answered (optional); it may queue the answer.
  std::function<void(const Entry&)> onShow;

  const QList<Entry>& entries() const {
    failOnRefused();
    return m_entries;
  }
  // The last dialog shown. With none shown, an entry whose message is kNone, so that a
  // comparison fails by its name instead of reading past the end of the list.
  Entry last() const;
  static constexpr char kNone[] = "(no dialog was shown)";
  QStringList messages() const;
  void clear() { m_entries.clear(); }
  // The messages refused so far, which no longer fail the test.
  QStringList takeRefused() const;

private:
  MessageService* m_previous = nullptr;
  QList<Entry> m_entries;
  QList<Answer> m_answers;
  // Fails the running test with the messages refused so far.
  void failOnRefused() const;
  // Fails the running test with the question, and leaves it and every later one unanswered.
  Answer unexpected(const MessageDialog& dialog);
  // Whether this service took the run as ending, to be put back when it goes.
  bool m_ended = false;

  mutable QMutex m_refusedLock;
  mutable QStringList m_refused;
};
