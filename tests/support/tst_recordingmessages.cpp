// The recording message service: what it records and answers, and its last entry when no
// dialog was shown, which a test compares instead of reading past the end of the list.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include "core/app/Dialogs.h"

#include <QTest>

#include <optional>

class TestRecordingMessages : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void lastEntry();

private:
  std::optional<ProcessState> m_state;
};

void TestRecordingMessages::lastEntry() {
  RecordingMessages messages;
  QCOMPARE(messages.last().message, QLatin1String(RecordingMessages::kNone));
  QVERIFY(messages.last().action.isEmpty());

  MessageDialog question;
  question.Message = QStringLiteral("First?");
  question.ActionButton = {QStringLiteral("Go"), false, true};
  question.CancelButton = {QStringLiteral("Cancel"), true, true};
  messages.queue(MessageService::Answer::Cancel);
  const DialogButton* pressed = question.ShowModal();
  QVERIFY(pressed && pressed->Cancel);
  Dialogs::plain(QStringLiteral("Second"));
  QCOMPARE(messages.messages(), (QStringList{QStringLiteral("First?"), QStringLiteral("Second")}));
  QCOMPARE(messages.last().message, QStringLiteral("Second"));
  QCOMPARE(messages.entries().first().action, QStringLiteral("Go"));
  QVERIFY(messages.entries().first().cancelShown);

  messages.clear();
  QCOMPARE(messages.last().message, QLatin1String(RecordingMessages::kNone));
}

QTEST_MAIN(TestRecordingMessages)
#include "tst_recordingmessages.moc"
