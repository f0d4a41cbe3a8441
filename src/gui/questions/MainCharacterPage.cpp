/*
 * Shows the four Main Character questions and keeps their answers and notes in step with the
 * current model, Globals::nx. The constructor builds the controls and connects them; from then on
 * a press updates the premise, the help and the story examples, and a change of the notes goes to
 * QNotes[0]. load works the other way, from a stored record into buttons, notes and model, while
 * clear resets the controls. The model can be absent or be replaced while the page lives, so the
 * methods look it up anew and test it.
 */
#include "gui/questions/MainCharacterPage.h"

#include "gui/controls/AnswerKeys.h"
#include "gui/controls/RectangleFrame.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/editors/BigScreenLabel.h"
#include "gui/placement/WindowPlace.h"
#include "gui/questions/nxBtnStoryExamples.h"

#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/projects/ProjectStore.h"
#include "core/questions/DynamicsPrompt.h"
#include "core/questions/ThroughlineChecks.h"
#include "gui/popover/PagePopover.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/questions/DynamicsAnswers.h"
#include "gui/text/TextAreas.h"
#include "gui/text/TypedText.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace WindowPlace;

MainCharacterPage::MainCharacterPage(QWidget* page) : Page(page, PageNavigation::MainCharacter) {
  fillParent(this, QStringLiteral("MainCharacterPage"));

  GroupBox1 = addGroupBox(this, QStringLiteral("GroupBox1"),
                          QStringLiteral("Questions 1-4: Main Character Dynamics"),
                          QRect(40, 126, 798, 816), L | T | B);
  Rectangle2 = new RectangleFrame(QColor(0xDF, 0xDF, 0xE0), kWhite, GroupBox1);
  place(Rectangle2, QStringLiteral("Rectangle2"), QRect(60, 162, 758, 768), L | T | B);

  const QString questions[] = {
      QStringLiteral("1. Resolve: Will your main character ultimately change or remain steadfast?"),
      QStringLiteral("2. Growth: Is the audience waiting for something to start or stop?"),
      QStringLiteral("3. Approach: Does your Main Character prefer to solve problems externally "
                     "(Do'er) or does he prefer to solve problems internally (Be'er)?"),
      QStringLiteral("4. Problem solving style: What kind of thinking pattern does your main "
                     "character use - logical or Intuitive?")};
  const int questionTops[] = {182, 250, 318, 406};
  for (int i = 0; i < 4; ++i) {
    lblQuestion[i] = addLabel(Rectangle2, QStringLiteral("lblQuestion(%1)").arg(i), questions[i],
                              QRect(80, questionTops[i], 718, i == 2 ? 40 : 20));
  }
  lblQuestion[2]->setWordWrap(true);

  Label8 = addLabel(Rectangle2, QStringLiteral("Label8"),
                    QStringLiteral("Your notes and explanations"), QRect(73, 482, 235, 20));
  QMCNotes =
      addTextArea(Rectangle2, QStringLiteral("QMCNotes"), QRect(73, 514, 725, 371), L | T | B);

  const QStringList answers[] = {
      {QStringLiteral("Change"), QStringLiteral("Steadfast")},
      {QStringLiteral("Start"), QStringLiteral("Stop")},
      {QStringLiteral("Externally (Do'er)"), QStringLiteral("Internally (Be'er)")},
      {QStringLiteral("Logical"), QStringLiteral("Intuitive")}};
  // Answers sit 32 below the top of a one-line question, as in 182 + 32 = 214. The third question
  // has a label 40 high instead of 20, so its answers come 20 lower: 318 + 52 = 370.
  const int answerTops[] = {214, 282, 370, 438};
  for (int i = 0; i < 4; ++i) {
    sbtnMainCharacter[i] = new nxSBTNAnswerMC(i, Rectangle2);
    place(sbtnMainCharacter[i], QStringLiteral("sbtnMainCharacter(%1)").arg(i),
          QRect(80, answerTops[i], 300, 24), L | T);
    // Two segments of 150 fill the button's width of 300.
    addSegments(sbtnMainCharacter[i], answers[i], 150);
    // Tab skips the answers: Alt with the marked letter of the question reaches them.
    static const char* const keys[] = {"Resolve", "Growth", "Approach", "style"};
    // Replaces the plain text set above with the marked one. The key word has to occur in its
    // question, so rewording a question means checking its entry in keys.
    lblQuestion[i]->setText(AnswerKeys::marked(questions[i], QLatin1String(keys[i])));
    AnswerKeys::reach(lblQuestion[i], sbtnMainCharacter[i]);
  }

  lblBigScreen3 = new BigScreenLabel(3, Rectangle2);
  place(lblBigScreen3, QStringLiteral("lblBigScreen(3)"), QRect(768, 482, 30, 20), L | T);
  btnPromptDynamicsMC = addButton(Rectangle2, QStringLiteral("btnPromptDynamicsMC"),
                                  QStringLiteral("AI-Prompt to describe the Main Character"),
                                  QRect(518, 897, 280, 20), R | B);
  btnExamplesMCDynamics = new nxBtnStoryExamples(Rectangle2);
  place(btnExamplesMCDynamics, QStringLiteral("btnExamplesMCDynamics"), QRect(73, 897, 180, 20),
        L | B);
  btnExamplesMCDynamics->setText(QStringLiteral("Story examples ..."));
  // The same field name that load reads the answer pattern from.
  btnExamplesMCDynamics->setDbField(QStringLiteral("Q1MC"));
  btnExamplesMCDynamics->setVisible(false);
  btnExamplesMCDynamics->keepInView({QMCNotes, btnPromptDynamicsMC});

  // From an answer reached by its letter Tab goes on to the notes, then to the "..." that opens
  // them in the large editor.
  tabOrder({sbtnMainCharacter[0], sbtnMainCharacter[1], sbtnMainCharacter[2], sbtnMainCharacter[3],
            QMCNotes, lblBigScreen3, btnPromptDynamicsMC, btnExamplesMCDynamics});

  TypedText::follow(QMCNotes, [this] { QMCNotes_TextChanged(); });
  // The pointer is captured by value, so each connection keeps its own button, and the button's
  // Index() tells the shared handler which question was answered.
  for (nxSBTNAnswerMC* button : sbtnMainCharacter) {
    connect(button, &SegmentedButton::Pressed, this,
            [this, button](int segment) { sbtnMainCharacter_Pressed(button->Index(), segment); });
  }
  connect(btnPromptDynamicsMC, &QPushButton::clicked, this,
          &MainCharacterPage::btnPromptDynamicsMC_Pressed);
}

void MainCharacterPage::QMCNotes_TextChanged() {
  if (Globals::nx) Globals::nx->QNotes[0] = TextAreas::plainText(QMCNotes);
}

// Index 0 to 3 selects the help key and the premise field alike, so both tables must keep the
// order of the questions. A press on the second question, index 1, puts its caption into
// premise.Growth and asks for the help of the second key.
void MainCharacterPage::sbtnMainCharacter_Pressed(int index, int segment) {
  if (index < 0 || index > 3 || !Globals::nx) return;
  const QString caption = sbtnMainCharacter[std::size_t(index)]->segmentCaption(segment);
  static const char* const keys[] = {"MCResolve", "MCGroth", "MCProblemSolvingApproach",
                                     "MCProblemSolvingStyle"};
  // This reference and the pointers below point into the model current at the press. They must not
  // be used after the domain check, which can end with another model in Globals::nx.
  StoryPremise& premise = Globals::nx->Premise;
  QString* const fields[] = {&premise.Resolve, &premise.Growth, &premise.Approach,
                             &premise.ProblemSolvingStyle};
  *fields[index] = caption;
  // Only the approach question is checked against the Domain. A Domain of 0 means none is chosen
  // yet and skips the check; the stored value counts from 1 and the check from 0, so Domain 1 is
  // passed as 0.
  if (index == 2) {
    const qint64 domain = Globals::nx->Q3TL[0].Domain;
    if (domain > 0) ThroughlineChecks::CheckMCDomain(int(domain - 1));
  }
  requestHelp(DynamicsAnswers::questionHelp(QLatin1String(keys[index])));
  // The answers may have been replaced by a fresh model during the warning.
  if (Globals::nx) btnExamplesMCDynamics->CheckPattern(Globals::nx->QMainCharacter, -1);
}

void MainCharacterPage::btnPromptDynamicsMC_Pressed() {
  // The notes the answer goes into stay in view, and the button that closes it again.
  openPagePopover<wSPJInfo>(btnPromptDynamicsMC, PopoverPlacements::MainCharacterDynamics,
                            DynamicsPrompt::mainCharacterPage(DynamicsPrompt::currentInputs(0)), {},
                            {{QMCNotes, btnPromptDynamicsMC}, {}});
}

// Resets the controls without assigning the model's answers here; -1 leaves a button with no
// segment selected.
void MainCharacterPage::clear(bool /*forOpen*/) {
  TextAreas::setPlainText(QMCNotes, QString());
  for (nxSBTNAnswerMC* b : sbtnMainCharacter) b->setSelectedIndex(-1);
  btnExamplesMCDynamics->setVisible(false);
}

// Without a record or a model nothing is changed, and the result is still true. Answers missing
// from the stored pattern keep their present state, so the page should be cleared before another
// project is loaded.
bool MainCharacterPage::load(const ProjectStore::ProjectRecord* record) {
  if (!record || !Globals::nx) return true;
  Narvex& nx = *Globals::nx;
  DynamicsAnswers::loadAnswers(sbtnMainCharacter, nx.QMainCharacter,
                               record->text(QStringLiteral("Q1MC")));
  // Needs the answers that loadAnswers has just put into the model, so it has to follow that call.
  btnExamplesMCDynamics->CheckPattern(nx.QMainCharacter, -1);
  TextAreas::setPlainText(QMCNotes, record->text(QStringLiteral("Q1Note")));
  // Stores the notes as the control returns them, the same form QMCNotes_TextChanged writes.
  nx.QNotes[0] = TextAreas::plainText(QMCNotes);
  return true;
}
