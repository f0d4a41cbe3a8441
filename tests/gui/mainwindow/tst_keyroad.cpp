// A writer's whole road with the keyboard alone, each key sent as the display delivers it (on
// the test displays through the X server, with and without a window manager): a new project
// from the first window (past the "..." of each text area, which opens it in the large editor),
// the Main Character's first answer and its notes, the Throughlines' answers, a Narrative
// sub-page's field and a genre added, the first act's caption on Encoding, its inner
// perspective chosen and set and reset again, a character's name, Update!, a Weaving card
// placed and taken back, the report's Details and Print ... into a PDF file, Export ... into a
// file, and the end by the quit key just after typing. Each Tab lands on the control the
// keyboard's order names next, which is shown, also after a button that stays disabled once
// pressed; what was typed and chosen is stored exactly once. And a page built after the window
// keeps its place in that order: Tab from the page tabs enters the page, not the help beside
// it.
#include "support/MainWindowFixture.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/document/PendingSave.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/genre/ctGenre.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/report/HtmlView.h"
#include "gui/weaving/ctWeaving.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Whether some of the widget shows in its window: every widget that holds it (a scrolled
// page among them) lets some of it through.
bool shown(const QWidget* w) {
  if (!w->isVisible()) return false;
  const QWidget* window = w->window();
  QRect area(w->mapTo(window, QPoint()), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    area &= QRect(p->mapTo(window, QPoint()), p->size());
  return !area.isEmpty();
}

// What a key moved the focus to, as the test names it: the object name of the focused
// control (its tab row's for a tab bar, its group's for a radio button), or why none is shown.
QString focusName() {
  const QWidget* w = QApplication::focusWidget();
  if (!w) return QStringLiteral("(nothing)");
  if (!shown(w)) return QStringLiteral("(hidden) ") + w->objectName();
  if (qobject_cast<const QTabBar*>(w) && w->parentWidget())
    return w->parentWidget()->objectName() + QStringLiteral(" tabs");
  if (w->objectName().startsWith(QLatin1String("item")) && w->parentWidget())
    return w->parentWidget()->objectName() + QLatin1Char('/') + w->objectName();
  return w->objectName();
}

QVariant stored(const QString& sql) {
  Query q = Globals::db->query(sql);
  return q.next() ? q.value(0) : QVariant();
}
}  // namespace

class TestKeyRoad : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void tabEntersEveryPage();
  void wholeRoadByKeys();

private:
  // Presses the keys (key symbols, as XServerInput takes them) as the display delivers them.
  bool press(std::initializer_list<const char*> keys) {
    return UserInput::chordOnDisplay(m_window, keys);
  }
  // Right (Left for a page before) on the page tabs until the page shows. Encoding, shown
  // with a row of its board chosen, gives the board the keyboard: Shift+Tab goes back to the
  // tabs.
  void toPage(int page) {
    QCOMPARE(focusName(), QStringLiteral("tpMain tabs"));
    const bool left = m_window->tpMain->currentIndex() > page;
    for (int i = 0; i < 10 && m_window->tpMain->currentIndex() != page; ++i) {
      QVERIFY(press({left ? "Left" : "Right"}));
      if (focusName() == QLatin1String("lbSPJ")) QVERIFY(press({"Shift_L", "Tab"}));
      QCOMPARE(focusName(), QStringLiteral("tpMain tabs"));
    }
    QCOMPARE(m_window->tpMain->currentIndex(), page);
  }
  // Tab (Shift+Tab with back) once per name, each landing on the control named, which shows.
  QString walk(const QStringList& names, bool back = false);
  // Shift+Tab until the page tabs have the keyboard, at most a number of times, each landing
  // on a control that shows: the controls passed, the tabs last.
  QString backToTabs(int most = 30);

  QTemporaryDir m_dir;
  // The window deletes itself once closed (the quit key).
  QPointer<wStart> m_window;
};

void TestKeyRoad::init() {
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("road.db")));
  QVERIFY(m_window);
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestKeyRoad::cleanup() {
  PendingSave::discardAll();
  delete m_window.data();
  Globals::reset();
  QFile::remove(m_dir.filePath(QStringLiteral("road.db")));
}

QString TestKeyRoad::walk(const QStringList& names, bool back) {
  QStringList went;
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (!(back ? press({"Shift_L", "Tab"}) : press({"Tab"}))) {
      went << QStringLiteral("(key not taken)");
      break;
    }
    went << focusName();
    if (went.last() != names.at(i)) break;
  }
  return went.join(QLatin1String(" > "));
}

QString TestKeyRoad::backToTabs(int most) {
  QStringList went;
  for (int i = 0; i < most; ++i) {
    if (!press({"Shift_L", "Tab"})) {
      went << QStringLiteral("(key not taken)");
      break;
    }
    went << focusName();
    if (went.last() == QLatin1String("tpMain tabs") || went.last().startsWith(QLatin1Char('(')))
      break;
  }
  return went.join(QLatin1String(" > "));
}

// Tab from the page tabs goes into the page shown, whichever page was built first: the
// pages are built when first needed, after the help and the window's buttons.
void TestKeyRoad::tabEntersEveryPage() {
  const QString first[] = {QStringLiteral("StoryTitle"),        QStringLiteral("QMCNotes"),
                           QStringLiteral("QStoryNotes"),       QStringLiteral("QProblemNotes"),
                           QStringLiteral("tpNarrative tabs"),  QStringLiteral("taPremise"),
                           QStringLiteral("tpArchetypes tabs"), QStringLiteral("lbSPJ"),
                           QStringLiteral("ctCardDeck1"),       QStringLiteral("nxHTML")};
  // From the last page back: each built after those with a lower number.
  for (int page = m_window->tpMain->count() - 1; page >= 0; --page) {
    m_window->tpMain->setCurrentIndex(page);
    m_window->tpMain->tabBar()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(m_window->tpMain->tabBar()->hasFocus());
    QCOMPARE(walk({first[page]}), first[page]);
  }
}

void TestKeyRoad::wholeRoadByKeys() {
  RecordingMessages messages;
  // A genre to choose (the fixture's catalogue has none).
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, "
                     "event) VALUES (1, 'Action', 'External', 'Life / Death', 'Safety', "
                     "'Excitement', 'A hero saves the victim')")));
  const QString pdf = m_dir.filePath(QStringLiteral("road.pdf"));
  int printAsked = 0;
  HtmlView::setPrintDialog([&](QPrinter& printer, QWidget*) {
    ++printAsked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  const auto dialog = qScopeGuard([] { HtmlView::setPrintDialog({}); });

  // The first window, shown as the program shows it: the title has the keyboard.
  m_window->Show();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
  // A title, then Tab through the fields, the project list, the help and its button to Insert!.
  QTRY_COMPARE(focusName(), QStringLiteral("StoryTitle"));
  QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral("Road 1")));
  const QStringList toInsert{QStringLiteral("StoryIdea"),       QStringLiteral("lblBigScreen(0)"),
                             QStringLiteral("MainCharacter"),   QStringLiteral("lblBigScreen(1)"),
                             QStringLiteral("ImpactCharacter"), QStringLiteral("lblBigScreen(2)"),
                             QStringLiteral("AIURL"),           QStringLiteral("lbProject"),
                             QStringLiteral("viewer"),          QStringLiteral("Button1"),
                             QStringLiteral("btnAddUpdate")};
  QCOMPARE(walk(toInsert), toInsert.join(QLatin1String(" > ")));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
  QVERIFY(press({"space"}));
  QTRY_COMPARE(stored(QStringLiteral("SELECT SDTitle FROM Narvex")).toString(),
               QStringLiteral("Road 1"));
  QTRY_COMPARE(focusName(), QStringLiteral("btnAddUpdate"));

  // The project stored is listed, not yet open: back to the list, where Space chooses
  // the row that has the keyboard.
  const QStringList toList{QStringLiteral("Button1"), QStringLiteral("viewer"),
                           QStringLiteral("lbProject")};
  QCOMPARE(walk(toList, true), toList.join(QLatin1String(" > ")));
  QVERIFY(press({"space"}));
  QTRY_VERIFY(openProjectId() >= 1);

  // On to the page tabs past Update! and Delete ... (never pressed), then to Encoding.
  const QStringList toTabs{QStringLiteral("viewer"),       QStringLiteral("Button1"),
                           QStringLiteral("btnAddUpdate"), QStringLiteral("btnDelete"),
                           QStringLiteral("btnExport"),    QStringLiteral("tpMain tabs")};
  QCOMPARE(walk(toTabs), toTabs.join(QLatin1String(" > ")));
  // The Main Character's resolve by the marked letter of its question, chosen by Space; Tab
  // goes on to the notes and the "..." beside them, whose Space opens them in the large
  // editor; Escape closes it and gives the keyboard back.
  toPage(PageNavigation::MainCharacter);
  QVERIFY(press({"Alt_L", "r"}));
  QTRY_COMPARE(focusName(), QStringLiteral("segment0"));
  QVERIFY(press({"space"}));
  QCOMPARE(m_window->sbtnMainCharacter[0]->selectedIndex(), 0);
  const QStringList toBigScreen{QStringLiteral("QMCNotes"), QStringLiteral("lblBigScreen(3)")};
  QCOMPARE(walk(toBigScreen), toBigScreen.join(QLatin1String(" > ")));
  // The key's release reaches no window on X: the editor that its press opened holds the
  // window back until it closes.
  (void)press({"space"});
  QTRY_VERIFY(qobject_cast<dlgEditBig*>(QApplication::activeWindow()));
  QCOMPARE(qobject_cast<dlgEditBig*>(QApplication::activeWindow())->fld(),
           static_cast<QWidget*>(m_window->QMCNotes));
  QVERIFY(press({"Escape"}));
  QTRY_COMPARE(focusName(), QStringLiteral("lblBigScreen(3)"));
  const QStringList mcToTabs{QStringLiteral("QMCNotes"), QStringLiteral("tpMain tabs")};
  QCOMPARE(walk(mcToTabs, true), mcToTabs.join(QLatin1String(" > ")));

  // The Main Character's Domain and Concern on Throughlines: Tab skips the answers, Alt with
  // the marked letter of a question reaches them, Space chooses.
  toPage(PageNavigation::Throughlines);
  QVERIFY(press({"Alt_L", "d"}));
  QTRY_COMPARE(focusName(), QStringLiteral("segment0"));
  QVERIFY(press({"space"}));
  QVERIFY(press({"Alt_L", "c"}));
  QTRY_COMPARE(focusName(), QStringLiteral("segment0"));
  QVERIFY(press({"Right"}));
  QCOMPARE(focusName(), QStringLiteral("segment1"));
  QVERIFY(press({"space"}));
  QCOMPARE(m_window->sbtnOverall[0]->selectedIndex(), 0);
  QCOMPARE(m_window->sbtnOverall[1]->selectedIndex(), 1);
  // Shift+Tab goes on from the answers' place: back to the page tabs above them.
  QCOMPARE(walk({QStringLiteral("tpMain tabs")}, true), QStringLiteral("tpMain tabs"));

  // Narrative: the sub-pages by the arrows on their tabs, the Double Factor Problem typed on
  // Narrative Device (stored once the keyboard leaves it); then on Genre a category and a
  // genre chosen by the arrows, Add genre! pressed by Space.
  toPage(PageNavigation::Narrative);
  QCOMPARE(walk({QStringLiteral("tpNarrative tabs")}), QStringLiteral("tpNarrative tabs"));
  QVERIFY(press({"Right"}));
  QCOMPARE(m_window->tpNarrative->currentIndex(), 1);
  QCOMPARE(walk({QStringLiteral("taDFP")}), QStringLiteral("taDFP"));
  QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral("Two at once")));
  QCOMPARE(walk({QStringLiteral("tpNarrative tabs")}, true), QStringLiteral("tpNarrative tabs"));
  QTRY_COMPARE(stored(QStringLiteral("SELECT DFP FROM StorySGNarrative")).toString(),
               QStringLiteral("Two at once"));
  QVERIFY(press({"Left"}));
  QCOMPARE(m_window->tpNarrative->currentIndex(), 0);
  const QStringList toCategory{QStringLiteral("lbGenre"),          QStringLiteral("Button1"),
                               QStringLiteral("rgTL/item0"),       QStringLiteral("popGenreKind"),
                               QStringLiteral("rgCategory/item0"), QStringLiteral("popCategory")};
  QCOMPARE(walk(toCategory), toCategory.join(QLatin1String(" > ")));
  QVERIFY(press({"Down"}));
  QTRY_VERIFY(m_window->ctGenre1->popCategory->currentIndex() >= 1);
  QCOMPARE(walk({QStringLiteral("popGenre")}), QStringLiteral("popGenre"));
  QVERIFY(press({"Down"}));
  QTRY_VERIFY(m_window->ctGenre1->popGenre->currentIndex() >= 1);
  const QStringList toAdd{QStringLiteral("cbMainGenre"), QStringLiteral("popGenreSub"),
                          QStringLiteral("taExplanation"), QStringLiteral("btnAction")};
  QCOMPARE(walk(toAdd), toAdd.join(QLatin1String(" > ")));
  QCOMPARE(m_window->ctGenre1->btnAction->text(), QStringLiteral("Add genre!"));
  QVERIFY(press({"space"}));
  QTRY_COMPARE(stored(QStringLiteral("SELECT count(*) FROM StorySGGenres")).toInt(), 1);
  QVERIFY(backToTabs().endsWith(QLatin1String("tpMain tabs")));
  toPage(PageNavigation::Encoding);

  // The board: its first row pressed by Space, its act cards then take typing. The first
  // act's caption, then past its notes to the inner perspective: a Domain and a Concern by the
  // arrows, past the help to Set!, pressed by Space.
  QCOMPARE(walk({QStringLiteral("lbSPJ")}), QStringLiteral("lbSPJ"));
  QVERIFY(press({"space"}));
  const QStringList toCaption{QStringLiteral("tpSPJO tabs"), QStringLiteral("sp_Headline")};
  QCOMPARE(walk(toCaption), toCaption.join(QLatin1String(" > ")));
  QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral("Act one")));
  // Tab skips the signposts: Alt+S reaches them, the arrows move among them, Space chooses.
  QVERIFY(press({"Alt_L", "s"}));
  QTRY_COMPARE(focusName(), QStringLiteral("segment0"));
  QVERIFY(press({"Right"}));
  QCOMPARE(focusName(), QStringLiteral("segment1"));
  QVERIFY(press({"Left"}));
  QCOMPARE(focusName(), QStringLiteral("segment0"));
  QVERIFY(press({"space"}));
  QTRY_VERIFY(m_window->ctCardboard1->card(0)
                  ->findChild<QWidget*>(QStringLiteral("popPSRDomain"))
                  ->isEnabled());
  // The signpost's explanation opens beside it with the keyboard; Escape closes it and gives
  // the keyboard back.
  QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() != m_window);
  QVERIFY(press({"Escape"}));
  QTRY_COMPARE(focusName(), QStringLiteral("segment0"));
  const QStringList toDomain{QStringLiteral("sp_Headline"), QStringLiteral("sp_Notes"),
                             QStringLiteral("popPSRDomain")};
  QCOMPARE(walk(toDomain), toDomain.join(QLatin1String(" > ")));
  QVERIFY(press({"Down"}));
  QCOMPARE(walk({QStringLiteral("popPSRConcern")}), QStringLiteral("popPSRConcern"));
  QVERIFY(press({"Down"}));
  const QStringList toSet{QStringLiteral("btnPSRHelp"), QStringLiteral("btnSetPSR")};
  QCOMPARE(walk(toSet), toSet.join(QLatin1String(" > ")));
  QVERIFY(press({"space"}));
  QTRY_COMPARE(stored(QStringLiteral("SELECT joDomainIDX FROM StoryDevelopment "
                                     "WHERE Throughline_id = 1"))
                   .toInt(),
               1);
  // Set! stays disabled, set: the keyboard goes on to the journey's caption, shown there.
  QTRY_COMPARE(focusName(), QStringLiteral("jo_Headline"));
  QVERIFY(!m_window->ctCardboard1->card(0)->btnSetPSR()->isEnabled());
  // Past the journey to Reset, pressed by Space: it stays disabled, and the keyboard goes to
  // the signposts, which are to be chosen again.
  const QStringList toReset{QStringLiteral("jo_Notes"), QStringLiteral("btnPromptAISPPS"),
                            QStringLiteral("btnReset")};
  QCOMPARE(walk(toReset), toReset.join(QLatin1String(" > ")));
  QVERIFY(press({"space"}));
  QTRY_COMPARE(focusName(), QStringLiteral("segment0"));
  QVERIFY(!m_window->ctCardboard1->card(0)->btnReset()->isEnabled());

  // From the signposts back to the page tabs, and on to Characters: the first character's name.
  QCOMPARE(backToTabs(), QStringLiteral("tpSPJO tabs > lbSPJ > tpMain tabs"));
  QVERIFY(press({"Left"}));
  QCOMPARE(m_window->tpMain->currentIndex(), int(PageNavigation::Characters));
  const QStringList toName{QStringLiteral("tpArchetypes tabs"), QStringLiteral("Button1"),
                           QStringLiteral("txtCharacterName")};
  QCOMPARE(walk(toName), toName.join(QLatin1String(" > ")));
  QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral("Ada")));

  // Through the character to Update!, pressed by Space.
  QStringList toUpdate{QStringLiteral("cbSex")};
  for (int i = 0; i < 8; ++i) toUpdate << QStringLiteral("btnCharacterTrait%1").arg(i);
  toUpdate << QStringLiteral("taDescription") << QStringLiteral("tpDimension tabs")
           << QStringLiteral("taCharacterNotes0") << QStringLiteral("btnATDefaultSaved")
           << QStringLiteral("viewer") << QStringLiteral("Button1")
           << QStringLiteral("btnAddUpdate");
  QCOMPARE(walk(toUpdate), toUpdate.join(QLatin1String(" > ")));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update!"));
  QVERIFY(press({"space"}));
  QTRY_COMPARE(stored(QStringLiteral("SELECT group_concat(CharacterName, '|') FROM NXCharacters "
                                     "WHERE CharacterName <> ''"))
                   .toString(),
               QStringLiteral("Ada"));
  QTRY_COMPARE(focusName(), QStringLiteral("btnAddUpdate"));

  const QStringList updateToTabs{QStringLiteral("btnDelete"), QStringLiteral("btnExport"),
                                 QStringLiteral("tpMain tabs")};
  QCOMPARE(walk(updateToTabs), updateToTabs.join(QLatin1String(" > ")));

  // Weaving: Tab reaches the first deck, whose card Space chooses and Space again places,
  // stored; on the board the card is chosen by Space and taken back by Space again.
  toPage(PageNavigation::Weaving);
  QCOMPARE(walk({QStringLiteral("ctCardDeck1")}), QStringLiteral("ctCardDeck1"));
  QVERIFY(press({"space"}));
  QCOMPARE(m_window->gbWeavingInfo->title(), QStringLiteral("MC: Signpost 1"));
  QVERIFY(Shots::take(m_window, QStringLiteral("keyroad-deck-focused")));
  QVERIFY(press({"space"}));
  QTRY_VERIFY(stored(QStringLiteral("SELECT pattern FROM StoryWeaving"))
                  .toString()
                  .endsWith(QLatin1String(":1:0")));
  QCOMPARE(m_window->ctWeaving1->board().cards().size(), 1);
  const QStringList toBoard{QStringLiteral("ctCardDeck2"), QStringLiteral("ctCardDeck3"),
                            QStringLiteral("ctCardDeck4"), QStringLiteral("lbSceneBoard")};
  QCOMPARE(walk(toBoard), toBoard.join(QLatin1String(" > ")));
  QVERIFY(press({"space"}));
  QCOMPARE(m_window->gbWeavingInfo->title(), QStringLiteral("MC: Signpost 1"));
  QCOMPARE(m_window->btnAction->text(), QStringLiteral("Remove from Sceneboard!"));
  QVERIFY(Shots::take(m_window, QStringLiteral("keyroad-board-focused")));
  QVERIFY(press({"space"}));
  QTRY_COMPARE(stored(QStringLiteral("SELECT pattern FROM StoryWeaving")).toString(), QString());
  QVERIFY(m_window->ctWeaving1->board().cards().isEmpty());
  const QStringList weavingToTabs{QStringLiteral("ctCardDeck4"), QStringLiteral("ctCardDeck3"),
                                  QStringLiteral("ctCardDeck2"), QStringLiteral("ctCardDeck1"),
                                  QStringLiteral("tpMain tabs")};
  QCOMPARE(walk(weavingToTabs, true), weavingToTabs.join(QLatin1String(" > ")));

  // The report: its Details by the arrows, then Print ... by Space.
  toPage(PageNavigation::Report);
  const QStringList toChoice{QStringLiteral("nxHTML"), QStringLiteral("Button2"),
                             QStringLiteral("rgNX/item0")};
  QCOMPARE(walk(toChoice), toChoice.join(QLatin1String(" > ")));
  QVERIFY(press({"Right"}));
  QTRY_COMPARE(focusName(), QStringLiteral("rgNX/item1"));
  QCOMPARE(m_window->rgNX->selectedIndex(), 1);
  QCOMPARE(walk({QStringLiteral("Button2")}, true), QStringLiteral("Button2"));
  QVERIFY(press({"space"}));
  QTRY_COMPARE(printAsked, 1);
  QTRY_VERIFY(QFile(pdf).size() > 0);
  QFile file(pdf);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QVERIFY(file.read(5) == "%PDF-");

  // Export ... from the window's buttons, its file named in the file dialog.
  RecordingFileDialogs files;
  const QString exported = m_dir.filePath(QStringLiteral("road.nvx"));
  files.choose(exported);
  // The keyboard is back where it pressed Print ... once the busy dialog has gone.
  QTRY_COMPARE(focusName(), QStringLiteral("Button2"));
  const QStringList toExport{QStringLiteral("rgNX/item1"), QStringLiteral("viewer"),
                             QStringLiteral("Button1"),    QStringLiteral("btnAddUpdate"),
                             QStringLiteral("btnDelete"),  QStringLiteral("btnExport")};
  QCOMPARE(walk(toExport), toExport.join(QLatin1String(" > ")));
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Export ..."));
  QVERIFY(press({"space"}));
  QTRY_COMPARE(files.requests().size(), 1);
  QTRY_VERIFY(QFile(exported).size() > 0);
  QTRY_COMPARE(messages.messages(), QStringList{QStringLiteral("Narvex was exported")});
  messages.clear();

  // Stored once each: nothing typed was lost or doubled, nothing asked on the way.
  QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Narvex")).toInt(), 1);
  QCOMPARE(stored(QStringLiteral("SELECT SDTitle FROM Narvex")).toString(),
           QStringLiteral("Road 1"));
  QCOMPARE(stored(QStringLiteral("SELECT sp1Headline FROM StoryDevelopment "
                                 "WHERE Throughline_id = 1"))
               .toString(),
           QStringLiteral("Act one"));
  QCOMPARE(messages.messages(), QStringList());

  // The end: the first card's headline typed on Weaving, and at once the quit key. What was
  // typed is stored as the window closes, and the run ends.
  QCOMPARE(walk({QStringLiteral("tpMain tabs")}), QStringLiteral("tpMain tabs"));
  toPage(PageNavigation::Weaving);
  QCOMPARE(walk({QStringLiteral("ctCardDeck1")}), QStringLiteral("ctCardDeck1"));
  QVERIFY(press({"space"}));
  const QStringList toHeadline{QStringLiteral("ctCardDeck2"), QStringLiteral("ctCardDeck3"),
                               QStringLiteral("ctCardDeck4"), QStringLiteral("lbSceneBoard"),
                               QStringLiteral("whatHeadline")};
  QCOMPARE(walk(toHeadline), toHeadline.join(QLatin1String(" > ")));
  QVERIFY(press({"End"}));
  QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral(" at dawn")));
  int status = -1;
  QTimer::singleShot(0, m_window, [this] { QVERIFY(press({"Control_L", "q"})); });
  QTimer guard;
  guard.setSingleShot(true);
  connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(3); });
  guard.start(60000);
  status = QCoreApplication::exec();
  QCOMPARE(status, 0);
  QTRY_VERIFY(!m_window);
  QCOMPARE(stored(QStringLiteral("SELECT sp1Headline FROM StoryDevelopment "
                                 "WHERE Throughline_id = 1"))
               .toString(),
           QStringLiteral("Act one at dawn"));
  QCOMPARE(messages.messages(), QStringList());
}

QTEST_MAIN(TestKeyRoad)
#include "tst_keyroad.moc"
