// The Story Data page built alone: its fields write the open model as the user types,
// the keyboard visits them in their order, and the project list is set up as a list.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include "gui/editors/BigScreenLabel.h"
#include "gui/placement/WindowPlace.h"
#include "gui/projects/StoryDataPage.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include "core/app/Globals.h"
#include "core/model/Narvex.h"

#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

#include <optional>

// Drives a StoryDataPage in a bare host window with simulated key presses, then compares the page
// with the global model and with its expected layout. Each test starts from a new Narvex and a new
// host, both made in init, so text typed in one test does not reach the next. The page lives on
// after cleanup, until the next init replaces its host or cleanupTestCase drops it.
class TestStoryDataPage : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanupTestCase();
  void cleanup();
  void fieldsWriteTheModel();
  void keyboardOrder();
  void projectList();

private:
  std::optional<ProcessState> m_state;
  std::unique_ptr<QWidget> m_host;
  StoryDataPage* m_page = nullptr;
};

void TestStoryDataPage::init() {
  m_state.emplace();
  Globals::nx = std::make_unique<Narvex>();
  // Replacing the host here also destroys the one left by the previous test.
  m_host = std::make_unique<QWidget>();
  m_host->resize(834, 840);
  WindowPlace::setOrigin(m_host.get(), {22, 110});
  m_page = new StoryDataPage(m_host.get());
  m_host->show();
  // The focus checks need an active window; if it never becomes active, the test function is
  // skipped.
  QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
}

void TestStoryDataPage::cleanup() { m_state.reset(); }

void TestStoryDataPage::cleanupTestCase() {
  // The host goes before the globals, so the widgets are gone when the model they write to is
  // reset.
  m_host.reset();
  Globals::reset();
}

void TestStoryDataPage::fieldsWriteTheModel() {
  RecordingMessages messages;
  const std::pair<QWidget*, int> fields[] = {{m_page->StoryTitle, 0},
                                             {m_page->StoryIdea, 1},
                                             {m_page->MainCharacter, 2},
                                             {m_page->ImpactCharacter, 3},
                                             {m_page->AIURL, 4}};
  for (const auto& [field, index] : fields) {
    // Checked before typing, this also catches an earlier field that wrote into a later slot, such
    // as StoryTitle filling index 1.
    QVERIFY(Globals::nx->StoryData[index].toString().isEmpty());
    // The angle brackets show that the text reaches the model as typed, neither escaped nor taken
    // as markup.
    QTest::keyClicks(field, QStringLiteral("x<y>"));
    QCOMPARE(Globals::nx->StoryData[index].toString(), QStringLiteral("x<y>"));
  }
  QVERIFY(messages.entries().isEmpty());
  QCOMPARE(m_page->AIURL->placeholderText(),
           QStringLiteral("Insert the link to the AI chat you are using for the project"));
}

void TestStoryDataPage::keyboardOrder() {
  // Tab in a text area moves on; it never inserts a tab character. The "..." after each of
  // the three areas opens it in the large editor.
  const QList<QWidget*> order = {
      m_page->StoryTitle,      m_page->StoryIdea,       m_page->lblBigScreen[0],
      m_page->MainCharacter,   m_page->lblBigScreen[1], m_page->ImpactCharacter,
      m_page->lblBigScreen[2], m_page->AIURL,           m_page->lbProject};
  order.first()->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), order.first());
  for (int i = 1; i < order.size(); ++i) {
    // The key goes to whichever widget has focus now, so each step starts where the last one
    // ended: at i = 2, Tab leaves StoryIdea and must land on lblBigScreen[0].
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), order.at(i));
  }
  QVERIFY(!m_page->StoryIdea->toPlainText().contains(QLatin1Char('\t')));
}

void TestStoryDataPage::projectList() {
  QTreeWidget* list = m_page->lbProject;
  QCOMPARE(list->headerItem()->text(0), QStringLiteral("Project"));
  QCOMPARE(list->headerItem()->text(2), QStringLiteral("Updated"));
  QCOMPARE(list->header()->sectionSize(1), 150);
  QCOMPARE(list->header()->sectionSize(2), 150);
  // The first column takes what the two 150-pixel columns leave: in a viewport 700 wide it would
  // be 400.
  QCOMPARE(list->header()->sectionSize(0) + 300, list->viewport()->width());
  QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
  QVERIFY(!list->isSortingEnabled());
  // The height can only be measured on a real row; the list owns the item and deletes it.
  auto* row = new QTreeWidgetItem(list, {QStringLiteral("A story"), QString(), QString()});
  QCOMPARE(list->visualItemRect(row).height(), 25);
}

QTEST_MAIN(TestStoryDataPage)
#include "tst_storydatapage.moc"
