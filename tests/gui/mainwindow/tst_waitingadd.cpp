// Add! of a mode of expression pressed while another program holds an exclusive lock on the
// story file waits for reads to get through, as the window's other unsaved values wait: when the
// project closes (another chosen, none chosen) or the program quits before the lock ends, the
// question about what is not saved names it, where it was chosen and what was chosen, over the
// page that shows it. Try Again stores it once the lock has ended and says that it failed while
// the lock holds; Copy puts the choice on the clipboard and asks again; Discard drops it, and
// nothing is stored after the lock ends; a question left standing goes by itself once the lock
// ends, with the choice stored; a run ending by a signal waits a moment and then drops it.
#include "support/MainWindowFixture.h"
#include "support/ModalHelper.h"
#include "support/OtherProgram.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "gui/app/QtMessageService.h"
#include "gui/document/PendingSave.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/NarrativePage.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/placement/TabPanel.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

namespace {
const QString kQuestion = QStringLiteral("What you typed has not been saved.");
const QString kFailedAgain = QStringLiteral("Tried again: it could not be saved this time either.");
const QString kCopied = QStringLiteral("What you typed is on the clipboard now.");
const QString kWhere = QStringLiteral(
    "in \u201CMode of Expression and Throughline\u201D on Narrative \u25B8 Narrative Space");
// Comedy Mode (2) for the Main Character Throughline (1), as the question names it.
const QString kComedyForMain =
    QStringLiteral("Add! Comedy Mode for Main Character Throughline ") + kWhere;
// More questions than any answer here asks: the answers stop there, and the test fails.
constexpr int kMostQuestions = 4;

// How the project is left while the Add! waits.
enum class Way { CloseProject, OtherProject, Quit };
// The answers given, one per question, in order.
using Answers = QList<MessageService::Answer>;
}  // namespace
Q_DECLARE_METATYPE(Way)

class TestWaitingAdd : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  // First: a box shown after a quit's run of the event loop in this process is never seen by
  // the watcher that answers it.
  void questionGoesOnceTheLockEnds();
  void questionNamesTheAdd_data();
  void questionNamesTheAdd();
  void lastPressAndItsQuestionOnceDone();
  void endingDropsItWhileTheLockHolds();

private:
  // The project Harbour (1) open on Narrative Space, with the choice made and Add! pressed
  // under another program's exclusive lock.
  void pressAddUnderLock(int mode, int throughline);
  void leave(Way way);
  // The modes stored for Harbour, "throughline:mode", read by a connection of their own.
  QStringList storedModes() const;

  QTemporaryDir m_dir;
  QString m_path;
  Db m_holder;
  std::optional<ProcessState> m_state;
  QPointer<wStart> m_window;
};

void TestWaitingAdd::init() {
  m_state.emplace();
  m_path = m_dir.filePath(QStringLiteral("%1.db").arg(QTest::currentTestFunction()));
  QFile::remove(m_path);
  m_window = MainWindowFixture::open(m_path);
  QVERIFY(m_window);
  QVERIFY(Globals::db->exec(
      MainWindowFixture::emptyProjectsSql() +
      QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (1, 'Harbour'), (2, 'Quay');")));
  m_window->lbProject_Opening();
}

void TestWaitingAdd::cleanup() {
  OtherProgram::release(m_holder);
  // A test that failed before its end leaves what waits: nothing of it is asked.
  if (wStart::exists()) {
    Dialogs::setEnding(true);
    PendingSave::discardAll();
    delete wStart::instance();
    Dialogs::setEnding(false);
  }
  m_state.reset();
}

void TestWaitingAdd::pressAddUnderLock(int mode, int throughline) {
  if (openProjectId() != 1) {
    QTreeWidgetItem* row = UserInput::row(m_window->lbProject, QStringLiteral("Harbour"));
    QVERIFY(row);
    row->setSelected(true);
    QCOMPARE(openProjectId(), qint64(1));
  }
  m_window->tpMain->setCurrentIndex(PageNavigation::Narrative);
  m_window->narrativePage->tpNarrative->setCurrentIndex(2);
  ctPOP* panel = m_window->ctPOP1;
  QVERIFY(panel->isVisible());
  panel->cbMOE->setCurrentIndex(mode);
  panel->cbTLMOE->setCurrentIndex(throughline);
  if (!m_holder.isOpen())
    QVERIFY(OtherProgram::hold(m_holder, m_path, OtherProgram::Lock::Exclusive));
  panel->btnMOEAdd->click();
  QVERIFY(DbReads::instance().locked());
  QVERIFY(PendingSave::anyPending());
}

void TestWaitingAdd::leave(Way way) {
  // The writer goes elsewhere first: the question shows the place again.
  m_window->tpMain->setCurrentIndex(PageNavigation::StoryData);
  switch (way) {
    case Way::CloseProject:
      m_window->lbProject->clearSelection();
      break;
    case Way::OtherProject:
      // Chosen as a click chooses it: the row before is no longer selected.
      m_window->lbProject->setCurrentItem(
          UserInput::row(m_window->lbProject, QStringLiteral("Quay")));
      break;
    case Way::Quit: {
      // As the program runs: the window's close ends the application's event loop (a run
      // that does not end within the guard's time is ended by it, with status 3).
      QTimer guard;
      guard.setSingleShot(true);
      QObject::connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
      guard.start(30000);
      QTimer::singleShot(0, m_window, [window = m_window] { window->close(); });
      QCOMPARE(QCoreApplication::exec(), 0);
      break;
    }
  }
}

QStringList TestWaitingAdd::storedModes() const {
  Db check;
  if (!check.open(m_path, {}, true)) return {QStringLiteral("<not opened>")};
  QStringList modes;
  Query q =
      check.query(QStringLiteral("SELECT Throughline_id, ModeOfExpression_id FROM "
                                 "StorySGTLMOE WHERE Narvex_id = 1 ORDER BY Throughline_id"));
  while (q.next()) modes << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
  return modes;
}

void TestWaitingAdd::questionNamesTheAdd_data() {
  QTest::addColumn<Way>("way");
  QTest::addColumn<Answers>("answers");
  // Whether the lock ends before the last answer.
  QTest::addColumn<bool>("releasedBeforeLast");
  QTest::addColumn<QStringList>("said");  // what each question after the first says first
  QTest::addColumn<QStringList>("stored");
  using A = MessageService::Answer;
  const QStringList comedy{QStringLiteral("1:2")};
  const std::pair<const char*, Way> ways[] = {{"close project", Way::CloseProject},
                                              {"other project", Way::OtherProject},
                                              {"quit", Way::Quit}};
  for (const auto& [name, way] : ways) {
    QTest::addRow("%s, discard", name)
        << way << Answers{A::Alternate} << false << QStringList() << QStringList();
    QTest::addRow("%s, try again after the lock", name)
        << way << Answers{A::Action} << true << QStringList() << comedy;
    QTest::addRow("%s, try again under the lock", name)
        << way << Answers{A::Action, A::Action} << true << QStringList{kFailedAgain} << comedy;
    QTest::addRow("%s, copy, then discard", name) << way << Answers{A::Cancel, A::Alternate}
                                                  << false << QStringList{kCopied} << QStringList();
    QTest::addRow("%s, copy until the lock ends", name)
        << way << Answers{A::Cancel, A::Cancel} << true << QStringList{kCopied} << comedy;
  }
}

// The question names the Add! that waits (what was chosen, and where), shows its page, and
// each answer does to it what it does to typing.
void TestWaitingAdd::questionNamesTheAdd() {
  QFETCH(Way, way);
  QFETCH(Answers, answers);
  QFETCH(bool, releasedBeforeLast);
  QFETCH(QStringList, said);
  QFETCH(QStringList, stored);
  RecordingMessages messages;
  pressAddUnderLock(2, 1);
  if (QTest::currentTestFailed()) return;
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  int asked = 0;
  QStringList explanations;
  bool shown = true;
  messages.onShow = [&](const RecordingMessages::Entry& entry) {
    QCOMPARE(entry.message, kQuestion);
    explanations << entry.explanation;
    shown = shown && m_window && m_window->ctPOP1->btnMOEAdd->isVisible();
    if (++asked > kMostQuestions) {
      messages.queue(MessageService::Answer::Alternate);
      return;
    }
    const bool lastOne = asked >= answers.size();
    if (lastOne && releasedBeforeLast) OtherProgram::release(m_holder);
    messages.queue(answers.at(qMin(asked, int(answers.size())) - 1));
  };
  leave(way);
  messages.onShow = {};

  QCOMPARE(asked, answers.size());
  QVERIFY(shown);
  for (int i = 0; i < explanations.size(); ++i) {
    const QString& explanation = explanations.at(i);
    QVERIFY2(explanation.contains(QStringLiteral("Not saved: ") + kComedyForMain),
             qPrintable(explanation));
    if (i > 0) QVERIFY2(explanation.startsWith(said.at(i - 1)), qPrintable(explanation));
  }
  if (answers.contains(MessageService::Answer::Cancel))
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Main Character Throughline: Comedy Mode"));
  // Nothing waits, and the window went where it was asked to: the window of a quit is gone
  // (deleted once closed), and the other project opens once it can be read.
  QVERIFY(!PendingSave::anyPending());
  if (way == Way::Quit) QVERIFY(!m_window || !m_window->isVisible());
  OtherProgram::release(m_holder);
  QTRY_VERIFY(!DbReads::instance().locked());
  if (way != Way::Quit)
    QTRY_COMPARE(openProjectId(), way == Way::OtherProject ? qint64(2) : qint64(0));
  QTest::qWait(2 * DbReads::probeIntervalMs);
  QCOMPARE(storedModes(), stored);
}

// The program's own box, left standing while the lock holds: once the lock ends the choice is
// stored, the box goes by itself, and the project closes.
void TestWaitingAdd::questionGoesOnceTheLockEnds() {
  // The box the writer sees, not the recording service.
  QtMessageService shown;
  Dialogs::install(&shown);
  pressAddUnderLock(2, 1);
  if (QTest::currentTestFailed()) return;
  ModalHelper::Unanswered seen;
  ModalHelper::expectToGo(
      seen,
      [this](QWidget* box) {
        // The box over the page of the Add!, for a look by eye.
        QVERIFY(Shots::take(m_window, QStringLiteral("waitingadd-window")));
        QVERIFY(Shots::take(box, QStringLiteral("waitingadd-question")));
        OtherProgram::release(m_holder);
      },
      QStringLiteral("Discard"));
  leave(Way::CloseProject);
  QCOMPARE(seen.text, kQuestion);
  QVERIFY(!seen.answered);
  QTRY_VERIFY(!seen.box);
  QCOMPARE(openProjectId(), qint64(0));
  QCOMPARE(storedModes(), QStringList{QStringLiteral("1:2")});
  QVERIFY(!PendingSave::anyPending());
}

// A second press for a throughline replaces the first, and what another throughline holds
// stored is asked about once the Add! is done: the question names the two that wait, and Try
// Again after the lock does them, asking about the change.
void TestWaitingAdd::lastPressAndItsQuestionOnceDone() {
  QVERIFY(
      Globals::db->exec(QStringLiteral("INSERT INTO StorySGTLMOE (Throughline_id, "
                                       "ModeOfExpression_id, Narvex_id) VALUES (2, 1, 1)")));
  RecordingMessages messages;
  for (const auto& [mode, throughline] : {std::pair{2, 1}, std::pair{3, 1}, std::pair{2, 2}}) {
    pressAddUnderLock(mode, throughline);
    if (QTest::currentTestFailed()) return;
  }
  QStringList asked;
  QString explanation;
  messages.onShow = [&](const RecordingMessages::Entry& entry) {
    asked << entry.message;
    if (entry.message == kQuestion) {
      explanation = entry.explanation;
      OtherProgram::release(m_holder);
    }
    // Try Again, then the change of the Overall Story's mode.
    messages.queue(asked.size() > kMostQuestions ? MessageService::Answer::Alternate
                                                 : MessageService::Answer::Action);
  };
  leave(Way::CloseProject);
  messages.onShow = {};
  QCOMPARE(asked,
           (QStringList{kQuestion, QStringLiteral("Do you want to update the Throughline?")}));
  QVERIFY2(explanation.contains(QStringLiteral("Add! Information Mode for Main Character "
                                               "Throughline ") +
                                kWhere + QLatin1Char('\n') +
                                QStringLiteral("Add! Comedy Mode for Overall Story Throughline ") +
                                kWhere),
           qPrintable(explanation));
  QVERIFY2(!explanation.contains(kComedyForMain), qPrintable(explanation));
  QCOMPARE(storedModes(), (QStringList{QStringLiteral("1:3"), QStringLiteral("2:2")}));
}

// A run that ends by a signal asks nothing: while the lock holds, the Add! is dropped after the
// moment the end waits, and nothing is stored once the lock ends.
void TestWaitingAdd::endingDropsItWhileTheLockHolds() {
  RecordingMessages messages;
  pressAddUnderLock(2, 1);
  if (QTest::currentTestFailed()) return;
  Dialogs::setEnding(true);
  leave(Way::Quit);
  Dialogs::setEnding(false);
  QVERIFY(messages.entries().isEmpty());
  QVERIFY(!PendingSave::anyPending());
  OtherProgram::release(m_holder);
  QTRY_VERIFY(!DbReads::instance().locked());
  QTest::qWait(2 * DbReads::probeIntervalMs);
  QCOMPARE(storedModes(), QStringList());
}

QTEST_MAIN(TestWaitingAdd)
#include "tst_waitingadd.moc"
