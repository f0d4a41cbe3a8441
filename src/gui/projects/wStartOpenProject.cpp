// The main window back to no project, and a stored project opened into its pages.
#include "gui/mainwindow/wStart.h"

#include "gui/characters/ctCharacter.h"
#include "gui/controls/LinkLabel.h"
#include "gui/controls/TabPanel.h"
#include "gui/controls/TextAreas.h"
#include "gui/controls/ctHelp.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/controls/nxTextArea.h"
#include "gui/controls/nxTextField.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/genre/ctGenre.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/questions/ThroughlinesPage.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "gui/weaving/WeavingPage.h"
#include "gui/weaving/ctWeaving.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/HelpRequest.h"
#include "core/projects/ProjectStore.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace {
// Sets a group of answer buttons and the model's answers from a stored pattern; parts the
// pattern lacks leave their button and answer as they are.
template <class Button>
void loadAnswers(const std::array<Button*, 4>& buttons, std::array<QVariant, 4>& model,
                 const QString& pattern) {
  const QList<int> positions = ProjectStore::answerPositions(pattern, 2);
  for (int i = 0; i < positions.size() && i < 4; ++i) {
    buttons[i]->setSelectedIndex(positions[i] - 1);
    model[i] = positions[i];
  }
}
// A level belongs to the choice above it: a stored pattern with a level chosen under one
// without a choice (earlier versions could store one) keeps only the levels above its gap.
void dropLevelsBelowAGap(Throughline& tl) {
  if (tl.Domain == 0) tl.Concern = 0;
  if (tl.Concern == 0) tl.Issue = 0;
  if (tl.Issue == 0) tl.Problem = 0;
}
}  // namespace

void wStart::ClearFields(bool forOpen) {
  // The panels below send their help as they reset; only the last page stays, so only
  // that one is loaded.
  ctHelp::Hold help(ctHTML);
  Globals::nx = std::make_shared<Narvex>();
  UpdateFld = false;

  for (nxTextField* f : {StoryTitle, AIURL}) f->setText(QString());
  for (nxTextArea* a : {StoryIdea, MainCharacter, ImpactCharacter}) a->setText(QString());
  // The throughline notes get their template below.
  for (QPlainTextEdit* t : {QMCNotes, QStoryNotes, taHint, taPremise, taPremisePrompt})
    TextAreas::setPlainText(t, QString());
  for (nxSBTNAnswerMC* b : sbtnMainCharacter) b->setSelectedIndex(-1);
  for (nxSBTNAnswerPlot* b : sbtnPlot) b->setSelectedIndex(-1);
  for (nxSBTNAnswerProblem* b : sbtnOverall) b->setSelectedIndex(-1);
  for (QPushButton* b : btnExplain) b->setVisible(false);
  // Concern, Issue and Problem wait for a Domain again, also when the chooser keeps its row
  // below and so replays nothing.
  throughlinesPage->ClearSBTNOverall(1);
  btnConstructTL->setVisible(false);
  for (nxBtnStoryExamples* b : {btnExamplesMCDynamics, btnExamplesOSDynamics, btnExamplesTL})
    b->setVisible(false);
  // Every panel empties once and the archetype slots are asked for their default traits. A
  // panel still in its start state is assigned twice: its first assignment only ends that
  // state. Before an open the archetype slots keep their notes: the load replaces them.
  for (ctCharacter* c : ctCharacters) {
    const bool starting = c->isStartup;
    const bool archetype = std::find(ctAT.begin(), ctAT.end(), c) != ctAT.end();
    c->KeepNotesForLoad = forOpen && archetype;
    c->setIdx(-1);
    if (!archetype) continue;
    c->ResetAT = true;
    if (starting) c->setIdx(-1);
  }

  lblAIURL->setURL(QString());
  popThroughline->setCurrentIndex(0);
  TextAreas::setPlainText(QProblemNotes, ThroughlinesPage::notesTemplate());
  Globals::nx->QNotes[2] = ThroughlinesPage::notesTemplate();

  ctGenre1->ClearFields();
  ctNarrativeDevice1->setReset(true);
  ctPOP1->setReset(true);
  ctPOV1->setReset(true);
  tpNarrative->setCurrentIndex(0);
  tpArchetypes->setCurrentIndex(0);
  // Lets go of the card shown, its fields emptied unwritten: typing now reaches no story's row.
  weavingPage->ClearInfo();
  ctWeaving1->ClearTable();
  ctWeaving1->ClearCardDecks();
  // No project is open now: four empty rows, no throughline chosen, the act cards emptied.
  ctCardboard1->DisplayData(0);

  ctHTML->setD(makeHelpRequest({{QStringLiteral("What"), QStringLiteral("Knowledge")},
                                {QStringLiteral("Table"), QString()},
                                {QStringLiteral("FieldVal"), QStringLiteral("StoryData")}}));
}

void wStart::DBDisplayProject() {
  Narvex& nx = *Globals::nx;
  Query q = Globals::db->prepare(QStringLiteral("SELECT * FROM Narvex WHERE id=?"));
  if (q.isValid()) q.bind({nx.id});
  const auto text = [&q](const char* column) {
    return q.value(QString::fromLatin1(column)).toString();
  };
  if (q.isValid() && q.next()) {
    StoryTitle->setText(text("SDTitle"));
    StoryIdea->setText(text("SDIdea"));
    MainCharacter->setText(text("SDMainCharacter"));
    ImpactCharacter->setText(text("SDImpactCharacter"));
    AIURL->setText(text("SDAIUrl"));
    lblAIURL->setURL(AIURL->text());

    loadAnswers(sbtnMainCharacter, nx.QMainCharacter, text("Q1MC"));
    btnExamplesMCDynamics->CheckPattern(nx.QMainCharacter, -1);
    TextAreas::setPlainText(QMCNotes, text("Q1Note"));
    nx.QNotes[0] = TextAreas::plainText(QMCNotes);
    loadAnswers(sbtnPlot, nx.QStory, text("Q2Story"));
    btnExamplesOSDynamics->CheckPattern(nx.QStory, -1);
    TextAreas::setPlainText(QStoryNotes, text("Q2Note"));
    nx.QNotes[1] = TextAreas::plainText(QStoryNotes);

    const char* const patterns[] = {"Q3TLMC", "Q3TLOS", "Q3TLIC", "Q3TLRS"};
    for (int t = 0; t < 4; ++t) {
      nx.Q3TL[t].setPattern(text(patterns[t]));
      dropLevelsBelowAGap(nx.Q3TL[t]);
    }

    // The levels of the throughline the selector shows.
    const int r = qBound(0, popThroughline->currentIndex(), 3);
    const QList<int> levels = ProjectStore::answerPositions(nx.Q3TL[r].Pattern(), 4);
    std::array<QVariant, 4> shown{0, 0, 0, 0};
    for (int i = 0; i < levels.size() && i < 4; ++i) {
      if (levels[i] < 1) continue;
      sbtnOverall[i]->setSelectedIndex(levels[i] - 1);
      sbtnOverall[i]->setEnabled(true);
      btnExplain[i]->setVisible(true);
      if (i == 3 && r <= 1) btnConstructTL->setVisible(true);
      shown[i] = levels[i];
    }
    // The premise items read the answers and walk the selector's rows; no help meanwhile.
    DisplayHelp = false;
    nx.Premise.CollectItems();
    DisplayHelp = true;
    btnExamplesTL->CheckPattern(shown, r);

    TextAreas::setPlainText(QProblemNotes, text("Q3Note"));
    nx.QNotes[2] = TextAreas::plainText(QProblemNotes);
    TextAreas::setPlainText(taPremise, text("Premise"));
  }
  if (q.hasError() || !q.isValid())
    Globals::MsgBox(QStringLiteral("Error: ") + q.error(), QString());

  tpArchetypes->setCurrentIndex(0);
  ShowCharacters();
}
