// The story-example popover opened from the main window: the messages raised by its button
// leave it open with the writer's pick, the adoption reloads the project behind it, and an
// outside click still closes it.
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/UserInput.h"

#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "gui/questions/wPopoverStoryExamples.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

class TestExamplesInWindow : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void popoverOutlivesItsMessages();

private:
  std::optional<ProcessState> m_state;
  static wPopoverStoryExamples* popover();
  // Opens the Main Character examples and picks the row; the popover, or nullptr.
  wPopoverStoryExamples* openAndPick(int row);
  void showMessageWindow();

  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
  // Per message: whether the popover stood on the screen beside the message's window.
  QList<bool> m_popoverWithMessage;
};

wPopoverStoryExamples* TestExamplesInWindow::popover() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<wPopoverStoryExamples*>(w); p && p->isVisible()) return p;
  return nullptr;
}

// The desktop's message box is a window of its own, shown modal while it is answered.
void TestExamplesInWindow::showMessageWindow() {
  QDialog box(QApplication::activeWindow());
  box.setModal(true);
  QTimer::singleShot(0, &box, [this, &box] {
    m_popoverWithMessage << (popover() != nullptr);
    box.accept();
  });
  box.exec();
}

void TestExamplesInWindow::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  m_messages->onShow = [this](const RecordingMessages::Entry&) { showMessageWindow(); };
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("examples.db")));
  QVERIFY(m_window);
  const char* const examples[][4] = {{"21", "Alpha", "2-1-2-1", "1-2-3-4"},
                                     {"22", "Beta", "1-2-1-2", "4-3-2-1"}};
  for (const auto& e : examples) {
    Query q = Globals::db->query(
        QStringLiteral("INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, "
                       "Q2Story, Q3TLMC, Q3TLOS, Q3TLIC, Q3TLRS) VALUES "
                       "(?, ?, 'A synopsis', '/a', '2-1-1-2', ?, ?, ?, ?, ?)"),
        {QString::fromLatin1(e[0]).toLongLong(), QString::fromLatin1(e[1]),
         QString::fromLatin1(e[2]), QString::fromLatin1(e[3]), QString::fromLatin1(e[3]),
         QString::fromLatin1(e[3]), QString::fromLatin1(e[3])});
    QVERIFY(q.exec());
  }
}

void TestExamplesInWindow::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestExamplesInWindow::init() { m_state.emplace(); }

void TestExamplesInWindow::cleanup() { m_state.reset(); }

wPopoverStoryExamples* TestExamplesInWindow::openAndPick(int row) {
  if (!UserInput::clickTab(m_window->tpMain, 1) ||
      !UserInput::click(m_window->btnExamplesMCDynamics))
    return nullptr;
  wPopoverStoryExamples* p = popover();
  if (!p || !UserInput::clickRow(p->lbStories, p->lbStories->topLevelItem(row))) return nullptr;
  return p;
}

void TestExamplesInWindow::popoverOutlivesItsMessages() {
  // The answers 2-1-1-2 of a story not saved yet.
  QVERIFY(UserInput::clickTab(m_window->tpMain, 1));
  const int segments[] = {1, 0, 0, 1};
  for (int k = 0; k < 4; ++k)
    QVERIFY(UserInput::clickSegment(m_window->sbtnMainCharacter[std::size_t(k)], segments[k]));
  QPointer<wPopoverStoryExamples> shown = openAndPick(1);
  QVERIFY(shown);

  // "Save first", then a retry: the popover is still there with its pick.
  for (int attempt = 0; attempt < 2; ++attempt) {
    QVERIFY(UserInput::click(shown->copyButton()));
    QCOMPARE(m_messages->last().message, QStringLiteral("Please save your story first!"));
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->lbStories->selectedItems().value(0), shown->lbStories->topLevelItem(1));
  }
  QCOMPARE(m_popoverWithMessage, QList<bool>({true, true}));

  // Still a popover: a click outside closes it.
  QVERIFY(UserInput::click(m_window->lblStoryCaption));
  QTRY_VERIFY(!shown);

  // Saved and open: the question declined, then confirmed; the copy reloads the pages.
  QVERIFY(UserInput::clickTab(m_window->tpMain, 0));
  QVERIFY(UserInput::type(m_window->StoryTitle, QStringLiteral("Lighthouse")));
  QVERIFY(UserInput::click(m_window->btnAddUpdate));
  QVERIFY(UserInput::clickRow(m_window->lbProject,
                              UserInput::row(m_window->lbProject, QStringLiteral("Lighthouse"))));
  shown = openAndPick(0);
  QVERIFY(shown);
  m_messages->clear();
  m_popoverWithMessage.clear();
  m_messages->queue(MessageService::Answer::Cancel);
  QVERIFY(UserInput::click(shown->copyButton()));
  QVERIFY(shown && shown->isVisible());
  QVERIFY(UserInput::click(shown->copyButton()));
  QCOMPARE(m_messages->messages().size(), 3);
  QCOMPARE(m_messages->last().message, QStringLiteral("The narvex has been copied."));
  QCOMPARE(m_popoverWithMessage, QList<bool>({true, true, true}));
  QVERIFY(shown && shown->isVisible());
  QCOMPARE(shown->lbStories->selectedItems().value(0), shown->lbStories->topLevelItem(0));
  Query stored =
      Globals::db->query(QStringLiteral("SELECT Q3TLMC FROM Narvex WHERE id=?"), {Globals::nx->id});
  QVERIFY(stored.next());
  QCOMPARE(stored.value(0).toString(), QStringLiteral("1-2-3-4"));
  QCOMPARE(m_window->sbtnPlot[0]->selectedIndex(), 1);
  QCOMPARE(m_window->sbtnPlot[1]->selectedIndex(), 0);

  QVERIFY(UserInput::click(m_window->lblStoryCaption));
  QTRY_VERIFY(!shown);
}

QTEST_MAIN(TestExamplesInWindow)
#include "tst_examplesinwindow.moc"
