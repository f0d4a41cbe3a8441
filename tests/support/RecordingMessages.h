#pragma once

#include "core/app/Dialogs.h"

#include <QList>
#include <QString>

#include <functional>

// A message service for tests: records every dialog and answers it as the test chose.
// Installs itself on construction and restores the previous service when destroyed.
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
  };

  RecordingMessages();
  ~RecordingMessages() override;

  Answer show(const MessageDialog& dialog) override;

  // Answers given in order; when none is queued the action button is pressed.
  void queue(Answer answer) { m_answers.append(answer); }
  // Called for each dialog before it is answered (optional).
  std::function<void(const Entry&)> onShow;

  const QList<Entry>& entries() const { return m_entries; }
  // The last dialog shown. With none shown, an entry whose message is kNone, so that a
  // comparison fails by its name instead of reading past the end of the list.
  Entry last() const;
  static constexpr char kNone[] = "(no dialog was shown)";
  QStringList messages() const;
  void clear() { m_entries.clear(); }

private:
  MessageService* m_previous = nullptr;
  QList<Entry> m_entries;
  QList<Answer> m_answers;
};
