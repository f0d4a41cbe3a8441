// The genre panel's layout, its picker chain with the explanations, and its prompt.
#include "gui/genre/ctGenre.h"

#include "core/genre/GenreCatalogue.h"
#include "core/genre/GenrePrompt.h"
#include "core/model/NarvexView.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/Widgets.h"
#include "gui/document/NarrativeBinding.h"
#include "gui/popover/PagePopover.h"
#include "gui/popover/wSPJInfo.h"
#include "gui/text/LimitedTextEdit.h"
#include "gui/text/SpellCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
constexpr int kPickerWidth = 330;

using Widgets::named;

// Builds one picker of the chain with a fixed width, so refilling it with longer or shorter rows
// never shifts the layout.
QComboBox* picker(QWidget* parent, const char* name) {
  auto* combo = named(new QComboBox(parent), name);
  // Long rows do not widen the picker column; the open list shows them whole.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo->setMinimumContentsLength(20);
  combo->setFixedWidth(kPickerWidth);
  return combo;
}

// Builds a row of radio buttons that starts on its first button. The selection is made before
// connectHandlers runs, so it triggers none of the panel's handlers.
RadioGroup* rowOfButtons(QWidget* parent, const char* name, const QStringList& captions) {
  auto* group = named(new RadioGroup(parent), name);
  Widgets::sideBySide(group);
  group->setItems(captions);
  group->setSelectedIndex(0);
  return group;
}

QPlainTextEdit* textArea(QWidget* parent, const char* name) {
  auto* area = named<QPlainTextEdit>(new LimitedPlainTextEdit(parent), name);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control instead of entering a tab character in the text.
  area->setTabChangesFocus(true);
  SpellCheck::attach(area);
  return area;
}
}  // namespace

// The order matters: the later steps use the widgets that buildLayout creates, and the lists must
// be filled before a category press can arrive, since its handler checks the index against
// arrCategory.
ctGenre::ctGenre(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ctGenre"));
  buildLayout();
  // The opening of the category buttons and the throughline buttons.
  for (std::size_t i = 0; i < 4; ++i) {
    arrCategory << QString::fromLatin1(GenreCatalogue::kCategoryCaptions[i]);
    arrFields << QString::fromLatin1(GenreCatalogue::kCategoryColumns[i]);
    arrTLId << GenreCatalogue::kThroughlineIds[i];
  }
  // This first fill works although no signal is connected yet, because select() calls the handlers
  // itself. The pickers below therefore start in the same state as after a later change.
  GetItemsCategory();
  connectHandlers();
}

void ctGenre::buildLayout() {
  resize(758, 768);
  // As narrow as its layout allows, so that a scroll bar beside it takes no part of it.
  setMinimumHeight(640);
  setStyleSheet(
      QStringLiteral("QPlainTextEdit { background: white; color: black; }"
                     "QLabel { color: black; }"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);

  lbGenre = named(new QTreeWidget(this), "lbGenre");
  lbGenre->setColumnCount(4);
  lbGenre->setHeaderLabels({QStringLiteral("Genre"), QStringLiteral("TL"), QStringLiteral("Domain"),
                            QStringLiteral("Story Question")});
  lbGenre->setRootIsDecorated(false);
  lbGenre->setUniformRowHeights(true);
  lbGenre->setSelectionMode(QAbstractItemView::SingleSelection);
  lbGenre->setStyleSheet(QStringLiteral("QTreeView::item { height: 24px; }"));
  lbGenre->setColumnWidth(0, 100);
  lbGenre->setColumnWidth(1, 35);
  // The Domain column holds the longest Domain name whole.
  lbGenre->setColumnWidth(
      2, qMax(80, lbGenre->fontMetrics().horizontalAdvance(QStringLiteral("Fixed Attitude")) + 24));
  lbGenre->header()->setStretchLastSection(true);
  lbGenre->setMinimumHeight(130);
  outer->addWidget(lbGenre, 2);

  Button1 = named(new QPushButton(QStringLiteral("AI prompt to detect the genres of the OS"), this),
                  "Button1");
  outer->addWidget(Button1, 0, Qt::AlignRight);

  GroupBox1 = named(new QGroupBox(QStringLiteral("Genre"), this), "GroupBox1");
  QFont bold = GroupBox1->font();
  bold.setBold(true);
  GroupBox1->setFont(bold);
  buildPickers();
  outer->addWidget(GroupBox1, 5);

  Label1 = named(new QLabel(QStringLiteral("Your notes and explanations"), this), "Label1");
  outer->addWidget(Label1);
  taGenreNotes = textArea(this, "taGenreNotes");
  taGenreNotes->setAccessibleName(QStringLiteral("Your notes and explanations"));
  taGenreNotes->setMinimumHeight(80);
  outer->addWidget(taGenreNotes, 2);
}

// Creates the controls inside GroupBox1 first and lays them out afterwards. Each picker gets a
// placeholder as row 0, and the handlers rely on that: a row below 1 means nothing is chosen.
void ctGenre::buildPickers() {
  Label2 = named(new QLabel(QStringLiteral("Throughline:"), GroupBox1), "Label2");
  rgTL = rowOfButtons(
      GroupBox1, "rgTL",
      {QStringLiteral("OS"), QStringLiteral("MC"), QStringLiteral("IC"), QStringLiteral("RS")});
  popGenreKind = picker(GroupBox1, "popGenreKind");
  popGenreKind->addItems(
      {QStringLiteral("All genres"),
       QStringLiteral("External genres (conflict comes from outside the protagonist)"),
       QStringLiteral("Internal genres (conflict comes from within the protagonist)")});
  rgCategory = rowOfButtons(GroupBox1, "rgCategory",
                            {QStringLiteral("Value"), QStringLiteral("Need"),
                             QStringLiteral("Emotion"), QStringLiteral("Event")});
  popCategory = picker(GroupBox1, "popCategory");
  popCategory->addItem(GenreCatalogue::CategoryPlaceholder(0));
  popGenre = picker(GroupBox1, "popGenre");
  popGenre->addItem(QStringLiteral("-- Please select Genre --"));
  cbMainGenre = named(new QCheckBox(QStringLiteral("Is Main Genre"), GroupBox1), "cbMainGenre");
  popGenreSub = picker(GroupBox1, "popGenreSub");
  popGenreSub->addItem(QStringLiteral("-- Please select Subgenre --"));
  taExplanation = textArea(GroupBox1, "taExplanation");
  btnRemoveGenre =
      named(new QPushButton(QStringLiteral("Remove genre!"), GroupBox1), "btnRemoveGenre");
  btnRemoveGenre->setEnabled(false);
  btnAction = named(new QPushButton(QStringLiteral("Add genre!"), GroupBox1), "btnAction");
  btnAction->setDefault(true);

  // The group's caption is bold, its controls keep the regular weight.
  QFont regular = GroupBox1->font();
  regular.setBold(false);
  // This has to come after the last control is created. A child without a font of its own inherits
  // the bold one from the group box, so a control added further down would turn out bold.
  for (QWidget* w : GroupBox1->findChildren<QWidget*>()) w->setFont(regular);

  auto* pickers = new QVBoxLayout;
  auto* tlRow = new QHBoxLayout;
  tlRow->addWidget(Label2);
  tlRow->addWidget(rgTL);
  tlRow->addStretch();
  pickers->addLayout(tlRow);
  for (QWidget* w : std::initializer_list<QWidget*>{popGenreKind, rgCategory, popCategory, popGenre,
                                                    cbMainGenre, popGenreSub})
    pickers->addWidget(w);
  pickers->addStretch();

  auto* grid = new QGridLayout(GroupBox1);
  grid->addLayout(pickers, 0, 0);
  grid->addWidget(taExplanation, 0, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnRemoveGenre);
  buttons->addWidget(btnAction);
  grid->addLayout(buttons, 1, 0, 1, 2);
  // Extra width goes to the explanation, while the pickers in column 0 keep their fixed width.
  grid->setColumnStretch(1, 1);
}

// Call this once, after buildLayout: it dereferences the widgets, and a second call would connect
// each handler twice, so that one change would run its part of the chain two times.
void ctGenre::connectHandlers() {
  connect(popGenreKind, &QComboBox::currentIndexChanged, this,
          &ctGenre::popGenreKind_SelectionChanged);
  connect(rgCategory, &RadioGroup::SelectionChanged, this, &ctGenre::rgCategory_SelectionChanged);
  connect(popCategory, &QComboBox::currentIndexChanged, this,
          &ctGenre::popCategory_SelectionChanged);
  connect(popGenre, &QComboBox::currentIndexChanged, this, &ctGenre::popGenre_SelectionChanged);
  connect(popGenreSub, &QComboBox::currentIndexChanged, this,
          &ctGenre::popGenreSub_SelectionChanged);
  connect(rgTL, &RadioGroup::SelectionChanged, this, &ctGenre::rgTL_SelectionChanged);
  connect(lbGenre, &QTreeWidget::itemSelectionChanged, this, &ctGenre::lbGenre_SelectionChanged);
  connect(btnAction, &QPushButton::clicked, this, &ctGenre::btnAction_Pressed);
  connect(btnRemoveGenre, &QPushButton::clicked, this, &ctGenre::btnRemoveGenre_Pressed);
  // The notes go into the open project's document, whose writer stores them once typing
  // pauses or the notes are left.
  m_fields = new NarrativeBinding::Fields(this, m_protocol);
  m_fields->add(taGenreNotes, QStringLiteral("GenreNotes"));
  connect(Button1, &QPushButton::clicked, this, &ctGenre::Button1_Pressed);
}

void ctGenre::setIsStartup(bool value) {
  m_isStartup = value;
  if (value) m_protocol.SendHelp();
}

// Sets a picker's row and runs its handler exactly once. Relying on the signal would not do:
// currentIndexChanged stays silent when the row is already current, as with row 0 just after a
// refill, and the pickers below would keep their old rows. Blocking the signal prevents a second
// run when the row does change.
void ctGenre::select(QComboBox* picker, int row) {
  {
    const QSignalBlocker quiet(picker);
    picker->setCurrentIndex(row);
  }
  if (picker == popGenreKind)
    popGenreKind_SelectionChanged();
  else if (picker == popCategory)
    popCategory_SelectionChanged();
  else if (picker == popGenre)
    popGenre_SelectionChanged();
  else if (picker == popGenreSub)
    popGenreSub_SelectionChanged();
}

// The same for the radio groups: the handler runs once whether or not the button changes. A group
// other than these two is set without any handler running.
void ctGenre::select(RadioGroup* group, int button) {
  {
    const QSignalBlocker quiet(group);
    group->setSelectedIndex(button);
  }
  if (group == rgCategory)
    rgCategory_SelectionChanged(group->selectedIndex());
  else if (group == rgTL)
    rgTL_SelectionChanged();
}

void ctGenre::popGenreKind_SelectionChanged() { GetItemsCategory(); }

void ctGenre::rgCategory_SelectionChanged(int index) {
  // An index outside the list, such as -1 for no selection, leaves idx and the pickers as they
  // were.
  if (index < 0 || index >= arrCategory.size()) return;
  idx = index;
  GetItemsCategory();
}

void ctGenre::popCategory_SelectionChanged() { GetGenres(); }

// The genre's text is written before the subgenres are refilled, because the refill may pick a
// lone subgenre and add its text below the genre's.
void ctGenre::popGenre_SelectionChanged() {
  GetExplanation();
  GetGenreSub();
}

void ctGenre::popGenreSub_SelectionChanged() {
  // The genre's text is written afresh before the subgenre's is appended. Without this, going from
  // one subgenre to another would pile up both texts.
  if (popGenreSub->currentIndex() >= 1) GetExplanation();
  GetExplanationSub();
}

// The genre's text depends on the throughline, so it is fetched again. That wipes the subgenre's
// text as well, which is why it is appended anew.
void ctGenre::rgTL_SelectionChanged() {
  GetExplanation();
  GetExplanationSub();
}

// Refills the category values and restarts the chain below them. With kind row 1 and idx 2, the
// list gets the placeholder of category 2 at row 0 and the values for that pair from row 1 on.
// Selecting row 0 then empties the genres, the subgenres and the explanation.
void ctGenre::GetItemsCategory() {
  const QStringList values = GenreCatalogue::CategoryValues(popGenreKind->currentIndex(), int(idx));
  {
    const QSignalBlocker quiet(popCategory);
    popCategory->clear();
    popCategory->addItem(GenreCatalogue::CategoryPlaceholder(int(idx)));
    popCategory->addItems(values);
  }
  select(popCategory, 0);
}

// Resets the genre picker before looking at the category, so that going back to the category
// placeholder also clears the subgenres and the explanation.
void ctGenre::GetGenres() {
  {
    const QSignalBlocker quiet(popGenre);
    popGenre->clear();
    popGenre->addItem(QStringLiteral("-- Please select Genre --"));
  }
  select(popGenre, 0);
  if (popCategory->currentIndex() < 1) return;
  const auto genres =
      GenreCatalogue::Genres(popGenreKind->currentIndex(), int(idx), popCategory->currentText());
  {
    // The rows are added behind the placeholder, so row 0 stays current and the writer still has
    // to choose. The id goes along as item data for the later lookups.
    const QSignalBlocker quiet(popGenre);
    for (const GenreCatalogue::Choice& g : genres) popGenre->addItem(g.text, g.id);
  }
  // Two rows are the placeholder and a single genre. That genre is picked at once, which loads its
  // explanation and its subgenres. With three rows or more, the placeholder stays.
  if (popGenre->count() == 2) select(popGenre, 1);
}

// Works like GetGenres one level down. Selecting the placeholder leaves the explanation alone, so
// the genre's text that popGenre_SelectionChanged has just written survives.
void ctGenre::GetGenreSub() {
  {
    const QSignalBlocker quiet(popGenreSub);
    popGenreSub->clear();
    popGenreSub->addItem(QStringLiteral("-- Please select Subgenre --"));
  }
  select(popGenreSub, 0);
  if (popGenre->currentIndex() < 1) return;
  const auto subGenres = GenreCatalogue::SubGenres(popGenre->currentData().toLongLong());
  {
    const QSignalBlocker quiet(popGenreSub);
    for (const GenreCatalogue::Choice& s : subGenres) popGenreSub->addItem(s.text, s.id);
  }
  // A lone subgenre is picked at once. Its handler rewrites the genre's text and then appends the
  // subgenre's, so the genre's text does not appear twice.
  if (popGenreSub->count() == 2) select(popGenreSub, 1);
}

// Replaces the whole explanation with the chosen genre's text for the selected throughline button.
// The area is cleared first, so with the placeholder selected it stays empty.
void ctGenre::GetExplanation() {
  taExplanation->setPlainText(QString());
  if (popGenre->currentIndex() < 1) return;
  const auto explanation =
      GenreCatalogue::GenreExplanation(popGenre->currentData().toLongLong(), rgTL->selectedIndex());
  if (explanation.domain) idDomain = *explanation.domain;
  taExplanation->setPlainText(explanation.text);
}

// Appends to what the area already holds, so GetExplanation must have run just before. With no
// subgenre chosen, or no text for it, the genre's explanation stands alone.
void ctGenre::GetExplanationSub() {
  if (popGenreSub->currentIndex() < 1) return;
  const QString text = GenreCatalogue::SubGenreExplanation(popGenreSub->currentData().toLongLong());
  if (!text.isEmpty()) taExplanation->setPlainText(taExplanation->toPlainText() + text);
}

void ctGenre::Button1_Pressed() {
  // The Story Judgement as the Overall Story page shows it.
  const NarvexView* view = NarvexView::current();
  // With no current view the judgement is empty, and the prompt page is still built and opened.
  const QString judgement = view ? view->plotAnswer(3).chosen() : QString();
  // The genres the writer picks from the answer stay in view, and the button.
  openPagePopover<wSPJInfo>(Button1, PopoverPlacements::Genre, GenrePrompt::Page(judgement), {},
                            {{Button1, GroupBox1}, {taGenreNotes}});
}
