// The main window at the start of a run: shown as soon as its first page stands, the other
// pages built one a turn of the event loop from its first paint on, so that it takes a key
// meanwhile; whatever needs them (a key or a press that opens a project or a page, an
// enlarge label) or anything that asks for the window builds the missing ones first; built
// ahead and unseen while the start window waits. Each way ends with the window that
// building it at once gives.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include "gui/characters/CharactersPage.h"
#include "gui/characters/ctCharacter.h"
#include "gui/editors/BigScreenLabel.h"
#include "gui/editors/ctHelp.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/projects/StoryDataPage.h"
#include "gui/report/HtmlView.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <optional>

namespace {
// What a finished window shows of itself: every named widget by the path of names from
// the window, the help page, the character panels' slots and the hint timer.
struct Finished {
  QStringList names;
  QString help;
  QList<qint64> panelSlots;
  bool hintRunning = false;
};

Finished finished(wStart* w) {
  Finished f;
  for (const QWidget* child : w->findChildren<QWidget*>()) {
    if (child->objectName().isEmpty()) continue;
    QStringList path;
    for (const QWidget* p = child; p && p != w; p = p->parentWidget())
      path.prepend(p->objectName());
    f.names << path.join(QLatin1Char('/'));
  }
  f.names.sort();
  f.help = w->ctHTML->viewer()->toPlainText();
  for (const ctCharacter* c : w->charactersPage->ctAT) f.panelSlots << c->idx();
  f.hintRunning = w->timerHint->isActive();
  return f;
}

void deleteWindow() {
  if (wStart::exists()) delete wStart::instance();
}
}  // namespace

class TestWStartOpen : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();
  void shownFirstThenCompleted_data();
  void shownFirstThenCompleted();
  void builtAheadUnseen();

private:
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
  std::optional<RecordingMessages> m_messages;
  Finished m_whole;
};

void TestWStartOpen::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("open.db")));
  QVERIFY(Globals::db);
  Globals::dbversion = TestEnv::programDbVersionText();
  QVERIFY(
      Globals::db->exec(QStringLiteral("INSERT INTO Narvex (SDTitle, SDIdea) VALUES ('Lighthouse', "
                                       "'A keeper counts the stairs.')")));
  Globals::nx = std::make_shared<Narvex>();
  // The reference: the window built at once, as instance() builds it.
  wStart* whole = wStart::instance();
  QVERIFY(whole->pagesBuilt());
  m_whole = finished(whole);
  QVERIFY(m_whole.names.size() > 300);
  QCOMPARE(m_whole.panelSlots, (QList<qint64>{0, 1, 2, 3, 4, 5, 6, 7}));
  QVERIFY(m_whole.help.contains(QLatin1String("Story")));
  deleteWindow();
}

void TestWStartOpen::init() {
  m_state.emplace();
  m_messages.emplace();
  Globals::nx = std::make_shared<Narvex>();
}

void TestWStartOpen::cleanup() {
  deleteWindow();
  m_messages.reset();
  m_state.reset();
}

void TestWStartOpen::cleanupTestCase() { Globals::reset(); }

void TestWStartOpen::shownFirstThenCompleted_data() {
  QTest::addColumn<QString>("then");
  QTest::newRow("first paint") << "paint";
  QTest::newRow("typing first") << "typing";
  QTest::newRow("a key first") << "key";
  QTest::newRow("a press first") << "press";
  QTest::newRow("an enlarge label first") << "enlarge";
  QTest::newRow("asked for") << "instance";
}

void TestWStartOpen::shownFirstThenCompleted() {
  QFETCH(QString, then);
  wStart* w = wStart::open();
  // Shown with its frame and first page; the project list is filled, the other pages wait.
  QVERIFY(w->isVisible());
  QVERIFY(w->windowState() & Qt::WindowMaximized);
  QVERIFY(!w->pagesBuilt());
  QVERIFY(w->StoryIdea && w->lbProject->topLevelItemCount() > 0);
  QVERIFY(!w->findChild<QPlainTextEdit*>(QStringLiteral("QMCNotes")));
  QVERIFY(!w->charactersPage || w->charactersPage->ctAT.empty());

  if (then == QLatin1String("paint")) {
    // The event loop turns between the pages, as it does for the start window's.
    int between = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [w, &between] {
      if (w->mainCharacterPage && !w->pagesBuilt()) ++between;
    });
    ticker.start(0);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY(w->pagesBuilt());
    QVERIFY2(between >= 5, qPrintable(QString::number(between)));
  } else if (then == QLatin1String("typing")) {
    // Typing into the title needs no other page: it is taken at once, and the pages follow.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->StoryTitle->setFocus();
    QTest::keyClicks(w->StoryTitle, QStringLiteral("Tide"));
    QCOMPARE(w->StoryTitle->text(), QStringLiteral("Tide"));
    QCOMPARE(Globals::nx->StoryData[0].toString(), QStringLiteral("Tide"));
    QVERIFY(!w->pagesBuilt());
    QTRY_VERIFY(w->pagesBuilt());
    QCOMPARE(w->StoryTitle->text(), QStringLiteral("Tide"));
  } else if (then == QLatin1String("key")) {
    // The key reaches the list after the pages stand: it moves the selection, which opens
    // the project into every page.
    QTest::keyClick(w->lbProject, Qt::Key_Down);
    QVERIFY(w->pagesBuilt());
    QCOMPARE(w->lbProject->selectedItems().size(), 1);
    QCOMPARE(w->StoryIdea->toPlainText(), QStringLiteral("A keeper counts the stairs."));
  } else if (then == QLatin1String("press")) {
    QTest::mouseClick(w->tpMain->tabBar(), Qt::LeftButton, {},
                      w->tpMain->tabBar()->tabRect(3).center());
    QVERIFY(w->pagesBuilt());
    QCOMPARE(w->tpMain->currentIndex(), 3);
    QVERIFY(w->QProblemNotes->isVisible());
    w->tpMain->setCurrentIndex(0);
  } else if (then == QLatin1String("enlarge")) {
    QTest::mouseClick(w->storyDataPage->lblBigScreen[0], Qt::LeftButton);
    QVERIFY(w->pagesBuilt());
    QPointer<dlgEditBig> editor = dlgEditBig::instance();
    QCOMPARE(editor->fld(), w->StoryIdea);
    QCOMPARE(editor->taContent->toPlainText(), QString());
    editor->lblClose_MouseDown();
    QTRY_VERIFY(!editor);
  } else {
    QCOMPARE(wStart::instance(), w);
    QVERIFY(w->pagesBuilt());
  }

  const Finished f = finished(w);
  QCOMPARE(f.names, m_whole.names);
  QCOMPARE(f.panelSlots, m_whole.panelSlots);
  QVERIFY(f.hintRunning);
  if (then != QLatin1String("key")) QCOMPARE(f.help, m_whole.help);
  // The later pages show their controls when chosen.
  w->tpMain->setCurrentIndex(6);
  QVERIFY(w->ctCharacters[0]->isVisible());
  QCOMPARE(m_messages->messages(), QStringList());
}

void TestWStartOpen::builtAheadUnseen() {
  // A page per turn of the event loop, so that the start window's events go on between.
  QPointer<wStart> w = wStart::prepare();
  QVERIFY(!w->pagesBuilt());
  int turns = 0;
  QTimer ticker;
  connect(&ticker, &QTimer::timeout, this, [&turns] { ++turns; });
  ticker.start(0);
  QTRY_VERIFY(w->pagesBuilt());
  QVERIFY2(turns >= 5, qPrintable(QString::number(turns)));
  QVERIFY(!w->isVisible());
  const Finished f = finished(w);
  QCOMPARE(f.names, m_whole.names);
  QCOMPARE(f.help, m_whole.help);
  QCOMPARE(f.panelSlots, m_whole.panelSlots);
  QCOMPARE(wStart::open(), w.data());
  QVERIFY(w->isVisible());
  deleteWindow();

  // Opened while it is still being built: shown at once, completed after the paint.
  w = wStart::prepare();
  QCOMPARE(wStart::open(), w.data());
  QVERIFY(w->isVisible());
  QTRY_VERIFY(w->pagesBuilt());
  QCOMPARE(finished(w).names, m_whole.names);
  QCOMPARE(m_messages->messages(), QStringList());
}

QTEST_MAIN(TestWStartOpen)
#include "tst_wstartopen.moc"
