/*
 * Builds a page of narration choices and notes and ties its controls to columns of a narrative
 * row, next to a read-only text calculated by the story model. The constructor stores a load and a
 * clear callback, creates the controls and only then registers the bound ones with m_fields.
 * Loading lets m_fields show its values and copies the author text from Globals::nx; clearing
 * returns the page to its first choices and the hint. The button builds its prompt from the text
 * then in taAuthor, so that box is both display and input.
 */
#include "gui/narrativespace/ctPOV.h"

#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/narrativespace/SpacePrompts.h"
#include "core/pages/PageTemplate.h"
#include "gui/controls/Widgets.h"
#include "gui/controls/dbDesktopRadioGroup.h"
#include "gui/document/NarrativeBinding.h"
#include "gui/popover/Popover.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/text/SpellCheck.h"
#include "gui/text/TextAreas.h"
#include "gui/text/dbDesktopTextArea.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

using NarrativeBinding::bound;

// Used both while the page is built and when it is cleared, so the two states read the same.
QString ctPOV::AuthorHint() {
  return QStringLiteral(
      "Please select a story to calculate the objective character for the author.");
}

ctPOV::ctPOV(QWidget* parent) : Panel(parent, QStringLiteral("SGNarrativePOV")) {
  setObjectName(QStringLiteral("ctPOV"));
  // Both callbacks are only stored here, so they may name controls that buildLayout has yet to
  // create.
  m_protocol.load = [this] { LoadFields(); };
  m_protocol.clear = [this] { ClearControls(); };
  buildLayout();
  // Must follow buildLayout: until it has run, these pointers are still null.
  for (dbDesktopRadioGroup* group : {rgPOVPerson, rgPOVTense, rgPOVMode, rgPOVExperience})
    m_fields->add(group);
  m_fields->add(taPOVNotes);
  connect(Button1, &QPushButton::clicked, this, &ctPOV::Button1_Pressed);
}

void ctPOV::buildLayout() {
  resize(758, 598);
  setMinimumSize(758, 598);
  // QPlainTextEdit and QTextEdit are unrelated classes in Qt, so neither rule reaches the other's
  // widgets; the grey one applies to taAuthor.
  setStyleSheet(
      QStringLiteral("QGroupBox { font-weight: bold; }"
                     "QLabel { color: black; }"
                     "QPlainTextEdit { background: white; color: black; }"
                     "QTextEdit { background: #E4E5E5; color: black; border: none; }"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  Button1 = new QPushButton(QStringLiteral("AI prompt for Point Of View"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setFixedWidth(250);
  auto* top = new QHBoxLayout;
  // The stretch takes the free width and so keeps the button at the right.
  top->addStretch();
  top->addWidget(Button1);
  outer->addLayout(top);

  gbAuthor = Widgets::groupBox(this, QStringLiteral("gbAuthor"), QStringLiteral("The Author"));
  Label1 = new QLabel(
      QStringLiteral("The Author tells the story from the subjective view of the Main Character. "
                     "The Main Character is represented by the objective character with the "
                     "\"Crucial Element\" within the story."),
      gbAuthor);
  Label1->setObjectName(QStringLiteral("Label1"));
  // Without wrapping, the long sentence would force the page to be as wide as its text.
  Label1->setWordWrap(true);
  taAuthor = new QTextEdit(gbAuthor);
  taAuthor->setObjectName(QStringLiteral("taAuthor"));
  taAuthor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  taAuthor->setFrameShape(QFrame::NoFrame);
  // Calculated from the story, never stored: it can be read and copied, not edited.
  taAuthor->setReadOnly(true);
  SpellCheck::attach(taAuthor);
  auto* authorLayout = new QVBoxLayout(gbAuthor);
  authorLayout->addWidget(Label1);
  authorLayout->addWidget(taAuthor);
  setAuthorText(AuthorHint(), true);

  gbPOV = Widgets::groupBox(this, QStringLiteral("gbPOV"), QStringLiteral("Point Of View"));
  auto* povLayout = new QHBoxLayout(gbPOV);
  // Makes one titled box with a bound radio group and appends it to the row, so the order of the
  // calls below is the order from left to right. The pair lets std::tie fill the box and group
  // members together.
  const auto choice = [&](const char* boxName, const QString& caption, const char* name,
                          const char* column, const QStringList& items) {
    QGroupBox* group = Widgets::groupBox(gbPOV, QString::fromLatin1(boxName), caption);
    auto* radio = bound<dbDesktopRadioGroup>(group, name, column);
    radio->setItems(items);
    radio->setSelectedIndex(0);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(radio);
    povLayout->addWidget(group);
    return std::pair{group, radio};
  };
  std::tie(GroupBox2, rgPOVPerson) =
      choice("GroupBox2", QStringLiteral("Person"), "rgPOVPerson", "POVPersonID",
             {QStringLiteral("First Person"), QStringLiteral("Second Person"),
              QStringLiteral("Third Person")});
  std::tie(GroupBox3, rgPOVTense) =
      choice("GroupBox3", QStringLiteral("Tense"), "rgPOVTense", "POVTenseID",
             {QStringLiteral("Past tense"), QStringLiteral("Present tense"),
              QStringLiteral("Future tense")});
  std::tie(GroupBox4, rgPOVMode) =
      choice("GroupBox4", QStringLiteral("Storytelling Mode"), "rgPOVMode", "POVModeID",
             {QStringLiteral("Showing"), QStringLiteral("Telling")});
  std::tie(GroupBox5, rgPOVExperience) =
      choice("GroupBox5", QStringLiteral("POV experience"), "rgPOVExperience", "POVExperienceID",
             {QStringLiteral("Limited"), QStringLiteral("Multiple"), QStringLiteral("Omniscient")});

  GroupBox1 = Widgets::groupBox(this, QStringLiteral("GroupBox1"), QStringLiteral("Your notes"));
  taPOVNotes = bound<dbDesktopTextArea>(GroupBox1, "taPOVNotes", "POVNotes");
  taPOVNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* notesLayout = new QVBoxLayout(GroupBox1);
  notesLayout->addWidget(taPOVNotes);

  // The stretch factors divide the height: if the author and notes boxes have 500 pixels between
  // them, they get about 200 and 300, minimum sizes permitting. The choices, with factor 0, leave
  // extra height to the others.
  outer->addWidget(gbAuthor, 2);
  outer->addWidget(gbPOV, 0);
  outer->addWidget(GroupBox1, 3);
}

// Italic marks the hint, upright the calculated author. The text is set as plain text, so any
// markup in it appears literally.
void ctPOV::setAuthorText(const QString& text, bool italic) {
  QFont font = taAuthor->font();
  font.setItalic(italic);
  taAuthor->setFont(font);
  taAuthor->setPlainText(text);
}

// Without a model the author box becomes empty, so the text of a story shown earlier does not
// linger.
void ctPOV::LoadFields() {
  m_fields->show();
  setAuthorText(Globals::nx ? Globals::nx->Premise.AuthorMC : QString(), false);
}

void ctPOV::ClearControls() {
  // Index 0 is the state buildLayout starts with: First Person, Past tense, Showing and Limited.
  for (dbDesktopRadioGroup* group : {rgPOVPerson, rgPOVTense, rgPOVMode, rgPOVExperience})
    group->setSelectedIndex(0);
  setAuthorText(AuthorHint(), true);
  TextAreas::setPlainText(taPOVNotes, QString());
}

// Reads the author from the box and not from the model, so the prompt matches what the page shows.
void ctPOV::Button1_Pressed() {
  const QString page = PageTemplate::FillPage(SpacePrompts::kCaptionPOV,
                                              SpacePrompts::POVPrompt(taAuthor->toPlainText()));
  // The choices and the notes the answer goes into stay in view, and the button; the Author's
  // text the prompt is made of too where there is room.
  openPagePopover<wSPJInfo>(Button1, PopoverPlacements::PointOfView, page, {},
                            {{Button1, gbPOV, taPOVNotes}, {gbAuthor}});
}
