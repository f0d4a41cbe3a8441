// The popovers an act card opens, in the real main window: the question pages of a signpost
// and of a plot-sequence item, the prompts and the act-progression picture. Each opens where
// it covers neither the act's tabs and card nor the help panel, and the click that closes it
// reaches what lies under the pointer, press and release together (a touchpad's tap) or apart.
// Run offscreen and on the test displays (tests.cmake).
#include "ActRows.h"
#include "EncodingWindow.h"
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/editors/ctHelp.h"
#include "gui/encoding/BSPattern.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/popover/Popover.h"
#include "gui/text/nxTextField.h"
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

using UserInput::Press;
Q_DECLARE_METATYPE(UserInput::Press)

namespace {
constexpr qint64 kStory = 3;

// The popover that shows, if any.
Popover* shownPopover() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<Popover*>(w); p && p->isVisible()) return p;
  return nullptr;
}

// What the writer sees of a widget, in global coordinates.
QRect seen(const QWidget* w) {
  const QRect r = w->visibleRegion().boundingRect();
  return QRect(w->mapToGlobal(r.topLeft()), r.size());
}
}  // namespace

class TestActPopovers : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void opensClearOfTheAct_data();
  void opensClearOfTheAct();
  void closingClickReachesTheAct_data();
  void closingClickReachesTheAct();
  void openerOnlyCloses_data();
  void openerOnlyCloses();
  void renderPopovers();

private:
  // The control of the first act's card that opens the popover named.
  QWidget* opener(const QString& name) const;
  ctCardboardDetails* card() const { return m_window->ctCardboard1->card(0); }
  // The window's content at this size, the window not maximised.
  void resizeContent(QSize size);
  std::optional<ProcessState> m_state;
  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

void TestActPopovers::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("window.db")));
  QVERIFY(m_window);
  QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (3, 'T');")));
}

void TestActPopovers::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

// The story's Main Character throughline with its signposts, domain and concerns, shown on
// the Encoding page at 1280 x 800 (where the screen has room for it).
void TestActPopovers::init() {
  m_state.emplace();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  const qint64 mc =
      ActRows::store(kStory, 1, QStringLiteral("1-2-3-4"), 2, QStringLiteral("1-2-3-4"));
  QVERIFY(mc > 0);
  // Texts in several scripts, as a writer's, for the pictures.
  Query q = Globals::db->query(
      QStringLiteral(
          "UPDATE StoryDevelopment SET sp1Headline=?, sp1Notes=?, jo1Notes=? WHERE id=?"),
      {QStringLiteral("بداية الحكاية 🚪"),
       QStringLiteral("ملاحظات عن البداية\n开端的笔记 ✍️"),
       QStringLiteral("旅程的笔记 🌙\nJourney notes"), mc});
  QVERIFY(q.exec());
  if (m_window->screen()->availableSize().height() >= 900) resizeContent(QSize(1280, 800));
  QVERIFY(EncodingWindow::openFirstAct(m_window, kStory));
  m_messages->clear();
}

void TestActPopovers::cleanup() {
  if (Popover* p = shownPopover()) p->close();
  QVERIFY(m_messages->messages().isEmpty());
  m_state.reset();
}

QWidget* TestActPopovers::opener(const QString& name) const {
  QWidget* w = name == QLatin1String("signpost") ? card()->sbtnSignposts()->segmentButton(1)
               : name == QLatin1String("plot-sequence item") ? card()->sbtnPSR()->segmentButton(3)
               : name == QLatin1String("AI prompt")          ? card()->btnPromptAISPPS()
               : name == QLatin1String("signpost order")
                   ? card()->btnPromptSPOrder()
                   : static_cast<QWidget*>(card()->cnvPattern());
  // At 1280 x 800 the act's page scrolls: the writer brings the control into view first.
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(w);
  return w;
}

void TestActPopovers::resizeContent(QSize size) {
  QVERIFY(MainWindowFixture::resizeContent(m_window, size));
}

namespace {
const char* const kOpeners[] = {"signpost", "plot-sequence item", "AI prompt", "signpost order",
                                "act progression"};
}  // namespace

void TestActPopovers::opensClearOfTheAct_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("maximised");
  for (const bool maximised : {false, true})
    for (const char* name : kOpeners)
      QTest::addRow("%s, %s", name, maximised ? "maximised" : "1280x800")
          << QString::fromLatin1(name) << maximised;
}

// The popover covers none of what the writer uses while it is open: the act's tabs, its card
// with every field, and the help panel with the help of what was pressed.
void TestActPopovers::opensClearOfTheAct() {
  QFETCH(QString, name);
  QFETCH(bool, maximised);
  if (maximised) MainWindowFixture::showMaximized(m_window);
  QApplication::processEvents();
  QVERIFY(UserInput::clickOnDisplay(opener(name), Press::Apart));
  QTRY_VERIFY(shownPopover());
  const QRect popover = shownPopover()->geometry();
  QVERIFY(m_window->screen()->availableGeometry().contains(popover));
  QVERIFY(popover.width() >= Popover::kLeastClearSize.width() &&
          popover.height() >= Popover::kLeastClearSize.height());
  const QRect tabs = seen(m_window->ctCardboard1->tpSPJO());
  const QRect help = seen(m_window->ctHTML);
  QVERIFY2(!popover.intersects(tabs),
           qPrintable(QStringLiteral("covers the act at %1,%2").arg(popover.x()).arg(popover.y())));
  QVERIFY(!popover.intersects(help));
}

void TestActPopovers::closingClickReachesTheAct_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<Press>("press");
  QTest::addColumn<QString>("target");
  for (const auto& [how, press] :
       {std::pair{"tap", Press::Tap}, std::pair{"press and release apart", Press::Apart}}) {
    for (const char* name : kOpeners) {
      QTest::addRow("%s, %s on the journey's caption", name, how)
          << QString::fromLatin1(name) << press << QStringLiteral("caption");
      QTest::addRow("%s, %s on Update!", name, how)
          << QString::fromLatin1(name) << press << QStringLiteral("Update!");
    }
    QTest::addRow("signpost, %s on the next act's tab", how)
        << QStringLiteral("signpost") << press << QStringLiteral("tab");
  }
}

// The press that closes the popover reaches the journey's caption, and the typing after it
// lands there; or it reaches the next act's tab, which is then shown; or Update!, which saves.
void TestActPopovers::closingClickReachesTheAct() {
  QFETCH(QString, name);
  QFETCH(Press, press);
  QFETCH(QString, target);
  QVERIFY(UserInput::clickOnDisplay(opener(name), Press::Apart));
  QTRY_VERIFY(shownPopover());
  const QPointer<Popover> popover = shownPopover();
  QVERIFY(QTest::qWaitForWindowExposed(popover));
  const QString signpostCaption = card()->sp_Headline()->text();

  if (target == QLatin1String("Update!")) {
    m_window->StoryTitle->setText(QStringLiteral("T"));
    QPushButton* update = m_window->btnAddUpdate;
    QVERIFY(UserInput::clickOnDisplay(update, press));
    QTRY_VERIFY(!popover || !popover->isVisible());
    QCOMPARE(update->text(), QStringLiteral("Saving project ..."));
    QVERIFY(!update->isDown());
    QTRY_VERIFY(update->isEnabled());
    QVERIFY(!shownPopover());
    return;
  }
  if (target == QLatin1String("tab")) {
    QTabBar* tabs = m_window->ctCardboard1->tpSPJO()->tabBar();
    QVERIFY(UserInput::clickOnDisplay(tabs, press, tabs->tabRect(1).center()));
    QTRY_VERIFY(!popover || !popover->isVisible());
    QTRY_COMPARE(m_window->ctCardboard1->tpSPJO()->currentIndex(), 1);
    return;
  }
  QVERIFY(UserInput::clickOnDisplay(card()->jo_Headline(), press));
  QTRY_VERIFY(!popover || !popover->isVisible());
  QTRY_COMPARE(m_window->focusWidget(), card()->jo_Headline());
  QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral("The arc")));
  QCOMPARE(card()->jo_Headline()->text(), QStringLiteral("The arc"));
  QCOMPARE(card()->sp_Headline()->text(), signpostCaption);
  // The space typed pressed no button that opens a popover.
  QVERIFY(!shownPopover());
}

void TestActPopovers::openerOnlyCloses_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("how");
  for (const char* how : {"tap", "press and release apart", "Escape"})
    for (const char* name : kOpeners)
      QTest::addRow("%s, %s", name, how) << QString::fromLatin1(name) << QString::fromLatin1(how);
}

// A click on what opened a popover closes it, and opens it not again; Escape closes it too,
// and the writer goes on with the keys from where they opened it.
void TestActPopovers::openerOnlyCloses() {
  QFETCH(QString, name);
  QFETCH(QString, how);
  QWidget* w = opener(name);
  QVERIFY(UserInput::clickOnDisplay(w, Press::Apart));
  QTRY_VERIFY(shownPopover());
  const QPointer<Popover> popover = shownPopover();
  QVERIFY(QTest::qWaitForWindowExposed(popover));
  const int signpost = card()->sbtnSignposts()->selectedIndex();
  if (how == QLatin1String("Escape")) {
    QTRY_VERIFY(popover->isActiveWindow());
    QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral("\x1b")));
    QTRY_VERIFY(!popover);
    QTRY_VERIFY(m_window->isActiveWindow());
    QCOMPARE(m_window->focusWidget(), w);
  } else {
    QVERIFY(UserInput::clickOnDisplay(w, how == QLatin1String("tap") ? Press::Tap : Press::Apart));
    QTRY_VERIFY(!popover);
  }
  QVERIFY(!shownPopover());
  QCOMPARE(card()->sbtnSignposts()->selectedIndex(), signpost);
  QCOMPARE(m_messages->messages(), QStringList());
}

// Pictures of each popover where it opens (NARVEX_SHOTS=<folder>): the whole screen, at
// 1280 x 800 where the screen has room for it, and maximised.
void TestActPopovers::renderPopovers() {
  if (Shots::folder().isEmpty()) QSKIP("NARVEX_SHOTS not set");
  for (const bool maximised : {false, true}) {
    if (!maximised && m_window->screen()->availableSize().height() < 900) continue;
    if (maximised) MainWindowFixture::showMaximized(m_window);
    QTest::qWait(300);
    for (const char* name : kOpeners) {
      QVERIFY(UserInput::clickOnDisplay(opener(QString::fromLatin1(name)), Press::Apart));
      QTRY_VERIFY(shownPopover());
      QTest::qWait(100);
      const QString file =
          QStringLiteral("%1/popover-%2-%3.png")
              .arg(Shots::folder(),
                   QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('-')),
                   maximised ? QStringLiteral("maximised") : QStringLiteral("1280x800"));
      QVERIFY(m_window->screen()->grabWindow(0).save(file));
      shownPopover()->close();
    }
  }
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  // The screen, larger than the window as a writer's, is the tests' own (support/screen.json).
  QApplication app(argc, argv);
  TestActPopovers test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_actpopovers.moc"
