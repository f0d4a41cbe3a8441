// The popovers of the question pages and the Characters page on the screens where they used to
// hide what the writer needs next, 1280 x 800 and 1366 x 768 at 150 % (911 x 512 logical
// pixels), the window maximised or restored, the page scrolled anywhere: each lies on the
// screen, and covers neither the window's Update!, Delete ... and Export ..., nor its own
// button, nor the notes it is about, nor the page's AI-prompt button that the story examples
// stand beside. The screens come from screens.json beside this file (offscreen platform); run
// with QT_QPA_PLATFORM=xcb, the test takes the X display's screen instead. With NARVEX_SHOTS
// set, a picture of the screen with each popover opened at its first press.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "gui/characters/ctCharacter.h"
#include "gui/controls/Popover.h"
#include "gui/controls/TabPanel.h"
#include "gui/mainwindow/wStart.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "support/MainWindowTest.h"
#include "support/PopoverFit.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <array>
#include <functional>

namespace {
Popover* shownPopover() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<Popover*>(w); p && p->isVisible()) return p;
  return nullptr;
}

const char* const kScreens[] = {"1280x800", "1366x768 at 150 %"};

bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// An opener: its tab, the button, and what it keeps in view besides the window's commands.
struct Opener {
  const char* name;
  int tab;
  std::function<QPushButton*(wStart*)> button;
  std::function<QList<QWidget*>(wStart*)> inView;
};

const Opener kOpeners[] = {
    {"Main Character prompt", 1, [](wStart* w) { return w->btnPromptDynamicsMC; },
     [](wStart* w) { return QList<QWidget*>{w->QMCNotes}; }},
    {"Main Character examples", 1,
     [](wStart* w) -> QPushButton* { return w->btnExamplesMCDynamics; },
     [](wStart* w) {
       return QList<QWidget*>{w->QMCNotes, w->btnPromptDynamicsMC};
     }},
    {"Overall Story prompt", 2, [](wStart* w) { return w->btnPromptDynamicsOS; },
     [](wStart* w) { return QList<QWidget*>{w->QStoryNotes}; }},
    {"Overall Story examples", 2,
     [](wStart* w) -> QPushButton* { return w->btnExamplesOSDynamics; },
     [](wStart* w) {
       return QList<QWidget*>{w->QStoryNotes, w->btnPromptDynamicsOS};
     }},
    {"Throughline prompt", 3, [](wStart* w) { return w->btnPromptTL; },
     [](wStart* w) { return QList<QWidget*>{w->QProblemNotes}; }},
    {"Character prompt", 6, [](wStart* w) { return w->ctCharacters[0]->Button1; },
     [](wStart* w) { return QList<QWidget*>{w->ctCharacters[0]->tpDimension}; }},
};
}  // namespace

class TestPromptScreens : public MainWindowTest {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanup();
  void clearOfWhatTheWriterNeedsNext_data();
  void clearOfWhatTheWriterNeedsNext();
};

void TestPromptScreens::initTestCase() {
  if (!onX()) QCOMPARE(QGuiApplication::screens().size(), int(std::size(kScreens)));
  QVERIFY(openWindow(QStringLiteral("window.db")));
  QTRY_VERIFY(m_window->pagesBuilt());
  // A story example for the answers 2-1-1-2 of both question pages.
  QVERIFY(Globals::db->exec(QStringLiteral(
      "INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, "
      "Q3TLOS, Q3TLIC, Q3TLRS) VALUES (21, 'Alpha', 'A synopsis', '/a', '2-1-1-2', '2-1-1-2', "
      "'1-2-3-4', '1-2-3-4', '1-2-3-4', '1-2-3-4');")));
}

void TestPromptScreens::cleanup() {
  while (QWidget* w = shownPopover()) w->close();
  QVERIFY(m_messages->messages().isEmpty());
  MainWindowTest::cleanup();
}

void TestPromptScreens::clearOfWhatTheWriterNeedsNext_data() {
  QTest::addColumn<QString>("screen");
  QTest::addColumn<bool>("maximised");
  const QStringList screens =
      onX() ? QStringList{QGuiApplication::primaryScreen()->name()}
            : QStringList{QString::fromLatin1(kScreens[0]), QString::fromLatin1(kScreens[1])};
  for (const QString& screen : screens) {
    QTest::addRow("%s, maximised", qPrintable(screen)) << screen << true;
    QTest::addRow("%s, restored", qPrintable(screen)) << screen << false;
  }
}

// On each screen, maximised and restored, each page scrolled from top to bottom in steps: at
// each step where the opener can be seen whole, the writer presses it, and the popover lies on
// the screen, at least kLeastShrunkSize, over none of what they need next.
void TestPromptScreens::clearOfWhatTheWriterNeedsNext() {
  QFETCH(QString, screen);
  QFETCH(bool, maximised);
  QScreen* on = PopoverFit::screenNamed(screen);
  QVERIFY(on);
  QVERIFY(PopoverFit::putOn(m_window, on, maximised));
  const QString shotStem = QStringLiteral("%1-%2-").arg(
      QString(screen).remove(QLatin1Char(' ')).remove(QLatin1Char('%')),
      maximised ? QStringLiteral("max") : QStringLiteral("restored"));

  for (const Opener& opener : kOpeners) {
    m_window->tpMain->setCurrentIndex(opener.tab);
    if (opener.tab == 6) m_window->tpArchetypes->setCurrentIndex(0);
    QPushButton* button = opener.button(m_window);
    if (auto* examples = qobject_cast<nxBtnStoryExamples*>(button))
      examples->CheckPattern(std::array<QVariant, 4>{2, 1, 1, 2}, -1);
    QApplication::processEvents();
    QVERIFY2(button->isVisible(), opener.name);
    QList<QWidget*> used = opener.inView(m_window);
    used << button << m_window->btnAddUpdate << m_window->btnDelete << m_window->btnExport;
    PopoverFit::checkPresses(
        button, QString::fromLatin1(opener.name), on, used, 4, shownPopover,
        shotStem + QString::fromLatin1(opener.name).replace(QLatin1Char(' '), QLatin1Char('-')));
    if (QTest::currentTestFailed()) return;
  }
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  if (qgetenv("QT_QPA_PLATFORM") != "xcb")
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen:configfile=") +
                                   TestEnv::sourceDir().toUtf8() +
                                   QByteArrayLiteral("/tests/gui/questions/screens.json"));
  QApplication app(argc, argv);
  TestPromptScreens test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_promptscreens.moc"
