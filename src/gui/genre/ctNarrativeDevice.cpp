/*
 * Builds the panel where the writer answers questions about the double factor problem, SAM and the
 * author, and turns those answers into prompts shown in popovers. Construction has a fixed order:
 * the controls are made, then registered with m_fields, then the buttons are connected. After that
 * m_fields fills the controls on load, while clearing resets each one by hand. The SAM and author
 * prompts start from what the controls show at the press; the double factor prompt starts from the
 * project's genres and the premise. All three end in showPage(), which opens the finished page
 * beside the field meant for the answer.
 */
#include "gui/genre/ctNarrativeDevice.h"

#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/genre/DevicePrompts.h"
#include "core/model/Narvex.h"
#include "core/pages/PageTemplate.h"
#include "gui/controls/Widgets.h"
#include "gui/controls/dbDesktopPopupMenu.h"
#include "gui/controls/dbDesktopRadioGroup.h"
#include "gui/document/NarrativeBinding.h"
#include "gui/popover/Popover.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/text/dbDesktopTextArea.h"
#include "gui/text/dbDesktopTextField.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using NarrativeBinding::bound;

namespace {
// "years": the age unit the panel shows until the writer chooses one. A row whose unit was
// never written reads as this unit too, since this is what the writer saw.
constexpr int kAgeUnitYears = 6;

// The range test comes before button(index) is dereferenced, so no selection yields an empty
// string. With three buttons, index 2 gives the last caption, while -1 and 3 both give the empty
// string.
QString selectedCaption(const dbDesktopRadioGroup* group) {
  const int index = group->selectedIndex();
  return index >= 0 && index < group->count() ? group->button(index)->text() : QString();
}

// The field the answer goes into stays in view, and the button.
QString showPage(QWidget* anchor, QWidget* field, PopoverPlacement placement,
                 const QString& caption, const QString& content) {
  const QString page = PageTemplate::FillPage(caption, content);
  // The popover gets the complete page, caption included, and the same text is returned; the three
  // callers here ignore it.
  openPagePopover<wSPJInfo>(anchor, placement, page, {}, {{anchor, field}, {}});
  return page;
}
}  // namespace

ctNarrativeDevice::ctNarrativeDevice(QWidget* parent)
    : Panel(parent, QStringLiteral("SGNarrativeDevice")) {
  setObjectName(QStringLiteral("ctNarrativeDevice"));
  // Setting the hooks runs nothing yet. The clear hook writes through control pointers that stay
  // null until buildLayout() has assigned them, so it must not be called before that.
  m_protocol.load = [this] { LoadFields(); };
  m_protocol.clear = [this] { ClearControls(); };
  // This has to precede connectSaves() and the connects below, which use the pointers it assigns;
  // connecting a null button would only log a warning and leave the button dead.
  buildLayout();
  connectSaves();
  connect(btnPrompt, &QPushButton::clicked, this, &ctNarrativeDevice::btnPrompt_Pressed);
  connect(btnPromptSAM, &QPushButton::clicked, this, &ctNarrativeDevice::btnPromptSAM_Pressed);
  connect(btnPromptAuthor, &QPushButton::clicked, this,
          &ctNarrativeDevice::btnPromptAuthor_Pressed);
}

void ctNarrativeDevice::buildLayout() {
  resize(758, 646);
  // An explicit minimum takes precedence over the one the layout would work out, so a control
  // added later does not raise it by itself.
  setMinimumSize(758, 646);
  // Set on the panel, the sheet also reaches its children, so fields keep black text on white
  // whatever the system palette is.
  setStyleSheet(
      QStringLiteral("QGroupBox { font-weight: bold; }"
                     "QLineEdit, QPlainTextEdit { background: white; color: black; }"
                     "QLabel { color: black; }"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  GroupBox6 = new QGroupBox(QStringLiteral("Double Factor Problem"), this);
  GroupBox6->setObjectName(QStringLiteral("GroupBox6"));
  // The last argument is the column the control is bound to, and it can differ from the control's
  // own name, as it does here.
  taDFP = bound<dbDesktopTextArea>(GroupBox6, "taDFP", "DFP");
  auto* dfpLayout = new QVBoxLayout(GroupBox6);
  dfpLayout->addWidget(taDFP);
  // The button is a child of the panel and not of GroupBox6, and no layout holds it;
  // placePromptButton() alone positions it.
  btnPrompt = new QPushButton(QStringLiteral("AI prompt for Double Factor Problem"), this);
  btnPrompt->setObjectName(QStringLiteral("btnPrompt"));

  GroupBox7 = new QGroupBox(QStringLiteral("Single Audience Member SAM"), this);
  GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
  Label26 = Widgets::label(GroupBox7, QStringLiteral("Label26"), QStringLiteral("Who is SAM?"));
  cbSex = bound<dbDesktopPopupMenu>(GroupBox7, "cbSex", "SAMSexID");
  // Row order matters: the SAM prompt receives the chosen index as well as its caption, and
  // ClearControls() returns to row 0.
  cbSex->addItems(
      {QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Indifferent")});
  cbWhat = bound<dbDesktopPopupMenu>(GroupBox7, "cbWhat", "SAMKindID");
  cbWhat->addItems({QStringLiteral("Human"), QStringLiteral("Animal"), QStringLiteral("Thing"),
                    QStringLiteral("Extraterrestrial"), QStringLiteral("Other")});
  Label1 = Widgets::label(GroupBox7, QStringLiteral("Label1"), QStringLiteral("Age:"));
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  txtAge = bound<dbDesktopTextField>(GroupBox7, "txtAge", "SAMAge");
  txtAge->setAccessibleName(QStringLiteral("Age"));
  txtAge->setAlignment(Qt::AlignRight);
  txtAge->setText(QStringLiteral("0"));
  txtAge->setFixedWidth(60);
  cbAge = bound<dbDesktopPopupMenu>(GroupBox7, "cbAge", "SAMAgeID");
  // kAgeUnitYears is a position in this list: seconds is 0, minutes 1, and so on to months 5 and
  // years 6. A unit inserted before years would make the constant point at the wrong row.
  cbAge->addItems({QStringLiteral("seconds"), QStringLiteral("minutes"), QStringLiteral("hours"),
                   QStringLiteral("days"), QStringLiteral("weeks"), QStringLiteral("months"),
                   QStringLiteral("years"), QStringLiteral("decades"),
                   QStringLiteral("centuries")});
  cbAge->setCurrentIndex(kAgeUnitYears);
  cbAge->setNullIndex(kAgeUnitYears);
  rgWater = bound<dbDesktopRadioGroup>(GroupBox7, "rgWater", "SAMWaterID");
  rgWater->setItems(
      {QStringLiteral("Fish out of water, incited to enter a novel context"),
       QStringLiteral(
           "Indigenous member of the pond, incited to get an intruder to conform to their world")});
  // With a button chosen from the start, the SAM prompt gets a real caption instead of the empty
  // string selectedCaption() returns for no choice.
  rgWater->setSelectedIndex(0);
  Label2 = Widgets::label(GroupBox7, QStringLiteral("Label2"), QStringLiteral("Someone like:"));
  rgSAMLikeID = bound<dbDesktopRadioGroup>(GroupBox7, "rgSAMLikeID", "SAMLikeID");
  rgSAMLikeID->setItems({QStringLiteral("the protagonist"), QStringLiteral("other")});
  rgSAMLikeID->setSelectedIndex(0);
  txtSAMLike = bound<dbDesktopTextField>(GroupBox7, "txtSAMLike", "SAMLike");
  txtSAMLike->setAccessibleName(QStringLiteral("Someone like"));
  Label25 = Widgets::label(GroupBox7, QStringLiteral("Label25"),
                           QStringLiteral("SAM's question to the Author:"));
  btnPromptSAM =
      new QPushButton(QStringLiteral("AI prompt to construct SAM's question"), GroupBox7);
  btnPromptSAM->setObjectName(QStringLiteral("btnPromptSAM"));
  SAMQuestion = bound<dbDesktopTextArea>(GroupBox7, "SAMQuestion", "SAMQuestion");
  SAMQuestion->setAccessibleName(QStringLiteral("SAM's question to the Author"));

  auto* samLayout = new QVBoxLayout(GroupBox7);
  auto* who = new QHBoxLayout;
  who->addWidget(Label26);
  who->addWidget(cbSex);
  who->addWidget(cbWhat);
  who->addStretch();
  who->addWidget(Label1);
  who->addWidget(txtAge);
  who->addWidget(cbAge);
  samLayout->addLayout(who);
  samLayout->addWidget(rgWater);
  auto* likeRow = new QHBoxLayout;
  likeRow->addWidget(Label2);
  // The two likeness buttons stand side by side.
  if (auto* column = rgSAMLikeID->layout()) {
    // If the group's layout is not a box layout the cast gives null, and the buttons keep the
    // arrangement they have.
    if (auto* box = qobject_cast<QBoxLayout*>(column)) box->setDirection(QBoxLayout::LeftToRight);
  }
  likeRow->addWidget(rgSAMLikeID);
  likeRow->addWidget(txtSAMLike, 1);
  samLayout->addLayout(likeRow);
  auto* questionRow = new QHBoxLayout;
  questionRow->addWidget(Label25);
  questionRow->addStretch();
  questionRow->addWidget(btnPromptSAM);
  samLayout->addLayout(questionRow);
  samLayout->addWidget(SAMQuestion);

  GroupBox8 = new QGroupBox(QStringLiteral("Author"), this);
  GroupBox8->setObjectName(QStringLiteral("GroupBox8"));
  Label28 =
      Widgets::label(GroupBox8, QStringLiteral("Label28"), QStringLiteral("Who is the Author? "));
  rgAuthor = bound<dbDesktopRadioGroup>(GroupBox8, "rgAuthor", "AuthorRoleID");
  rgAuthor->setItems({QStringLiteral("A Herald, who warns SAM"),
                      QStringLiteral("A Mentor, who empowers SAM to solve the problem"),
                      QStringLiteral("A Threshold Guardian, who tests SAM's beliefs")});
  rgAuthor->setSelectedIndex(0);
  Label29 = Widgets::label(GroupBox8, QStringLiteral("Label29"),
                           QStringLiteral("How would the Author tell the story?"));
  btnPromptAuthor = new QPushButton(
      QStringLiteral("AI prompt to construct the tonality of the story"), GroupBox8);
  btnPromptAuthor->setObjectName(QStringLiteral("btnPromptAuthor"));
  taAuthor = bound<dbDesktopTextArea>(GroupBox8, "taAuthor", "AuthorRole");
  taAuthor->setAccessibleName(QStringLiteral("How would the Author tell the story?"));
  auto* authorLayout = new QGridLayout(GroupBox8);
  authorLayout->addWidget(Label28, 0, 0, Qt::AlignTop);
  authorLayout->addWidget(rgAuthor, 0, 1, 1, 2);
  authorLayout->addWidget(Label29, 1, 0, 1, 2);
  authorLayout->addWidget(btnPromptAuthor, 1, 2, Qt::AlignRight);
  authorLayout->addWidget(taAuthor, 2, 0, 1, 3);
  // Spare width goes to the middle column, so the radio group and the notes, which both span it,
  // grow while the label column does not.
  authorLayout->setColumnStretch(1, 1);

  for (QPlainTextEdit* area :
       {static_cast<QPlainTextEdit*>(taDFP), static_cast<QPlainTextEdit*>(SAMQuestion),
        static_cast<QPlainTextEdit*>(taAuthor)}) {
    // A bar that is always there keeps the text width constant, so lines do not rewrap when the
    // text outgrows the area.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setMinimumHeight(60);
  }
  // The groups share the height 2:3:3 as far as their least heights allow: 640 pixels would split
  // into 160, 240 and 240.
  outer->addWidget(GroupBox6, 2);
  outer->addWidget(GroupBox7, 3);
  outer->addWidget(GroupBox8, 3);
  placePromptButton();
}

// These are the same eleven controls that ClearControls() resets. A new bound control belongs in
// both places, or it is left out of loading and saving, or keeps its old content after a clear.
void ctNarrativeDevice::connectSaves() {
  m_fields->add(taDFP);
  m_fields->add(cbSex);
  m_fields->add(cbWhat);
  m_fields->add(txtAge);
  m_fields->add(cbAge);
  m_fields->add(rgWater);
  m_fields->add(rgSAMLikeID);
  m_fields->add(txtSAMLike);
  m_fields->add(SAMQuestion);
  m_fields->add(rgAuthor);
  m_fields->add(taAuthor);
}

void ctNarrativeDevice::LoadFields() { m_fields->show(); }

void ctNarrativeDevice::ClearControls() {
  TextAreas::setPlainText(taDFP, QString());
  cbSex->setCurrentIndex(0);
  cbWhat->setCurrentIndex(0);
  txtAge->setText(QString());
  // The unit goes back to years and not to row 0, matching what buildLayout() shows at first.
  cbAge->setCurrentIndex(kAgeUnitYears);
  rgWater->setSelectedIndex(0);
  rgSAMLikeID->setSelectedIndex(0);
  txtSAMLike->setText(QString());
  TextAreas::setPlainText(SAMQuestion, QString());
  rgAuthor->setSelectedIndex(0);
  TextAreas::setPlainText(taAuthor, QString());
}

void ctNarrativeDevice::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout does not move the button, so it must be placed again whenever the panel's size
  // changes.
  placePromptButton();
}

void ctNarrativeDevice::placePromptButton() {
  // The button stands at the right end of the group's caption line.
  if (layout()) layout()->activate();
  // The button takes its preferred size first, because the position below is worked out from its
  // width. The layout was activated before that so that the group's geometry is current.
  btnPrompt->adjustSize();
  const QRect box = GroupBox6->geometry();
  // Both widgets have the panel as parent, so the group's geometry needs no conversion. With a
  // right edge at 757 and a button 250 wide, x is 757 - 250 - 8 = 499.
  btnPrompt->move(box.right() - btnPrompt->width() - 8, box.top());
  // The button overlaps its sibling group box and must lie above it to be seen and clicked.
  btnPrompt->raise();
}

void ctNarrativeDevice::ConstructPromptDFP() {
  const qint64 id = openProjectId();
  if (id == 0) {
    Dialogs::plain(QStringLiteral("Please select a story project!"));
    return;
  }
  // An empty result ends the method without a message from here, unlike a list of the wrong
  // length, which is reported below.
  const auto genres = DevicePrompts::OverallStoryGenres(id);
  if (!genres) return;
  // The prompt takes exactly the entries at 0 and 1, so none, one or three genres stop here,
  // before at() is reached.
  if (genres->size() != 2) {
    Dialogs::plain(
        QStringLiteral("Please assign exactly two genres to your story's OS throughline!"));
    return;
  }
  // The dynamics answers as the premise holds them: the captions of the chosen segments.
  const StoryPremise& premise = Globals::nx->Premise;
  showPage(
      btnPrompt, taDFP, PopoverPlacements::DoubleFactorProblem, DevicePrompts::kCaptionDFP,
      DevicePrompts::DFPPrompt(genres->at(0), genres->at(1), premise.Outcome, premise.Judgement));
}

// Takes a snapshot of the controls, so text just typed counts. Choices travel as index and caption
// where the prompt needs both, and the age goes as text without conversion.
void ctNarrativeDevice::btnPromptSAM_Pressed() {
  DevicePrompts::SamInputs in;
  in.sexIndex = cbSex->currentIndex();
  in.sex = cbSex->currentText();
  in.kind = cbWhat->currentText();
  in.age = txtAge->text();
  in.ageUnit = cbAge->currentText();
  in.waterIndex = rgWater->selectedIndex();
  in.water = selectedCaption(rgWater);
  in.likeIndex = rgSAMLikeID->selectedIndex();
  // The text is passed along whichever likeness button is chosen; likeIndex tells SAMPrompt()
  // which one that is.
  in.like = txtSAMLike->text();
  in.dfp = TextAreas::plainText(taDFP);
  showPage(btnPromptSAM, SAMQuestion, PopoverPlacements::SingleAudienceMember,
           DevicePrompts::kCaptionSAM, DevicePrompts::SAMPrompt(in));
}

void ctNarrativeDevice::btnPromptAuthor_Pressed() {
  // An empty premise stands in when Globals::nx is null, so the prompt can still be built from the
  // author's role. It is a named local because the reference below may bind to it and must stay
  // valid through the call.
  const StoryPremise empty;
  const StoryPremise& premise = Globals::nx ? Globals::nx->Premise : empty;
  showPage(btnPromptAuthor, taAuthor, PopoverPlacements::AuthorRole, DevicePrompts::kCaptionAuthor,
           DevicePrompts::AuthorPrompt(selectedCaption(rgAuthor), premise));
}
