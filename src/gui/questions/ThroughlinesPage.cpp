/*
 * Builds the page's controls, fits the hint area to its text and carries stored throughlines from
 * a project record into the model and onto the level buttons. The constructor creates and connects
 * everything; runOpening then reads the first level's captions and tags the chooser's rows, and
 * load or clear set the contents. The handlers in ThroughlinesCascade.cpp take over from there,
 * working on the same buttons and on Globals::nx->Q3TL. The model keeps positions from 1 with 0
 * for no choice, whereas the buttons count from 0 with -1 for none, so values shift by one between
 * them.
 */
#include "gui/questions/ThroughlinesPage.h"

#include "gui/controls/AnswerKeys.h"
#include "gui/controls/RectangleFrame.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/editors/BigScreenLabel.h"
#include "gui/placement/WindowPlace.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "gui/text/TextAreas.h"
#include "gui/text/TypedText.h"

#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "core/projects/ProjectStore.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>

using namespace WindowPlace;

namespace {
// The order is a contract: a row's number is also the index into Q3TL and the case number in
// btnConstructTL_Pressed. Moving an entry means changing those too.
const QString kThroughlines[] = {QStringLiteral("Main Character Throughline"),
                                 QStringLiteral("Overall Story Throughline"),
                                 QStringLiteral("Impact Character Throughline"),
                                 QStringLiteral("Relationship Story Throughline")};

// A level belongs to the choice above it: a stored pattern with a level chosen under one
// without a choice (earlier versions could store one) keeps only the levels above its gap.
void dropLevelsBelowAGap(Throughline& tl) {
  // The order matters, since each test sees the result of the one before. A Domain of 0 with 2, 3,
  // 1 below it ends as 0, 0, 0, 0; tested from the bottom up, Issue and Problem would survive.
  if (tl.Domain == 0) tl.Concern = 0;
  if (tl.Concern == 0) tl.Issue = 0;
  if (tl.Issue == 0) tl.Problem = 0;
}
}  // namespace

void ThroughlinesPage::fitHint() {
  constexpr int kDesignHeight = 41;
  // The hint ends this far above the first question at most.
  constexpr int kGap = 4;
  // Frame and document margin take room on both sides, hence the factor of two. The same sum
  // serves the width and the height.
  const int margins = 2 * (taHint->frameWidth() + qCeil(taHint->document()->documentMargin()));
  // The width is what limits the text; the height of 10000 is just ample room, so that wrapped
  // lines are measured in full.
  const QRect text = taHint->fontMetrics().boundingRect(
      QRect(0, 0, taHint->width() - margins, 10000), Qt::TextWordWrap, taHint->toPlainText());
  const int height = qMax(kDesignHeight, text.height() + margins);
  // It keeps its place while the room below it holds the text; a taller text (a font with
  // taller lines) takes the room above it, up to the rectangle's border.
  const int bottom = lblOverall[0]->y() - kGap;
  // By the design numbers the first question starts 46 below the hint's usual top, which puts
  // bottom 42 below it. A height of 41 keeps the usual top, while 45 moves the area up by 3. The
  // lower limit of 1 keeps it off the rectangle's border, even if a very tall text then reaches
  // further down.
  const int top = qBound(1, bottom - height, m_hintTop);
  taHint->setGeometry(taHint->x(), top, taHint->width(), height);
}

ThroughlinesPage::ThroughlinesPage(QWidget* page) : Page(page, PageNavigation::Throughlines) {
  fillParent(this, QStringLiteral("ThroughlinesPage"));

  GroupBox3 =
      addGroupBox(this, QStringLiteral("GroupBox3"),
                  QStringLiteral("Questions 9-12: Thematic Argument for MC, OS, IC, and RS"),
                  QRect(40, 126, 798, 816), L | T | B);
  Rectangle4 = new RectangleFrame(QColor(0xDF, 0xDF, 0xDF), kWhite, GroupBox3);
  place(Rectangle4, QStringLiteral("Rectangle4"), QRect(60, 155, 758, 775), L | T | B);

  const QString questions[] = {
      QStringLiteral(
          "9. Domain (Class): What kind of problem does the Main Character face personally?"),
      QStringLiteral("10. Concern (Type): What is the Main Character most concerned with?"),
      QStringLiteral("11. Issue (Variation): What is the Main Character's internal conflict?"),
      QStringLiteral("12. Problem (Element): What drives your Main Character?")};
  const int questionTops[] = {207, 270, 333, 396};
  for (int i = 0; i < 4; ++i) {
    lblOverall[i] = addLabel(Rectangle4, QStringLiteral("lblOverall(%1)").arg(i), questions[i],
                             QRect(80, questionTops[i], i == 1 ? 718 : 729, 20));
  }

  // The captions seen before any lookup. Those of the first level are replaced when runOpening
  // reads the catalogue, the others once a choice is made above them.
  const QStringList levels[] = {{QStringLiteral("Values"), QStringLiteral("come"),
                                 QStringLiteral("from"), QStringLiteral("database")},
                                {QStringLiteral("Please"), QStringLiteral("select"),
                                 QStringLiteral("problem class"), QStringLiteral("above")},
                                {QStringLiteral("Please"), QStringLiteral("select"),
                                 QStringLiteral("concern"), QStringLiteral("above")},
                                {QStringLiteral("Please"), QStringLiteral("select"),
                                 QStringLiteral("issue"), QStringLiteral("above")}};
  const int levelTops[] = {234, 297, 360, 423};
  for (int i = 0; i < 4; ++i) {
    sbtnOverall[i] = new nxSBTNAnswerProblem(i, Rectangle4);
    place(sbtnOverall[i], QStringLiteral("sbtnOverall(%1)").arg(i),
          QRect(80, levelTops[i], 600, 24), L | T);
    addSegments(sbtnOverall[i], levels[i], 150);
    // A deeper level has nothing to offer until its parent is chosen, so only Domain starts
    // enabled.
    sbtnOverall[i]->setEnabled(i == 0);
    lblOverall[i]->setText(AnswerKeys::marked(questions[i], answerKey(i)));
    // Label and button are joined here because the labels were made in an earlier loop, before the
    // buttons existed. TLShowElements later changes only the label's text, using the same key
    // word.
    AnswerKeys::reach(lblOverall[i], sbtnOverall[i]);
  }

  Label18 = addLabel(Rectangle4, QStringLiteral("Label18"),
                     QStringLiteral("Your notes and explanations"), QRect(80, 455, 181, 22));
  QProblemNotes =
      addTextArea(Rectangle4, QStringLiteral("QProblemNotes"), QRect(80, 484, 718, 394), L | T | B);
  // Set before the notes are followed and the chooser is connected further down, so building the
  // page does not run their handlers.
  QProblemNotes->setPlainText(Narvex::throughlineNotesTemplate());

  popThroughline = new QComboBox(Rectangle4);
  place(popThroughline, QStringLiteral("popThroughline"), QRect(80, 166, 225, 20), L | T);
  for (const QString& row : kThroughlines) popThroughline->addItem(row);
  popThroughline->setCurrentIndex(0);

  taHint = new QPlainTextEdit(Rectangle4);
  place(taHint, QStringLiteral("taHint"), QRect(317, 161, 492, 41), L | T);
  // Recorded once, right after placing. fitHint moves the area, so reading the position back later
  // would make it drift upwards after a tall hint.
  m_hintTop = taHint->y();
  // The program's own text: never typed into, never checked for spelling.
  taHint->setReadOnly(true);
  textAreaDefaults(taHint);
  taHint->setFrameShape(QFrame::NoFrame);
  taHint->setAttribute(Qt::WA_MacShowFocusRect, false);
  setFontSize(taHint, 10);
  {
    QPalette p = taHint->palette();
    // The area is disabled below, and a disabled widget paints with its own colour group; setting
    // only the active colours would leave the hint grey.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      p.setColor(group, QPalette::Base, QColor(0xFF, 0xF8, 0xCE));
      p.setColor(group, QPalette::Text, QColor(0x5E, 0x5E, 0x5E));
    }
    taHint->setPalette(p);
  }
  taHint->setEnabled(false);
  taHint->setVisible(false);
  // The hint shows its whole text: the area grows with it instead of scrolling.
  taHint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // fitHint needs the first question's label and m_hintTop, both of which exist by now. It runs on
  // text changes even while the area is hidden, so the size is right when TLAction shows it.
  connect(taHint, &QPlainTextEdit::textChanged, this, &ThroughlinesPage::fitHint);

  timerHint = new QTimer(this);
  timerHint->setObjectName(QStringLiteral("timerHint"));
  timerHint->setSingleShot(true);
  // Ten seconds, in milliseconds. TLAction starts the timer with each Domain or Concern hint.
  timerHint->setInterval(10000);
  connect(timerHint, &QTimer::timeout, this, &ThroughlinesPage::timerHint_Action);

  lblBigScreen5 = new BigScreenLabel(5, Rectangle4);
  place(lblBigScreen5, QStringLiteral("lblBigScreen(5)"), QRect(778, 459, 20, 20), L | T);

  for (int i = 0; i < 4; ++i) {
    btnExplain[i] = addButton(Rectangle4, QStringLiteral("btnExplain(%1)").arg(i),
                              QStringLiteral("?"), QRect(699, levelTops[i], 35, 24), L | T);
    // Shown level by level, once there is a selection to explain.
    btnExplain[i]->setVisible(false);
  }
  btnExplain[0]->setToolTip(QStringLiteral("Show explanations"));

  // A common symbol stands for the magic of the construction.
  btnConstructTL = addButton(Rectangle4, QStringLiteral("btnConstructTL"), QString(QChar(0x2605)),
                             QRect(746, 423, 35, 24), L | T);
  btnConstructTL->setToolTip(QStringLiteral("Construct the Throughlines - it's like magic :)"));
  btnConstructTL->setVisible(false);

  btnPromptTL = addButton(Rectangle4, QStringLiteral("btnPromptTL"),
                          QStringLiteral("AI-prompt to explore the Throughline"),
                          QRect(518, 890, 280, 20), R | B);
  btnExamplesTL = new nxBtnStoryExamples(Rectangle4);
  // The object name is more than a label here: nxBtnStoryExamples::followsThroughline compares it
  // to decide how the lookup is made. Renaming the button changes its results.
  place(btnExamplesTL, QStringLiteral("btnExamplesTL"), QRect(80, 890, 180, 20), L | B);
  btnExamplesTL->setText(QStringLiteral("Story examples ..."));
  btnExamplesTL->setDbField(QStringLiteral("Q3TLMC"));
  btnExamplesTL->keepInView({QProblemNotes, btnPromptTL});

  tabOrder({QProblemNotes, lblBigScreen5, popThroughline, btnExplain[0], btnExplain[1],
            btnExplain[2], btnExplain[3], btnConstructTL, btnPromptTL, btnExamplesTL});

  for (nxSBTNAnswerProblem* button : sbtnOverall) {
    connect(button, &SegmentedButton::Pressed, this,
            [this, button](int segment) { sbtnOverall_Pressed(button->Index(), segment); });
  }
  TypedText::follow(QProblemNotes, [this] { QProblemNotes_TextChanged(); });
  QProblemNotes->installEventFilter(this);
  // The signal comes only when the index really changes. Choosing the row already shown replays
  // nothing, so code that needs a rebuild calls TLReplay.
  connect(popThroughline, &QComboBox::currentIndexChanged, this,
          &ThroughlinesPage::popThroughline_SelectionChanged);
  for (int i = 0; i < 4; ++i) {
    connect(btnExplain[i], &QPushButton::clicked, this, [this, i] { btnExplain_Pressed(i); });
  }
  connect(btnConstructTL, &QPushButton::clicked, this, &ThroughlinesPage::btnConstructTL_Pressed);
  connect(btnPromptTL, &QPushButton::clicked, this, &ThroughlinesPage::btnPromptTL_Pressed);
}

QString ThroughlinesPage::answerKey(int level) {
  static const char* const words[] = {"Domain", "Concern", "Issue", "Problem"};
  // A level outside 0 to 3 gives a null string instead of reading past the table.
  return level >= 0 && level < 4 ? QLatin1String(words[level]) : QString();
}

void ThroughlinesPage::runOpening() {
  // All four are called for uniformity; sbtnOverall_Opening acts on index 0 alone.
  for (nxSBTNAnswerProblem* button : sbtnOverall) sbtnOverall_Opening(button->Index());
  popThroughline_Opening();
}

void ThroughlinesPage::timerHint_Action() { taHint->setVisible(false); }

void ThroughlinesPage::popThroughline_Opening() {
  // The pairing is mutual: row 0, the Main Character, is tagged with row 2, the Impact Character,
  // and the other way round; rows 1 and 3 pair likewise. TLAction passes the tag on to the Domain
  // hint.
  const int partner[] = {2, 3, 0, 1};
  for (int row = 0; row < 4; ++row)
    popThroughline->setItemData(row, kThroughlines[partner[row]], Qt::UserRole);
}

bool ThroughlinesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == QProblemNotes && event->type() == QEvent::FocusIn) QProblemNotes_FocusReceived();
  // The focus event is only observed, not consumed, so the notes field still handles it as usual.
  return QWidget::eventFilter(watched, event);
}

void ThroughlinesPage::clear(bool /*forOpen*/) {
  TextAreas::setPlainText(taHint, QString());
  for (nxSBTNAnswerProblem* b : sbtnOverall) b->setSelectedIndex(-1);
  for (QPushButton* b : btnExplain) b->setVisible(false);
  // Concern, Issue and Problem wait for a Domain again, also when the chooser keeps its row
  // below and so replays nothing.
  ClearSBTNOverall(1);
  btnConstructTL->setVisible(false);
  btnExamplesTL->setVisible(false);
  // From another row this runs popThroughline_SelectionChanged at once, which replays row 0 from
  // whatever the model holds at that moment.
  popThroughline->setCurrentIndex(0);
  TextAreas::setPlainText(QProblemNotes, Narvex::throughlineNotesTemplate());
  if (Globals::nx) Globals::nx->QNotes[2] = Narvex::throughlineNotesTemplate();
}

bool ThroughlinesPage::load(const ProjectStore::ProjectRecord* record) {
  // Without a record or a model nothing is changed, and the load still reports success.
  if (!record || !Globals::nx) return true;
  Narvex& nx = *Globals::nx;
  const char* const patterns[] = {"Q3TLMC", "Q3TLOS", "Q3TLIC", "Q3TLRS"};
  for (int t = 0; t < 4; ++t) {
    // All four throughlines go into the model, although only one is shown, because the chooser
    // later replays the others from there. The gaps are removed straight away, before any level
    // reaches a button.
    nx.Q3TL[t].setPattern(record->text(QLatin1String(patterns[t])));
    dropLevelsBelowAGap(nx.Q3TL[t]);
  }

  // The levels of the throughline the selector shows.
  const int r = qBound(0, popThroughline->currentIndex(), 3);
  const Throughline& tl = nx.Q3TL[r];
  const std::array<int, 4> levels{int(tl.Domain), int(tl.Concern), int(tl.Issue), int(tl.Problem)};
  std::array<QVariant, 4> shown{0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    // A level without a choice is skipped, not reset; returning the buttons to their waiting state
    // is the work of clear. The captions are not read here either: popThroughline_SelectionChanged
    // does that.
    if (levels[i] < 1) continue;
    sbtnOverall[i]->setSelectedIndex(levels[i] - 1);
    sbtnOverall[i]->setEnabled(true);
    btnExplain[i]->setVisible(true);
    if (i == 3 && r <= 1) btnConstructTL->setVisible(true);
    shown[i] = levels[i];
  }
  nx.Premise.CollectItems();
  // The answers are passed as positions from 1, with 0 for a missing one, the same form the
  // chooser's handler uses.
  btnExamplesTL->CheckPattern(shown, r);

  TextAreas::setPlainText(QProblemNotes, record->text(QStringLiteral("Q3Note")));
  // Read back from the area rather than from the record, so the model holds exactly what the field
  // shows.
  nx.QNotes[2] = TextAreas::plainText(QProblemNotes);
  return true;
}

// Replays the stored choices without resetting first; each replayed level makes its help request
// again through TLAction.
void ThroughlinesPage::refreshForHelp() { TLShowElements(popThroughline->currentIndex()); }
