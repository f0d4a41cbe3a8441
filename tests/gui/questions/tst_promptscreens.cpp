// The prompt popovers of the question pages, the Narrative pages and the Characters page on
// the screens where they used to hide what the writer needs next, 1280 x 800 and 1366 x 768
// at 150 % (911 x 512 logical pixels), and on a large one, 1920 x 1200, the window maximised or
// restored, the page scrolled anywhere, opened by the mouse and by the keys: each lies on the
// screen, and covers neither the window's Update!, Delete ... and Export ..., nor its own
// button, nor the tabs of the pages; nor, where the screen has room for it beside all those,
// the field it is about and the page's AI-prompt button that the story examples stand beside
// (where it has none, it covers the page below its button). The screens come from screens.json
// beside this file (offscreen platform); run with QT_QPA_PLATFORM=xcb, the test takes the X
// display's screen instead. With NARVEX_SHOTS set, a picture of the screen with each popover opened
// at its first press.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/characters/ctCharacter.h"
#include "gui/genre/ctGenre.h"
#include "gui/genre/ctNarrativeDevice.h"
#include "gui/mainwindow/wStart.h"
#include "gui/narrativespace/ctPOP.h"
#include "gui/narrativespace/ctPOV.h"
#include "gui/placement/TabPanel.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "gui/text/dbDesktopTextArea.h"
#include "support/PopoverFit.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <functional>

namespace {
constexpr qint64 kStory = 7;

// An opener: its tab (and the tab within it), and its button followed by the fields it keeps
// in view besides the window's commands.
struct Opener {
  const char* name;
  int tab;
  int innerTab;
  std::function<QList<QWidget*>(wStart*)> widgets;
};
using W = wStart*;
using L = QList<QWidget*>;

const Opener kOpeners[] = {
    {"Main Character prompt", 1, -1,
     [](W w) {
       return L{w->btnPromptDynamicsMC, w->QMCNotes};
     }},
    {"Main Character examples", 1, -1,
     [](W w) {
       return L{w->btnExamplesMCDynamics, w->QMCNotes, w->btnPromptDynamicsMC};
     }},
    {"Overall Story prompt", 2, -1,
     [](W w) {
       return L{w->btnPromptDynamicsOS, w->QStoryNotes};
     }},
    {"Overall Story examples", 2, -1,
     [](W w) {
       return L{w->btnExamplesOSDynamics, w->QStoryNotes, w->btnPromptDynamicsOS};
     }},
    {"Throughline prompt", 3, -1,
     [](W w) {
       return L{w->btnPromptTL, w->QProblemNotes};
     }},
    {"Genre prompt", 4, 0,
     [](W w) {
       return L{w->ctGenre1->Button1, w->ctGenre1->GroupBox1};
     }},
    {"Double Factor Problem prompt", 4, 1,
     [](W w) {
       return L{w->ctNarrativeDevice1->btnPrompt, w->ctNarrativeDevice1->taDFP};
     }},
    {"SAM prompt", 4, 1,
     [](W w) {
       return L{w->ctNarrativeDevice1->btnPromptSAM, w->ctNarrativeDevice1->SAMQuestion};
     }},
    {"Author prompt", 4, 1,
     [](W w) {
       return L{w->ctNarrativeDevice1->btnPromptAuthor, w->ctNarrativeDevice1->taAuthor};
     }},
    {"Modes of Expression prompt", 4, 2,
     [](W w) {
       return L{w->ctPOP1->btnPromptMOE, w->ctPOP1->GroupBox4};
     }},
    {"Alternate World prompt", 4, 2,
     [](W w) {
       return L{w->ctPOP1->btnPromptAlternateWorld, w->ctPOP1->GroupBox2};
     }},
    {"Inciting Incident prompt", 4, 2,
     [](W w) {
       return L{w->ctPOP1->btnPromptIncitingIncident, w->ctPOP1->GroupBox3};
     }},
    {"Point of View prompt", 4, 3,
     [](W w) {
       return L{w->ctPOV1->Button1, w->ctPOV1->gbPOV, w->ctPOV1->taPOVNotes};
     }},
    {"Character prompt", 6, 0,
     [](W w) {
       return L{w->ctCharacters[0]->Button1, w->ctCharacters[0]->tpDimension};
     }},
};
}  // namespace

class TestPromptScreens : public PopoverScreenTest {
  Q_OBJECT
public:
  TestPromptScreens()
      : PopoverScreenTest({QStringLiteral("1280x800"), QStringLiteral("1366x768 at 150 %"),
                           QStringLiteral("1920x1200")}) {}

private slots:
  void initTestCase();
  void clearOfWhatTheWriterNeedsNext_data() { addScreenRows(); }
  void clearOfWhatTheWriterNeedsNext();
};

void TestPromptScreens::initTestCase() {
  QVERIFY(openOnScreens());
  // A story example for the answers 2-1-1-2 of both question pages.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, "
      "Q3TLOS, Q3TLIC, Q3TLRS) VALUES (21, 'Alpha', 'A synopsis', '/a', '2-1-1-2', '2-1-1-2', "
      "'1-2-3-4', '1-2-3-4', '1-2-3-4', '1-2-3-4');")));
  // A project with the two genres of its Overall Story that the Double Factor Problem's
  // prompt is made of.
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (%1, 'T'); "
                     "INSERT INTO SGGenre (id, caption, need) VALUES (901, 'Love', 'Connection'), "
                     "(902, 'War', 'Safety'); "
                     "INSERT INTO StorySGGenres (maingenre, SGGenre_id, Narvex_id, Throughline_id) "
                     "VALUES (1, 901, %1, 2), (0, 902, %1, 2);")
          .arg(kStory)));
}

// On each screen, maximised and restored, each page scrolled from top to bottom in steps: at
// each step where the opener can be seen whole, the writer presses it, and the popover lies on
// the screen, at least kLeastShrunkSize, over none of what they need next.
void TestPromptScreens::clearOfWhatTheWriterNeedsNext() {
  Globals::nx->id = kStory;
  QScreen* on = putOnRowScreen();
  QVERIFY(on);
  QFETCH(QString, screen);
  QFETCH(bool, maximised);
  const QString shotStem = QStringLiteral("%1-%2-").arg(
      QString(screen).remove(QLatin1Char(' ')).remove(QLatin1Char('%')),
      maximised ? QStringLiteral("max") : QStringLiteral("restored"));

  for (const Opener& opener : kOpeners) {
    m_window->tpMain->setCurrentIndex(opener.tab);
    if (opener.tab == 4) m_window->tpNarrative->setCurrentIndex(opener.innerTab);
    if (opener.tab == 6) m_window->tpArchetypes->setCurrentIndex(opener.innerTab);
    const QList<QWidget*> used = opener.widgets(m_window);
    QWidget* button = used.constFirst();
    if (auto* examples = qobject_cast<nxBtnStoryExamples*>(button))
      examples->CheckPattern(std::array<QVariant, 4>{2, 1, 1, 2}, -1);
    QApplication::processEvents();
    QVERIFY2(button->isVisible(), opener.name);
    // The button and the window's commands stay in view; the fields too, where the screen has
    // room for that.
    const QList<QWidget*> clear{button, m_window->btnAddUpdate, m_window->btnDelete,
                                m_window->btnExport};
    PopoverFit::checkPresses(
        button, QString::fromLatin1(opener.name), on, clear, 4, [this] { return shownOver(); },
        shotStem + QString::fromLatin1(opener.name).replace(QLatin1Char(' '), QLatin1Char('-')),
        used.mid(1), PopoverFit::By::MouseAndKeys);
    if (QTest::currentTestFailed()) return;
  }
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  PopoverFit::useScreens("tests/gui/questions");
  QApplication app(argc, argv);
  TestPromptScreens test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_promptscreens.moc"
