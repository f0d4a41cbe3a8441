// The recording message service: what it records and answers, and its last entry when no
// dialog was shown, which a test compares instead of reading past the end of the list. A
// message from a thread other than the window's is not shown, held or answered: the service
// hears of it, and a test that leaves it there fails.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include "core/app/Dialogs.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <optional>
#include <thread>

namespace {
// Runs the test that leaves a refused message, in a child run of this test.
const char kLeaveVariable[] = "NARVEX_TEST_LEAVE_REFUSED";

// Asks a question and tells a plain message from a thread of its own; true when the question
// came back unanswered (its cancel button).
bool askFromAnotherThread() {
  bool unanswered = false;
  std::thread worker([&unanswered] {
    MessageDialog question;
    question.Message = QStringLiteral("From the worker?");
    question.ActionButton = {QStringLiteral("Go"), false, true};
    question.CancelButton = {QStringLiteral("Cancel"), true, true};
    unanswered = question.ShowModal() == &question.CancelButton;
    Dialogs::plain(QStringLiteral("Plain from the worker"));
  });
  worker.join();
  return unanswered;
}

// The child's test: a message from another thread that nobody takes.
class LeavesARefusedMessage : public QObject {
  Q_OBJECT
private slots:
  // Fails where it reads what was shown.
  void readsOn() {
    RecordingMessages messages;
    askFromAnotherThread();
    QCOMPARE(messages.messages(), QStringList());
  }
  // Fails as it ends.
  void leaves() {
    RecordingMessages messages;
    askFromAnotherThread();
  }
};
}  // namespace

class TestRecordingMessages : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void lastEntry();
  void refusedFromAnotherThread();
  void aRefusedMessageFailsTheTest();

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

void TestRecordingMessages::refusedFromAnotherThread() {
  RecordingMessages messages;
  // Held on the window's thread: the hold keeps nothing of another thread's.
  HeldMessages held;
  QTest::ignoreMessage(QtCriticalMsg,
                       "message from a thread other than the window's, not shown: "
                       "From the worker?");
  QTest::ignoreMessage(QtCriticalMsg,
                       "message from a thread other than the window's, not shown: "
                       "Plain from the worker");
  QVERIFY(askFromAnotherThread());
  // Taken, they fail nothing.
  QCOMPARE(messages.takeRefused(), (QStringList{QStringLiteral("From the worker?"),
                                                QStringLiteral("Plain from the worker")}));
  QCOMPARE(messages.takeRefused(), QStringList());
  QCOMPARE(messages.messages(), QStringList());
  QCOMPARE(held.texts(), QStringList());
}

void TestRecordingMessages::aRefusedMessageFailsTheTest() {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kLeaveVariable), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {});
  QVERIFY(child.waitForFinished(60000));
  const QByteArray said = child.readAll();
  QVERIFY2(child.exitStatus() == QProcess::NormalExit, said.constData());
  QVERIFY2(child.exitCode() == 2, said.constData());
  for (const char* test : {"readsOn", "leaves"})
    QVERIFY2(said.contains(QByteArray("FAIL!  : LeavesARefusedMessage::") + test +
                           "() a message came from a thread other than the window's: From the "
                           "worker? | Plain from the worker"),
             said.constData());
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  if (qEnvironmentVariableIsSet(kLeaveVariable)) {
    LeavesARefusedMessage leave;
    return QTest::qExec(&leave, argc, argv);
  }
  TestRecordingMessages test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_recordingmessages.moc"
