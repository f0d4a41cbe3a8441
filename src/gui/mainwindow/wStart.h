#pragma once

#include "core/app/OpResult.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class BigScreenLabel;
namespace ProjectStore {
class ProjectRecord;
}
class CompactLayout;
class CharactersPage;
class EncodingPage;
class HtmlView;
class LinkLabel;
class MainWindowView;
class NarrativePage;
class OverallStoryPage;
class Page;
class PageBuilder;
class PremisePage;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QTreeWidget;
class RadioGroup;
class ReportPage;
class StoryDataPage;
class TabPanel;
class ThroughlinesPage;
class MainCharacterPage;
class WeavingPage;
class ctCallAI;
class ctCardboard;
class ctCharacter;
class ctEncDecDB;
class ctGenre;
class ctHelp;
class ctNarrativeDevice;
class ctPOP;
class ctPOV;
class ctWeaving;
class nxBtnStoryExamples;
class nxGroupBox;
class nxSBTNAnswerMC;
class nxSBTNAnswerPlot;
class nxSBTNAnswerProblem;
class nxTextArea;
class nxTextField;

// The main window: the page tabs tpMain with the ten pages, the help panel at the right,
// the caption line, the project buttons along the bottom and the two timers. It is built
// once, on first use, through instance(). Each page is its own class (a Page), which
// empties, loads and refreshes its own controls and asks for help through its one signal;
// the window hands that work to the pages in tab order and keeps what is its own. It keeps
// the named controls of the pages as pointers into them, so other code reads
// wStart::instance()->sbtnOverall[3] as the window's own control.
//
// At the start of a run the window comes through open() instead: it is shown with its
// frame and the Story Data page, and the other nine pages are built right after its first
// paint (or as soon as the writer presses a key or a button, or anything asks for the
// window through instance()). prepare() builds it ahead, hidden, a page at a time while
// the start window waits. Every way ends with the same window.
class wStart final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(wStart)
public:
  // Shows the notice in lblSaveNotice; an empty text takes the strip away. PendingSave's
  // notice view. While it is empty the strip tells of a read another program's lock stopped.
  void showSaveNotice(const QString& notice);

  // The window with all its pages; builds what is missing first.
  static wStart* instance();
  // True when the window has been created (without creating it).
  static bool exists();
  // The start of a run: shows the window as soon as its first page stands, and builds the
  // other pages after the first paint, in the writer's pauses.
  static wStart* open();
  // Builds the window ahead, hidden, one page per turn of the event loop.
  static wStart* prepare();
  // Builds the frame and the first page, hidden and without data, while the database
  // opens; their data comes with the first of the calls above.
  static wStart* prebuild();
  ~wStart() override;

  // True once every page has been built and has run its opening.
  bool pagesBuilt() const;

  // Makes the window visible and brings it to the front, with the keys in the story title.
  void Show();

  // Loads the stored project whose key Globals::nx->id holds into the model and the pages:
  // its row is read once and each page, in tab order, takes its own columns. A project is
  // opened whole or not at all: when another program's lock stops a read of the opening, the
  // pages empty again, no project is open (nothing can be typed into it or stored for it),
  // the caption and the pages say that it could not be opened yet, and it opens by itself as
  // soon as reads get through (or at the writer's next press on it).
  void DBDisplayProject();
  // The project chosen whose opening waits for another program's lock to end; 0 for none.
  qint64 unopenedProject() const { return m_unopened; }
  // Back to no open project: a fresh model and every page and panel empty, each page in tab
  // order emptying its own; writes nothing. forOpen: a DBDisplayProject follows at once, so
  // the character panels keep their notes for it to replace (or empty) instead of emptying
  // them twice.
  void ClearFields(bool forOpen = false);
  // Fills the project list in the order (a listed column, a blank, ASC or DESC).
  void DBShowProjects(const QString& order);
  // A save found the open project gone (deleted elsewhere): drops what was not written yet,
  // then says so once and closes the project, the list read anew. Only the first call of
  // one close counts; message and explanation (empty: the plain box) replace the usual
  // words.
  void ProjectGone(const QString& message = QString(), const QString& explanation = QString());
  // The project list's events.
  void lbProject_Opening();
  void lbProject_HeaderPressed(int column);
  void lbProject_SelectionChanged();

  // The weaving page writes its headline and notes only while true.
  bool UpdateFld = false;

  // The frame.
  TabPanel* tpMain = nullptr;
  ctHelp* ctHTML = nullptr;
  QLabel* lblStoryCaption = nullptr;
  QPushButton* btnAddUpdate = nullptr;
  QPushButton* btnDelete = nullptr;
  QLabel* cnvLogo = nullptr;
  QLabel* lblVersion = nullptr;
  QPushButton* btnExport = nullptr;
  QLabel* Label1 = nullptr;
  // Says why what was typed is not stored yet and what becomes of it (PendingSave::notice()),
  // in two lines of the status bar below the content (whole in its tool tip); hidden while
  // nothing waits after a failure, its room kept. It takes no input and stops nothing.
  QLabel* lblSaveNotice = nullptr;
  QTimer* timerUpdate = nullptr;
  // The hidden database maintenance panel; never made visible.
  ctEncDecDB* ctEncDecDB1 = nullptr;

  // The pages, in the order of their tabs.
  StoryDataPage* storyDataPage = nullptr;
  MainCharacterPage* mainCharacterPage = nullptr;
  OverallStoryPage* overallStoryPage = nullptr;
  ThroughlinesPage* throughlinesPage = nullptr;
  NarrativePage* narrativePage = nullptr;
  PremisePage* premisePage = nullptr;
  CharactersPage* charactersPage = nullptr;
  EncodingPage* encodingPage = nullptr;
  WeavingPage* weavingPage = nullptr;
  ReportPage* reportPage = nullptr;

  // The large-text labels of pages 0 to 3.
  std::array<BigScreenLabel*, 6> lblBigScreen{};
  // Story Data.
  nxTextField* StoryTitle = nullptr;
  nxTextArea* StoryIdea = nullptr;
  nxTextArea* MainCharacter = nullptr;
  nxTextArea* ImpactCharacter = nullptr;
  LinkLabel* lblAIURL = nullptr;
  nxTextField* AIURL = nullptr;
  QTreeWidget* lbProject = nullptr;
  // Main Character and Overall Story.
  std::array<nxSBTNAnswerMC*, 4> sbtnMainCharacter{};
  QPlainTextEdit* QMCNotes = nullptr;
  QPushButton* btnPromptDynamicsMC = nullptr;
  nxBtnStoryExamples* btnExamplesMCDynamics = nullptr;
  std::array<nxSBTNAnswerPlot*, 4> sbtnPlot{};
  QPlainTextEdit* QStoryNotes = nullptr;
  QPushButton* btnPromptDynamicsOS = nullptr;
  nxBtnStoryExamples* btnExamplesOSDynamics = nullptr;
  // Throughlines.
  std::array<QLabel*, 4> lblOverall{};
  std::array<nxSBTNAnswerProblem*, 4> sbtnOverall{};
  QPlainTextEdit* QProblemNotes = nullptr;
  QComboBox* popThroughline = nullptr;
  QPlainTextEdit* taHint = nullptr;
  QTimer* timerHint = nullptr;  // the Throughlines page's: it hides taHint
  std::array<QPushButton*, 4> btnExplain{};
  QPushButton* btnConstructTL = nullptr;
  QPushButton* btnPromptTL = nullptr;
  nxBtnStoryExamples* btnExamplesTL = nullptr;
  // Narrative.
  TabPanel* tpNarrative = nullptr;
  ctGenre* ctGenre1 = nullptr;
  ctNarrativeDevice* ctNarrativeDevice1 = nullptr;
  ctPOP* ctPOP1 = nullptr;
  ctPOV* ctPOV1 = nullptr;
  // Premise.
  QPlainTextEdit* taPremise = nullptr;
  QPlainTextEdit* taPremisePrompt = nullptr;
  ctCallAI* ctCallAIPremise = nullptr;
  // Characters.
  TabPanel* tpArchetypes = nullptr;
  std::array<ctCharacter*, 8> ctCharacters{};
  QPushButton* btnATDefaultSaved = nullptr;
  // Encoding and Weaving.
  ctCardboard* ctCardboard1 = nullptr;
  ctWeaving* ctWeaving1 = nullptr;
  nxGroupBox* gbWeavingInfo = nullptr;
  QLineEdit* whatHeadline = nullptr;
  QTextEdit* whatNotes = nullptr;
  QPushButton* btnAction = nullptr;
  // The report.
  HtmlView* nxHTML = nullptr;
  QPushButton* Button2 = nullptr;
  RadioGroup* rgNX = nullptr;

  // Handlers of the window and of the frame's controls.
  // Maximises the window and gives the eight character panels their slots.
  void Event_Opening();
  // Closing the window ends the application (closeEvent has written what the panels held
  // unwritten first).
  void Event_Closing();
  // The save button's caption, the loading of the page shown (its activated()), then its
  // help.
  void tpMain_PanelChanged(int index);
  // The help panel starts with the Story Data help.
  void tpMain_Opening();
  // A press on the tabs shows the help of the page shown again.
  void tpMain_MouseDown();
  void btnAddUpdate_Pressed();
  // Update!'s row of a project has been stored (at once, or once another program's lock
  // ended): the project list and, while it is open, the caption line name it by the title
  // stored.
  void projectRowStored(qint64 project, const QString& title);
  void btnDelete_Pressed();
  void lblVersion_Opening();
  void btnExport_Pressed();
  // The save button reads "Update!" and takes presses again.
  void timerUpdate_Action();
  // The "..." links: a pointing finger over them, a press opens the text area beside
  // the link in the large text editor.
  void lblBigScreen_MouseEnter(int index);
  void lblBigScreen_MouseExit(int index);
  void lblBigScreen_MouseDown(int index);
  // The help of a page (0 to 9); on the Throughlines and Narvex pages the page is
  // refreshed first. Reaches the help panel only while no Page::QuietHelp lives.
  void GetPanelHelpText(int page);
  void tpArchetypes_PanelChanged(int /*index*/) {}

  // The pages in tab order; a page not built yet is null.
  std::array<Page*, 10> pages() const;
  // The page at a tab's index; null outside the tabs or while that page is not built.
  Page* pageAt(int index) const;

  // Developer control, never shown: writes the version document.
  QPushButton* btnCreateVersionInfo = nullptr;
  void btnCreateVersionInfo_Pressed();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // allPages: builds the nine other pages at once (else they wait, see open()).
  // withData: runs the openings that read the database (else they wait, see prebuild()).
  explicit wStart(bool allPages, bool withData = true);
  // Builds the frame and the first page on the window's content.
  void CreateControls(QWidget* central);
  void createFrame(QWidget* central);
  // The notice strip lblSaveNotice, hidden, in the status bar.
  void createNoticeStrip();
  // Another program's lock stopped a read: the strip says so until reads get through again
  // (DbReads probes for that).
  void readLocked();
  void showNotice();
  // The frame's and the first page's openings, once.
  void runOpenings();
  // Builds the page of one of the later tabs (see PageBuilder).
  void buildPage(int tab);
  // Puts the window's own controls after those of the pages in the keyboard's order.
  void keepKeyboardOrder();
  // Builds every missing page (see PageBuilder); nothing while that runs already. The
  // window takes input before its later pages stand: every handler that reaches beyond
  // Story Data and the frame calls this first.
  void buildPages();
  // Wires an enlarge label to the window's handlers.
  void connectBigScreen(BigScreenLabel* label);
  // Once every page stands: their controls collected and wired, their openings, then the
  // window's opening.
  void completePages();
  void collectPageControls();
  void connectPages();
  void runPageOpenings();
  void ctEncDecDB1_Opening() {}
  // The one road of a page's help requests to the help panel, connected once per page.
  void connectHelp(Page* page);
  // Wires the handlers of navigation, the large-text links and what one page does to
  // another.
  void connectNavigation();
  // Prints the report shown, after the print dialog.
  void Button2_Pressed();

  // The project commands.
  void ExportNarvex();
  void connectProjectList();
  // Empties the project list and fills it in the order, as DBShowProjects does, leaving the
  // model alone.
  void fillProjectList(const QString& order);
  // The column and direction of the last click on a heading of the project list.
  int m_sortColumn = -1;
  bool m_sortDescending = false;
  // True from the moment a save finds the open project gone until it has been closed.
  bool m_projectGone = false;
  // True while the window's close writes what is pending.
  bool m_closing = false;
  // The opening of a project that waits for reads (see DBDisplayProject): the project, its
  // title as listed, which try of it is the last one, and the covers over the pages that say
  // so.
  qint64 m_unopened = 0;
  QString m_unopenedTitle;
  quint64 m_openingTry = 0;
  QList<QPointer<QWidget>> m_unopenedCovers;
  // Loads the project into the pages; false when a lock stopped a read and the opening has
  // been undone. The second form takes the project's row as read by readProjectRow.
  bool loadProject();
  bool loadProject(const OpResult& read, const std::optional<ProjectStore::ProjectRecord>& record);
  OpResult readProjectRow(qint64 project, std::optional<ProjectStore::ProjectRecord>& record);
  // The opening of the project was stopped: no project is open, the window says why, and
  // the opening is tried again once reads get through.
  void openingWaits(qint64 project);
  void retryOpening(qint64 project, quint64 attempt);
  // Shows (or takes away) the words that the project could not be opened yet, on the
  // caption and over the pages, which take no typing meanwhile.
  void showUnopened(bool unopened);
  // A press of the writer while a project waits to be opened: tries the reads at once (the
  // project opens when they get through). True when a project was waiting: the press then
  // does nothing else, since what it was to act on was not open.
  bool pressWhileUnopened();
  // While a large project is closed or opened from the list, what its busy display says at
  // each step of the pages' work; else empty. openingStep() makes such a step.
  QString m_openingStep;
  void openingStep() const;

  std::unique_ptr<MainWindowView> m_view;
  bool m_openingsRun = false;
  // What the strip shows: the write's notice first, else that a read was stopped.
  QString m_saveNotice;
  bool m_readLocked = false;
  // Builds the pages after Story Data in stages; a child of the window.
  PageBuilder* m_pageBuilder = nullptr;
  CompactLayout* m_compact = nullptr;
};
