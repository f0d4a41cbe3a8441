// The main window's page navigation, help routing, large-text links and the developer's
// version-document writer.
#include "gui/mainwindow/wStart.h"

#include "gui/app/App.h"
#include "gui/characters/CharactersPage.h"
#include "gui/controls/Page.h"
#include "gui/document/PendingSave.h"
#include "gui/editors/BigScreenLabel.h"
#include "gui/editors/ctHelp.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/placement/TabPanel.h"
#include "gui/projects/ReportPage.h"
#include "gui/report/HtmlView.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>

#include <optional>

namespace {

// The headline of the large text editor for each "..." link.
const char* const kBigScreenHeadlines[6] = {"Story Idea",
                                            "Main Character",
                                            "Impact Character",
                                            "Your notes and explanations: Main Character",
                                            "Your notes and explanations: Story",
                                            "Your notes and explanations: Theme"};
}  // namespace

void wStart::connectNavigation() {
  connect(tpArchetypes, &QTabWidget::currentChanged, this, &wStart::tpArchetypes_PanelChanged);
  connect(Button2, &QPushButton::clicked, this, &wStart::Button2_Pressed);
}

void wStart::Event_Opening() {
  setWindowState(windowState() | Qt::WindowMaximized);
  charactersPage->CollectCT();
  charactersPage->ShowCharacters();
  btnCreateVersionInfo->setVisible(false);
}

void wStart::Event_Closing() { QCoreApplication::exit(0); }

void wStart::tpMain_PanelChanged(int index) {
  buildPages();
  // Loading a page can pass help requests on (the throughline selector's replays, the act
  // cards); the page's own help comes last, and only that page is put on the panel.
  ctHelp::Hold help(ctHTML);
  // What was typed on the page before is written before the page shown loads; the report
  // says when it lacks what could not be written of the texts it shows.
  QString unsaved;
  if (index == PageNavigation::Report) unsaved = reportPage->flushShown();
  PendingSave::flushAll();
  if (const auto caption = PageNavigation::saveCaption(index, openProjectId()))
    btnAddUpdate->setText(*caption);
  {
    // A page shown under another program's lock reads what it can: once a read has been
    // stopped, none of the rest waits for the lock again (what waits reads once it ends).
    std::optional<Db::LockStop> stop;
    if (Globals::db) stop.emplace(*Globals::db);
    if (Page* page = pageAt(index)) page->activated();
    GetPanelHelpText(index);
  }
  if (!unsaved.isEmpty()) ReportPage::tellUnsaved(unsaved);
}

void wStart::tpMain_MouseDown() { GetPanelHelpText(tpMain->currentIndex()); }

void wStart::GetPanelHelpText(int page) {
  // The replayed choices ask for their help on the way; the page's help comes last.
  ctHelp::Hold help(ctHTML);
  if (Page* shown = pageAt(page)) shown->showHelp();
}

void wStart::Button2_Pressed() {
  // The report printed holds everything typed that it shows: what of that could not be
  // written stops the print, and what was written since the report was shown comes in.
  // Else the report shown is printed as it is: building a long one again held the print
  // dialog back for seconds.
  const bool typed = PendingSave::anyPending();
  if (const QString unsaved = reportPage->flushShown(); !unsaved.isEmpty()) {
    Globals::MsgBox(QStringLiteral("The report was not printed"),
                    QStringLiteral("What you typed could not be saved, so the report would "
                                   "lack it.\n\n") +
                        unsaved);
    return;
  }
  if (typed) GetPanelHelpText(PageNavigation::Report);
  // A PDF printer proposes the project's title as the file name.
  nxHTML->print(true, StoryTitle->text());
}

void wStart::lblBigScreen_MouseEnter(int index) {
  buildPages();
  if (index >= 0 && index < int(lblBigScreen.size()))
    lblBigScreen[size_t(index)]->setCursor(Qt::PointingHandCursor);
}

void wStart::lblBigScreen_MouseExit(int index) {
  buildPages();
  if (index >= 0 && index < int(lblBigScreen.size()))
    lblBigScreen[size_t(index)]->setCursor(Qt::ArrowCursor);
}

void wStart::lblBigScreen_MouseDown(int index) {
  buildPages();
  QWidget* const areas[6] = {StoryIdea, MainCharacter, ImpactCharacter,
                             QMCNotes,  QStoryNotes,   QProblemNotes};
  if (index < 0 || index > 5) return;
  dlgEditBig* editor = dlgEditBig::instance();
  editor->lblHeadline->setText(QString::fromLatin1(kBigScreenHeadlines[index]));
  editor->setFld(areas[index]);
}

void wStart::btnCreateVersionInfo_Pressed() {
  QJsonObject document;
  document.insert(QStringLiteral("Version"), App::Version());
  const QString path = FileDialogs::getSaveFileName(QStringLiteral("nxVersion.js"));
  if (path.isEmpty()) return;
  // The update check reads the file as one JSON object, so it is always replaced whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(QJsonDocument(document).toJson(QJsonDocument::Compact)) < 0 || !file.commit()) {
    Globals::MsgBox(QStringLiteral("The version file could not be written."), file.errorString());
  }
}
