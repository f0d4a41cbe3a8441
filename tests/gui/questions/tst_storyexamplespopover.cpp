// The examples button and the story-example popover it opens: the check, the list, the
// picked story, the link to its analysis and the adoption's reload request.
#include "../../core/questions/ExamplesTestDb.h"
#include "core/app/AppConfig.h"
#include "core/questions/ThroughlinePrompt.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/questions/ThroughlinePromptPopover.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "gui/questions/wPopoverStoryExamples.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/RecordingNarvexView.h"
#include "support/Shots.h"
#include "support/TreeRows.h"
#include "support/UrlRecorder.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <optional>

namespace {
// Drives the examples button and its popover with real clicks against a small example database,
// and checks what the writer sees. CheckPattern() looks up the stories for four answers and shows
// or hides the button, a press opens the popover on the stories found, and picking a row there
// fills in the synopsis, the link and the copy button. Lookup has to come before the press, or a
// message appears in place of the popover. The last test opens the throughline prompt, which needs
// no examples.
const QString kBase = QStringLiteral("https://examples.test");

// Turns "2-1-1-2" into four QVariants holding the strings "2", "1", "1", "2", not numbers.
// CheckPattern() is also given plain integers further down, so it has to cope with both.
QVariantList answers(const QString& pattern) {
  QVariantList list;
  for (const QString& part : pattern.split(QLatin1Char('-'))) list << part;
  return list;
}

// Finds the popover among the application's windows, since the button does not hand it out. Hidden
// ones are passed over, and the result is nullptr when none is on the screen.
wPopoverStoryExamples* openPopover() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<wPopoverStoryExamples*>(w); p && p->isVisible()) return p;
  return nullptr;
}
}  // namespace

class TestStoryExamplesPopover : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void buttonShowsCountOrHides();
  void pressBeforeAnyLookup();
  void pickClearAndLink();
  void popoverKeepsItsOwnList();
  void adoptionAsksForReload();
  void throughlinePromptOpensBesideTheButton();

private:
  std::optional<ProcessState> m_state;
};

void TestStoryExamplesPopover::init() {
  m_state.emplace();
  // The variable has to be set before AppConfig::reload(), which is what makes the new base
  // address take effect. m_state is made before both and reset last in cleanup(), so it spans the
  // whole change.
  qputenv(AppConfig::environmentName(AppConfig::Key::ExamplesBaseAddress).toLatin1().constData(),
          kBase.toUtf8());
  AppConfig::reload();
}

void TestStoryExamplesPopover::cleanup() {
  // Removes popovers left behind, hidden ones too, for instance after a failed check returned
  // early; otherwise openPopover() could find an old one in the next test. topLevelWidgets()
  // returns its own list, so deleting inside the loop does not disturb it.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<wPopoverStoryExamples*>(w)) delete w;
  m_state.reset();
}

void TestStoryExamplesPopover::buttonShowsCountOrHides() {
  ExamplesTestDb fixture;
  QWidget page;
  page.resize(400, 300);
  auto* button = new nxBtnStoryExamples(&page);
  button->setObjectName(QStringLiteral("btnExamplesMCDynamics"));
  QVERIFY(button->setDbField(QStringLiteral("Q1MC")));
  page.show();

  button->CheckPattern(answers(QStringLiteral("2-1-1-2")), -1);
  QVERIFY(button->isVisible());
  QCOMPARE(button->text(), QStringLiteral("2 story examples ..."));
  QVERIFY(Shots::take(&page, QStringLiteral("examples-button")));

  button->CheckPattern(answers(QStringLiteral("1-2-2-1")), -1);
  QVERIFY(button->isVisible());
  QCOMPARE(button->text(), QStringLiteral("1 story example ..."));

  // No match: hidden, the caption stays; an unset answer hides it and keeps the list.
  button->CheckPattern(answers(QStringLiteral("1-1-1-1")), -1);
  QVERIFY(!button->isVisible());
  QCOMPARE(button->text(), QStringLiteral("1 story example ..."));
  // The list has one entry more than there are stories: 1 with no match, 3 with two matches.
  QCOMPARE(button->arrResults().size(), 1);
  button->CheckPattern(answers(QStringLiteral("2-1-1-2")), -1);
  button->CheckPattern(QVariantList{2, 1, 1, 0}, -1);
  QVERIFY(!button->isVisible());
  // Still 3 from the lookup two lines up. A lookup that had run and found nothing would have left
  // 1, so the unset answer stopped it before the list was touched.
  QCOMPARE(button->arrResults().size(), 3);

  // The throughline button follows the chooser's row.
  auto* tl = new nxBtnStoryExamples(&page);
  tl->setObjectName(QStringLiteral("btnExamplesTL"));
  QVERIFY(tl->setDbField(QStringLiteral("Q3TLMC")));
  // The second argument picks the throughline: 2 moves the field from Q3TLMC to Q3TLIC before the
  // lookup, so the count is for the new field. The other tests pass -1.
  tl->CheckPattern(answers(QStringLiteral("3-1-1-1")), 2);
  QCOMPARE(tl->dbField(), QStringLiteral("Q3TLIC"));
  QCOMPARE(tl->text(), QStringLiteral("1 story example ..."));
}

// No example database is set up, as a press without a lookup must end in the message alone.
void TestStoryExamplesPopover::pressBeforeAnyLookup() {
  QWidget page;
  auto* button = new nxBtnStoryExamples(&page);
  page.show();
  RecordingMessages messages;
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(messages.messages(), QStringList{"No story examples found!"});
  QCOMPARE(messages.entries()[0].explanation,
           QStringLiteral("Please try a different combination."));
  QVERIFY(!openPopover());
}

void TestStoryExamplesPopover::pickClearAndLink() {
  ExamplesTestDb fixture;
  // A detail path that would leave the configured host.
  ExamplesTestDb::addExample(14, "Beta", "2-1-1-2", "", "", "", "", "", "", "", "", "");
  // The path is joined to kBase, and in a URL the text before an @ is user information. The base's
  // host would become just that, and the name after the @ the real host.
  ExamplesTestDb::db().exec(
      QStringLiteral("UPDATE NXAnalyses SET URLDetails='@evil.test/x' WHERE id=14"));
  QWidget page;
  page.resize(400, 300);
  auto* button = new nxBtnStoryExamples(&page);
  page.show();
  button->CheckPattern(answers(QStringLiteral("2-1-1-2")), -1);
  QTest::mouseClick(button, Qt::LeftButton);
  wPopoverStoryExamples* popover = openPopover();
  QVERIFY(popover);
  QCOMPARE(popover->size(), QSize(600, 450));
  QCOMPARE(popover->lblCaption->text(),
           QStringLiteral("Stories with this pattern for the Main Character Story Dynamics"));
  QCOMPARE(popover->lbStories->topLevelItemCount(), 3);
  QCOMPARE(TreeRows::text(popover->lbStories, 0), QStringLiteral("Alpha"));
  QCOMPARE(TreeRows::text(popover->lbStories, 1), QStringLiteral("Beta"));
  // Row 2 holds id 11, while Beta, added last with id 14, stands above it: the rows do not follow
  // the ids.
  QCOMPARE(TreeRows::data(popover->lbStories, 2).toLongLong(), qint64(11));
  QVERIFY(popover->lbStories->selectedItems().isEmpty());
  QVERIFY(popover->taSynopsis->toPlainText().isEmpty());
  QVERIFY(!popover->lblLinkTheory->isVisible());
  QVERIFY(!popover->copyButton()->isEnabled());

  // Making an item current also selects it, and the selection is what fills the synopsis and turns
  // on the link and the copy button.
  popover->lbStories->setCurrentItem(popover->lbStories->topLevelItem(0));
  QCOMPARE(popover->taSynopsis->toPlainText(), QStringLiteral("Synopsis of Alpha"));
  QVERIFY(popover->lblLinkTheory->isVisible());
  QVERIFY(popover->copyButton()->isEnabled());
  QCOMPARE(popover->theoryAddress(), kBase + QStringLiteral("/analyses/alpha"));
  QVERIFY(Shots::take(popover, QStringLiteral("examples-popover")));
  {
    UrlRecorder urls;
    QTest::mouseClick(popover->lblLinkTheory, Qt::LeftButton);
    QCOMPARE(urls.urls, QList<QUrl>{QUrl(kBase + QStringLiteral("/analyses/alpha"))});
    // A path that leads off the configured host is not opened.
    popover->lbStories->setCurrentItem(popover->lbStories->topLevelItem(1));
    // The link is still shown for such a story; it is the press that opens nothing, so the count
    // stays at 1.
    QVERIFY(popover->lblLinkTheory->isVisible());
    QTest::mouseClick(popover->lblLinkTheory, Qt::LeftButton);
    QCOMPARE(urls.urls.size(), 1);
  }

  // This drops the selection but leaves the current item in place, so the checks below show that
  // the popover follows the selection.
  popover->lbStories->clearSelection();
  QVERIFY(popover->taSynopsis->toPlainText().isEmpty());
  QVERIFY(popover->theoryAddress().isEmpty());
  QVERIFY(!popover->lblLinkTheory->isVisible());
  QVERIFY(!popover->copyButton()->isEnabled());
}

void TestStoryExamplesPopover::popoverKeepsItsOwnList() {
  ExamplesTestDb fixture;
  QWidget page;
  auto* button = new nxBtnStoryExamples(&page);
  page.show();
  button->CheckPattern(answers(QStringLiteral("2-1-1-2")), -1);
  QTest::mouseClick(button, Qt::LeftButton);
  wPopoverStoryExamples* popover = openPopover();
  QVERIFY(popover);
  // The button is checked again while the popover is open.
  button->CheckPattern(answers(QStringLiteral("1-2-2-1")), -1);
  // The button's list now holds a single story, so a second row can only come from the list the
  // popover took when it opened.
  popover->lbStories->setCurrentItem(popover->lbStories->topLevelItem(1));
  QCOMPARE(popover->taSynopsis->toPlainText(), QStringLiteral("Synopsis of Zeta"));
}

void TestStoryExamplesPopover::adoptionAsksForReload() {
  ExamplesTestDb fixture;
  Query insert =
      ExamplesTestDb::db().query(QStringLiteral("INSERT INTO Narvex (SDTitle) VALUES ('x')"));
  insert.exec();
  // The id of a stored row makes the story count as saved; without one, the copy button only asks
  // the writer to save first. lastInsertId() must be read before another insert.
  Globals::nx->id = ExamplesTestDb::db().lastInsertId();
  QWidget page;
  auto* button = new nxBtnStoryExamples(&page);
  page.show();
  QSignalSpy reload(button, &nxBtnStoryExamples::NarvexAdopted);
  button->CheckPattern(answers(QStringLiteral("2-1-1-2")), -1);
  QTest::mouseClick(button, Qt::LeftButton);
  // A QPointer turns null if the popover is destroyed, so the check at the end fails cleanly
  // instead of reading freed memory.
  QPointer<wPopoverStoryExamples> popover = openPopover();
  QVERIFY(popover);
  popover->lbStories->setCurrentItem(popover->lbStories->topLevelItem(0));

  RecordingMessages messages;
  // The answer is queued before the click because the question is asked and answered while the
  // click is being handled.
  messages.queue(MessageService::Answer::Cancel);
  QTest::mouseClick(popover->copyButton(), Qt::LeftButton);
  QCOMPARE(reload.count(), 0);
  messages.queue(MessageService::Answer::Action);
  QTest::mouseClick(popover->copyButton(), Qt::LeftButton);
  // The count is a total since the spy was made: the declined attempt added nothing, the confirmed
  // one exactly one.
  QCOMPARE(reload.count(), 1);
  QCOMPARE(messages.last().message, QStringLiteral("The narvex has been copied."));
  // The popover stays open with its selection.
  QVERIFY(popover && popover->isVisible());
  QCOMPARE(popover->lbStories->selectedItems().size(), 1);
}

void TestStoryExamplesPopover::throughlinePromptOpensBesideTheButton() {
  // The view is not passed to TLPrompt(), which reads its inputs through shared state, so it has
  // to exist before the call and outlive it.
  RecordingNarvexView view;
  view.row = 1;
  view.setLevel(1, 0, {"Situation", "Activity", "Manipulation", "Fixed Attitude"}, 1);
  QWidget page;
  page.resize(400, 300);
  auto* anchor = new QPushButton(QStringLiteral("AI-prompt to explore the Throughline"), &page);
  page.show();
  QPointer<wSPJInfo> popover = TLPrompt(anchor);
  QVERIFY(popover && popover->isVisible());
  // Both sides come from the same prompt code, so this alone would accept wrong inputs; the fixed
  // text in the next check pins the throughline down.
  QCOMPARE(popover->html(), ThroughlinePrompt::promptPage(ThroughlinePrompt::currentInputs()));
  QVERIFY(popover->html().contains(QStringLiteral("Explore the Overall Story Throughline")));
  // Another press opens another popover.
  QPointer<wSPJInfo> second = TLPrompt(anchor);
  QVERIFY(second && second != popover);
  QVERIFY(Shots::take(second, QStringLiteral("throughline-prompt")));
  // cleanup() deletes only story-example popovers, so these two are removed by hand. If one has
  // already gone, its QPointer is null and the delete does nothing.
  delete popover;
  delete second;
}

QTEST_MAIN(TestStoryExamplesPopover)
#include "tst_storyexamplespopover.moc"
