/*
 * Lays out the project list with the story fields beneath it, and fills or empties those fields.
 * The constructor creates the controls, sets the tab order and connects the list, whose header
 * clicks and selection changes then leave the page as signals. Field contents come in through
 * load, from a record the caller supplies, and clear takes them out again. The AI address is held
 * twice, as text in AIURL and as the target of lblAIURL, so both methods write both.
 */
#include "gui/projects/StoryDataPage.h"

#include "gui/controls/LinkLabel.h"
#include "gui/controls/OneLineDelegate.h"
#include "gui/controls/RectangleFrame.h"
#include "gui/editors/BigScreenLabel.h"
#include "gui/placement/WindowPlace.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include "core/pages/PageNavigation.h"
#include "core/projects/ProjectStore.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

using namespace WindowPlace;

namespace {
// Rows of the project list are 25 points high.
class ProjectRowDelegate final : public OneLineDelegate {
public:
  using OneLineDelegate::OneLineDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {OneLineDelegate::sizeHint(option, index).width(), 25};
  }
};

template <class Field>
Field* storyField(QWidget* parent, const QString& name, int index, QRect r, Qt::Edges edges) {
  auto* f = new Field(parent);
  place(f, name, r, edges);
  setBackground(f, kWhite);
  setTextColor(f, kBlack);
  // Group name and index mark which story field this is: 0 title, 1 idea, 2 main character, 3
  // impact character, 4 AI link. They do not follow the order of creation: the title is made
  // fourth.
  f->NXArrayName = QStringLiteral("StoryData");
  f->NXArrayIDX = index;
  return f;
}

nxTextArea* storyArea(QWidget* parent, const QString& name, int index, int top) {
  auto* a = storyField<nxTextArea>(parent, name, index, QRect(80, top, 718, 61), L | T | R);
  textAreaDefaults(a);
  setFontSize(a, 13);
  return a;
}
}  // namespace

StoryDataPage::StoryDataPage(QWidget* page) : Page(page, PageNavigation::StoryData) {
  fillParent(this, QStringLiteral("StoryDataPage"));

  gbStoryData = addGroupBox(this, QStringLiteral("gbStoryData"), QStringLiteral("Story Data"),
                            QRect(40, 508, 798, 435), L | B);
  Rectangle1 = new RectangleFrame(QColor(0xDF, 0xDF, 0xDF), kWhite, gbStoryData);
  // Positions count from the page's origin, also for controls whose parent is Rectangle1. Label4
  // at (80, 592) is thus 20 right of and 54 below the frame's corner; as an offset inside the
  // frame, 592 would exceed its height of 395.
  place(Rectangle1, QStringLiteral("Rectangle1"), 60, 538, 758, 395, L | R | B);

  Label4 = addLabel(Rectangle1, QStringLiteral("Label4"), QStringLiteral("Story Idea"),
                    QRect(80, 592, 100, 20));
  StoryIdea = storyArea(Rectangle1, QStringLiteral("StoryIdea"), 1, 619);
  Label5 = addLabel(Rectangle1, QStringLiteral("Label5"), QStringLiteral("Main Character"),
                    QRect(80, 692, 113, 20));
  MainCharacter = storyArea(Rectangle1, QStringLiteral("MainCharacter"), 2, 719);
  Label6 = addLabel(Rectangle1, QStringLiteral("Label6"), QStringLiteral("Impact Character"),
                    QRect(80, 792, 126, 20));
  ImpactCharacter = storyArea(Rectangle1, QStringLiteral("ImpactCharacter"), 3, 823);
  Label7 = addLabel(Rectangle1, QStringLiteral("Label7"), QStringLiteral("Story Title"),
                    QRect(80, 558, 71, 20));
  StoryTitle = storyField<nxTextField>(Rectangle1, QStringLiteral("StoryTitle"), 0,
                                       QRect(163, 558, 635, 22), L | T | R);

  // Element i belongs to the text area with array index i + 1, so element 0 sits beside StoryIdea.
  // Its right edge, 768 + 30 = 798, matches that of the areas, 80 + 718.
  const int bigScreenTops[] = {590, 692, 792};
  for (int i = 0; i < 3; ++i) {
    lblBigScreen[i] = new BigScreenLabel(i, Rectangle1);
    place(lblBigScreen[i], QStringLiteral("lblBigScreen(%1)").arg(i), 768, bigScreenTops[i], 30, 20,
          L | T);
  }

  lblAIURL = new LinkLabel(Rectangle1);
  lblAIURL->setText(QStringLiteral("Link to AI"));
  place(lblAIURL, QStringLiteral("lblAIURL"), 80, 896, 71, 20, L | T);
  setTextColor(lblAIURL, kBlack);
  lblAIURL->setURL(QString());
  AIURL = storyField<nxTextField>(Rectangle1, QStringLiteral("AIURL"), 4, QRect(163, 896, 635, 22),
                                  L | T);
  AIURL->setPlaceholderText(
      QStringLiteral("Insert the link to the AI chat you are using for the project"));

  lbProject = new QTreeWidget(this);
  place(lbProject, QStringLiteral("lbProject"), 40, 120, 798, 376, L | T | R | B);
  lbProject->setColumnCount(3);
  lbProject->setHeaderLabels(
      {QStringLiteral("Project"), QStringLiteral("Created"), QStringLiteral("Updated")});
  lbProject->setRootIsDecorated(false);
  lbProject->setItemsExpandable(false);
  lbProject->setUniformRowHeights(true);
  // The view does not take ownership of its delegate, so lbProject is passed as the parent that
  // deletes it.
  lbProject->setItemDelegate(new ProjectRowDelegate(lbProject));
  lbProject->setSelectionMode(QAbstractItemView::SingleSelection);
  lbProject->setDragDropMode(QAbstractItemView::NoDragDrop);
  lbProject->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lbProject->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  lbProject->setSortingEnabled(false);
  QHeaderView* header = lbProject->header();
  header->setStretchLastSection(false);
  header->setSectionsMovable(false);
  // sectionClicked is emitted for clickable sections only, so lbProject_HeaderPressed depends on
  // this.
  header->setSectionsClickable(true);
  // The first column takes what the two fixed ones leave, 798 - 300 = 498 less frame and scroll
  // bar, so the columns fit without a horizontal scroll bar.
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->setSectionResizeMode(1, QHeaderView::Fixed);
  header->setSectionResizeMode(2, QHeaderView::Fixed);
  header->resizeSection(1, 150);
  header->resizeSection(2, 150);

  tabOrder({StoryTitle, StoryIdea, lblBigScreen[0], MainCharacter, lblBigScreen[1], ImpactCharacter,
            lblBigScreen[2], AIURL, lbProject});

  connect(header, &QHeaderView::sectionClicked, this, &StoryDataPage::lbProject_HeaderPressed);
  connect(lbProject, &QTreeWidget::itemSelectionChanged, this,
          &StoryDataPage::lbProject_SelectionChanged);
}

// Ends in the ProjectListOpening signal, which is lost if nothing is connected to it yet.
void StoryDataPage::runOpening() { lbProject_Opening(); }

void StoryDataPage::clear(bool /*forOpen*/) {
  for (nxTextField* f : {StoryTitle, AIURL}) f->setText(QString());
  for (nxTextArea* a : {StoryIdea, MainCharacter, ImpactCharacter}) a->setText(QString());
  lblAIURL->setURL(QString());
}

// A null record counts as success and leaves the fields as they are; emptying them is the job of
// clear.
bool StoryDataPage::load(const ProjectStore::ProjectRecord* record) {
  if (!record) return true;
  StoryTitle->setText(record->text(QStringLiteral("SDTitle")));
  StoryIdea->setText(record->text(QStringLiteral("SDIdea")));
  MainCharacter->setText(record->text(QStringLiteral("SDMainCharacter")));
  ImpactCharacter->setText(record->text(QStringLiteral("SDImpactCharacter")));
  AIURL->setText(record->text(QStringLiteral("SDAIUrl")));
  // Read back from the field just set, so that link and field hold the same address.
  lblAIURL->setURL(AIURL->text());
  return true;
}
