/*
 * Puts requests to a help panel and to the editor that changes its entries, against a real
 * database, and checks the page shown, the row stored and the messages raised. A request goes into
 * setD, which finds its entry and shows it; the editor takes the same request object, writes the
 * row and reports it through Updated, upon which the panel shows the request anew. The init step
 * gives each test and each data row a new database in Globals::db, which must stand before a
 * request is made. Entries such as Intro, row 7 of Dictionary, come from the fixture script run
 * there.
 */
#include "support/ModalHelper.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/OsVersion.h"
#include "gui/controls/CloseMark.h"
#include "gui/editors/ctHelp.h"
#include "gui/editors/dlgEdit.h"
#include "gui/report/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>
#include <optional>

namespace {
// The page as plain text, the caption on its first line and the entry's text below, as in
// "Intro\nIntro text."; trimming drops blank space around the page, not within it.
QString pageText(ctHelp* panel) { return panel->viewer()->document()->toPlainText().trimmed(); }

// Without a row the result is an invalid value, whose text is empty, so a comparison with an
// expected text fails rather than passing by chance.
QVariant cell(const QString& sql) {
  Query q = Globals::db->query(sql);
  return q.next() ? q.value(0) : QVariant();
}

// Hidden editors are passed over, since a closed one may still be among the top-level widgets
// until it is deleted. The result is null when no editor is open.
dlgEdit* openEditor() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* e = qobject_cast<dlgEdit*>(w); e && e->isVisible()) return e;
  return nullptr;
}

void clickClose(dlgEdit* editor) { QTest::mouseClick(editor->lblClose, Qt::LeftButton); }
}  // namespace

class TestCtHelp : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void layoutAndResize();
  void showsRequestsAndKeepsPageOnRefusal();
  void htmlShowsPageUnchanged();
  void holdShowsOnlyTheLastPage();
  void samePageIsNotLoadedAgain();
  void lastLineClearsEditButton();
  void editRoundTrip_data();
  void editRoundTrip();
  void editsTheRowThePanelShows();
  void archetypeLeavesPanelAlone();
  void failedUpdateKeepsEditorOpen();
  void lockedUpdateSaysSoAndKeepsTheText_data();
  void lockedUpdateSaysSoAndKeepsTheText();
  void closeMarkWritesNothing();
  void unknownKindInEditor();
  void editorWithoutWaitingOnWindows();

private:
  // The panel under test: it opens the editor and shows anew what the editor wrote.
  ctHelp* panel() { return m_panel.get(); }
  std::unique_ptr<ctHelp> m_panel;
  // Filled first in init and reset last in cleanup, after the panel is gone.
  std::optional<ProcessState> m_state;
  QTemporaryDir m_dir;
  // Numbers the files h1.db, h2.db and so on within the one directory, so that no test or data row
  // meets rows that an earlier one changed.
  int m_dbCount = 0;
};

void TestCtHelp::init() {
  m_state.emplace();
  // With a system text other than Windows the press of "Edit ..." returns only when the editor has
  // closed, which editRoundTrip relies on; editorWithoutWaitingOnWindows sets another text for
  // itself.
  OsVersion::setTextForTesting(QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
  Globals::db =
      TestEnv::createSchemaDb(m_dir.filePath(QStringLiteral("h%1.db").arg(++m_dbCount)), "k");
  QVERIFY(Globals::db);
  QVERIFY(TestEnv::runSqlFile(
      *Globals::db, TestEnv::sourceDir() + QStringLiteral("/tests/core/pages/help_fixture.sql")));
  m_panel = std::make_unique<ctHelp>();
}

void TestCtHelp::cleanup() {
  // A test that failed midway returns with its editor possibly still open. It is closed here,
  // before the panel that may have opened it is deleted.
  if (dlgEdit* e = openEditor()) e->reject();
  m_panel.reset();
  m_state.reset();
}

void TestCtHelp::layoutAndResize() {
  ctHelp help;
  auto* button = help.findChild<QPushButton*>(QStringLiteral("Button1"));
  QVERIFY(button);
  QCOMPARE(button->text(), QStringLiteral("Edit ..."));
  QVERIFY(!button->isHidden());
  // The button stands below the view, in the panel's lower right corner.
  QCOMPARE(button->geometry(), QRect(290, 570, 80, 20));
  // At its first size, 390 by 590, the panel leaves 30 below the view: a gap of 10 and the
  // button's height of 20, so the button ends at 570 + 20 = 590.
  QCOMPARE(help.viewer()->geometry(), QRect(0, 0, 390, 560));
  QCOMPARE(help.focusPolicy(), Qt::NoFocus);
  help.show();
  help.resize(500, 700);
  // The margins stay as they were while the view takes all the growth: its height is 700 - 30 =
  // 670, and the button stands at x = 500 - 100 = 400 and y = 700 - 20 = 680.
  QCOMPARE(help.viewer()->geometry(), QRect(0, 0, 500, 670));
  QCOMPARE(button->geometry(), QRect(400, 680, 80, 20));
}

void TestCtHelp::showsRequestsAndKeepsPageOnRefusal() {
  RecordingMessages messages;
  ctHelp help;
  // A Knowledge request needs no table: the empty one is accepted.
  auto story = makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                                {QStringLiteral("Table"), QString()},
                                {QStringLiteral("FieldVal"), QStringLiteral("Intro")}});
  help.setD(story);
  // The panel holds the very request it was given, not a copy; the editor later adds the row's id
  // to this shared object.
  QCOMPARE(help.d(), story);
  QCOMPARE(pageText(&help), QStringLiteral("Intro\nIntro text."));

  // Key and kind are in small letters here, against "What" and "Item" elsewhere: both spellings
  // must be understood.
  auto concern = makeHelpRequest({{QStringLiteral("what"), QStringLiteral("item")},
                                  {QStringLiteral("Table"), QStringLiteral("StoryConcern")},
                                  {QStringLiteral("FieldVal"), QStringLiteral("Past")}});
  help.setD(concern);
  QVERIFY(pageText(&help).startsWith(QStringLiteral("Past\n")));
  QVERIFY(pageText(&help).endsWith(QStringLiteral("Concern addition.")));

  const QString shown = pageText(&help);
  const QString file = help.viewer()->pageFile();
  // One request for each ground of refusal: an unknown kind, a table that may not be read as an
  // item, and an empty field name. Each raises its own message, in this order, and must leave both
  // the page and its file as they were.
  for (auto bad : {makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Nonsense")}}),
                   makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Item")},
                                    {QStringLiteral("Table"), QStringLiteral("sqlite_master")}}),
                   makeHelpRequest({{QStringLiteral("What"), QStringLiteral("MOE")},
                                    {QStringLiteral("Table"), QStringLiteral("ModeOfExpression")},
                                    {QStringLiteral("Fld"), QString()}})}) {
    help.setD(bad);
    QCOMPARE(help.d(), bad);  // stored all the same
    QCOMPARE(pageText(&help), shown);
    QCOMPARE(help.viewer()->pageFile(), file);
  }
  QCOMPARE(
      messages.messages(),
      (QStringList{
          QStringLiteral("Ooops - I can't find this!"),
          QStringLiteral("I need information about the table that shall be used!"),
          QStringLiteral("I need information about the field in the table that shall be used!")}));

  // A null request clears what the panel holds but not what it shows.
  help.setD(nullptr);
  QVERIFY(!help.d());
  QCOMPARE(pageText(&help), shown);
}

void TestCtHelp::htmlShowsPageUnchanged() {
  ctHelp help;
  help.setHtml(QStringLiteral("<p>Own page</p>"));
  QCOMPARE(help.html(), QStringLiteral("<p>Own page</p>"));
  QCOMPARE(pageText(&help), QStringLiteral("Own page"));
  // An empty page is stored as the panel's html, yet the view keeps the last page that had
  // content.
  help.setHtml(QString());
  QCOMPARE(help.html(), QString());
  QCOMPARE(pageText(&help), QStringLiteral("Own page"));
}

// Under a hold every request is built (its messages appear) but only the last page
// built is loaded, once, when the outermost hold ends; a page shown meanwhile by
// setHtml is newer than the held one.
void TestCtHelp::holdShowsOnlyTheLastPage() {
  RecordingMessages messages;
  const auto knowledge = [](const char* key) {
    return makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                            {QStringLiteral("FieldVal"), QString::fromLatin1(key)}});
  };
  ctHelp help;
  help.setHtml(QStringLiteral("<p>Before</p>"));
  // A page that is loaded gets another file, so an unchanged file name shows that nothing was
  // loaded in between.
  const QString before = help.viewer()->pageFile();
  {
    ctHelp::Hold outer(&help);
    {
      ctHelp::Hold inner(&help);
      // The refused request comes first: its message must appear even though the page built after
      // it is the one to be shown.
      help.setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Nonsense")}}));
      help.setD(knowledge("Intro"));
    }
    // The inner hold has ended but the outer one still counts, so Intro is built and not yet
    // loaded.
    QCOMPARE(pageText(&help), QStringLiteral("Before"));
    QCOMPARE(help.viewer()->pageFile(), before);
    // Clearing the request under the hold does not drop the page already built: Intro still
    // appears when the outer hold ends, while d() stays null.
    help.setD(nullptr);
  }
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Ooops - I can't find this!")});
  QVERIFY(!help.d());
  QCOMPARE(pageText(&help), QStringLiteral("Intro\nIntro text."));
  const QString intro = help.viewer()->pageFile();
  QVERIFY(intro != before);

  {
    ctHelp::Hold hold(&help);
    help.setD(knowledge("Intro"));
    // Set after the held Intro, this page replaces it; were the held page loaded at the end of the
    // block, older content would cover newer.
    help.setHtml(QStringLiteral("<p>Own page</p>"));
  }
  QCOMPARE(pageText(&help), QStringLiteral("Own page"));
  { ctHelp::Hold hold(&help); }
  // An empty hold loads nothing, which also shows that the Intro dropped above was not kept for a
  // later hold to bring up.
  QCOMPARE(pageText(&help), QStringLiteral("Own page"));

  // A hold without a panel holds every panel there is and lets go of one deleted meanwhile.
  auto other = std::make_unique<ctHelp>();
  {
    const ctHelp::Hold all;
    help.setD(knowledge("Intro"));
    QCOMPARE(pageText(&help), QStringLiteral("Own page"));
    // Deleted while held: the end of the block must not touch this panel any more, but must still
    // let go of the other.
    other.reset();
  }
  QCOMPARE(pageText(&help), QStringLiteral("Intro\nIntro text."));
}

// The same page again keeps its file and goes back to the top; a changed entry or
// another page is loaded anew.
void TestCtHelp::samePageIsNotLoadedAgain() {
  // Makes a new request object at each call, so the panel has to recognise the same page by its
  // content and not by the request's identity.
  const auto intro = [] {
    return makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                            {QStringLiteral("FieldVal"), QStringLiteral("Intro")}});
  };
  ctHelp help;
  QString page;
  for (int i = 1; i <= 60; ++i) page += QStringLiteral("<p>Line %1 of a long page.</p>").arg(i);
  help.setHtml(page);
  help.show();
  // The scroll range is asked for below and depends on the layout at the real size, hence the wait
  // for the window to be shown.
  QVERIFY(QTest::qWaitForWindowExposed(&help));
  const QString file = help.viewer()->pageFile();
  QScrollBar* bar = help.viewer()->verticalScrollBar();
  QVERIFY(bar->maximum() > 0);
  bar->setValue(bar->maximum());
  // Scrolled to the end and fully selected, the view has two things to lose: the same page set
  // again keeps its file but must put both the position and the selection back.
  help.viewer()->selectAll();
  help.setHtml(page);
  QCOMPARE(help.viewer()->pageFile(), file);
  QCOMPARE(bar->value(), 0);
  QVERIFY(!help.viewer()->textCursor().hasSelection());

  help.setD(intro());
  const QString first = help.viewer()->pageFile();
  help.setD(intro());
  QCOMPARE(help.viewer()->pageFile(), first);
  // Changes row 7, the Intro entry, behind the panel's back: the next request is equal to the last
  // one, yet the page built from it differs and must be loaded.
  Query q = Globals::db->query(QStringLiteral("UPDATE Dictionary SET note=? WHERE id=7"),
                               {QStringLiteral("<p>Changed text.</p>")});
  QVERIFY(q.exec());
  // As the help editor does once it has written.
  Globals::db->forgetCatalogue();
  help.setD(intro());
  QVERIFY(help.viewer()->pageFile() != first);
  QCOMPARE(pageText(&help), QStringLiteral("Intro\nChanged text."));
}

// Scrolled to the end of a page taller than the panel, the last line stands above the
// "Edit ..." button, at the designed size and, with the next page, after a resize.
void TestCtHelp::lastLineClearsEditButton() {
  ctHelp help;
  QString page;
  for (int i = 1; i <= 60; ++i) page += QStringLiteral("<p>Line %1 of a long page.</p>").arg(i);
  help.show();
  QVERIFY(QTest::qWaitForWindowExposed(&help));
  auto* button = help.findChild<QPushButton*>(QStringLiteral("Button1"));
  HtmlView* view = help.viewer();
  for (const QSize size : {QSize(390, 590), QSize(500, 700)}) {
    help.resize(size);
    help.setHtml(page);
    // Lets the resize and the new page be laid out; the scroll range read next would otherwise be
    // that of the earlier layout.
    QApplication::processEvents();
    QScrollBar* bar = view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    const QTextBlock last = view->document()->lastBlock();
    // Makes sure that the block measured is the last visible line and not an empty block after it,
    // which would make the position below meaningless.
    QCOMPARE(last.text(), QStringLiteral("Line 60 of a long page."));
    const QRectF inDoc = view->document()->documentLayout()->blockBoundingRect(last);
    // The block's bottom is in document coordinates; less the scroll value it is in those of the
    // viewport, which are then mapped to the panel. A line ending at 2000 in a page scrolled by
    // 1450 ends at 550 in the viewport, above a button that starts at 570.
    const QPoint bottom =
        view->viewport()->mapTo(&help, QPoint(0, int(inDoc.bottom()) - bar->value()));
    QVERIFY2(bottom.y() <= button->geometry().top(),
             qPrintable(QStringLiteral("last line ends at %1, button starts at %2")
                            .arg(bottom.y())
                            .arg(button->geometry().top())));
  }
}

void TestCtHelp::editRoundTrip_data() {
  QTest::addColumn<QString>("what");
  QTest::addColumn<QString>("table");
  QTest::addColumn<QString>("fieldVal");
  // Whether the kind lets its caption be changed. Where it does not, the field is disabled and the
  // caption read back must be the old one.
  QTest::addColumn<bool>("captionEditable");
  QTest::addColumn<QString>("check");  // the row read back: caption and text
  QTest::newRow("Knowledge") << "Knowledge"
                             << ""
                             << "Intro" << true
                             << "SELECT caption || '|' || note FROM Dictionary WHERE id=7";
  QTest::newRow("Question") << "Question"
                            << ""
                            << "MCResolve" << true
                            << "SELECT caption || '|' || note FROM Question WHERE id=1";
  QTest::newRow("Throughline") << "Throughline"
                               << ""
                               << "Main Character Throughline" << false
                               << "SELECT caption || '|' || note FROM Throughline WHERE id=1";
  // The one kind here that names its table in the request; its text is kept in the column
  // dictionary, not in note.
  QTest::newRow("Item") << "Item"
                        << "StoryProblemClass"
                        << "Universe" << false
                        << "SELECT caption || '|' || dictionary FROM StoryProblemClass WHERE id=1";
}

void TestCtHelp::editRoundTrip() {
  QFETCH(QString, what);
  QFETCH(QString, table);
  QFETCH(QString, fieldVal);
  QFETCH(bool, captionEditable);
  QFETCH(QString, check);
  RecordingMessages messages;
  ctHelp* help = panel();
  auto request = makeHelpRequest({{QStringLiteral("What"), what},
                                  {QStringLiteral("Table"), table},
                                  {QStringLiteral("FieldVal"), fieldVal}});
  help->setD(request);
  // The first line of the page is the caption that the editor has to open with.
  const QString caption = pageText(help).section(QLatin1Char('\n'), 0, 0);

  QString newCaption = captionEditable ? QStringLiteral("New caption") : caption;
  bool sawModal = false;
  // Has to be set up before the click, which does not return until the editor has closed. A failed
  // check inside leaves just this function, not the test.
  ModalHelper::onNextModal([&](QWidget* w) {
    auto* editor = qobject_cast<dlgEdit*>(w);
    QVERIFY(editor);
    sawModal = true;
    QCOMPARE(editor->windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(editor->size(), QSize(600, 400));
    QCOMPARE(editor->txtCaption->text(), caption);
    QCOMPARE(editor->txtCaption->isEnabled(), captionEditable);
    const QTextBlockFormat lines = editor->txtContent->document()->firstBlock().blockFormat();
    QCOMPARE(lines.lineHeightType(), int(QTextBlockFormat::FixedHeight));
    QCOMPARE(lines.lineHeight(), 20.0);
    if (captionEditable) editor->txtCaption->setText(newCaption);
    // Formatted text goes in to show that the markup is dropped on saving: the row must hold "Bold
    // new text".
    editor->txtContent->setHtml(QStringLiteral("<b>Bold</b> new text"));
    QTest::mouseClick(editor->Button1, Qt::LeftButton);
  });
  QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
  // Without this the test could pass with no editor opened at all, as the checks inside the
  // function would never have run.
  QVERIFY(sawModal);
  QVERIFY(!openEditor());
  QCOMPARE(messages.messages(), QStringList());
  // Stored as plain text, shown at once, the panel holding the same request with "id".
  QCOMPARE(cell(check).toString(), newCaption + QStringLiteral("|Bold new text"));
  QCOMPARE(help->d(), request);
  QVERIFY(request->contains(QStringLiteral("id")));
  if (what != QLatin1String("Item"))
    QCOMPARE(pageText(help).section(QLatin1Char('\n'), 0, 0), newCaption);
  QVERIFY(pageText(help).contains(QStringLiteral("Bold new text")));
}

void TestCtHelp::editsTheRowThePanelShows() {
  ctHelp* help = panel();
  // Two rows, 10 and 11, answer to "Twice". The panel shows the first, so the editor must write
  // row 10 by its id and not everything that matches the value.
  auto request = makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                                  {QStringLiteral("FieldVal"), QStringLiteral("Twice")}});
  help->setD(request);
  QCOMPARE(pageText(help), QStringLiteral("First of two\nFirst."));
  dlgEdit editor;
  // As the panel's own "Edit ..." does: it shows anew what the editor reports written.
  connect(&editor, &dlgEdit::Updated, help, &ctHelp::setD);
  editor.setD(help->d());
  QCOMPARE(request->value(QStringLiteral("id")).toLongLong(), 10);
  QCOMPARE(editor.txtCaption->text(), QStringLiteral("First of two"));
  editor.txtContent->setPlainText(QStringLiteral("Changed."));
  editor.Button1_Pressed();
  QCOMPARE(cell(QStringLiteral("SELECT note FROM Dictionary WHERE id=10")).toString(),
           QStringLiteral("Changed."));
  // The second match keeps its text; an update by the value looked up would have changed this row
  // too.
  QCOMPARE(cell(QStringLiteral("SELECT note FROM Dictionary WHERE id=11")).toString(),
           QStringLiteral("<p>Second.</p>"));
  QCOMPARE(pageText(help), QStringLiteral("First of two\nChanged."));
}

void TestCtHelp::archetypeLeavesPanelAlone() {
  RecordingMessages messages;
  ctHelp* help = panel();
  auto shown = makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                                {QStringLiteral("FieldVal"), QStringLiteral("Intro")}});
  help->setD(shown);
  dlgEdit editor;
  editor.txtCaption->setEnabled(false);
  // Set by whoever opens the editor and only carried along: the pair must still be there after the
  // save.
  editor.PairButton = {2, QStringLiteral("button")};
  QSignalSpy closing(&editor, &dlgEdit::Closing);
  // The number 7 is the row's id in CharacterTreats, and the extra key "Own" has no effect. The
  // editor gets a request of its own and its Updated signal is not connected here, so the panel
  // must keep both its request and its page.
  editor.setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Archetype")},
                               {QStringLiteral("FieldVal"), 7},
                               {QStringLiteral("Table"), QString()},
                               {QStringLiteral("Own"), QStringLiteral("ignored")}}));
  QCOMPARE(editor.txtCaption->text(), QStringLiteral("Pursue"));
  QCOMPARE(editor.txtContent->toPlainText(), QStringLiteral("Goes after the goal."));
  editor.txtContent->setPlainText(QStringLiteral("Chases it."));
  editor.Button1_Pressed();
  QCOMPARE(closing.count(), 1);
  QCOMPARE(editor.PairButton.first.toInt(), 2);
  QCOMPARE(
      cell(QStringLiteral("SELECT caption || '|' || dictionary FROM CharacterTreats WHERE id=7"))
          .toString(),
      QStringLiteral("Pursue|Chases it."));
  QCOMPARE(help->d(), shown);
  QCOMPARE(pageText(help), QStringLiteral("Intro\nIntro text."));
  QCOMPARE(messages.messages(), QStringList());
}

void TestCtHelp::failedUpdateKeepsEditorOpen() {
  RecordingMessages messages;
  dlgEdit editor;
  QSignalSpy closing(&editor, &dlgEdit::Closing);
  editor.setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Question")},
                               {QStringLiteral("FieldVal"), QStringLiteral("MCResolve")}}));
  editor.show();
  editor.txtContent->setPlainText(QStringLiteral("Typed text"));
  // Armed only after setD, which reads the entry from the database itself; armed earlier, the
  // failure would be spent on that read and not on the save. It strikes once, so the second press
  // below gets through.
  Db::failNthStatement(1);
  QTest::mouseClick(editor.Button1, Qt::LeftButton);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("DB Error: injected failure")});
  QVERIFY(editor.isVisible());
  // Closing must not be signalled for a failed save, or whoever opened the editor would take it as
  // finished.
  QCOMPARE(closing.count(), 0);
  QCOMPARE(editor.txtContent->toPlainText(), QStringLiteral("Typed text"));
  QCOMPARE(cell(QStringLiteral("SELECT note FROM Question WHERE id=1")).toString(),
           QStringLiteral("<p>Resolve explained.</p>"));

  // A second try that succeeds writes and closes.
  QTest::mouseClick(editor.Button1, Qt::LeftButton);
  QVERIFY(!editor.isVisible());
  QCOMPARE(closing.count(), 1);
  QCOMPARE(cell(QStringLiteral("SELECT note FROM Question WHERE id=1")).toString(),
           QStringLiteral("Typed text"));
}

void TestCtHelp::lockedUpdateSaysSoAndKeepsTheText_data() {
  QTest::addColumn<QString>("lock");
  // Another program's write lock stops the first statement; its reader, only the commit.
  QTest::newRow("write lock") << "BEGIN IMMEDIATE";
  // In SQLite a plain BEGIN takes no lock yet; it is the SELECT that takes the read lock, and the
  // open transaction keeps it until the ROLLBACK.
  QTest::newRow("reader") << "BEGIN; SELECT count(*) FROM Question;";
}

// Another program uses the file: Update! says so in words, keeps the editor open with the
// text and stores nothing; once the other program is done, Update! stores the text.
void TestCtHelp::lockedUpdateSaysSoAndKeepsTheText() {
  QFETCH(QString, lock);
  RecordingMessages messages;
  Db other;
  // A second connection to the same file plays the other program, since SQLite's locks hold
  // between connections even within one process.
  QVERIFY(other.open(Globals::db->databaseFile(), "k", true));
  // With the short timeout the save gives up soon instead of waiting long for a lock that this
  // test releases only afterwards.
  Globals::db->setBusyTimeout(Db::ShortBusyTimeoutMs);
  dlgEdit editor;
  editor.setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Question")},
                               {QStringLiteral("FieldVal"), QStringLiteral("MCResolve")}}));
  editor.show();
  editor.txtContent->setPlainText(QStringLiteral("Typed text"));
  // The lock comes after the entry is read and the text typed, so the press is the first step to
  // meet it.
  QVERIFY(other.exec(lock));
  QTest::mouseClick(editor.Button1, Qt::LeftButton);
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral(
               "The text could not be saved now: another program is using the story file (a "
               "backup or sync program, a database viewer, or Narvex open a second time). "
               "Nothing you typed is lost: it is still here. Try again in a moment, or close "
               "the other program first.")});
  QVERIFY(editor.isVisible());
  QCOMPARE(editor.txtContent->toPlainText(), QStringLiteral("Typed text"));
  // A transaction left open by the failed save would keep its own locks on the file, and the next
  // attempt could not begin one.
  QVERIFY(!Globals::db->inTransaction());
  QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
  QCOMPARE(cell(QStringLiteral("SELECT note FROM Question WHERE id=1")).toString(),
           QStringLiteral("<p>Resolve explained.</p>"));

  messages.clear();
  QTest::mouseClick(editor.Button1, Qt::LeftButton);
  QVERIFY(!editor.isVisible());
  QCOMPARE(messages.messages(), QStringList());
  // In the file, as another program reads it.
  Query stored = other.query(QStringLiteral("SELECT note FROM Question WHERE id=1"));
  QVERIFY(stored.next());
  // Another connection sees only what is committed, so this fails if the text were merely written
  // within an open transaction.
  QCOMPARE(stored.value(0).toString(), QStringLiteral("Typed text"));
}

void TestCtHelp::closeMarkWritesNothing() {
  ctHelp* help = panel();
  help->setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                              {QStringLiteral("FieldVal"), QStringLiteral("Intro")}}));
  const QString file = help->viewer()->pageFile();
  dlgEdit editor;
  QString seenByOpener;
  // Reads the text at the moment of Closing: the signal must come while the typed text is still in
  // the editor, even when nothing is saved.
  connect(&editor, &dlgEdit::Closing, this,
          [&] { seenByOpener = editor.txtContent->toPlainText(); });
  editor.setD(help->d());
  editor.show();
  editor.txtContent->setPlainText(QStringLiteral("Edited"));
  clickClose(&editor);
  QVERIFY(!editor.isVisible());
  QCOMPARE(seenByOpener, QStringLiteral("Edited"));
  QCOMPARE(cell(QStringLiteral("SELECT note FROM Dictionary WHERE id=7")).toString(),
           QStringLiteral("<p>Intro text.</p>"));
  // The same page file shows that closing without saving did not make the panel load its page
  // again.
  QCOMPARE(help->viewer()->pageFile(), file);
}

void TestCtHelp::unknownKindInEditor() {
  RecordingMessages messages;
  dlgEdit editor;
  // The editor has no entry to edit for this kind, even with table, field and value all given, so
  // both fields stay empty.
  editor.setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("MOE")},
                               {QStringLiteral("Table"), QStringLiteral("ModeOfExpression")},
                               {QStringLiteral("Fld"), QStringLiteral("content")},
                               {QStringLiteral("FieldVal"), QStringLiteral("Drama Mode")}}));
  QCOMPARE(editor.txtCaption->text(), QString());
  QCOMPARE(editor.txtContent->toPlainText(), QString());
  editor.show();
  QSignalSpy closing(&editor, &dlgEdit::Closing);
  editor.Button1_Pressed();
  // Nothing to write for that kind: the editor closes all the same.
  QVERIFY(!editor.isVisible());
  QCOMPARE(closing.count(), 1);
  // A known kind whose entry was not found has no row to write: the text stays.
  dlgEdit missing;
  missing.setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                                {QStringLiteral("FieldVal"), QStringLiteral("Nothing")}}));
  // The missing id is what marks an entry that was not found: there is no row to update, and
  // closing would lose the typed text.
  QVERIFY(!missing.d()->contains(QStringLiteral("id")));
  missing.show();
  missing.Button1_Pressed();
  QVERIFY(missing.isVisible());
  missing.reject();
  dlgEdit noTable;
  noTable.setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Item")},
                                {QStringLiteral("Table"), QStringLiteral("ModeOfExpression")},
                                {QStringLiteral("FieldVal"), QStringLiteral("Drama Mode")}}));
  // One list gathers the messages of all three editors in the order they came; the last is from
  // the item whose table is refused although it was named.
  QCOMPARE(messages.messages(),
           (QStringList{QStringLiteral("Ooops - I can't find this!"),
                        QStringLiteral("Ooops - I don't know this!"),
                        QStringLiteral("Ooops - I can't find this!"),
                        QStringLiteral("I need information about the table that shall be used!")}));
}

void TestCtHelp::editorWithoutWaitingOnWindows() {
  OsVersion::setTextForTesting(QStringLiteral("Windows 11 Version 23H2"));
  ctHelp* help = panel();
  help->setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                              {QStringLiteral("FieldVal"), QStringLiteral("Intro")}}));
  // No function is set up for a modal editor here: a press that waited would not return until
  // something closed the editor.
  QTest::mouseClick(help->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
  // The press has returned and the editor is still open.
  QPointer<dlgEdit> editor = openEditor();
  QVERIFY(editor);
  QCOMPARE(editor->txtCaption->text(), QStringLiteral("Intro"));
  clickClose(editor);
  // The deletion comes only once events are processed, hence the repeated check; the QPointer
  // turns null by itself when the editor is gone.
  QTRY_VERIFY(!editor);  // deletes itself when closed
}

// Written out instead of QTEST_MAIN, which would build the application first: here the data
// directory is isolated before that.
int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  // Declared after the application and so destroyed before it, as the widgets the test still holds
  // must go while the application lives.
  TestCtHelp test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_cthelp.moc"
