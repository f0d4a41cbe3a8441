#include "gui/mainwindow/wStart.h"

#include "gui/app/App.h"
#include "gui/app/MainMenuBar.h"
#include "gui/app/ctEncDecDB.h"
#include "gui/characters/CharactersPage.h"
#include "gui/controls/ButtonFocus.h"
#include "gui/controls/ElidedLabel.h"
#include "gui/controls/Page.h"
#include "gui/controls/Widgets.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"
#include "gui/document/SaveQuestion.h"
#include "gui/editors/BigScreenLabel.h"
#include "gui/editors/ctHelp.h"
#include "gui/encoding/EncodingPage.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/mainwindow/CompactLayout.h"
#include "gui/mainwindow/MainWindowView.h"
#include "gui/mainwindow/PageBuilder.h"
#include "gui/narrativespace/NarrativePage.h"
#include "gui/placement/PageScroll.h"
#include "gui/placement/ScreenFit.h"
#include "gui/placement/TabPanel.h"
#include "gui/placement/WindowPlace.h"
#include "gui/projects/ReportPage.h"
#include "gui/projects/StoryDataPage.h"
#include "gui/questions/MainCharacterPage.h"
#include "gui/questions/OverallStoryPage.h"
#include "gui/questions/PremisePage.h"
#include "gui/questions/ThroughlinesPage.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "gui/report/HtmlView.h"
#include "gui/text/AltKeys.h"
#include "gui/text/ReturnKeyFilter.h"
#include "gui/text/TabMovesOn.h"
#include "gui/text/nxTextField.h"
#include "gui/weaving/WeavingPage.h"

#include "core/app/Db.h"
#include "core/app/DbReads.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/app/Logos.h"
#include "core/model/Narvex.h"
#include "core/pages/HelpRequest.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>

using namespace WindowPlace;

namespace {
QPointer<wStart> g_window;

// The content of the window at its design size, and the least it may shrink to.
constexpr QSize kDesignSize(1280, 1000);
constexpr QSize kMinimumSize(1280, 800);
constexpr int kMaximumSide = 32000;
constexpr int kLeastHelpWidth = 300;
}  // namespace

wStart* wStart::instance() {
  if (!g_window) g_window = new wStart(true);
  g_window->buildPages();
  return g_window;
}

bool wStart::exists() { return !g_window.isNull(); }

wStart* wStart::open() {
  if (!g_window) g_window = new wStart(false);
  wStart* window = g_window;
  window->runOpenings();
  window->m_pageBuilder->buildAfterFirstPaint();
  window->Show();
  return window;
}

wStart* wStart::prepare() {
  if (!g_window) g_window = new wStart(false);
  g_window->runOpenings();
  g_window->m_pageBuilder->buildStepwise();
  return g_window;
}

wStart* wStart::prebuild() {
  if (!g_window) {
    g_window = new wStart(false, false);
    g_window->ctHTML->prepareFonts();
  }
  return g_window;
}

wStart::wStart(bool allPages, bool withData) : QMainWindow(nullptr) {
  // Before any text area is made: each is set as it is polished.
  TabMovesOn::install();
  ButtonFocus::install();
  AltKeys::install();
  setObjectName(QStringLiteral("wStart"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Narvex"));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setMenuBar(MainMenuBar::instance());

  // The controls lie on the content at its design size. In less room than 1280 x 800 the
  // pages and the help panel give way while the bottom row stays in view (CompactLayout);
  // in less room than the content needs at all, it scrolls as a whole.
  auto* central = new QWidget();
  central->setObjectName(QStringLiteral("central"));
  central->resize(kDesignSize);
  central->setMaximumSize(kMaximumSide, kMaximumSide);
  setOrigin(central, {0, 0});
  auto* content = new PageScroll(central, this);
  content->setObjectName(QStringLiteral("content"));
  setCentralWidget(content);
  // Below the content the status bar holds the notice strip (see lblSaveNotice): its room is
  // always there, so nothing the writer points at moves when a notice comes or goes.
  createNoticeStrip();
  setMaximumSize(kMaximumSide, kMaximumSide);
  // The window opens at its design size and keeps its least size as far as its screen has
  // the room, centred on the main screen.
  const QSize bars(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
  ScreenFit::attach(this, kDesignSize + bars, kMinimumSize + bars, ScreenFit::Sizing::Resizable);

  CreateControls(central);
  m_compact = new CompactLayout(content, ctHTML, tpMain, kLeastHelpWidth, kMinimumSize.height());
  m_view = std::make_unique<MainWindowView>(this);
  m_pageBuilder = new PageBuilder(
      this, [this] { runOpenings(); }, [this](int tab) { buildPage(tab); },
      [this] { completePages(); });
  ReturnKeyFilter::install(this);
  Dialogs::setProjectGoneHandler([this] { ProjectGone(); });
  PendingSave::setNoticeView([this](const QString& notice) { showSaveNotice(notice); });
  Dialogs::setReadLockedHandler([this] { readLocked(); });
  connect(&DbReads::instance(), &DbReads::lockedChanged, this, [this] { readLocked(); });
  if (withData) runOpenings();
  if (allPages) buildPages();
}

wStart::~wStart() {
  Dialogs::setProjectGoneHandler({});
  Dialogs::setReadLockedHandler({});
  PendingSave::setNoticeView({});
}

void wStart::CreateControls(QWidget* central) {
  tpMain = new TabPanel(central);
  place(tpMain, QStringLiteral("tpMain"), QRect(20, 82, 838, 873), L | T | B);
  tpMain->addPages({QStringLiteral("Story Data"), QStringLiteral("Main Character"),
                    QStringLiteral("Overall Story"), QStringLiteral("Throughlines"),
                    QStringLiteral("Narrative"), QStringLiteral("Premise"),
                    QStringLiteral("Characters"), QStringLiteral("Encoding"),
                    QStringLiteral("Weaving"), QStringLiteral("Narvex")});

  storyDataPage = new StoryDataPage(tpMain->page(0));
  tpMain->setCurrentIndex(0);
  const StoryDataPage& sd = *storyDataPage;
  // The enlarge labels of this page take clicks before the later pages stand.
  for (BigScreenLabel* label : sd.lblBigScreen) connectBigScreen(label);
  StoryTitle = sd.StoryTitle;
  StoryIdea = sd.StoryIdea;
  MainCharacter = sd.MainCharacter;
  ImpactCharacter = sd.ImpactCharacter;
  lblAIURL = sd.lblAIURL;
  AIURL = sd.AIURL;
  lbProject = sd.lbProject;
  connectProjectList();

  createFrame(central);
  connectHelp(storyDataPage);
}

std::array<Page*, 10> wStart::pages() const {
  return {storyDataPage, mainCharacterPage, overallStoryPage, throughlinesPage, narrativePage,
          premisePage,   charactersPage,    encodingPage,     weavingPage,      reportPage};
}

Page* wStart::pageAt(int index) const {
  const std::array<Page*, 10> all = pages();
  return index >= 0 && index < int(all.size()) ? all[size_t(index)] : nullptr;
}

void wStart::connectHelp(Page* page) {
  connect(page, &Page::helpRequested, this,
          [this](const HelpRequestPtr& request) { ctHTML->setD(request); });
}

void wStart::buildPage(int tab) {
  QWidget* page = tpMain->page(tab);
  switch (tab) {
    case 1:
      mainCharacterPage = new MainCharacterPage(page);
      break;
    case 2:
      overallStoryPage = new OverallStoryPage(page);
      break;
    case 3:
      throughlinesPage = new ThroughlinesPage(page);
      break;
    case 4:
      narrativePage = new NarrativePage(page);
      break;
    case 5:
      premisePage = new PremisePage(page);
      break;
    case 6:
      charactersPage = new CharactersPage(page);
      break;
    case 7:
      encodingPage = new EncodingPage(page);
      break;
    case 8:
      weavingPage = new WeavingPage(page);
      break;
    case 9:
      reportPage = new ReportPage(page);
      break;
    default:
      break;
  }
  Page* made = pageAt(tab);
  if (!made) return;
  connectHelp(made);
  keepKeyboardOrder();
  // Built after its tab was chosen (for what that choice runs): shown with it.
  if (page->isVisible()) made->show();
}

void wStart::keepKeyboardOrder() {
  // A page is built when it is first needed, after the help and the window's buttons, and its
  // controls come after theirs in the keyboard's order. The window's own controls go back
  // behind every page's, in their order: Tab from the page tabs enters the page shown, and
  // from its last control goes on to the help and the buttons, as if all had been built with
  // the window.
  QWidget* bar = tpMain->tabBar();
  QWidget* lastOfPages = bar;
  QList<QWidget*> own;
  for (QWidget* w = bar->nextInFocusChain(); w != bar; w = w->nextInFocusChain()) {
    if (w->window() != this || w->focusPolicy() == Qt::NoFocus || w->focusProxy()) continue;
    if (tpMain->isAncestorOf(w))
      lastOfPages = w;
    else
      own << w;
  }
  QWidget* after = lastOfPages;
  for (QWidget* w : own) {
    QWidget::setTabOrder(after, w);
    after = w;
  }
}

void wStart::buildPages() { m_pageBuilder->buildAll(); }

bool wStart::pagesBuilt() const { return m_pageBuilder->isDone(); }

void wStart::completePages() {
  collectPageControls();
  m_compact->update();
  connectPages();
  runPageOpenings();
  Event_Opening();
  // The hint timer runs from the moment the window is complete.
  timerHint->start();
}

void wStart::createFrame(QWidget* central) {
  ctHTML = new ctHelp(central);
  place(ctHTML, QStringLiteral("ctHTML"), QRect(870, 20, 390, 967), L | T | R | B);
  // Narrower, a help text no longer reads well: it folds away instead (CompactLayout).
  ctHTML->setMinimumWidth(kLeastHelpWidth);
  ctHTML->setHtml(QString());

  // It shows the project's title as typed, never as markup, and a title too long for the
  // line ends with "…".
  lblStoryCaption = new ElidedLabel(
      QStringLiteral("No current project selected - please insert or select one!"), central);
  place(lblStoryCaption, QStringLiteral("lblStoryCaption"), QRect(82, 48, 776, 22), L | T);
  setFontSize(lblStoryCaption, 18, true);
  Widgets::growToText(lblStoryCaption);
  setTextColor(lblStoryCaption, QColor(0xFF, 0x26, 0x00));

  btnAddUpdate = addButton(central, QStringLiteral("btnAddUpdate"), QStringLiteral("Insert!"),
                           QRect(708, 967, 150, 20), L | B);
  btnAddUpdate->setDefault(true);
  btnDelete = addButton(central, QStringLiteral("btnDelete"), QStringLiteral("Delete ..."),
                        QRect(586, 967, 100, 20), L | B);
  btnDelete->setEnabled(false);

  cnvLogo = new QLabel(central);
  cnvLogo->setPixmap(QPixmap::fromImage(NarvexLogoNeu050x050()));
  place(cnvLogo, QStringLiteral("cnvLogo"), QRect(20, 20, 50, 50), L | T);
  cnvLogo->setFocusPolicy(Qt::NoFocus);

  lblVersion = addLabel(central, QStringLiteral("lblVersion"), QStringLiteral("Version"),
                        QRect(20, 967, 350, 20), L | B);
  setFontSize(lblVersion, 10);
  setTextColor(lblVersion, QColor(0x91, 0x91, 0x91));

  btnExport = addButton(central, QStringLiteral("btnExport"), QStringLiteral("Import ..."),
                        QRect(474, 967, 100, 20), L | B);
  Label1 = addLabel(central, QStringLiteral("Label1"),
                    QStringLiteral("Explore characters, plot, theme, and conflict from four "
                                   "perspectives and build a Grand Argument Story"),
                    QRect(82, 20, 776, 20));

  timerUpdate = new QTimer(this);
  timerUpdate->setObjectName(QStringLiteral("timerUpdate"));
  timerUpdate->setSingleShot(true);
  timerUpdate->setInterval(1000);

  ctEncDecDB1 = new ctEncDecDB(central);
  place(ctEncDecDB1, QStringLiteral("ctEncDecDB1"), QRect(20, 967, 272, 26), L | B);
  ctEncDecDB1->setVisible(false);

  btnCreateVersionInfo = addButton(central, QStringLiteral("btnCreateVersionInfo"),
                                   QStringLiteral("Version!"), QRect(382, 967, 80, 20), L | B);
  btnCreateVersionInfo->setToolTip(QStringLiteral("Create Version Info"));
  btnCreateVersionInfo->setVisible(false);
  btnCreateVersionInfo->setEnabled(false);
  btnCreateVersionInfo->setFocusPolicy(Qt::NoFocus);

  tabOrder({tpMain, ctHTML, btnAddUpdate, btnDelete, btnExport});

  connect(tpMain, &QTabWidget::currentChanged, this, &wStart::tpMain_PanelChanged);
  tpMain->tabBar()->installEventFilter(this);
  connect(btnAddUpdate, &QPushButton::clicked, this, &wStart::btnAddUpdate_Pressed);
  connect(btnDelete, &QPushButton::clicked, this, &wStart::btnDelete_Pressed);
  connect(btnExport, &QPushButton::clicked, this, &wStart::btnExport_Pressed);
  connect(timerUpdate, &QTimer::timeout, this, &wStart::timerUpdate_Action);
  connect(btnCreateVersionInfo, &QPushButton::clicked, this, &wStart::btnCreateVersionInfo_Pressed);
  connect(&OpenDocument::instance(), &OpenDocument::projectRowStored, this,
          &wStart::projectRowStored);
}

void wStart::createNoticeStrip() {
  auto* strip = new ElidedLabel(QString());
  lblSaveNotice = strip;
  lblSaveNotice->setObjectName(QStringLiteral("lblSaveNotice"));
  // Two lines of it, whatever it says: the rest, cut, is in its tool tip.
  strip->setLines(2);
  lblSaveNotice->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblSaveNotice->setFocusPolicy(Qt::NoFocus);
  lblSaveNotice->setStyleSheet(QStringLiteral(
      "#lblSaveNotice { background: #FFF3C4; color: #000000; border: 1px solid #D4A017; "
      "border-radius: 3px; margin: 1px 20px; padding: 0px 8px; }"));
  setFontSize(lblSaveNotice, 11);
  lblSaveNotice->ensurePolished();
  // The room stays as high as the strip while the strip is hidden.
  auto* room = new QWidget();
  room->setObjectName(QStringLiteral("noticeRoom"));
  auto* row = new QHBoxLayout(room);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(lblSaveNotice);
  room->setFixedHeight(lblSaveNotice->sizeHint().height());
  lblSaveNotice->hide();
  QStatusBar* bar = statusBar();
  bar->setSizeGripEnabled(false);
  bar->addWidget(room, 1);
}

void wStart::showSaveNotice(const QString& notice) {
  m_saveNotice = notice;
  showNotice();
}

void wStart::showNotice() {
  const QString notice = !m_saveNotice.isEmpty() ? m_saveNotice
                         : m_readLocked          ? readLockedMessage()
                                                 : QString();
  lblSaveNotice->setText(notice);
  lblSaveNotice->setToolTip(notice);
  lblSaveNotice->setVisible(!notice.isEmpty());
}

void wStart::readLocked() {
  // DbReads probes until reads get through, and its news takes the notice away again.
  m_readLocked = DbReads::instance().locked();
  showNotice();
}

void wStart::connectBigScreen(BigScreenLabel* label) {
  connect(label, &BigScreenLabel::MouseEnter, this, &wStart::lblBigScreen_MouseEnter);
  connect(label, &BigScreenLabel::MouseExit, this, &wStart::lblBigScreen_MouseExit);
  connect(label, &BigScreenLabel::MouseDown, this, &wStart::lblBigScreen_MouseDown);
}

void wStart::connectPages() {
  // Those of Story Data are connected with that page.
  for (size_t i = storyDataPage->lblBigScreen.size(); i < lblBigScreen.size(); ++i)
    connectBigScreen(lblBigScreen[i]);
  connect(ctEncDecDB1, &ctEncDecDB::Opening, this, &wStart::ctEncDecDB1_Opening);
  // An adopted example story is reloaded into the open project's pages.
  for (nxBtnStoryExamples* b : {btnExamplesMCDynamics, btnExamplesOSDynamics, btnExamplesTL})
    connect(b, &nxBtnStoryExamples::NarvexAdopted, this, &wStart::DBDisplayProject);
  // The adoption rewrote the signpost orders: the encoding board and its act cards start
  // afresh, so that no act card writes an old order back.
  for (nxBtnStoryExamples* b : {btnExamplesMCDynamics, btnExamplesOSDynamics, btnExamplesTL})
    connect(b, &nxBtnStoryExamples::NarvexAdopted, this, [this] { ctCardboard1->DisplayData(0); });
  // The details of the report show the characters' names and notes as stored.
  reportPage->setDetailsPanels(charactersPage);
  connectNavigation();
}

void wStart::collectPageControls() {
  const StoryDataPage& sd = *storyDataPage;
  lblBigScreen = {sd.lblBigScreen[0],
                  sd.lblBigScreen[1],
                  sd.lblBigScreen[2],
                  mainCharacterPage->lblBigScreen3,
                  overallStoryPage->lblBigScreen4,
                  throughlinesPage->lblBigScreen5};

  sbtnMainCharacter = mainCharacterPage->sbtnMainCharacter;
  QMCNotes = mainCharacterPage->QMCNotes;
  btnPromptDynamicsMC = mainCharacterPage->btnPromptDynamicsMC;
  btnExamplesMCDynamics = mainCharacterPage->btnExamplesMCDynamics;
  sbtnPlot = overallStoryPage->sbtnPlot;
  QStoryNotes = overallStoryPage->QStoryNotes;
  btnPromptDynamicsOS = overallStoryPage->btnPromptDynamicsOS;
  btnExamplesOSDynamics = overallStoryPage->btnExamplesOSDynamics;

  const ThroughlinesPage& tl = *throughlinesPage;
  lblOverall = tl.lblOverall;
  sbtnOverall = tl.sbtnOverall;
  QProblemNotes = tl.QProblemNotes;
  popThroughline = tl.popThroughline;
  taHint = tl.taHint;
  timerHint = tl.timerHint;
  btnExplain = tl.btnExplain;
  btnConstructTL = tl.btnConstructTL;
  btnPromptTL = tl.btnPromptTL;
  btnExamplesTL = tl.btnExamplesTL;

  tpNarrative = narrativePage->tpNarrative;
  ctGenre1 = narrativePage->ctGenre1;
  ctNarrativeDevice1 = narrativePage->ctNarrativeDevice1;
  ctPOP1 = narrativePage->ctPOP1;
  ctPOV1 = narrativePage->ctPOV1;

  taPremise = premisePage->taPremise;
  taPremisePrompt = premisePage->taPremisePrompt;
  ctCallAIPremise = premisePage->ctCallAIPremise;

  tpArchetypes = charactersPage->tpArchetypes;
  ctCharacters = charactersPage->ctCharacters;
  btnATDefaultSaved = charactersPage->btnATDefaultSaved;

  ctCardboard1 = encodingPage->ctCardboard1;
  ctWeaving1 = weavingPage->ctWeaving1;
  gbWeavingInfo = weavingPage->gbWeavingInfo;
  whatHeadline = weavingPage->whatHeadline;
  whatNotes = weavingPage->whatNotes;
  btnAction = weavingPage->btnAction;
  weavingPage->setWriteGuard(&UpdateFld);

  nxHTML = reportPage->nxHTML;
  Button2 = reportPage->Button2;
  rgNX = reportPage->rgNX;
}

void wStart::runOpenings() {
  if (m_openingsRun) return;
  m_openingsRun = true;
  // The frame and the first page exist: now their controls' own opening code runs.
  storyDataPage->runOpening();
  tpMain_Opening();
  lblVersion_Opening();
  ctEncDecDB1->RunOpening();
  // From here on the window answers the writer: no statement waits long for another program.
  if (Globals::db) Globals::db->setBusyTimeout(Db::ShortBusyTimeoutMs);
}

void wStart::runPageOpenings() {
  throughlinesPage->runOpening();
  premisePage->runOpening();
}

void wStart::Show() {
  // The keys start in the story title, the first field a writer fills. A window manager holds
  // a click on a window back until it has dealt with it, while the keys typed after the click
  // go on to the program: in the moments after the window opens the click into the title may
  // come after the first letter, which must find the title, not the tabs, waiting for it.
  StoryTitle->setFocus(Qt::ActiveWindowFocusReason);
  showMaximized();
  raise();
  activateWindow();
}

void wStart::tpMain_Opening() { ctHTML->setD(knowledgeHelpRequest(QStringLiteral("StoryData"))); }

void wStart::lblVersion_Opening() {
  lblVersion->setText(App::Version() + QStringLiteral(", DB version ") + Globals::dbversion);
}

void wStart::timerUpdate_Action() {
  // The caption of the state the window is in now: things may have changed within the second.
  btnAddUpdate->setText(!Globals::nx || Globals::nx->id < 1 ? QStringLiteral("Insert!")
                        : tpMain->currentIndex() == 0       ? QStringLiteral("Update and close!")
                                                            : QStringLiteral("Update!"));
  btnAddUpdate->setEnabled(true);
}

void wStart::closeEvent(QCloseEvent* event) {
  // Every way to end the run closes this window first (the quit item and its key, a signal
  // to end). What the panels hold unwritten goes in while the window still shows it, so that
  // a question this asks stands over the window; a second close meanwhile changes nothing.
  if (m_closing) {
    event->ignore();
    return;
  }
  m_closing = true;
  SaveQuestion::settle();
  m_closing = false;
  Event_Closing();
  QMainWindow::closeEvent(event);
}

bool wStart::eventFilter(QObject* watched, QEvent* event) {
  // A press on the tabs shows the help of the page selected at that moment and goes on.
  if (watched == tpMain->tabBar() && event->type() == QEvent::MouseButtonPress) tpMain_MouseDown();
  return QMainWindow::eventFilter(watched, event);
}
