/*
 * Shows the four Overall Story questions and ties them to the current model, Globals::nx. A press
 * on an answer writes its caption into the premise, requests the question's help and has the story
 * examples compared with nx.QStory; a change of the notes goes to QNotes[1]. load brings a stored
 * record into the controls and the model, and clear puts the controls back to their unanswered
 * state. Question, answer button, help key and premise field are matched by position alone, so
 * their tables have to stay in the same order.
 */
#include "gui/questions/OverallStoryPage.h"

#include "gui/controls/AnswerKeys.h"
#include "gui/controls/RectangleFrame.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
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

#include <utility>

using namespace WindowPlace;

OverallStoryPage::OverallStoryPage(QWidget* page) : Page(page, PageNavigation::OverallStory) {
  fillParent(this, QStringLiteral("OverallStoryPage"));

  GroupBox2 = addGroupBox(this, QStringLiteral("GroupBox2"),
                          QStringLiteral("Questions 5-8: Overall Story Dynamics"),
                          QRect(40, 126, 798, 816), L | T | B);
  Rectangle3 = new RectangleFrame(QColor(0xDF, 0xDF, 0xDF), kWhite, GroupBox2);
  place(Rectangle3, QStringLiteral("Rectangle3"), QRect(60, 162, 758, 768), L | T | B);

  Label9 =
      addLabel(Rectangle3, QStringLiteral("Label9"),
               QStringLiteral("5. Story Driver: What drives your story: Actions or Decisions?"),
               QRect(80, 182, 718, 20));
  Label10 = addLabel(Rectangle3, QStringLiteral("Label10"),
                     QStringLiteral("6. Story Limit: What will raise tension and bring your story "
                                    "to an end? Running out of Time, or running out of Options?"),
                     QRect(80, 250, 718, 20));
  Label11 = addLabel(Rectangle3, QStringLiteral("Label11"),
                     QStringLiteral("7. Story Outcome: Do the characters achieve the common goal "
                                    "they set out for (Success), or not (Failure)?"),
                     QRect(80, 318, 718, 20));
  Label12 = addLabel(Rectangle3, QStringLiteral("Label12"),
                     QStringLiteral("8. Story Judgment: Does your Main Character resolve his "
                                    "personal problems (Good) or not (Bad)?"),
                     QRect(80, 386, 718, 20));
  Label13 = addLabel(Rectangle3, QStringLiteral("Label13"),
                     QStringLiteral("Your notes and explanations"), QRect(80, 459, 300, 20));
  QStoryNotes =
      addTextArea(Rectangle3, QStringLiteral("QStoryNotes"), QRect(80, 491, 718, 387), L | T | B);

  const QStringList answers[] = {{QStringLiteral("Actions"), QStringLiteral("Decisions")},
                                 {QStringLiteral("Timelock"), QStringLiteral("Optionlock")},
                                 {QStringLiteral("Success"), QStringLiteral("Failure")},
                                 {QStringLiteral("Good"), QStringLiteral("Bad")}};
  // The questions are 68 apart and their answers 32 below each, so 182 gives 214 and 386 gives
  // 418. All the labels have a height of 20 and none is set to wrap.
  const int answerTops[] = {214, 282, 350, 418};
  for (int i = 0; i < 4; ++i) {
    sbtnPlot[i] = new nxSBTNAnswerPlot(i, Rectangle3);
    place(sbtnPlot[i], QStringLiteral("sbtnPlot(%1)").arg(i), QRect(80, answerTops[i], 300, 24),
          L | T);
    addSegments(sbtnPlot[i], answers[i], 150);
  }
  // Tab skips the answers: Alt with the marked letter of a question reaches them.
  const std::pair<QLabel*, QString> keys[] = {{Label9, QStringLiteral("Driver")},
                                              {Label10, QStringLiteral("Limit")},
                                              {Label11, QStringLiteral("Outcome")},
                                              {Label12, QStringLiteral("Judgment")}};
  // Marks the text the label already has, so the wording stays in one place above. The word in
  // keys must occur in that text, spelled the same way: the label has "Judgment", while the help
  // key further down is "StoryJudgement".
  for (int i = 0; i < 4; ++i) {
    keys[i].first->setText(AnswerKeys::marked(keys[i].first->text(), keys[i].second));
    AnswerKeys::reach(keys[i].first, sbtnPlot[i]);
  }

  // The 4 is the position in the window's lblBigScreen array, continuing after the 3 used on the
  // Main Character page.
  lblBigScreen4 = new BigScreenLabel(4, Rectangle3);
  place(lblBigScreen4, QStringLiteral("lblBigScreen(4)"), QRect(778, 459, 20, 20), L | T);
  btnPromptDynamicsOS = addButton(Rectangle3, QStringLiteral("btnPromptDynamicsOS"),
                                  QStringLiteral("AI Prompt to describe the Overall Story"),
                                  QRect(518, 890, 280, 20), R | B);
  btnExamplesOSDynamics = new nxBtnStoryExamples(Rectangle3);
  place(btnExamplesOSDynamics, QStringLiteral("btnExamplesOSDynamics"), QRect(80, 890, 180, 20),
        L | B);
  btnExamplesOSDynamics->setText(QStringLiteral("Story examples ..."));
  // load reads the stored answers from the field of this name too.
  btnExamplesOSDynamics->setDbField(QStringLiteral("Q2Story"));
  // Hidden until there are answers to compare; clear returns it to this state, and CheckPattern is
  // called after a press and after a load.
  btnExamplesOSDynamics->setVisible(false);
  btnExamplesOSDynamics->keepInView({QStoryNotes, btnPromptDynamicsOS});

  // From an answer reached by its letter Tab goes on to the notes, then to the "..." that opens
  // them in the large editor.
  tabOrder({sbtnPlot[0], sbtnPlot[1], sbtnPlot[2], sbtnPlot[3], QStoryNotes, lblBigScreen4,
            btnPromptDynamicsOS, btnExamplesOSDynamics});

  TypedText::follow(QStoryNotes, [this] { QStoryNotes_TextChanged(); });
  // One handler serves the four buttons: the lambda adds the button's Index() to the segment that
  // the signal carries. With the page as context, the connections end when it is destroyed.
  for (nxSBTNAnswerPlot* button : sbtnPlot) {
    connect(button, &SegmentedButton::Pressed, this,
            [this, button](int segment) { sbtnPlot_Pressed(button->Index(), segment); });
  }
  connect(btnPromptDynamicsOS, &QPushButton::clicked, this,
          &OverallStoryPage::btnPromptDynamicsOS_Pressed);
}

// Does nothing while no model exists, so text changed at such a time is not kept in QNotes.
void OverallStoryPage::QStoryNotes_TextChanged() {
  if (Globals::nx) Globals::nx->QNotes[1] = TextAreas::plainText(QStoryNotes);
}

// An index outside 0 to 3 would read past the ends of the tables below, so it is turned away
// first, as is a press without a model.
void OverallStoryPage::sbtnPlot_Pressed(int index, int segment) {
  if (index < 0 || index > 3 || !Globals::nx) return;
  const QString caption = sbtnPlot[std::size_t(index)]->segmentCaption(segment);
  static const char* const keys[] = {"StoryDriver", "StoryLimit", "StoryOutcome", "StoryJudgement"};
  StoryPremise& premise = Globals::nx->Premise;
  // The addresses are in question order, so index 2, the outcome question, stores "Success" or
  // "Failure" in premise.Outcome. The premise holds the caption as text, while nx.QStory holds the
  // answer's number.
  QString* const fields[] = {&premise.Driver, &premise.Limit, &premise.Outcome, &premise.Judgement};
  *fields[index] = caption;
  requestHelp(DynamicsAnswers::questionHelp(QLatin1String(keys[index])));
  btnExamplesOSDynamics->CheckPattern(Globals::nx->QStory, -1);
}

// Input set 1 belongs to this page; the Main Character page passes 0.
void OverallStoryPage::btnPromptDynamicsOS_Pressed() {
  // The notes the answer goes into stay in view, and the button that closes it again.
  openPagePopover<wSPJInfo>(btnPromptDynamicsOS, PopoverPlacements::OverallStoryDynamics,
                            DynamicsPrompt::overallStoryPage(DynamicsPrompt::currentInputs(1)), {},
                            {{QStoryNotes, btnPromptDynamicsOS}, {}});
}

// The flag makes no difference here: the page is emptied the same way before an open as at any
// other time. The model's QStory is not assigned here.
void OverallStoryPage::clear(bool /*forOpen*/) {
  TextAreas::setPlainText(QStoryNotes, QString());
  for (nxSBTNAnswerPlot* b : sbtnPlot) b->setSelectedIndex(-1);
  btnExamplesOSDynamics->setVisible(false);
}

bool OverallStoryPage::load(const ProjectStore::ProjectRecord* record) {
  if (!record || !Globals::nx) return true;
  Narvex& nx = *Globals::nx;
  // Stored positions count from 1 and segments from 0, so a stored 2 selects segment 1 and puts 2
  // into nx.QStory. Positions the pattern lacks change neither button nor model, which is why old
  // answers have to be cleared beforehand.
  DynamicsAnswers::loadAnswers(sbtnPlot, nx.QStory, record->text(QStringLiteral("Q2Story")));
  btnExamplesOSDynamics->CheckPattern(nx.QStory, -1);
  TextAreas::setPlainText(QStoryNotes, record->text(QStringLiteral("Q2Note")));
  // Copies the notes to the model explicitly, so loading does not depend on the change handler
  // being called.
  nx.QNotes[1] = TextAreas::plainText(QStoryNotes);
  return true;
}
