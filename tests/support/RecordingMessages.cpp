#include "support/RecordingMessages.h"

RecordingMessages::RecordingMessages() : m_previous(Dialogs::service()) { Dialogs::install(this); }

RecordingMessages::~RecordingMessages() { Dialogs::install(m_previous); }

MessageService::Answer RecordingMessages::show(const MessageDialog& dialog) {
  Entry e{dialog.icon,
          dialog.Message,
          dialog.Explanation,
          dialog.ActionButton.Visible ? dialog.ActionButton.Caption : QString(),
          dialog.AlternateActionButton.Visible ? dialog.AlternateActionButton.Caption : QString(),
          dialog.CancelButton.Visible,
          dialog.CancelButton.Visible ? dialog.CancelButton.Caption : QString()};
  m_entries.append(e);
  if (onShow) onShow(e);
  return m_answers.isEmpty() ? Answer::Action : m_answers.takeFirst();
}

QStringList RecordingMessages::messages() const {
  QStringList list;
  for (const auto& e : m_entries) list << e.message;
  return list;
}

RecordingMessages::Entry RecordingMessages::last() const {
  if (!m_entries.isEmpty()) return m_entries.constLast();
  return {MessageDialog::Icon::None, QLatin1String(kNone), {}, {}, {}, false, {}};
}
