// The main window in use: the help of every page, the save button's caption, the hint
// timer, the large-text links, the character reset and the hidden version writer.
#include "support/MainWindowFixture.h"
#include "support/ModalHelper.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "gui/characters/CharactersPage.h"
#include "gui/characters/ctCharacter.h"
#include "gui/controls/Page.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/editors/BigScreenLabel.h"
#include "gui/editors/ctHelp.h"
#include "gui/editors/dlgEdit.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/placement/TabPanel.h"
#include "gui/report/HtmlView.h"
#include "gui/text/nxTextArea.h"

#include "core/app/Db.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/report/NarvexReport.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <optional>

namespace {
// Stands in for the save dialog: it answers at once with a path chosen beforehand and keeps the
// name it was offered, so a test can check both sides of the exchange.
class FixedSaveDialog final : public FileDialogService {
public:
  QString path;
  QString proposed;
  QString saveFileName(const QString& proposedName, const QString&) override {
    proposed = proposedName;
    return path;
  }
  // Answers with an empty string whatever the filter, so only saving can be steered through this
  // class.
  QString openFileName(const QString&) override { return {}; }
};
}  // namespace

// All test functions share one window, opened once in initTestCase. QtTest runs them in the order
// declared, so each puts back the texts, flags and choices it changes, while init restores the
// project id and the first page before every function and every data row.
class TestWStartNavigation : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void helpOfEveryPage_data();
  void helpOfEveryPage();
  void displayHelpGatesOnlyPageHelp();
  void boardHelpEvents();
  void saveCaptionFollowsThePage();
  void pagesLoadWhenShown();
  void reportChoiceAndPrint();
  void rewrittenHeadingShownAsText();
  void hintHidesAfterItsPeriod();
  void largeTextLinkRoundTrip();
  void resetShowsDefaultsOnAllPanels();
  void versionDocumentReplacesTheFile();
  void grabTwoPagesWithHelp();

private:
  // Emplaced in init and reset in cleanup, so a fresh one spans exactly one test function or data
  // row.
  std::optional<ProcessState> m_state;
  // Reads the FieldVal of the request the help panel holds now. With no request it gives an empty
  // string, which a comparison cannot tell from an empty key.
  QString shownKey() const {
    const HelpRequestPtr d = m_window->ctHTML->d();
    return d ? d->text(QStringLiteral("FieldVal")) : QString();
  }
  // Holds the database, the printed report and the version file. As a member it outlives the
  // window, which cleanupTestCase deletes first.
  QTemporaryDir m_dir;
  // Created before the window and dropped after it, so it covers the window's opening and closing
  // too.
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

// A failure here keeps every test function from running, so they may use m_window without a null
// check.
void TestWStartNavigation::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("nav.db")));
  QVERIFY(m_window);
  // Opening alone must already ask for the first page's help; displayHelpGatesOnlyPageHelp later
  // relies on that key standing.
  QCOMPARE(shownKey(), QStringLiteral("StoryData"));
}

// The window goes first, while the message recorder and the globals it may use still stand. If
// opening gave null, the delete does nothing.
void TestWStartNavigation::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestWStartNavigation::init() {
  m_state.emplace();
  // Set before the page change, since the save caption depends on the id. It also covers a test
  // that failed halfway: a failed check returns early and skips the restoring lines at its end.
  Globals::nx->id = 0;
  m_window->tpMain->setCurrentIndex(0);
}

void TestWStartNavigation::cleanup() { m_state.reset(); }

// page is the tab index in tpMain. subPage matters only for page 4, whose rows choose a tab of
// tpNarrative; the others pass 0. Sub-page 1 is not in the table: pagesLoadWhenShown checks it by
// switching tabs while the page is open.
void TestWStartNavigation::helpOfEveryPage_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<int>("subPage");
  QTest::addColumn<QString>("key");
  const auto row = [](const char* name, int page, int sub, const char* key) {
    QTest::newRow(name) << page << sub << QString::fromLatin1(key);
  };
  row("Main Character", 1, 0, "QMainCharacter");
  row("Overall Story", 2, 0, "QPlot");
  row("Throughlines", 3, 0, "QOverallStory");
  row("Narrative, Genre", 4, 0, "SGGenre");
  row("Narrative, Narrative Space", 4, 2, "SGNarrativeSpace");
  row("Narrative, Point of View", 4, 3, "SGNarrativePOV");
  row("Premise", 5, 0, "StoryPremise");
  row("Characters", 6, 0, "Archetypes");
  row("Encoding", 7, 0, "StoryEncoding");
  row("Weaving", 8, 0, "StoryWeaving");
  row("Narvex", 9, 0, "Narvex");
}

void TestWStartNavigation::helpOfEveryPage() {
  QFETCH(int, page);
  QFETCH(int, subPage);
  QFETCH(QString, key);
  {
    // Choose the sub-page while the Narrative page is hidden; its own help is not asked.
    const QSignalBlocker block(m_window->tpNarrative);
    // With the signals blocked, the key seen later can only come from showing the main page. For
    // the row "Narrative, Narrative Space" tab 2 is set silently, then page 4 must ask for
    // SGNarrativeSpace by itself. The block ends the blocker before the main tab changes.
    m_window->tpNarrative->setCurrentIndex(subPage);
  }
  m_window->tpMain->setCurrentIndex(page);
  QCOMPARE(shownKey(), key);
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("What")), QStringLiteral("Knowledge"));
  QVERIFY(m_window->ctHTML->d()->contains(QStringLiteral("Table")));
  // Page 0 again, as a mouse press on the tabs asks for the page shown.
  m_window->tpMain->setCurrentIndex(0);
  QCOMPARE(shownKey(), QStringLiteral("StoryData"));
  m_window->tpNarrative->setCurrentIndex(0);
}

void TestWStartNavigation::displayHelpGatesOnlyPageHelp() {
  // Held in an optional so that the quiet period can be ended and begun again within one function.
  std::optional<Page::QuietHelp> quiet(std::in_place);
  m_window->tpMain->setCurrentIndex(2);
  QCOMPARE(shownKey(), QStringLiteral("StoryData"));
  // Asks for the help of the page already shown, page 2 here; under the guard the key of page 0
  // must remain.
  m_window->tpMain_MouseDown();
  QCOMPARE(shownKey(), QStringLiteral("StoryData"));
  // The Narvex page still builds its report.
  m_window->tpMain->setCurrentIndex(9);
  QCOMPARE(shownKey(), QStringLiteral("StoryData"));
  quiet.reset();
  // The same call as before, now without the guard: it brings the help of page 9, which shows that
  // the guard alone held it back.
  m_window->tpMain_MouseDown();
  QCOMPARE(shownKey(), QStringLiteral("Narvex"));
  // The Throughlines page re-applies the shown throughline's choices even without help.
  Globals::nx->Q3TL[0].setPattern(QStringLiteral("2-0-0-0"));
  quiet.emplace();
  m_window->tpMain->setCurrentIndex(3);
  // The leading 2 of the pattern 2-0-0-0 appears as index 1 in the first button group. The page
  // change happened under the guard, so applying choices does not hang on the help.
  QCOMPARE(m_window->sbtnOverall[0]->selectedIndex(), 1);
  Globals::nx->Q3TL[0].setPattern(QString());
  quiet.reset();
  // The Encoding page keeps the help quiet only while it gathers the signposts.
  m_window->tpMain->setCurrentIndex(7);
  // Checks that the page gave the help back after its own quiet stretch; left off, later pages
  // would show no help.
  QVERIFY(Page::DisplayHelp());
  QCOMPARE(shownKey(), QStringLiteral("StoryEncoding"));
}

void TestWStartNavigation::boardHelpEvents() {
  const Page::QuietHelp quiet;  // the board's help shows whatever it says
  struct Case {
    // The signals share one signature, so a member pointer lets a single loop raise whichever one
    // a case names.
    void (ctCardboard::*signal)(const QString&);
    QString text, what, table;
  };
  // The second and third cases raise the same signal: an ordinary text is looked up as an Item in
  // StoryConcern, while "storyencoding" turns into a Knowledge request with an empty table.
  const QList<Case> cases = {
      {&ctCardboard::DomainHelptext, QStringLiteral("Situation"), QStringLiteral("Item"),
       QStringLiteral("StoryProblemClass")},
      {&ctCardboard::SignpostHelptext, QStringLiteral("The Past"), QStringLiteral("Item"),
       QStringLiteral("StoryConcern")},
      {&ctCardboard::SignpostHelptext, QStringLiteral("storyencoding"), QStringLiteral("Knowledge"),
       QString()},
      {&ctCardboard::PSRHelptext, QStringLiteral("Fact"), QStringLiteral("Item"),
       QStringLiteral("StoryIssue")},
  };
  ctCardboard* board = m_window->ctCardboard1;
  for (const Case& c : cases) {
    // Raises the signal from outside, as if the board had done so; the handlers have run by the
    // time the request is read on the next line.
    emit(board->*c.signal)(c.text);
    const HelpRequestPtr d = m_window->ctHTML->d();
    QCOMPARE(d->text(QStringLiteral("What")), c.what);
    QCOMPARE(d->text(QStringLiteral("Table")), c.table);
    QCOMPARE(d->text(QStringLiteral("FieldVal")), c.text);
    QVERIFY(!d->contains(QStringLiteral("Fld")));
  }
}

void TestWStartNavigation::saveCaptionFollowsThePage() {
  QPushButton* save = m_window->btnAddUpdate;
  // Set by hand, so the result does not depend on what an earlier test left on the button.
  save->setText(QStringLiteral("Insert!"));
  // The id is still 0, and no page may touch the caption. Ending on page 0 makes the first step of
  // the next round, to page 1, a real change.
  for (int page : {1, 9, 0}) {
    m_window->tpMain->setCurrentIndex(page);
    QCOMPARE(save->text(), QStringLiteral("Insert!"));
  }
  Globals::nx->id = 5;
  // Page 0 comes twice, reached from page 1 and from page 9, so its longer caption must both
  // appear and give way again.
  const QList<std::pair<int, QString>> expected = {{1, QStringLiteral("Update!")},
                                                   {0, QStringLiteral("Update and close!")},
                                                   {9, QStringLiteral("Update!")},
                                                   {0, QStringLiteral("Update and close!")}};
  for (const auto& [page, caption] : expected) {
    m_window->tpMain->setCurrentIndex(page);
    QCOMPARE(save->text(), caption);
  }
  Globals::nx->id = 0;
  save->setText(QStringLiteral("Insert!"));
  // Without a saved project there is no caption to set, which is a different answer from an empty
  // caption.
  QVERIFY(!PageNavigation::saveCaption(3, 0));
  // Indexes outside the tables, a sub-page 7 and a page 10, must yield an empty key.
  QCOMPARE(PageNavigation::helpKey(4, 7), QString());
  QCOMPARE(PageNavigation::helpKey(10, 0), QString());
}

void TestWStartNavigation::pagesLoadWhenShown() {
  // The Premise page builds its prompt anew on every visit, over the user's edits.
  m_window->taPremisePrompt->setPlainText(QStringLiteral("my own edit"));
  m_window->tpMain->setCurrentIndex(5);
  // Keeps the comparison below from passing merely because both texts are empty.
  QVERIFY(!m_window->taPremisePrompt->toPlainText().isEmpty());
  QCOMPARE(m_window->taPremisePrompt->toPlainText(), Globals::nx->Premise.PremisePrompt);

  // A Narrative sub-page starts only its own panel; with no project open the flag stays.
  m_window->tpMain->setCurrentIndex(4);
  // Cleared by hand, so that a flag found set after the switch to sub-page 1 can only come from
  // that switch.
  m_window->ctPOP1->setIsStartup(false);
  m_window->tpNarrative->setCurrentIndex(1);
  QVERIFY(m_window->ctNarrativeDevice1->isStartup());
  QVERIFY(!m_window->ctPOP1->isStartup());
  QCOMPARE(shownKey(), QStringLiteral("SGNarrativeDevice"));
  // The flag stays set with no project open, so it is cleared here for the tests that follow.
  m_window->ctNarrativeDevice1->setIsStartup(false);
  m_window->tpNarrative->setCurrentIndex(0);
}

void TestWStartNavigation::reportChoiceAndPrint() {
  // The choice rebuilds the report in place: Details the full page, Overview the table.
  m_window->tpMain->setCurrentIndex(PageNavigation::Report);
  const auto shown = [this] { return m_window->nxHTML->toPlainText(); };
  QCOMPARE(m_window->rgNX->selectedIndex(), 0);
  QVERIFY(shown().contains(QStringLiteral("Relationship Story")));
  // The caption is the mark of the table: absent at choice 0, present at choice 1, and absent
  // again after going back.
  QVERIFY(!shown().contains(NarvexReport::caption()));
  m_window->rgNX->setSelectedIndex(1);
  QVERIFY(shown().contains(NarvexReport::caption()));
  m_window->rgNX->setSelectedIndex(0);
  QVERIFY(!shown().contains(NarvexReport::caption()));
  QVERIFY(shown().contains(QStringLiteral("Relationship Story")));

  // The print button asks through the print dialog, over the report view; cancelled,
  // nothing is written. Without typing since, the report shown is printed as it is: it is
  // not built again before the dialog (a long one took seconds).
  const QString path = m_dir.filePath(QStringLiteral("report.pdf"));
  // Noted before the click, so the dialog can tell whether the report was built again in between.
  const QString shownFile = m_window->nxHTML->pageFile();
  int asked = 0;
  bool cancel = false;
  // The handler holds references to local variables, so it is taken out again further down, before
  // they end.
  HtmlView::setPrintDialog([&](QPrinter& printer, QWidget* parent) {
    ++asked;
    // A different page file refuses the print. Nothing is written then, and the size check after
    // the click fails.
    if (m_window->nxHTML->pageFile() != shownFile) return false;
    if (parent != m_window->nxHTML || cancel) return false;
    // Printing to a PDF file needs no real printer and leaves something to measure.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  });
  m_window->Button2->click();
  QCOMPARE(asked, 1);
  QVERIFY(QFileInfo(path).size() > 0);
  // Removed so that the last check speaks of the cancelled print and not of the first one.
  QFile::remove(path);
  cancel = true;
  m_window->Button2->click();
  HtmlView::setPrintDialog({});
  // The count of 2 shows that the second click did reach the dialog, so the missing file is due to
  // the cancelling.
  QCOMPARE(asked, 2);
  QVERIFY(!QFile::exists(path));
}

void TestWStartNavigation::rewrittenHeadingShownAsText() {
  // A question's heading rewritten with the help panel's Edit ... reads like markup; the
  // help panel and the report show it as the text it is.
  const QString typed = QStringLiteral("<b>x</b><img src=y><a href=z>");
  // Runs on every way out, also when a failed check returns early, so question 1 has its plain
  // heading again for later tests.
  const auto restore = qScopeGuard([] {
    Globals::db->exec(QStringLiteral("UPDATE Question SET caption = 'Question 1' WHERE id = 1"));
  });
  m_window->tpMain->setCurrentIndex(PageNavigation::MainCharacter);
  QVERIFY(UserInput::clickSegment(m_window->sbtnMainCharacter[0], 0));
  const auto helpText = [this] { return m_window->ctHTML->viewer()->document()->toPlainText(); };
  QVERIFY(helpText().startsWith(QStringLiteral("Question 1")));
  bool edited = false;
  // Registered before the click, because a modal dialog keeps the click from returning until it
  // closes. The handler types the heading and presses the button from inside that wait.
  ModalHelper::onNextModal([&](QWidget* modal) {
    auto* editor = qobject_cast<dlgEdit*>(modal);
    if (!editor) return;
    editor->txtCaption->setText(typed);
    QTest::mouseClick(editor->Button1, Qt::LeftButton);
    edited = true;
  });
  QTest::mouseClick(m_window->ctHTML->findChild<QPushButton*>(QStringLiteral("Button1")),
                    Qt::LeftButton);
  // Stays false if another kind of dialog came up, or none.
  QVERIFY(edited);
  QVERIFY2(helpText().startsWith(typed), qPrintable(helpText()));
  QVERIFY(Shots::take(m_window, QStringLiteral("heading-help")));
  // Nothing of it was read as markup: no image, no link.
  for (QTextBlock block = m_window->ctHTML->viewer()->document()->begin(); block.isValid();
       block = block.next()) {
    // Looks at each fragment of each block: a parsed img tag would show up as an image format, a
    // parsed a tag as an anchor, even where the plain text looked right.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      QVERIFY(!format.isImageFormat());
      QVERIFY(!format.isAnchor());
    }
  }

  m_window->tpMain->setCurrentIndex(PageNavigation::Report);
  m_window->rgNX->setSelectedIndex(1);
  const QString report = m_window->nxHTML->toPlainText();
  QVERIFY2(report.contains(typed), qPrintable(report.left(2000)));
  QVERIFY(Shots::take(m_window, QStringLiteral("heading-report")));
  m_window->rgNX->setSelectedIndex(0);
}

void TestWStartNavigation::hintHidesAfterItsPeriod() {
  QTimer* timer = m_window->timerHint;
  QCOMPARE(timer->interval(), 10000);
  constexpr int periodMs = 200;
  // Shortened so the test need not wait ten seconds; the real period is put back at the end.
  timer->setInterval(periodMs);
  m_window->tpMain->setCurrentIndex(3);
  m_window->taHint->setVisible(true);
  timer->start();
  // Lets half the period, 100 ms, pass on the first start before the second hint comes.
  QTest::qWait(periodMs / 2);
  // A second hint restarts the period: it hides a whole period after the second, however long
  // the first waited on a busy machine (a coarse timer may fire up to 5% early).
  m_window->taHint->setVisible(true);
  timer->stop();
  timer->start();
  QElapsedTimer sinceSecond;
  sinceSecond.start();
  // The 10 seconds are only a limit for giving up; the check ends as soon as the hint is gone.
  QTRY_VERIFY_WITH_TIMEOUT(!m_window->taHint->isVisible(), 10000);
  // The bound is 200 * 95 / 100 = 190 ms. Had the first start still counted, the hint would go
  // about 100 ms after the second and fall short of it.
  QVERIFY2(sinceSecond.elapsed() >= periodMs * 95 / 100,
           qPrintable(QString::number(sinceSecond.elapsed())));
  timer->setInterval(10000);
}

void TestWStartNavigation::largeTextLinkRoundTrip() {
  BigScreenLabel* link = m_window->lblBigScreen[0];
  // The handlers are called directly with the link's index, so the test needs no real mouse
  // movement.
  m_window->lblBigScreen_MouseEnter(0);
  QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
  m_window->lblBigScreen_MouseExit(0);
  QCOMPARE(link->cursor().shape(), Qt::ArrowCursor);

  m_window->StoryIdea->setPlainText(QStringLiteral("A lighthouse keeper"));
  m_window->lblBigScreen_MouseDown(0);
  dlgEditBig* editor = dlgEditBig::instance();
  QCOMPARE(editor->lblHeadline->text(), QStringLiteral("Story Idea"));
  QCOMPARE(editor->taContent->toPlainText(), QStringLiteral("A lighthouse keeper"));
  editor->taContent->setPlainText(QStringLiteral("A lighthouse keeper\nand the storm"));
  // Accepts the text: it must reach the field on the page and also the model, where the story idea
  // is StoryData[1].
  editor->Button1_Pressed();
  QCOMPARE(m_window->StoryIdea->toPlainText(),
           QStringLiteral("A lighthouse keeper\nand the storm"));
  QCOMPARE(Globals::nx->StoryData[1].toString(),
           QStringLiteral("A lighthouse keeper\nand the storm"));

  // "X" leaves the notes of the Throughlines page as they were.
  m_window->QProblemNotes->setPlainText(QStringLiteral("theme notes"));
  m_window->lblBigScreen_MouseDown(5);
  // Asks for the instance anew on each try, and once more below, instead of using the pointer to
  // the editor closed in the first round.
  QTRY_VERIFY(dlgEditBig::instance()->lblHeadline);
  editor = dlgEditBig::instance();
  QCOMPARE(editor->lblHeadline->text(), QStringLiteral("Your notes and explanations: Theme"));
  editor->taContent->setPlainText(QStringLiteral("changed"));
  editor->lblClose_MouseDown();
  QCOMPARE(m_window->QProblemNotes->toPlainText(), QStringLiteral("theme notes"));
  m_window->lblBigScreen_MouseDown(6);  // no such link: nothing opens
}

void TestWStartNavigation::resetShowsDefaultsOnAllPanels() {
  const std::vector<ctCharacter*>& archetypes = m_window->charactersPage->ctAT;
  // Cleared first, so every flag found set at the end was set by the button.
  for (ctCharacter* panel : archetypes) panel->ResetAT = false;
  // Shows the fourth panel, so a reset that reached only the visible panel or only the first would
  // be noticed.
  m_window->tpArchetypes->setCurrentIndex(3);
  m_window->btnATDefaultSaved->click();
  QCOMPARE(archetypes.size(), size_t(8));
  for (size_t i = 0; i < archetypes.size(); ++i) {
    QCOMPARE(archetypes[i]->idx(), qint64(i));
    QVERIFY(archetypes[i]->ResetAT);  // no saved project: stays set
  }
  m_window->tpArchetypes->setCurrentIndex(0);
}

void TestWStartNavigation::versionDocumentReplacesTheFile() {
  QPushButton* button = m_window->btnCreateVersionInfo;
  QVERIFY(!button->isVisible());
  button->click();  // unreachable: a click does nothing

  const QString path = m_dir.filePath(QStringLiteral("nxVersion.js"));
  {
    // The QFile ends with this block, which flushes and closes it before the window writes to the
    // same path.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("{\"Version\":\"0.0.1 and a much longer text than the new one\"}");
  }
  FixedSaveDialog dialog;
  FileDialogs::install(&dialog);
  dialog.path = path;
  // Called directly because clicking the hidden button has no effect. The second call writes over
  // the first one's result.
  m_window->btnCreateVersionInfo_Pressed();
  m_window->btnCreateVersionInfo_Pressed();
  // The dialog lives on this function's stack, so it is uninstalled before it goes out of scope.
  FileDialogs::install(nullptr);
  QCOMPARE(dialog.proposed, QStringLiteral("nxVersion.js"));
  QFile written(path);
  QVERIFY(written.open(QIODevice::ReadOnly));
  const QByteArray text = written.readAll();
  QVERIFY(text.startsWith("{\"Version\":\""));
  QVERIFY(text.endsWith("\"}"));
  // A single opening brace shows that neither call appended to what was there; each addition would
  // have brought one more.
  QCOMPARE(text.count('{'), 1);
}

void TestWStartNavigation::grabTwoPagesWithHelp() {
  // Pictures of two pages with their help for a look by eye: NARVEX_SHOTS=<folder>. At the
  // design size, whatever the offscreen screen gives a maximised window.
  if (Shots::folder().isEmpty()) QSKIP("NARVEX_SHOTS not set");
  // A maximised window would not keep a given size, so that state is cleared before resizing.
  m_window->setWindowState(Qt::WindowNoState);
  // Adds whatever surrounds the central widget, so that the widget itself comes to 1000. With a
  // window 780 high and a central widget of 720, the 60 between them makes the new height 1060.
  m_window->resize(1280, 1000 + m_window->height() - m_window->centralWidget()->height());
  for (const auto& [page, key] : {std::pair{3, "QOverallStory"}, std::pair{9, "Narvex"}}) {
    m_window->tpMain->setCurrentIndex(page);
    QCOMPARE(shownKey(), QLatin1String(key));
    QVERIFY(m_window->ctHTML->isVisible());
    // Runs the event loop for a moment, so that pending layout and painting are done before the
    // picture is taken.
    QTest::qWait(50);
    QVERIFY(Shots::take(m_window, QStringLiteral("help-page%1").arg(page)));
  }
}

QTEST_MAIN(TestWStartNavigation)
#include "tst_wstartnavigation.moc"
