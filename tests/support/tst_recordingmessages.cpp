// The recording message service: what it records and answers, and its last entry when no
// dialog was shown, which a test compares instead of reading past the end of the list. A
// message from a thread other than the window's is not shown, held or answered: the service
// hears of it, and a test that leaves it there fails. A question the test did not expect fails
// it at once, naming the question, and neither it nor any later one is answered.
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
// Runs the test that meets a question it did not expect, in a child run of this test.
const char kAskVariable[] = "NARVEX_TEST_ASK_UNEXPECTED";

// A question of three buttons, as the one about typing not saved asks it.
void makeQuestion(MessageDialog& question) {
  question.Message = QStringLiteral("Try once more?");
  question.ActionButton = {QStringLiteral("Try Again"), false, true};
  question.AlternateActionButton = {QStringLiteral("Discard"), false, true};
  question.CancelButton = {QStringLiteral("Copy"), false, true};
}

// Runs this test's executable as a child with the variable set; what it said, once it ended
// with the status.
QByteArray runChild(const char* variable, int status) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(variable), QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {});
  if (!child.waitForFinished(60000)) return "the child did not end: " + child.readAll();
  const QByteArray said = child.readAll();
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != status)
    return "the child ended with status " + QByteArray::number(child.exitCode()) + ":\n" + said;
  return said;
}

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

// The child's test: questions nobody expected, and those a test answers.
class AsksUnexpectedly : public QObject {
  Q_OBJECT
private slots:
  // Fails at once, and goes on to its end: the question asked again is not shown.
  void asks() {
    RecordingMessages messages;
    MessageDialog question;
    makeQuestion(question);
    const DialogButton* first = question.ShowModal();
    const DialogButton* again = question.ShowModal();
    qInfo("answered %s, then %s; shown %d", qPrintable(first->Caption), qPrintable(again->Caption),
          int(messages.entries().size()));
  }
  // Once that service has gone, a question is asked again; one answered ahead, one that
  // onShow sees and a plain box fail nothing.
  void answered() {
    QVERIFY(!Dialogs::ending());
    RecordingMessages messages;
    MessageDialog question;
    makeQuestion(question);
    messages.queue(MessageService::Answer::Alternate);
    QCOMPARE(question.ShowModal(), &question.AlternateActionButton);
    messages.onShow = [](const RecordingMessages::Entry&) {};
    QCOMPARE(question.ShowModal(), &question.ActionButton);
    messages.onShow = nullptr;
    Dialogs::plain(QStringLiteral("Plain"));
    QCOMPARE(messages.messages().size(), 3);
  }
};

class TestRecordingMessages : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void lastEntry();
  void refusedFromAnotherThread();
  void aRefusedMessageFailsTheTest();
  void anUnexpectedQuestionFailsTheTest();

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
  QCOMPARE(messages.entries().first().byDefault, QStringLiteral("Go"));
  QVERIFY(messages.entries().first().destroys.isEmpty());

  // A question whose action destroys: the answer that keeps is its default.
  question.Message = QStringLiteral("Delete?");
  question.ActionButton.Destroys = true;
  messages.queue(MessageService::Answer::Cancel);
  question.ShowModal();
  QCOMPARE(messages.last().byDefault, QStringLiteral("Cancel"));
  QCOMPARE(messages.last().destroys, QStringList{QStringLiteral("Go")});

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
  const QByteArray said = runChild(kLeaveVariable, 2);
  for (const char* test : {"readsOn", "leaves"})
    QVERIFY2(said.contains(QByteArray("FAIL!  : LeavesARefusedMessage::") + test +
                           "() a message came from a thread other than the window's: From the "
                           "worker? | Plain from the worker"),
             said.constData());
}

void TestRecordingMessages::anUnexpectedQuestionFailsTheTest() {
  const QByteArray said = runChild(kAskVariable, 1);
  QVERIFY2(said.contains("FAIL!  : AsksUnexpectedly::asks() a question the test did not expect "
                         "(queue its answer): \"Try once more?\" [Try Again | Discard | Copy]"),
           said.constData());
  // Unanswered both times: its own third button, as when the run ends by a signal.
  QVERIFY2(said.contains("AsksUnexpectedly::asks() answered Copy, then Copy; shown 1"),
           said.constData());
  QVERIFY2(said.contains("PASS   : AsksUnexpectedly::answered()"), said.constData());
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  if (qEnvironmentVariableIsSet(kLeaveVariable)) {
    LeavesARefusedMessage leave;
    return QTest::qExec(&leave, argc, argv);
  }
  if (qEnvironmentVariableIsSet(kAskVariable)) {
    AsksUnexpectedly ask;
    return QTest::qExec(&ask, argc, argv);
  }
  TestRecordingMessages test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_recordingmessages.moc"
