// The main window's page navigation, help routing, large-text links, character panels and
// the developer's version-document writer.
#include "gui/mainwindow/wStart.h"

#include "gui/app/App.h"
#include "gui/characters/ctCharacter.h"
#include "gui/controls/BigScreenLabel.h"
#include "gui/controls/HtmlView.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/TabPanel.h"
#include "gui/controls/TextAreas.h"
#include "gui/controls/ctHelp.h"
#include "gui/controls/dlgEditBig.h"
#include "gui/controls/nxTextArea.h"
#include "gui/controls/nxTextField.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/genre/ctGenre.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/questions/ThroughlinesPage.h"
#include "gui/weaving/ctWeaving.h"

#include "core/app/FileDialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/HelpRequest.h"
#include "core/pages/PageNavigation.h"
#include "core/questions/ThroughlineChecks.h"
#include "core/report/NarvexReport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QTextEdit>

namespace {
HelpRequestPtr request(const QString& what, const QString& table, const QString& value) {
  return makeHelpRequest({{QStringLiteral("What"), what},
                          {QStringLiteral("Table"), table},
                          {QStringLiteral("FieldVal"), value}});
}

// The headline of the large text editor for each "..." link.
const char* const kBigScreenHeadlines[6] = {"Story Idea",
                                            "Main Character",
                                            "Impact Character",
                                            "Your notes and explanations: Main Character",
                                            "Your notes and explanations: Story",
                                            "Your notes and explanations: Theme"};
}  // namespace

void wStart::connectNavigation() {
  connect(tpNarrative, &QTabWidget::currentChanged, this, &wStart::tpNarrative_PanelChanged);
  connect(tpArchetypes, &QTabWidget::currentChanged, this, &wStart::tpArchetypes_PanelChanged);
  connect(btnATDefaultSaved, &QPushButton::clicked, this, &wStart::btnATDefaultSaved_Pressed);
  connect(ctCardboard1, &ctCardboard::PSRHelptext, this, &wStart::ctCardboard1_PSRHelptext);
  connect(ctCardboard1, &ctCardboard::SignpostHelptext, this,
          &wStart::ctCardboard1_SignpostHelptext);
  connect(ctCardboard1, &ctCardboard::DomainHelptext, this, &wStart::ctCardboard1_DomainHelptext);
  // A card's texts changed on the weaving page: the encoding board lets go of its throughline,
  // so that it is rebuilt from the stored rows the next time the Encoding page opens.
  connect(whatHeadline, &QLineEdit::textChanged, this,
          [this] { ctCardboard1->lbSPJ()->clearSelection(); });
  connect(whatNotes, &QTextEdit::textChanged, this,
          [this] { ctCardboard1->lbSPJ()->clearSelection(); });
  connect(rgNX, &RadioGroup::SelectionChanged, this, &wStart::rgNX_SelectionChanged);
  connect(Button2, &QPushButton::clicked, this, &wStart::Button2_Pressed);
}

void wStart::Event_Opening() {
  setWindowState(windowState() | Qt::WindowMaximized);
  CollectCT();
  ShowCharacters();
  btnCreateVersionInfo->setVisible(false);
}

void wStart::Event_Closing() { QCoreApplication::exit(0); }

void wStart::CollectCT() {
  ctAT.clear();
  ctAT.assign(ctCharacters.begin(), ctCharacters.end());
}

void wStart::ShowCharacters() {
  const bool noProject = openProjectId() < 1;
  for (size_t i = 0; i < ctAT.size(); ++i) {
    ctAT[i]->ResetAT = noProject;
    ctAT[i]->setIdx(qint64(i));
  }
}

void wStart::btnATDefaultSaved_Pressed() {
  for (size_t i = 0; i < ctAT.size(); ++i) {
    ctAT[i]->ResetAT = true;
    ctAT[i]->setIdx(qint64(i));
  }
}

void wStart::tpMain_PanelChanged(int index) {
  // Loading a page can pass help requests on (the throughline selector's replays, the act
  // cards); the page's own help comes last, and only that page is put on the panel.
  ctHelp::Hold help(ctHTML);
  if (const auto caption = PageNavigation::saveCaption(index, openProjectId()))
    btnAddUpdate->setText(*caption);

  switch (index) {
    case PageNavigation::Narrative:
      if (openProjectId() >= 1 && Globals::nx) {
        ctGenre1->DBLoadGenres();
        Globals::nx->Premise.dbMCCharacter();
      }
      break;
    case PageNavigation::Premise:
      if (Globals::nx) {
        Globals::nx->Premise.CollectItems();
        TextAreas::setPlainText(taPremisePrompt, Globals::nx->Premise.PremisePrompt);
      }
      break;
    case PageNavigation::Encoding:
      DisplayHelp = false;
      ThroughlineChecks::SDGetSignpostsJourneys();
      DisplayHelp = true;
      if (ctCardboard1->selectedRow() < 0) {
        // Rebuilt first: the emptied act cards hold no unset choice that the first act's
        // tab would have to return to.
        ctCardboard1->DisplayData(0);
        ctCardboard1->tpSPJO()->setCurrentIndex(0);
      } else {
        ctCardboard1->lbSPJ()->setFocus();
      }
      break;
    case PageNavigation::Weaving:
      ctWeaving1->ClearCardDecks();
      ctWeaving1->DBShowCards();
      break;
    default:
      break;
  }
  GetPanelHelpText(index);
}

void wStart::tpMain_MouseDown() { GetPanelHelpText(tpMain->currentIndex()); }

void wStart::tpNarrative_PanelChanged(int index) {
  switch (index) {
    case 0:
      ctGenre1->setIsStartup(true);
      break;
    case 1:
      ctNarrativeDevice1->setIsStartup(true);
      break;
    case 2:
      ctPOP1->setIsStartup(true);
      break;
    case 3:
      ctPOV1->setIsStartup(true);
      break;
    default:
      break;
  }
}

void wStart::GetPanelHelpText(int page) {
  // The replayed choices ask for their help on the way; the page's help comes last.
  ctHelp::Hold help(ctHTML);
  if (page == PageNavigation::Throughlines)
    throughlinesPage->TLShowElements(popThroughline->currentIndex());
  if (page == PageNavigation::Report) {
    if (rgNX->selectedIndex() == 0)
      CreateNarvexCompact();
    else
      CreateNarvex();
  }
  const QString key = PageNavigation::helpKey(page, tpNarrative->currentIndex());
  if (DisplayHelp) ctHTML->setD(request(QStringLiteral("Knowledge"), QString(), key));
}

void wStart::CreateNarvexCompact() {
  if (Globals::nx) nxHTML->showPage(NarvexReport::compact(*Globals::nx));
}

void wStart::CreateNarvex() {
  if (Globals::nx) setHtml(NarvexReport::full(*Globals::nx));
}

void wStart::rgNX_SelectionChanged(int index) {
  if (index == 0)
    CreateNarvexCompact();
  else if (index == 1)
    CreateNarvex();
}

void wStart::Button2_Pressed() {
  // A PDF printer proposes the project's title as the file name.
  nxHTML->print(true, StoryTitle->text());
}

void wStart::ctCardboard1_PSRHelptext(const QString& text) {
  ctHTML->setD(request(QStringLiteral("Item"), QStringLiteral("StoryIssue"), text));
}

void wStart::ctCardboard1_SignpostHelptext(const QString& text) {
  if (text.compare(QStringLiteral("StoryEncoding"), Qt::CaseInsensitive) == 0)
    ctHTML->setD(request(QStringLiteral("Knowledge"), QString(), text));
  else
    ctHTML->setD(request(QStringLiteral("Item"), QStringLiteral("StoryConcern"), text));
}

void wStart::ctCardboard1_DomainHelptext(const QString& text) {
  ctHTML->setD(request(QStringLiteral("Item"), QStringLiteral("StoryProblemClass"), text));
}

void wStart::lblBigScreen_MouseEnter(int index) {
  if (index >= 0 && index < int(lblBigScreen.size()))
    lblBigScreen[size_t(index)]->setCursor(Qt::PointingHandCursor);
}

void wStart::lblBigScreen_MouseExit(int index) {
  if (index >= 0 && index < int(lblBigScreen.size()))
    lblBigScreen[size_t(index)]->setCursor(Qt::ArrowCursor);
}

void wStart::lblBigScreen_MouseDown(int index) {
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
