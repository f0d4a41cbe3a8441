// The main window frame: every named control at its place, the anchoring when the window
// is resized, the two timers, the Return key and the window view used by a save.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"

#include "gui/characters/CharactersPage.h"
#include "gui/characters/ctCharacter.h"
#include "gui/characters/dlgSwitchCharacterTrait.h"
#include "gui/controls/ElidedLabel.h"
#include "gui/controls/Page.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/nxCharacterButton.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/editors/ctHelp.h"
#include "gui/editors/dlgEdit.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/popover/ctCallAI.h"
#include "gui/projects/StoryDataPage.h"
#include "gui/questions/wPopoverStoryExamples.h"
#include "gui/report/HtmlView.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexView.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

class TestWStart : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void everyNamedControlAtItsPlace_data();
  void everyNamedControlAtItsPlace();
  void onlyTheSelectedPageIsShown();
  void panelsAsBuilt();
  void minimumSizeAndAnchors();
  void everyControlWithinReach_data();
  void everyControlWithinReach();
  void everyTextShowsWhole_data();
  void everyTextShowsWhole();
  void noticeStripHidesNothing_data();
  void noticeStripHidesNothing();
  void timers();
  void returnPressesTheDefaultButton();
  void typedPremiseSurvivesASave();
  void viewReadsTheWindow();
  void grabPages();

private:
  std::optional<ProcessState> m_state;
  QWidget* content() const { return m_window->centralWidget(); }
  QRect windowRect(const QWidget* w) const {
    return QRect(w->mapTo(content(), QPoint(0, 0)), w->size());
  }
  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

void TestWStart::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("window.db")));
  QVERIFY(Globals::db);
  Globals::dbversion = TestEnv::programDbVersionText();
  Globals::nx = std::make_unique<Narvex>();
  m_window = wStart::instance();
  QCOMPARE(wStart::instance(), m_window);
  QVERIFY(m_window->timerHint->isActive());  // running since the window was built
  QVERIFY(m_window->windowState() & Qt::WindowMaximized);
  // The places below are checked at the design size.
  m_window->setWindowState(Qt::WindowNoState);
  m_window->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_window));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestWStart::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestWStart::init() {
  m_state.emplace();
  m_window->resize(1280, 1000 + m_window->height() - content()->height());
  QTRY_COMPARE(content()->size(), QSize(1280, 1000));
  m_window->tpMain->setCurrentIndex(0);
}

void TestWStart::cleanup() { m_state.reset(); }

void TestWStart::everyNamedControlAtItsPlace_data() {
  QTest::addColumn<int>("page");  // -1: outside the pages
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("place");
  const auto row = [](int page, const char* name, int l, int t, int w, int h) {
    QTest::newRow(name) << page << QString::fromLatin1(name) << QRect(l, t, w, h);
  };
  row(-1, "tpMain", 20, 82, 838, 873);
  row(-1, "ctHTML", 870, 20, 390, 967);
  row(-1, "lblStoryCaption", 82, 48, 776, 22);
  row(-1, "btnAddUpdate", 708, 967, 150, 20);
  row(-1, "btnDelete", 586, 967, 100, 20);
  row(-1, "cnvLogo", 20, 20, 50, 50);
  row(-1, "lblVersion", 20, 967, 350, 20);
  row(-1, "btnExport", 474, 967, 100, 20);
  row(-1, "Label1", 82, 20, 776, 20);
  row(0, "gbStoryData", 40, 508, 798, 435);
  row(0, "Rectangle1", 60, 538, 758, 395);
  row(0, "Label4", 80, 592, 100, 20);
  row(0, "StoryIdea", 80, 619, 718, 61);
  row(0, "Label5", 80, 692, 113, 20);
  row(0, "MainCharacter", 80, 719, 718, 61);
  row(0, "Label6", 80, 792, 126, 20);
  row(0, "ImpactCharacter", 80, 823, 718, 61);
  row(0, "Label7", 80, 558, 71, 20);
  row(0, "StoryTitle", 163, 558, 635, 22);
  row(0, "lblBigScreen(0)", 768, 590, 30, 20);
  row(0, "lblBigScreen(1)", 768, 692, 30, 20);
  row(0, "lblBigScreen(2)", 768, 792, 30, 20);
  row(0, "lblAIURL", 80, 896, 71, 20);
  row(0, "AIURL", 163, 896, 635, 22);
  row(0, "lbProject", 40, 120, 798, 376);
  row(1, "GroupBox1", 40, 126, 798, 816);
  row(1, "Rectangle2", 60, 162, 758, 768);
  row(1, "lblQuestion(0)", 80, 182, 718, 20);
  row(1, "lblQuestion(2)", 80, 318, 718, 40);
  row(1, "lblQuestion(3)", 80, 406, 718, 20);
  row(1, "Label8", 73, 482, 235, 20);
  row(1, "QMCNotes", 73, 514, 725, 371);
  row(1, "sbtnMainCharacter(0)", 80, 214, 300, 24);
  row(1, "sbtnMainCharacter(3)", 80, 438, 300, 24);
  row(1, "lblBigScreen(3)", 768, 482, 30, 20);
  row(1, "btnPromptDynamicsMC", 518, 897, 280, 20);
  row(1, "btnExamplesMCDynamics", 73, 897, 180, 20);
  row(2, "GroupBox2", 40, 126, 798, 816);
  row(2, "Rectangle3", 60, 162, 758, 768);
  row(2, "Label9", 80, 182, 718, 20);
  row(2, "Label12", 80, 386, 718, 20);
  row(2, "Label13", 80, 459, 300, 20);
  row(2, "QStoryNotes", 80, 491, 718, 387);
  row(2, "sbtnPlot(2)", 80, 350, 300, 24);
  row(2, "lblBigScreen(4)", 778, 459, 20, 20);
  row(2, "btnPromptDynamicsOS", 518, 890, 280, 20);
  row(2, "btnExamplesOSDynamics", 80, 890, 180, 20);
  row(3, "GroupBox3", 40, 126, 798, 816);
  row(3, "Rectangle4", 60, 155, 758, 775);
  row(3, "lblOverall(1)", 80, 270, 718, 20);
  row(3, "lblOverall(3)", 80, 396, 729, 20);
  row(3, "sbtnOverall(0)", 80, 234, 600, 24);
  row(3, "sbtnOverall(3)", 80, 423, 600, 24);
  row(3, "Label18", 80, 455, 181, 22);
  row(3, "QProblemNotes", 80, 484, 718, 394);
  row(3, "popThroughline", 80, 166, 225, 20);
  row(3, "taHint", 317, 161, 492, 41);
  row(3, "lblBigScreen(5)", 778, 459, 20, 20);
  row(3, "btnExplain(2)", 699, 360, 35, 24);
  row(3, "btnConstructTL", 746, 423, 35, 24);
  row(3, "btnPromptTL", 518, 890, 280, 20);
  row(3, "btnExamplesTL", 80, 890, 180, 20);
  row(4, "tpNarrative", 40, 120, 798, 823);
  row(4, "ctGenre1", 60, 165, 758, 768);
  row(4, "ctNarrativeDevice1", 60, 158, 758, 775);
  row(4, "ctPOP1", 60, 166, 758, 757);
  row(4, "ctPOV1", 60, 166, 758, 766);
  row(5, "GroupBox5", 40, 126, 798, 817);
  row(5, "Rectangle5", 60, 155, 758, 768);
  row(5, "taPremise", 80, 511, 718, 392);
  row(5, "Label23", 80, 479, 291, 20);
  row(5, "Label20", 80, 175, 138, 20);
  row(5, "ctCallAIPremise", 590, 175, 208, 20);
  row(5, "Rectangle6", 80, 207, 718, 260);
  row(5, "taPremisePrompt", 88, 214, 702, 245);
  row(6, "tpArchetypes", 40, 120, 798, 790);
  row(6, "ctCharacter0", 60, 158, 758, 732);
  row(6, "ctCharacter7", 60, 158, 758, 732);
  row(6, "btnATDefaultSaved", 40, 922, 180, 20);
  row(7, "ctCardboard1", 60, 125, 758, 815);
  row(8, "ctWeaving1", 38, 120, 800, 320);
  row(8, "gbWeavingInfo", 40, 452, 796, 483);
  row(8, "Label21", 60, 490, 67, 20);
  row(8, "whatHeadline", 139, 488, 677, 22);
  row(8, "Label24", 60, 522, 67, 20);
  row(8, "btnAction", 626, 895, 190, 20);
  row(8, "whatNotes", 139, 522, 677, 361);
  row(9, "GroupBox4", 40, 126, 798, 816);
  row(9, "nxHTML", 60, 162, 758, 733);
  row(9, "Button2", 718, 907, 100, 20);
  row(9, "rgNX", 60, 907, 178, 20);
}

void TestWStart::everyNamedControlAtItsPlace() {
  QFETCH(int, page);
  QFETCH(QString, name);
  QFETCH(QRect, place);
  if (page >= 0) m_window->tpMain->setCurrentIndex(page);
  // The embedded panels (ct...) bring controls of their own with the same default names
  // (Label1, GroupBox1, ...); only the window's own controls count here.
  QList<QWidget*> found;
  for (QWidget* w : m_window->findChildren<QWidget*>(name)) {
    bool inPanel = false;
    for (QWidget* p = w->parentWidget(); p && p != m_window; p = p->parentWidget())
      inPanel = inPanel || p->objectName().startsWith(QLatin1String("ct"));
    if (!inPanel) found << w;
  }
  QCOMPARE(found.size(), 1);
  const QRect at = windowRect(found.first());
  // A label whose text is taller in the font at hand than its design height grows evenly
  // up and down.
  if (qobject_cast<QLabel*>(found.first()) && at.height() > place.height()) {
    QVERIFY(qAbs(at.center().y() - place.center().y()) <= 1);
    place = QRect(place.left(), at.top(), place.width(), at.height());
  }
  QCOMPARE(at, place);
}

void TestWStart::onlyTheSelectedPageIsShown() {
  // Nested controls (in group boxes and rectangles) follow their page.
  m_window->tpMain->setCurrentIndex(3);
  QVERIFY(m_window->QProblemNotes->isVisible());
  QVERIFY(!m_window->StoryTitle->isVisible());
  QVERIFY(!m_window->taHint->isVisible());  // hidden until a hint is shown
  m_window->tpMain->setCurrentIndex(0);
  QVERIFY(m_window->StoryTitle->isVisible());
  QVERIFY(!m_window->QProblemNotes->isVisible());
  QVERIFY(m_window->ctHTML->isVisible());
}

void TestWStart::panelsAsBuilt() {
  // The window's opening collects the eight character panels in slot order and gives
  // each its slot; with no project open they show their archetype's defaults.
  const std::vector<ctCharacter*>& archetypes = m_window->charactersPage->ctAT;
  QCOMPARE(archetypes.size(), size_t(8));
  for (size_t i = 0; i < archetypes.size(); ++i) {
    ctCharacter* panel = archetypes[i];
    QCOMPARE(panel, m_window->ctCharacters[i]);
    QCOMPARE(panel->idx(), qint64(i));
    QVERIFY(panel->ResetAT);
    QVERIFY(!panel->isStartup);
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xFF));
  }
  QCOMPARE(m_window->tpArchetypes->currentIndex(), 0);
  QCOMPARE(m_window->tpNarrative->currentIndex(), 0);
  QVERIFY(!m_window->ctNarrativeDevice1->isStartup() && !m_window->ctNarrativeDevice1->Reset());
  QVERIFY(!m_window->ctPOV1->isStartup() && !m_window->ctPOP1->Reset());
  QCOMPARE(m_window->gbWeavingInfo->title(), QStringLiteral("Information"));
  QVERIFY(m_window->gbWeavingInfo->arrID.isEmpty());
  QVERIFY(m_window->btnAction->isDefault() && !m_window->btnAction->isEnabled());
  QVERIFY(!m_window->UpdateFld);
  QVERIFY(Page::DisplayHelp());
  QCOMPARE(m_window->rgNX->selectedIndex(), 0);
  QCOMPARE(m_window->ctCallAIPremise->ta.data(), m_window->taPremisePrompt);
}

void TestWStart::minimumSizeAndAnchors() {
  const int frame = m_window->height() - content()->height();
  // 200 taller.
  m_window->resize(1280, 1200 + frame);
  QTRY_COMPARE(content()->size(), QSize(1280, 1200));
  QCOMPARE(m_window->tpMain->height(), 1073);
  QCOMPARE(m_window->ctHTML->height(), 1167);
  for (QWidget* w :
       {static_cast<QWidget*>(m_window->lblVersion), static_cast<QWidget*>(m_window->btnExport),
        static_cast<QWidget*>(m_window->btnDelete), static_cast<QWidget*>(m_window->btnAddUpdate)})
    QCOMPARE(windowRect(w).top(), 1167);
  QCOMPARE(m_window->lbProject->height(), 576);
  QCOMPARE(windowRect(m_window->storyDataPage->gbStoryData).top(), 708);
  m_window->tpMain->setCurrentIndex(1);
  QCOMPARE(windowRect(m_window->QMCNotes), QRect(73, 514, 725, 571));
  QCOMPARE(windowRect(m_window->btnPromptDynamicsMC), QRect(518, 1097, 280, 20));
  QCOMPARE(windowRect(m_window->sbtnMainCharacter[3]), QRect(80, 438, 300, 24));
  m_window->tpMain->setCurrentIndex(5);
  QCOMPARE(windowRect(m_window->taPremise), QRect(80, 511, 718, 592));
  QCOMPARE(windowRect(m_window->taPremisePrompt), QRect(88, 214, 702, 245));

  // 200 wider: only the help panel changes.
  m_window->tpMain->setCurrentIndex(0);
  m_window->resize(1480, 1000 + frame);
  QTRY_COMPARE(content()->size(), QSize(1480, 1000));
  QCOMPARE(windowRect(m_window->ctHTML), QRect(870, 20, 590, 967));
  QCOMPARE(windowRect(m_window->tpMain), QRect(20, 82, 838, 873));
  QCOMPARE(windowRect(m_window->lbProject), QRect(40, 120, 798, 376));
  QCOMPARE(windowRect(m_window->btnAddUpdate), QRect(708, 967, 150, 20));

  // Never smaller than 1280 x 800.
  m_window->resize(600, 400);
  QTRY_COMPARE(content()->size(), QSize(1280, 800));
  QCOMPARE(m_window->maximumWidth(), 32000);
}

namespace {
// A widget's name with those of its parents, for messages.
QString pathOf(const QWidget* w) {
  QStringList names;
  for (; w && !w->isWindow(); w = w->parentWidget())
    names.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                            : w->objectName());
  return names.join(QLatin1Char('/'));
}

// The shown controls under root that a user cannot reach: a control must lie within its
// parent, except the content of a scroll area, which may be larger than the area's view
// when a scroll bar brings the rest into view.
QStringList outOfReach(const QWidget* root) {
  QStringList out;
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow()) continue;
    const QWidget* parent = w->parentWidget();
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    if (area && parent == area->viewport()) {
      if ((w->width() > parent->width() && !area->horizontalScrollBar()->isVisible()) ||
          (w->height() > parent->height() && !area->verticalScrollBar()->isVisible()))
        out << pathOf(w) + QStringLiteral(" (no scroll bar)");
      continue;
    }
    if (!parent->rect().contains(w->geometry())) out << pathOf(w);
  }
  return out;
}
}  // namespace

void TestWStart::everyControlWithinReach_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("minimum") << QSize(1280, 800);
  QTest::newRow("between") << QSize(1280, 900);
  QTest::newRow("design") << QSize(1280, 1000);
  QTest::newRow("large") << QSize(1920, 1200);
}

// At every size from the minimum up, every shown control of every page and sub-page can
// be reached, and the help's "Edit ..." button covers none of the help text.
void TestWStart::everyControlWithinReach() {
  QFETCH(QSize, size);
  const int frame = m_window->height() - content()->height();
  m_window->resize(size.width(), size.height() + frame);
  QTRY_COMPARE(content()->size(), size);

  TabPanel* main = m_window->tpMain;
  QStringList unreachable;
  for (int page = 0; page < main->count(); ++page) {
    main->setCurrentIndex(page);
    QCoreApplication::processEvents();  // the scroll bars show or hide queued
    unreachable << outOfReach(main->widget(page));
    for (TabPanel* panel : main->widget(page)->findChildren<TabPanel*>()) {
      const int shown = panel->currentIndex();
      for (int sub = 0; sub < panel->count(); ++sub) {
        panel->setCurrentIndex(sub);
        QCoreApplication::processEvents();
        unreachable << outOfReach(main->widget(page));
      }
      panel->setCurrentIndex(shown);
    }
  }
  unreachable.removeDuplicates();
  QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QStringLiteral(", "))));

  // The help's Edit button stands clear of the view's text area.
  const auto* edit = m_window->ctHTML->findChild<QPushButton*>(QStringLiteral("Button1"));
  const QWidget* text = m_window->ctHTML->viewer()->viewport();
  QVERIFY(edit->isVisible());
  QVERIFY(!QRect(text->mapTo(m_window->ctHTML, QPoint(0, 0)), text->size())
               .intersects(edit->geometry()));
  QVERIFY(outOfReach(m_window->ctHTML).isEmpty());
}

namespace {
// The shown labels and buttons under root whose text is cut in the font at hand: wider or
// taller than the control (a label that ends a long text with "…" only taller).
QStringList cutTexts(const QWidget* root) {
  QStringList out;
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QSize need;
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
      if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull()) continue;
      need = label->sizeHint();
      if (qobject_cast<const ElidedLabel*>(w)) need.setWidth(0);
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
      if (button->text().isEmpty()) continue;
      need = QSize(button->fontMetrics().horizontalAdvance(button->text()),
                   button->fontMetrics().height());
    } else {
      continue;
    }
    if (need.width() > w->width() || need.height() > w->height())
      out << QStringLiteral("%1 (%2x%3 in %4x%5)")
                 .arg(pathOf(w))
                 .arg(need.width())
                 .arg(need.height())
                 .arg(w->width())
                 .arg(w->height());
  }
  return out;
}
}  // namespace

void TestWStart::noticeStripHidesNothing_data() {
  QTest::addColumn<QString>("notice");
  QTest::addColumn<int>("height");
  // The longest notices: a folder that cannot be written, its path long and in many scripts,
  // and a full disk (their words as PendingSave gives them).
  const QString locked = QStringLiteral(
      "The fields where this happened are read-only now, and what you typed in them is kept on "
      "screen. Once the database can be written again, open the project anew: what you typed is "
      "saved then, and the fields take changes again.");
  const auto folder = [&locked](const QString& path) {
    return QStringLiteral("DB Error: the folder \"%1\" cannot be written, so nothing can be saved")
               .arg(path) +
           QLatin1Char('\n') + locked;
  };
  const QString latin = QStringLiteral(
      "/home/writer-with-a-long-name/Documents/Writing/Novels in progress/The second draft of "
      "the long novel/Backups and old versions of the story database/Narvex");
  const QString scripts = QStringLiteral(
      "/home/writer/المستندات/مشاريع القصص الطويلة/我的小说/第二稿的备份文件夹/"
      "\U0001F4DA\U0001F30D 草稿和旧版本 \U0001F680/Narvex");
  const QString full =
      QStringLiteral("DB Error: database or disk is full\n") +
      QStringLiteral(
          "The disk that holds the database is full. What you typed is kept on screen, and "
          "saved once there is room again: free some space on that disk, for instance by "
          "deleting or moving files you no longer need.");
  for (const int height : {1000, 800}) {
    QTest::addRow("long path, %d", height) << folder(latin) << height;
    QTest::addRow("path in Arabic, Chinese and emoji, %d", height) << folder(scripts) << height;
    // Wider than the window, without a blank.
    QTest::addRow("folder path unbroken, %d", height)
        << folder(QString(latin).remove(QLatin1Char(' ')).repeated(2)) << height;
    QTest::addRow("full disk, %d", height) << full << height;
  }
}

// The strip that tells why typing is not saved stands over nothing the writer reads (the
// logo, the tagline, the project's title, the pages, the help) and has a room of its own that
// is there with it and without it: nothing moves when it comes or goes. It shows as much of
// its text as two lines hold, cut with "…", and the whole text when pointed at.
void TestWStart::noticeStripHidesNothing() {
  QFETCH(QString, notice);
  QFETCH(int, height);
  m_window->resize(1280, height + m_window->height() - content()->height());
  QTRY_COMPARE(content()->size(), QSize(1280, height));
  const QRect before(content()->mapTo(m_window, QPoint(0, 0)), content()->size());
  QLabel* strip = m_window->lblSaveNotice;
  m_window->showSaveNotice(notice);
  QTRY_VERIFY(strip->isVisible());
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::processEvents();
  const auto inWindow = [this](const QWidget* w) {
    return QRect(w->mapTo(m_window, QPoint(0, 0)), w->size());
  };
  QCOMPARE(inWindow(content()), before);
  for (const QWidget* read : std::initializer_list<const QWidget*>{
           m_window->cnvLogo, m_window->Label1, m_window->lblStoryCaption, m_window->tpMain,
           m_window->ctHTML, m_window->menuBar(), m_window->btnAddUpdate})
    QVERIFY2(!inWindow(strip).intersects(inWindow(read)), qPrintable(read->objectName()));
  // Two lines of its font within its room.
  QVERIFY(strip->contentsRect().height() >= 2 * strip->fontMetrics().lineSpacing());
  QCOMPARE(strip->toolTip(), notice);
  Shots::take(m_window, QStringLiteral("notice-%1")
                            .arg(QTest::currentDataTag())
                            .replace(QLatin1Char(' '), QLatin1Char('-'))
                            .remove(QLatin1Char(',')));
  m_window->showSaveNotice(QString());
  QTRY_VERIFY(strip->isHidden());
  QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QApplication::processEvents();
  QCOMPARE(inWindow(content()), before);
}

void TestWStart::everyTextShowsWhole_data() {
  QTest::addColumn<QString>("window");
  for (const char* name :
       {"main window", "help text editor", "large text editor", "trait switch", "story examples"})
    QTest::newRow(name) << QString::fromLatin1(name);
}

// Every label and button shows its whole text in the font the desktop has, not only in the
// one the design was drawn with: on every page and sub-page of the main window, and in its
// dialogs and popovers.
void TestWStart::everyTextShowsWhole() {
  QFETCH(QString, window);
  QStringList cut;
  if (window == QLatin1String("main window")) {
    TabPanel* main = m_window->tpMain;
    cut << cutTexts(m_window);
    for (int page = 0; page < main->count(); ++page) {
      main->setCurrentIndex(page);
      cut << cutTexts(main->widget(page));
      for (TabPanel* panel : main->widget(page)->findChildren<TabPanel*>()) {
        const int shown = panel->currentIndex();
        for (int sub = 0; sub < panel->count(); ++sub) {
          panel->setCurrentIndex(sub);
          cut << cutTexts(main->widget(page));
        }
        panel->setCurrentIndex(shown);
      }
    }
  } else {
    QPointer<QWidget> shown;
    if (window == QLatin1String("help text editor")) {
      shown = new dlgEdit(m_window);
      shown->show();
    } else if (window == QLatin1String("large text editor")) {
      shown = dlgEditBig::instance();
      shown->show();
    } else if (window == QLatin1String("trait switch")) {
      shown = new dlgSwitchCharacterTrait(m_window);
      shown->show();
    } else {
      auto* examples = new wPopoverStoryExamples(m_window);
      examples->showPopover(m_window->btnAddUpdate, 2);
      shown = examples;
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    cut << cutTexts(shown);
    shown->close();
    delete shown.data();
  }
  cut.removeDuplicates();
  QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestWStart::timers() {
  QTimer* hint = m_window->timerHint;
  QVERIFY(hint->isSingleShot());
  QCOMPARE(hint->interval(), 10000);
  QTimer* update = m_window->timerUpdate;
  QVERIFY(update->isSingleShot());
  QCOMPARE(update->interval(), 1000);
  QVERIFY(!update->isActive());

  // Each run fires once: the hint area hides, the save button comes back.
  m_window->tpMain->setCurrentIndex(3);
  m_window->taHint->setVisible(true);
  QSignalSpy hintFired(hint, &QTimer::timeout);
  hint->start(30);
  QTRY_COMPARE(hintFired.count(), 1);
  QVERIFY(!m_window->taHint->isVisible());

  // With a project open away from the first page the rest ends in "Update!".
  Globals::nx->id = 1;
  m_window->btnAddUpdate->setText(QStringLiteral("Saving project ..."));
  m_window->btnAddUpdate->setEnabled(false);
  QSignalSpy updateFired(update, &QTimer::timeout);
  update->start();
  QTRY_COMPARE(updateFired.count(), 1);
  Globals::nx->id = 0;
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update!"));
  QVERIFY(m_window->btnAddUpdate->isEnabled());
  QTest::qWait(1300);
  QCOMPARE(updateFired.count(), 1);
  QCOMPARE(hintFired.count(), 1);
}

void TestWStart::returnPressesTheDefaultButton() {
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
  QSignalSpy saved(m_window->btnAddUpdate, &QPushButton::clicked);

  m_window->StoryTitle->setFocus();
  QTest::keyClick(m_window->StoryTitle, Qt::Key_Return);
  QCOMPARE(saved.count(), 1);

  // A text area takes Return as a line break.
  m_window->StoryIdea->setFocus();
  QTest::keyClicks(m_window->StoryIdea, QStringLiteral("a"));
  QTest::keyClick(m_window->StoryIdea, Qt::Key_Return);
  QCOMPARE(saved.count(), 1);
  QCOMPARE(m_window->StoryIdea->toPlainText(), QStringLiteral("a\n"));

  // On the weaving page the card's button is the default while it takes presses.
  m_window->tpMain->setCurrentIndex(8);
  QSignalSpy action(m_window->btnAction, &QPushButton::clicked);
  m_window->whatHeadline->setFocus();
  QTest::keyClick(m_window->whatHeadline, Qt::Key_Return);
  QCOMPARE(action.count(), 0);  // disabled: the save button
  QCOMPARE(saved.count(), 2);
  m_window->btnAction->setEnabled(true);
  QTest::keyClick(m_window->whatHeadline, Qt::Key_Enter);
  QCOMPARE(action.count(), 1);
  QCOMPARE(saved.count(), 2);
  m_window->btnAction->setEnabled(false);
  m_window->StoryIdea->clear();
}

void TestWStart::typedPremiseSurvivesASave() {
  m_messages->clear();
  m_window->tpMain->setCurrentIndex(5);
  Globals::nx = std::make_unique<Narvex>();
  Globals::nx->StoryData[0] = QStringLiteral("Premise test");
  QVERIFY(Globals::nx->InsertData());
  m_window->StoryTitle->setText(QStringLiteral("Premise test"));
  m_window->taPremise->setFocus();
  QTest::keyClicks(m_window->taPremise, QStringLiteral("Two rivals <share> a boat"));
  // Update! stores the premise as the window shows it.
  m_window->btnAddUpdate->click();
  auto q = Globals::db->query(QStringLiteral("SELECT Premise FROM Narvex WHERE id=?"),
                              {Globals::nx->id});
  QVERIFY(q.next());
  QCOMPARE(q.value(QStringLiteral("Premise")).toString(),
           QStringLiteral("Two rivals <share> a boat"));
  QVERIFY(m_messages->entries().isEmpty());
  m_window->taPremise->clear();
  m_window->StoryTitle->clear();
  // Away from the first page the save button rests a moment.
  QTRY_VERIFY(m_window->btnAddUpdate->isEnabled());
}

void TestWStart::viewReadsTheWindow() {
  NarvexView* view = NarvexView::current();
  QVERIFY(view);
  m_window->StoryTitle->setText(QStringLiteral("A <title>"));
  QCOMPARE(view->storyDataText(0), QStringLiteral("A <title>"));
  QCOMPARE(view->storyDataText(7), QString());
  m_window->sbtnMainCharacter[2]->setSelectedIndex(1);
  QCOMPARE(view->mainCharacterAnswer(2).chosen(), QStringLiteral("Internally (Be'er)"));
  QCOMPARE(view->plotAnswer(3).captions, (QStringList{"Good", "Bad"}));
  QCOMPARE(view->plotAnswer(3).selected, -1);
  QCOMPARE(view->throughlineLevel(1).caption(2), QStringLiteral("problem class"));
  QCOMPARE(view->throughlineRow(), 0);
  view->selectThroughlineRow(3);
  QCOMPARE(m_window->popThroughline->currentIndex(), 3);
  QCOMPARE(view->throughlineRow(), 3);
  view->selectThroughlineRow(0);
  m_window->sbtnMainCharacter[2]->setSelectedIndex(-1);
  m_window->StoryTitle->setText(QString());
}

void TestWStart::grabPages() {
  // Pictures of every page for a look by eye: NARVEX_SHOTS=<folder>. At the design size
  // page<n>.png; at the minimum size and maximised also every sub-page, as
  // min-page<n>[-<panel>-<k>].png and max-...
  if (Shots::folder().isEmpty()) QSKIP("NARVEX_SHOTS not set");
  const auto grab = [&](const QString& name) {
    QTest::qWait(50);
    QVERIFY(Shots::take(m_window, name));
    // A page that scrolls is shown at its end too.
    for (QScrollArea* area : m_window->tpMain->findChildren<QScrollArea*>()) {
      QScrollBar* bar = area->verticalScrollBar();
      if (!area->isVisible() || !bar->isVisible()) continue;
      bar->setValue(bar->maximum());
      QTest::qWait(50);
      QVERIFY(Shots::take(m_window, name + QStringLiteral("-end")));
      bar->setValue(0);
    }
  };
  for (int page = 0; page < m_window->tpMain->count(); ++page) {
    m_window->tpMain->setCurrentIndex(page);
    grab(QStringLiteral("page%1").arg(page));
  }
  const int frame = m_window->height() - content()->height();
  for (const QString& size : {QStringLiteral("min"), QStringLiteral("max")}) {
    if (size == QLatin1String("min")) {
      m_window->resize(1280, 800 + frame);
      QTRY_COMPARE(content()->size(), QSize(1280, 800));
    } else {
      m_window->showMaximized();
      QTRY_VERIFY(m_window->windowState() & Qt::WindowMaximized);
    }
    for (int page = 0; page < m_window->tpMain->count(); ++page) {
      m_window->tpMain->setCurrentIndex(page);
      const QString name = size + QStringLiteral("-page%1").arg(page);
      grab(name);
      for (TabPanel* panel : m_window->tpMain->widget(page)->findChildren<TabPanel*>()) {
        const int shown = panel->currentIndex();
        for (int sub = 0; sub < panel->count(); ++sub) {
          panel->setCurrentIndex(sub);
          grab(name + QStringLiteral("-%1-%2").arg(panel->objectName()).arg(sub));
        }
        panel->setCurrentIndex(shown);
      }
    }
  }
  m_window->showNormal();
}

QTEST_MAIN(TestWStart)
#include "tst_wstart.moc"
