// A writer's road through the real window, step by step: a new story typed on the Story Data
// page, the eight dynamics questions, the Main Character and Overall Story throughlines with
// the other two constructed, no example adopted, a premise, a character named and a trait
// switched, a genre picked, the Main Character's signposts and journeys encoded with their inner
// perspective and plot sequence, cards woven into scenes, the report in both forms and printed,
// then export, delete, import and a reopening that must show everything as it was typed. Every
// step works by clicks and typing and checks what the page shows and what the database holds.
#include "Road.h"

#include "support/ProcessState.h"
#include "support/RecordingFileDialogs.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TreeRows.h"

#include "gui/characters/ctCharacter.h"
#include "gui/characters/dlgSwitchCharacterTrait.h"
#include "gui/controls/RadioGroup.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxCharacterButton.h"
#include "gui/controls/nxGroupBox.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/controls/nxSBTNAnswerPlot.h"
#include "gui/controls/nxSBTNAnswerProblem.h"
#include "gui/editors/ctHelp.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/genre/ctGenre.h"
#include "gui/placement/TabPanel.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"
#include "gui/weaving/WeavingPage.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include "core/app/StoryTables.h"
#include "core/weaving/WeavingBoard.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <optional>

namespace {
// What the writer types and chooses.
const QString kTitle = QStringLiteral("The Keeper's <Light> & \"Sea\"");
const QString kIdea =
    QStringLiteral("A lighthouse keeper will not leave her post\nwhen the island is sold.");
const QString kMainCharacter = QStringLiteral("Mara, the last keeper");
const QString kImpactCharacter = QStringLiteral("Tomás, the buyer's agent");
const QString kAiLink = QStringLiteral("https://chat.example.org/keeper");
const QString kMcNotes = QStringLiteral("She stays.\nWhatever it costs.");
const QString kOsNotes = QStringLiteral("The island changes hands.");
const QString kTlNotes = QStringLiteral("MC: holding on\nOS: letting go");
const QString kPremise = QStringLiteral("Holding on to what one has keeps the light burning.");
const QString kCharacterName = QStringLiteral("Mara");
const QString kGenreNotes = QStringLiteral("A quiet thriller of a place that is sold away.");
// Steadfast, Start, Do'er, Intuitive; Actions, Optionlock, Success, Good.
const QList<int> kMcAnswers{1, 0, 0, 1};
const QList<int> kOsAnswers{0, 1, 0, 0};
// Activity / Obtaining / Self-Interest / Control for the Main Character, Fixed Attitude /
// Subconscious / Hope / Uncontrolled for the Overall Story; the other two follow.
const QList<int> kMcLevels{1, 2, 1, 1};
const QList<int> kOsLevels{3, 2, 1, 2};
const QStringList kMcCaptions{"Activity", "Obtaining", "Self-Interest", "Control"};
const QStringList kOsCaptions{"Fixed Attitude", "Subconscious", "Hope", "Uncontrolled"};
const QStringList kPatterns{"2-3-2-2", "4-3-2-3", "3-3-4-3", "1-3-4-1"};
// All four throughlines' captions once constructed.
const QStringList kCaptions[] = {kMcCaptions,
                                 kOsCaptions,
                                 {"Manipulation", "Becoming", "Obligation", "Uncontrolled"},
                                 {"Situation", "Future", "Preconception", "Control"}};
const char* const kPatternColumns[] = {"Q3TLMC", "Q3TLOS", "Q3TLIC", "Q3TLRS"};

// The Main Character's four acts as the writer encodes them: the signpost (segment of the
// signpost button), the signpost's and the journey's headline and notes (no journey after the
// last act), and the concern row of the inner perspective.
struct Act {
  int signpost;
  const char* spHeadline;
  const char* spNotes;
  const char* joHeadline;
  const char* joNotes;
  int concern;
};
const Act kActs[4] = {
    {1, "The lamp fails", "A storm night; the lens cracks.", "She orders a new lens",
     "Paid from her own savings.", 2},
    {0, "The buyer's letter", "Tomás brings the offer.", "She reads the old deeds",
     "Old maps, older promises.", 1},
    {2, "She keeps the keys", "She will not hand them over.", "The island votes",
     "Neighbours choose sides.", 4},
    {3, "The new survey", "The light is needed after all.", "", "", 3},
};
const QString kSpPattern = QStringLiteral("2-1-3-4");
// The row of the inner perspective's domain menu, kept by all four acts.
const int kDomain = 2;
const QString kConcernRows = QStringLiteral("2-1-4-3");
// The Overall Story gets one signpost headline: enough to weave its first card.
const QString kOsSignpost = QStringLiteral("The island is put up for sale");
// What the writer changes of the first card on the Weaving page.
const QString kWovenHeadline = QStringLiteral("The lamp fails on the first night");
const QString kWovenNotes = QStringLiteral("Scene: Mara alone in the lantern room.\nRain.");
const QStringList kWovenLabels{"MC\nSignpost 1", "MC\nJourney 1", "OS\nSignpost 1"};

enum Page {
  StoryData,
  MainCharacter,
  OverallStory,
  Throughlines,
  Narrative,
  Premise,
  Characters,
  Encoding,
  SceneWeaving,
  Report
};

QString joined(const QList<int>& choices) {
  QStringList parts;
  for (int c : choices) parts << QString::number(c + 1);
  return parts.join(QLatin1Char('-'));
}
}  // namespace

class TestWritersRoad : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void createProjectOnStoryData();
  void answerDynamicsQuestions();
  void chooseThroughlinesAndConstruct();
  void adoptNothing();
  void writePremise();
  void nameACharacterAndSwitchATrait();
  void pickAGenre();
  void encodeOneThroughline();
  void weaveCardsIntoScenes();
  void reportFullCompactAndPrint();
  void exportProject();
  void deleteProject();
  void importTheExport();
  void reopenAndCompareEveryPage();

private:
  // Presses the save button away from the first page and waits until it rests again.
  void saveHere();
  // Opens the project of the list row with the title.
  void openProject();
  QVariant projectValue(const char* column) const;
  void checkStoryData();
  void checkAnswersAndNotes();
  void checkThroughlines();
  void checkGenre();
  void encodeAct(int act);
  // The signpost board's list, the Main Character's act cards and the stored rows.
  void checkEncoding();
  // The scene board, the stored order and the first card's texts.
  void checkWeaving();
  QString signpostHeadline(int act) const;
  QString signpostNotes(int act) const;
  qint64 developmentRow(int throughline) const;

  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
  std::unique_ptr<RecordingMessages> m_messages;
  std::unique_ptr<RecordingFileDialogs> m_files;
  QPointer<wStart> m_window;
  qint64 m_project = 0;
  QString m_exportPath;
  // Found on the way: the traits of the Protagonist and the switch partner after the
  // switch, the partner's slot and the full report as first shown.
  QString m_protagonistTraits;
  QString m_partnerTraits;
  QString m_switchedIn;
  QString m_switchedOut;
  int m_partnerSlot = -1;
  // The genre picked for the Overall Story, as the story's list shows it.
  QString m_genreRow;
  QString m_fullReport;
  QString m_compactReport;
  // Set once the first card's texts were changed on the Weaving page.
  bool m_rewoven = false;
  bool m_broken = false;
};

void TestWritersRoad::initTestCase() {
  m_state.emplace();
  qRegisterMetaType<dlgSwitchCharacterTrait*>();
  m_messages = std::make_unique<RecordingMessages>();
  m_files = std::make_unique<RecordingFileDialogs>();
  const QString path = m_dir.filePath(QStringLiteral("road.db"));
  QVERIFY(Road::openApplication(path));
  QVERIFY(Road::isEncrypted(path));
  m_exportPath = m_dir.filePath(QStringLiteral("keeper.js"));
  m_window = wStart::instance();
  m_window->Show();
  QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestWritersRoad::init() {
  if (m_broken) QSKIP("an earlier step of the road failed");
  m_messages->clear();
}

void TestWritersRoad::cleanup() {
  if (QTest::currentTestFailed()) m_broken = true;
}

void TestWritersRoad::cleanupTestCase() {
  HtmlView::setPrintDialog({});
  delete m_window;
  m_files.reset();
  m_messages.reset();
  m_state.reset();
}

QVariant TestWritersRoad::projectValue(const char* column) const {
  return Road::value(QStringLiteral("SELECT %1 FROM Narvex WHERE id=?").arg(QLatin1String(column)),
                     {Globals::nx->id});
}

void TestWritersRoad::saveHere() {
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update!"));
  const int page = m_window->tpMain->currentIndex();
  QVERIFY(Road::click(m_window->btnAddUpdate));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Saving project ..."));
  QTRY_VERIFY(m_window->btnAddUpdate->isEnabled());
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update!"));
  QCOMPARE(m_window->tpMain->currentIndex(), page);
  QCOMPARE(Globals::nx->id, m_project);
}

void TestWritersRoad::openProject() {
  QTreeWidgetItem* row = Road::row(m_window->lbProject, kTitle);
  QVERIFY(row);
  QVERIFY(Road::clickRow(m_window->lbProject, row));
  QCOMPARE(m_window->lblStoryCaption->text(), kTitle);
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update and close!"));
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Export ..."));
  m_project = Globals::nx->id;
  QVERIFY(m_project > 0);
}

void TestWritersRoad::checkStoryData() {
  QCOMPARE(m_window->StoryTitle->text(), kTitle);
  QCOMPARE(Road::textOf(m_window->StoryIdea), kIdea);
  QCOMPARE(Road::textOf(m_window->MainCharacter), kMainCharacter);
  QCOMPARE(Road::textOf(m_window->ImpactCharacter), kImpactCharacter);
  QCOMPARE(m_window->AIURL->text(), kAiLink);
  QCOMPARE(projectValue("SDTitle").toString(), kTitle);
  QCOMPARE(projectValue("SDIdea").toString(), kIdea);
  QCOMPARE(projectValue("SDMainCharacter").toString(), kMainCharacter);
  QCOMPARE(projectValue("SDImpactCharacter").toString(), kImpactCharacter);
  QCOMPARE(projectValue("SDAIUrl").toString(), kAiLink);
}

void TestWritersRoad::checkAnswersAndNotes() {
  for (int k = 0; k < 4; ++k) {
    QCOMPARE(m_window->sbtnMainCharacter[k]->selectedIndex(), kMcAnswers[k]);
    QCOMPARE(m_window->sbtnPlot[k]->selectedIndex(), kOsAnswers[k]);
    QCOMPARE(Globals::nx->QMainCharacter[k].toInt(), kMcAnswers[k] + 1);
    QCOMPARE(Globals::nx->QStory[k].toInt(), kOsAnswers[k] + 1);
  }
  QCOMPARE(Road::textOf(m_window->QMCNotes), kMcNotes);
  QCOMPARE(Road::textOf(m_window->QStoryNotes), kOsNotes);
  QCOMPARE(projectValue("Q1MC").toString(), joined(kMcAnswers));
  QCOMPARE(projectValue("Q2Story").toString(), joined(kOsAnswers));
  QCOMPARE(projectValue("Q1Note").toString(), kMcNotes);
  QCOMPARE(projectValue("Q2Note").toString(), kOsNotes);
}

// Each throughline as the chooser shows it, the model and the stored row.
void TestWritersRoad::checkThroughlines() {
  const int shown = m_window->popThroughline->currentIndex();
  for (int t = 0; t < 4; ++t) {
    QCOMPARE(Globals::nx->Q3TL[t].Pattern(), kPatterns[t]);
    QCOMPARE(projectValue(kPatternColumns[t]).toString(), kPatterns[t]);
    QVERIFY(Road::chooseRow(m_window->popThroughline, t));
    for (int k = 0; k < 4; ++k) {
      const nxSBTNAnswerProblem* level = m_window->sbtnOverall[k];
      QCOMPARE(level->segmentCaption(level->selectedIndex()), kCaptions[t].at(k));
    }
  }
  QVERIFY(Road::chooseRow(m_window->popThroughline, shown));
  QCOMPARE(Road::textOf(m_window->QProblemNotes), kTlNotes);
  QCOMPARE(projectValue("Q3Note").toString(), kTlNotes);
}

void TestWritersRoad::createProjectOnStoryData() {
  QCOMPARE(m_window->tpMain->currentIndex(), int(StoryData));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Insert!"));
  QVERIFY(Road::type(m_window->StoryTitle, kTitle));
  QVERIFY(Road::type(m_window->StoryIdea, kIdea));
  QVERIFY(Road::type(m_window->MainCharacter, kMainCharacter));
  QVERIFY(Road::type(m_window->ImpactCharacter, kImpactCharacter));
  QVERIFY(Road::type(m_window->AIURL, kAiLink));
  QCOMPARE(Globals::nx->StoryData[1].toString(), kIdea);
  QVERIFY(Road::click(m_window->btnAddUpdate));
  // Inserted and listed; the window is back to no open project.
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 1);
  QVERIFY(m_window->StoryTitle->text().isEmpty());
  QCOMPARE(Globals::nx->id, 0);
  QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM Narvex WHERE SDTitle=?"), {kTitle}), 1);

  openProject();
  checkStoryData();
  QVERIFY(m_messages->entries().isEmpty());
}

void TestWritersRoad::answerDynamicsQuestions() {
  QVERIFY(Road::clickTab(m_window->tpMain, MainCharacter));
  QCOMPARE(m_window->btnAddUpdate->text(), QStringLiteral("Update!"));
  for (int k = 0; k < 4; ++k)
    QVERIFY(Road::clickSegment(m_window->sbtnMainCharacter[k], kMcAnswers[k]));
  QVERIFY(Road::type(m_window->QMCNotes, kMcNotes));
  QCOMPARE(Globals::nx->Premise.Resolve, QStringLiteral("Steadfast"));
  QVERIFY(Road::clickTab(m_window->tpMain, OverallStory));
  for (int k = 0; k < 4; ++k) QVERIFY(Road::clickSegment(m_window->sbtnPlot[k], kOsAnswers[k]));
  QVERIFY(Road::type(m_window->QStoryNotes, kOsNotes));
  // Nothing is written before the save.
  QVERIFY(projectValue("Q1MC").toString() != joined(kMcAnswers));
  saveHere();
  checkAnswersAndNotes();
  QVERIFY(m_messages->entries().isEmpty());
}

void TestWritersRoad::chooseThroughlinesAndConstruct() {
  QVERIFY(Road::clickTab(m_window->tpMain, Throughlines));
  QCOMPARE(m_window->popThroughline->currentIndex(), 0);
  const auto choose = [this](const QList<int>& levels, const QStringList& captions) {
    for (int k = 0; k < 4; ++k) {
      QVERIFY(Road::clickSegment(m_window->sbtnOverall[k], levels[k]));
      QCOMPARE(m_window->sbtnOverall[k]->segmentCaption(levels[k]), captions[k]);
      // The help panel explains the choice.
      QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("FieldVal")), captions[k]);
    }
  };
  choose(kMcLevels, kMcCaptions);
  QCOMPARE(Globals::nx->Q3TL[0].Pattern(), kPatterns[0]);
  QVERIFY(m_window->btnConstructTL->isVisible());
  QVERIFY(Road::chooseRow(m_window->popThroughline, 1));
  QCOMPARE(m_window->sbtnOverall[0]->selectedIndex(), -1);
  choose(kOsLevels, kOsCaptions);
  QCOMPARE(Globals::nx->Q3TL[1].Pattern(), kPatterns[1]);
  QCOMPARE(Globals::nx->Q3TL[2].Pattern(), QStringLiteral("0-0-0-0"));

  QVERIFY(Road::click(m_window->btnConstructTL));
  QCOMPARE(m_messages->messages(), QStringList{"Your throughlines have been constructed."});
  for (int t = 0; t < 4; ++t) QCOMPARE(Globals::nx->Q3TL[t].Pattern(), kPatterns[t]);
  QVERIFY(Road::type(m_window->QProblemNotes, kTlNotes));
  m_messages->clear();
  saveHere();
  checkThroughlines();
  QVERIFY(Shots::take(m_window, QStringLiteral("throughlines")));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestWritersRoad::adoptNothing() {
  // Examples that share the answers are offered; the writer takes none of them.
  QVERIFY(Road::clickTab(m_window->tpMain, MainCharacter));
  QVERIFY(m_window->btnExamplesMCDynamics->isVisible());
  QVERIFY(m_window->btnExamplesMCDynamics->text().endsWith(QStringLiteral("story examples ...")));
  QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM StoryDevelopment WHERE Narvex_id=?"),
                       {m_project}),
           0);
  checkAnswersAndNotes();
}

void TestWritersRoad::writePremise() {
  QVERIFY(Road::clickTab(m_window->tpMain, Premise));
  // A fresh prompt from the answers and throughlines.
  const QString prompt = Road::textOf(m_window->taPremisePrompt);
  QCOMPARE(prompt, Globals::nx->Premise.PremisePrompt);
  for (const QString& part :
       {kTitle, kMainCharacter, kImpactCharacter, QStringLiteral("Goal = Subconscious"),
        QStringLiteral("Limit = Optionlock")})
    QVERIFY2(prompt.contains(part), qPrintable(part));
  QVERIFY(Road::type(m_window->taPremise, kPremise));
  saveHere();
  QCOMPARE(projectValue("Premise").toString(), kPremise);
  QVERIFY(m_messages->entries().isEmpty());
}

void TestWritersRoad::nameACharacterAndSwitchATrait() {
  QVERIFY(Road::clickTab(m_window->tpMain, Characters));
  QCOMPARE(m_window->tpArchetypes->currentIndex(), 0);
  ctCharacter* protagonist = m_window->ctCharacters[0];
  const auto stored = [this](int slot, const char* column) {
    return Road::value(QStringLiteral("SELECT %1 FROM NXCharacters WHERE Characters_id=? AND "
                                      "Narvex_id=?")
                           .arg(QLatin1String(column)),
                       {slot + 1, m_project});
  };
  // Typing is stored once it pauses, a choice at once.
  QVERIFY(Road::type(protagonist->txtCharacterName, kCharacterName));
  QTRY_COMPARE(stored(0, "CharacterName").toString(), kCharacterName);
  QVERIFY(Road::chooseRow(protagonist->cbSex, 1));
  QCOMPARE(stored(0, "CharacterSex").toInt(), 1);

  // The trait: its explanation, then the switch with another character's trait.
  nxCharacterButton* trait = protagonist->btnCharacterTrait[0];
  m_switchedOut = trait->text();
  QVERIFY(Road::click(trait));
  QCOMPARE(Road::textOf(protagonist->taDescription), trait->CharacterTreatDictionary);
  QVERIFY(!trait->CharacterTreatDictionary.isEmpty());
  QSignalSpy opened(protagonist, &ctCharacter::SwitchDialogOpened);
  QVERIFY(Road::click(protagonist->lblSwitch[0]));
  QCOMPARE(opened.size(), 1);
  QPointer<dlgSwitchCharacterTrait> dialog =
      opened.first().first().value<dlgSwitchCharacterTrait*>();
  QVERIFY(dialog && dialog->isVisible());
  QCOMPARE(dialog->lblOrigin->text(), m_switchedOut);
  QVERIFY(dialog->lbSwitch->topLevelItemCount() > 0);
  QTreeWidgetItem* candidate = dialog->lbSwitch->topLevelItem(0);
  const QString owner = candidate->text(0);
  m_switchedIn = candidate->text(2);
  QVERIFY(Road::clickRow(dialog->lbSwitch, candidate));
  QVERIFY(Road::click(dialog->btnSwitch));
  QTRY_VERIFY(!dialog);

  QCOMPARE(trait->text(), m_switchedIn);
  for (int slot = 1; slot < 8; ++slot)
    if (m_window->tpArchetypes->tabText(slot) == owner) m_partnerSlot = slot;
  QVERIFY2(m_partnerSlot > 0, qPrintable(owner));
  ctCharacter* partner = m_window->ctCharacters[m_partnerSlot];
  bool found = false;
  for (const nxCharacterButton* b : partner->btnCharacterTrait)
    found = found || b->text() == m_switchedOut;
  QVERIFY2(found, "the partner holds the trait given away");
  m_protagonistTraits = stored(0, "CharacterTraidIDs").toString();
  m_partnerTraits = stored(m_partnerSlot, "CharacterTraidIDs").toString();
  QVERIFY(m_protagonistTraits.contains(QString::number(trait->CharacterTreatID)));
  QVERIFY(!m_partnerTraits.isEmpty());
  QVERIFY(m_messages->entries().isEmpty());
}

// The story's genre list and notes on the Genre sub-page, and the stored rows.
void TestWritersRoad::checkGenre() {
  const ctGenre* genre = m_window->ctGenre1;
  QCOMPARE(genre->lbGenre->topLevelItemCount(), 1);
  QCOMPARE(TreeRows::text(genre->lbGenre, 0), m_genreRow);
  QCOMPARE(Road::textOf(genre->taGenreNotes), kGenreNotes);
  QCOMPARE(projectValue("GenreNotes").toString(), kGenreNotes);
  Query stored = Globals::db->query(
      QStringLiteral("SELECT g.caption, s.maingenre, s.Throughline_id FROM StorySGGenres s "
                     "JOIN SGGenre g ON g.id = s.SGGenre_id WHERE s.Narvex_id=?"),
      {m_project});
  QVERIFY(stored.next());
  QCOMPARE(stored.value(0).toString() + QLatin1Char('*'), m_genreRow);
  QCOMPARE(stored.value(1).toInt(), 1);
  QCOMPARE(stored.value(2).toInt(), 2);  // the Overall Story
  QVERIFY(!stored.next());
}

void TestWritersRoad::pickAGenre() {
  QVERIFY(Road::clickTab(m_window->tpMain, Narrative));
  QCOMPARE(m_window->tpNarrative->currentIndex(), 0);
  ctGenre* genre = m_window->ctGenre1;
  QCOMPARE(genre->lbGenre->topLevelItemCount(), 0);
  QCOMPARE(genre->btnAction->text(), QStringLiteral("Add genre!"));
  // The first genre of the first value of the category, for the Overall Story, as the main
  // genre, with its first sub-genre when it has one.
  QCOMPARE(genre->rgTL->selectedIndex(), 0);
  QVERIFY(Road::chooseRow(genre->popCategory, 1));
  QVERIFY(Road::chooseRow(genre->popGenre, 1));
  const QString picked = genre->popGenre->currentText();
  QVERIFY(!Road::textOf(genre->taExplanation).isEmpty());
  if (genre->popGenreSub->count() > 1) QVERIFY(Road::chooseRow(genre->popGenreSub, 1));
  QVERIFY(Road::clickIndicator(genre->cbMainGenre));
  QVERIFY(genre->cbMainGenre->isChecked());
  QVERIFY(Road::click(genre->btnAction));
  m_genreRow = picked.left(picked.indexOf(QStringLiteral(" ("))) + QLatin1Char('*');
  QVERIFY(Road::type(genre->taGenreNotes, kGenreNotes));
  QTRY_COMPARE(projectValue("GenreNotes").toString(), kGenreNotes);
  checkGenre();
  QVERIFY(m_messages->entries().isEmpty());
}

QString TestWritersRoad::signpostHeadline(int act) const {
  return act == 0 && m_rewoven ? kWovenHeadline : QString::fromUtf8(kActs[act].spHeadline);
}

QString TestWritersRoad::signpostNotes(int act) const {
  return act == 0 && m_rewoven ? kWovenNotes : QString::fromUtf8(kActs[act].spNotes);
}

qint64 TestWritersRoad::developmentRow(int throughline) const {
  return Road::count(QStringLiteral("SELECT id FROM StoryDevelopment WHERE Narvex_id=? AND "
                                    "Throughline_id=?"),
                     {m_project, throughline});
}

// One act of the Main Character: its signpost, the two cards' texts, the inner perspective set
// and one item of the plot sequence looked at.
void TestWritersRoad::encodeAct(int index) {
  ctCardboard* board = m_window->ctCardboard1;
  const Act& act = kActs[index];
  QVERIFY(Road::clickTab(board->tpSPJO(), index));
  ctCardboardDetails* card = board->card(index);
  QVERIFY(Road::clickSegment(card->sbtnSignposts(), act.signpost));
  // The signpost's question page opens beside the button.
  QCOMPARE(Road::closePopovers(), 1);
  const QString signpost =
      card->sbtnSignposts()->segmentCaption(act.signpost).section(QLatin1Char('*'), 0, 0);
  // Its help is shown; on the later acts the throughline's domain, restored with the signpost,
  // has the last word.
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("FieldVal")),
           index == 0 ? signpost : card->popPSRDomain()->currentText());
  if (index < 3)
    QVERIFY2(card->lblActDescription()->text().startsWith(QStringLiteral("Journey: From '") +
                                                          signpost + QLatin1Char('\'')),
             qPrintable(card->lblActDescription()->text()));

  QVERIFY(Road::type(card->sp_Headline(), QString::fromUtf8(act.spHeadline)));
  QVERIFY(Road::type(card->sp_Notes(), QString::fromUtf8(act.spNotes)));
  if (index < 3) {
    QVERIFY(Road::type(card->jo_Headline(), QString::fromUtf8(act.joHeadline)));
    QVERIFY(Road::type(card->jo_Notes(), QString::fromUtf8(act.joNotes)));
  } else {
    QVERIFY(!card->jo_Headline()->isVisible());
  }
  // The list follows the headlines as they are typed.
  QCOMPARE(board->lbSPJ()->item(0, 2 * index + 1)->text(), QString::fromUtf8(act.spHeadline));

  // The domain is chosen once for the throughline; every act chooses its own concern.
  if (index == 0)
    QVERIFY(Road::chooseRow(card->popPSRDomain(), kDomain));
  else
    QCOMPARE(card->popPSRDomain()->currentIndex(), kDomain);
  QVERIFY(Road::chooseRow(card->popPSRConcern(), act.concern));
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("FieldVal")),
           card->popPSRConcern()->currentText());
  QVERIFY(Road::click(card->btnSetPSR()));
  QVERIFY(!card->btnSetPSR()->isEnabled());

  // The plot sequence: the concern's four issues; one of them is looked at.
  nxBtnSPPSR* sequence = card->sbtnPSR();
  QVERIFY(sequence->isEnabled());
  const QString issue = sequence->segmentCaption(index).section(QLatin1Char('*'), 0, 0);
  QVERIFY(Road::click(sequence->segmentButton(index)));
  QCOMPARE(Road::closePopovers(), 1);
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("FieldVal")), issue);
  QVERIFY(m_messages->entries().isEmpty());
}

void TestWritersRoad::checkEncoding() {
  ctCardboard* board = m_window->ctCardboard1;
  QTableWidget* list = board->lbSPJ();
  const qint64 mc = developmentRow(1);
  const qint64 os = developmentRow(2);
  QVERIFY(mc > 0 && os > 0);
  QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM StoryDevelopment WHERE Narvex_id=?"),
                       {m_project}),
           2);
  const auto stored = [](qint64 row, const QString& column) {
    return Road::value(QStringLiteral("SELECT %1 FROM StoryDevelopment WHERE id=?").arg(column),
                       {row});
  };
  QCOMPARE(stored(mc, QStringLiteral("spPattern")).toString(), kSpPattern);
  QCOMPARE(stored(mc, QStringLiteral("joDomainIDX")).toInt(), kDomain);
  QCOMPARE(stored(mc, QStringLiteral("joPSRPattern")).toString(), kConcernRows);
  QCOMPARE(stored(os, QStringLiteral("sp1Headline")).toString(), kOsSignpost);
  QCOMPARE(list->item(0, 0)->data(Qt::UserRole).toLongLong(), mc);
  QCOMPARE(list->item(1, 1)->text(), kOsSignpost);
  for (int a = 0; a < 4; ++a) {
    const Act& act = kActs[a];
    const QString n = QString::number(a + 1);
    QCOMPARE(stored(mc, QStringLiteral("sp%1Headline").arg(n)).toString(), signpostHeadline(a));
    QCOMPARE(stored(mc, QStringLiteral("sp%1Notes").arg(n)).toString(), signpostNotes(a));
    QCOMPARE(list->item(0, 2 * a + 1)->text(), signpostHeadline(a));
    if (a < 3) {
      QCOMPARE(stored(mc, QStringLiteral("jo%1Headline").arg(n)).toString(),
               QString::fromUtf8(act.joHeadline));
      QCOMPARE(stored(mc, QStringLiteral("jo%1Notes").arg(n)).toString(),
               QString::fromUtf8(act.joNotes));
      QCOMPARE(list->item(0, 2 * a + 2)->text(), QString::fromUtf8(act.joHeadline));
    }
  }

  // The act cards of the Main Character, act by act, as stored.
  QVERIFY(Road::clickCell(list, 0, 1));
  QCOMPARE(board->selectedRow(), 0);
  QCOMPARE(board->lblTL()->text(), QStringLiteral("Throughline: Main Character (MC)"));
  QStringList signposts;
  for (int k = 0; k < 4; ++k)
    signposts << board->card(0)->sbtnSignposts()->segmentCaption(k).section(QLatin1Char('*'), 0, 0);
  for (int a = 0; a < 4; ++a) {
    QVERIFY(Road::clickTab(board->tpSPJO(), a));
    const ctCardboardDetails* card = board->card(a);
    QCOMPARE(card->sbtnSignposts()->selectedIndex(), kActs[a].signpost);
    QCOMPARE(card->sp_Headline()->text(), signpostHeadline(a));
    QCOMPARE(Road::textOf(card->sp_Notes()), signpostNotes(a));
    QCOMPARE(card->popPSRDomain()->currentIndex(), kDomain);
    QCOMPARE(card->popPSRConcern()->currentIndex(), kActs[a].concern);
    QVERIFY(!card->btnSetPSR()->isEnabled());
    if (a < 3) {
      QCOMPARE(card->jo_Headline()->text(), QString::fromUtf8(kActs[a].joHeadline));
      QCOMPARE(Road::textOf(card->jo_Notes()), QString::fromUtf8(kActs[a].joNotes));
      QCOMPARE(card->lblActDescription()->text(),
               QStringLiteral("Journey: From '%1' to '%2'")
                   .arg(signposts.at(kActs[a].signpost), signposts.at(kActs[a + 1].signpost)));
    }
  }
  QVERIFY(Road::clickTab(board->tpSPJO(), 0));
}

void TestWritersRoad::encodeOneThroughline() {
  // Showing the page gathers the signposts of all four throughlines: the concerns of each
  // throughline's domain.
  const int row = m_window->popThroughline->currentIndex();
  QVERIFY(Road::clickTab(m_window->tpMain, Encoding));
  QCOMPARE(m_window->popThroughline->currentIndex(), row);
  QCOMPARE(m_window->ctHTML->d()->text(QStringLiteral("FieldVal")),
           QStringLiteral("StoryEncoding"));
  const QStringList concerns[] = {{"Understanding", "Doing", "Obtaining", "Gathering Information"},
                                  {"Memories", "Preconscious", "Subconscious", "Conscious"},
                                  {"Conceptualizing", "Being", "Becoming", "Conceiving"},
                                  {"Past", "Progress", "Future", "Present"}};
  for (int t = 0; t < 4; ++t) QCOMPARE(Globals::nx->Signposts[t].toStringList(), concerns[t]);

  // Nothing is encoded yet: four throughlines, seven open cards each, none chosen.
  ctCardboard* board = m_window->ctCardboard1;
  QTableWidget* list = board->lbSPJ();
  QCOMPARE(list->rowCount(), 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 1; c <= 7; ++c) QCOMPARE(list->item(r, c)->text(), QStringLiteral("?"));
  QCOMPARE(board->selectedRow(), -1);
  QCOMPARE(board->lblTL()->text(), QStringLiteral("Throughline"));

  // The Main Character's row binds the four act cards to it.
  QVERIFY(Road::clickCell(list, 0, 1));
  QCOMPARE(board->selectedRow(), 0);
  QCOMPARE(board->lblTL()->text(), QStringLiteral("Throughline: Main Character (MC)"));
  for (int a = 0; a < 4; ++a) {
    encodeAct(a);
    if (QTest::currentTestFailed()) return;
  }
  QVERIFY(Road::clickTab(board->tpSPJO(), 0));
  QVERIFY(Shots::take(m_window, QStringLiteral("encoding")));

  // The first card of the Overall Story, so that two throughlines can be woven.
  QVERIFY(Road::clickCell(list, 1, 1));
  QCOMPARE(board->lblTL()->text(), QStringLiteral("Throughline: Overall Story (OS)"));
  QVERIFY(Road::type(board->card(0)->sp_Headline(), kOsSignpost));
  QCOMPARE(list->item(1, 1)->text(), kOsSignpost);
  // Its row is made once the typing pauses.
  QTRY_VERIFY(developmentRow(2) > 0);

  checkEncoding();
  QVERIFY(m_messages->entries().isEmpty());
}

void TestWritersRoad::checkWeaving() {
  const ctWeaving* weaving = m_window->ctWeaving1;
  const QTableWidget* scenes = weaving->lbSceneBoard();
  QCOMPARE(weaving->board().cards().size(), kWovenLabels.size());
  for (int cell = 0; cell < Weaving::boardCells; ++cell) {
    const QTableWidgetItem* item =
        scenes->item(cell / Weaving::boardColumns, cell % Weaving::boardColumns);
    QVERIFY(item);
    QCOMPARE(item->text(), kWovenLabels.value(cell));
  }
  // The decks offer the next cards.
  QCOMPARE(weaving->deck(1)->labelText(), QStringLiteral("MC\nSignpost 2"));
  QCOMPARE(weaving->deck(2)->labelText(), QStringLiteral("OS\nJourney 1"));
  QCOMPARE(weaving->deck(3)->labelText(), QStringLiteral("IC\nSignpost 1"));
  const qint64 mc = developmentRow(1);
  const qint64 os = developmentRow(2);
  QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM StoryWeaving WHERE Narvex_id=?"),
                       {m_project}),
           1);
  QCOMPARE(
      Road::value(QStringLiteral("SELECT pattern FROM StoryWeaving WHERE Narvex_id=?"), {m_project})
          .toString(),
      QStringLiteral("%1:1:0-%1:1:1-%2:2:0").arg(mc).arg(os));
}

void TestWritersRoad::weaveCardsIntoScenes() {
  QVERIFY(Road::clickTab(m_window->tpMain, SceneWeaving));
  ctWeaving* weaving = m_window->ctWeaving1;
  QTableWidget* scenes = weaving->lbSceneBoard();
  QVERIFY(weaving->board().cards().isEmpty());
  QCOMPARE(m_window->gbWeavingInfo->title(), QStringLiteral("Information"));
  QVERIFY(!m_window->btnAction->isEnabled());

  // A deck card shows its texts as encoded; the button lays it on the next free cell.
  const auto choose = [&](int throughline, const QString& label, const QString& headline,
                          const QString& notes) {
    ctCardDeck* deck = weaving->deck(throughline);
    QCOMPARE(deck->labelText(), label);
    QVERIFY(Road::click(deck));
    QVERIFY(deck->isFrameVisible());
    QCOMPARE(m_window->gbWeavingInfo->title(), Weaving::oneLine(label));
    QCOMPARE(m_window->whatHeadline->text(), headline);
    QCOMPARE(Road::textOf(m_window->whatNotes), notes);
    QCOMPARE(m_window->btnAction->text(), QStringLiteral("Add to Sceneboard!"));
  };
  choose(1, kWovenLabels[0], QString::fromUtf8(kActs[0].spHeadline),
         QString::fromUtf8(kActs[0].spNotes));
  QVERIFY(Road::click(m_window->btnAction));
  choose(1, kWovenLabels[1], QString::fromUtf8(kActs[0].joHeadline),
         QString::fromUtf8(kActs[0].joNotes));
  QVERIFY(Road::click(m_window->btnAction));
  choose(2, kWovenLabels[2], kOsSignpost, QString());
  QVERIFY(Road::click(m_window->btnAction));
  QVERIFY(!QTest::currentTestFailed());
  QCOMPARE(m_window->gbWeavingInfo->title(), QStringLiteral("Information"));
  QVERIFY(m_messages->entries().isEmpty());

  // The second act of the Main Character must wait for the others' first act, and two of
  // them have no cards yet: those decks are named.
  choose(1, QStringLiteral("MC\nSignpost 2"), QString::fromUtf8(kActs[1].spHeadline),
         QString::fromUtf8(kActs[1].spNotes));
  QVERIFY(Road::click(m_window->btnAction));
  QCOMPARE(m_messages->messages(),
           QStringList{"Please encode the Impact Character and Relationship Story throughlines "
                       "first: the IC and RS decks have no cards yet."});
  m_messages->clear();
  // A throughline without any encoding has no card to lay.
  QVERIFY(Road::click(weaving->deck(3)));
  QCOMPARE(m_window->gbWeavingInfo->title(), QStringLiteral("IC: Signpost 1"));
  QVERIFY(!m_window->btnAction->isEnabled());
  checkWeaving();

  // A card taken back from the board returns to its deck and can be laid again.
  QVERIFY(Road::clickCell(scenes, 0, 2));
  QCOMPARE(m_window->gbWeavingInfo->title(), QStringLiteral("OS: Signpost 1"));
  QCOMPARE(m_window->btnAction->text(), QStringLiteral("Remove from Sceneboard!"));
  QVERIFY(Road::click(m_window->btnAction));
  QCOMPARE(weaving->board().cards().size(), 2);
  QVERIFY(scenes->item(0, 2)->text().isEmpty());
  QCOMPARE(
      Road::value(QStringLiteral("SELECT pattern FROM StoryWeaving WHERE Narvex_id=?"), {m_project})
          .toString(),
      QStringLiteral("%1:1:0-%1:1:1").arg(developmentRow(1)));
  choose(2, kWovenLabels[2], kOsSignpost, QString());
  QVERIFY(Road::click(m_window->btnAction));
  checkWeaving();

  // A card on the board: its texts are changed here and written into its encoding once the
  // typing pauses.
  QVERIFY(Road::clickCell(scenes, 0, 0));
  QCOMPARE(m_window->gbWeavingInfo->title(), QStringLiteral("MC: Signpost 1"));
  QCOMPARE(m_window->btnAction->text(), QStringLiteral("Remove from Sceneboard!"));
  QVERIFY(Road::type(m_window->whatHeadline, kWovenHeadline));
  QVERIFY(Road::type(m_window->whatNotes, kWovenNotes));
  m_rewoven = true;
  const qint64 mc = developmentRow(1);
  QTRY_COMPARE(
      Road::value(QStringLiteral("SELECT sp1Headline FROM StoryDevelopment WHERE id=?"), {mc})
          .toString(),
      kWovenHeadline);
  QTRY_COMPARE(Road::value(QStringLiteral("SELECT sp1Notes FROM StoryDevelopment WHERE id=?"), {mc})
                   .toString(),
               kWovenNotes);
  QVERIFY(Shots::take(m_window, QStringLiteral("weaving")));

  // The Encoding page shows the change the next time it opens.
  QVERIFY(Road::clickTab(m_window->tpMain, Encoding));
  checkEncoding();
  QVERIFY(m_messages->entries().isEmpty());
}

void TestWritersRoad::reportFullCompactAndPrint() {
  QVERIFY(Road::clickTab(m_window->tpMain, Report));
  QCOMPARE(m_window->rgNX->selectedIndex(), 0);
  m_compactReport = m_window->nxHTML->toPlainText();
  // The four throughlines with every level, and the answers of both question pages.
  for (const QStringList& captions : kCaptions)
    for (const QString& caption : captions)
      QVERIFY2(m_compactReport.contains(caption), qPrintable(caption));
  for (const char* answer : {"Steadfast", "Start", "Externally (Do'er)", "Intuitive", "Actions",
                             "Optionlock", "Success", "Good"})
    QVERIFY2(m_compactReport.contains(QLatin1String(answer)), answer);
  QVERIFY(Shots::take(m_window, QStringLiteral("report")));

  QVERIFY(Road::clickIndicator(m_window->rgNX->button(1)));
  m_fullReport = m_window->nxHTML->toPlainText();
  for (const QString& typed : {kTitle, kMainCharacter, kCharacterName})
    QVERIFY2(m_fullReport.contains(typed), qPrintable(typed));
  // The thematic argument of the Overall Story.
  const QStringList levels{
      QStringLiteral("Overall Problem Class: "), QStringLiteral("Overall Story Concern: "),
      QStringLiteral("Overall Story Issue: "), QStringLiteral("Overall Story Problem: ")};
  for (int k = 0; k < 4; ++k)
    QVERIFY2(m_fullReport.contains(levels.at(k) + kOsCaptions.at(k)),
             qPrintable(kOsCaptions.at(k)));
  QVERIFY(Shots::take(m_window, QStringLiteral("road-details")));

  // The print dialog sends the report shown into a PDF file.
  const QString pdf = m_dir.filePath(QStringLiteral("keeper.pdf"));
  int asked = 0;
  QString docName;
  HtmlView::setPrintDialog([&](QPrinter& printer, QWidget*) {
    ++asked;
    docName = printer.docName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  });
  QVERIFY(Road::click(m_window->Button2));
  HtmlView::setPrintDialog({});
  QCOMPARE(asked, 1);
  // A PDF printer proposes the project's title, fit for a file name.
  QCOMPARE(docName, QStringLiteral("The Keeper's _Light_ & _Sea_"));
  const QString printed = TestEnv::pdfText(pdf);
  QVERIFY2(!printed.isEmpty(), "pdftotext read nothing");
  for (const QString& text : {QStringLiteral("Your Narvex"), kTitle, kOsCaptions.at(1)})
    QVERIFY2(printed.contains(text), qPrintable(text));
  QVERIFY(m_messages->entries().isEmpty());
}

void TestWritersRoad::exportProject() {
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Export ..."));
  m_files->choose(m_exportPath);
  QVERIFY(Road::click(m_window->btnExport));
  QCOMPARE(m_files->requests().size(), 1);
  QVERIFY(m_files->requests().first().save);
  QCOMPARE(m_messages->messages(), QStringList{"Narvex was exported"});
  QFile file(m_exportPath);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QJsonDocument json = QJsonDocument::fromJson(file.readAll());
  QVERIFY(json.isObject());
  QVERIFY(!json.object().isEmpty());
}

void TestWritersRoad::deleteProject() {
  m_messages->queue(MessageService::Answer::Action);
  QVERIFY(Road::click(m_window->btnDelete));
  QCOMPARE(
      m_messages->messages(),
      QStringList{"Do you really want to delete the selected story project '" + kTitle + "'?"});
  for (const QString& table : StoryTables::projectTableNames()) {
    const QString column =
        table == QLatin1String("Narvex") ? QStringLiteral("id") : QStringLiteral("Narvex_id");
    QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?").arg(table, column),
                         {m_project}),
             0);
  }
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 0);
  QCOMPARE(m_window->tpMain->currentIndex(), int(StoryData));
  QCOMPARE(m_window->lblStoryCaption->text(),
           QStringLiteral("No current project selected - please insert or select one!"));
  QCOMPARE(m_window->btnExport->text(), QStringLiteral("Import ..."));
  QVERIFY(!m_window->btnDelete->isEnabled());
}

void TestWritersRoad::importTheExport() {
  m_files->choose(m_exportPath);
  QVERIFY(Road::click(m_window->btnExport));
  QCOMPARE(m_files->requests().size(), 2);
  QVERIFY(!m_files->requests().last().save);
  QCOMPARE(m_window->lbProject->topLevelItemCount(), 1);
  QVERIFY(Road::row(m_window->lbProject, kTitle));
  const qint64 imported =
      Road::count(QStringLiteral("SELECT id FROM Narvex WHERE SDTitle=?"), {kTitle});
  QVERIFY(imported > 0 && imported != m_project);
  QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM NXCharacters WHERE Narvex_id=?"),
                       {imported}),
           2);
  QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM StorySGGenres WHERE Narvex_id=?"),
                       {imported}),
           1);
  QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM StoryDevelopment WHERE Narvex_id=?"),
                       {imported}),
           2);
  QCOMPARE(Road::count(QStringLiteral("SELECT COUNT(*) FROM StoryWeaving WHERE Narvex_id=?"),
                       {imported}),
           1);
}

void TestWritersRoad::reopenAndCompareEveryPage() {
  openProject();
  checkStoryData();
  QVERIFY(Road::clickTab(m_window->tpMain, MainCharacter));
  QVERIFY(Road::clickTab(m_window->tpMain, OverallStory));
  checkAnswersAndNotes();
  QVERIFY(Road::clickTab(m_window->tpMain, Throughlines));
  checkThroughlines();
  QVERIFY(Road::clickTab(m_window->tpMain, Narrative));
  checkGenre();
  QVERIFY(Road::clickTab(m_window->tpMain, Premise));
  QCOMPARE(Road::textOf(m_window->taPremise), kPremise);
  QCOMPARE(projectValue("Premise").toString(), kPremise);

  QVERIFY(Road::clickTab(m_window->tpMain, Characters));
  const ctCharacter* protagonist = m_window->ctCharacters[0];
  QCOMPARE(protagonist->txtCharacterName->text(), kCharacterName);
  QCOMPARE(protagonist->cbSex->currentIndex(), 1);
  QCOMPARE(protagonist->btnCharacterTrait[0]->text(), m_switchedIn);
  const auto stored = [this](int slot) {
    return Road::value(QStringLiteral("SELECT CharacterTraidIDs FROM NXCharacters WHERE "
                                      "Characters_id=? AND Narvex_id=?"),
                       {slot + 1, m_project})
        .toString();
  };
  QCOMPARE(stored(0), m_protagonistTraits);
  QCOMPARE(stored(m_partnerSlot), m_partnerTraits);
  QVERIFY(Road::clickTab(m_window->tpArchetypes, m_partnerSlot));
  bool found = false;
  for (const nxCharacterButton* b : m_window->ctCharacters[m_partnerSlot]->btnCharacterTrait)
    found = found || b->text() == m_switchedOut;
  QVERIFY(found);

  // The encoding and the weaving come back with the new project's own rows.
  QVERIFY(Road::clickTab(m_window->tpMain, Encoding));
  checkEncoding();
  QVERIFY(Road::clickTab(m_window->tpMain, SceneWeaving));
  checkWeaving();
  QVERIFY(Road::clickCell(m_window->ctWeaving1->lbSceneBoard(), 0, 0));
  QCOMPARE(m_window->whatHeadline->text(), kWovenHeadline);
  QCOMPARE(Road::textOf(m_window->whatNotes), kWovenNotes);

  QVERIFY(Road::clickTab(m_window->tpMain, Report));
  QVERIFY(Road::clickIndicator(m_window->rgNX->button(1)));
  QCOMPARE(m_window->nxHTML->toPlainText(), m_fullReport);
  QVERIFY(Road::clickIndicator(m_window->rgNX->button(0)));
  QCOMPARE(m_window->nxHTML->toPlainText(), m_compactReport);
  QVERIFY(m_messages->entries().isEmpty());
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestWritersRoad test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_writersroad.moc"
