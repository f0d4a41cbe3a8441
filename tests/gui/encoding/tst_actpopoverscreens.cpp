// The popovers of an act card on every screen the README names, down to 1366 x 768 at 150 %
// (911 x 512 logical pixels), the window maximised or restored, the first and the last act,
// the Encoding page scrolled anywhere: none covers what the writer uses while reading it, the
// act's notes, its menus, Set! and the window's Update!, Delete ... and Export .... The
// screens come from screens.json beside this file (offscreen platform); run with
// QT_QPA_PLATFORM=xcb, the test takes the X display's screen instead.
#include "ActRows.h"
#include "EncodingWindow.h"
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/encoding/BSPattern.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/dlgPSRHelp.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/popover/Popover.h"
#include "support/MainWindowTest.h"
#include "support/PopoverFit.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {
constexpr qint64 kStory = 3;

const char* const kOpeners[] = {"signpost",       "plot-sequence item", "AI prompt",
                                "signpost order", "act progression",    "inner perspective help"};
}  // namespace

class TestActPopoverScreens : public PopoverScreenTest {
  Q_OBJECT
public:
  TestActPopoverScreens()
      : PopoverScreenTest({QStringLiteral("1280x720"), QStringLiteral("1366x768"),
                           QStringLiteral("1280x800"), QStringLiteral("1920x1200"),
                           QStringLiteral("1366x768 at 125 %"), QStringLiteral("1366x768 at 150 %"),
                           QStringLiteral("1920x1200 at 150 %")}) {}

private slots:
  void initTestCase();
  void clearOfWhatTheWriterUses_data() { addScreenRows(); }
  void clearOfWhatTheWriterUses();

protected:
  // A popover or the inner perspective's help.
  QWidget* shownOver() const override;

private:
  // Presses each opener of the act's card on the screen, the page scrolled in steps.
  void checkOpeners(QScreen* on, const QString& act);
  QWidget* opener(const QString& name) const;
  ctCardboardDetails* card() const { return m_window->ctCardboard1->card(m_act); }
  // The act whose card shows (0 to 3).
  int m_act = 0;
};

void TestActPopoverScreens::initTestCase() {
  QVERIFY(openOnScreens());
  QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (3, 'T');")));
  QVERIFY(ActRows::store(kStory, 1, QStringLiteral("1-2-3-4"), 2, QStringLiteral("1-2-3-4")) > 0);
}

QWidget* TestActPopoverScreens::shownOver() const {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<dlgPSRHelp*>(w) && w->isVisible()) return w;
  return PopoverScreenTest::shownOver();
}

QWidget* TestActPopoverScreens::opener(const QString& name) const {
  return name == QLatin1String("signpost")             ? card()->sbtnSignposts()->segmentButton(1)
         : name == QLatin1String("plot-sequence item") ? card()->sbtnPSR()->segmentButton(3)
         : name == QLatin1String("AI prompt")          ? card()->btnPromptAISPPS()
         : name == QLatin1String("signpost order")     ? card()->btnPromptSPOrder()
         : name == QLatin1String("act progression")    ? static_cast<QWidget*>(card()->cnvPattern())
                                                       : card()->btnPSRHelp();
}

// On each screen, maximised and restored, the first and the last act, the page scrolled from
// top to bottom in steps: at each step where an opener can be seen whole, the writer presses
// it, and what opens lies on the screen, at least kLeastShrunkSize, over none of what they use
// while reading it.
void TestActPopoverScreens::clearOfWhatTheWriterUses() {
  QScreen* on = putOnRowScreen();
  QVERIFY(on);
  QVERIFY(EncodingWindow::openFirstAct(m_window, kStory));
  for (const int act : {0, 3}) {
    m_act = act;
    QVERIFY(UserInput::clickTab(m_window->ctCardboard1->tpSPJO(), act));
    checkOpeners(on, QStringLiteral("act %1, ").arg(act + 1));
    if (QTest::currentTestFailed()) return;
  }
}

void TestActPopoverScreens::checkOpeners(QScreen* on, const QString& act) {
  m_messages->clear();
  QApplication::processEvents();
  const QList<QWidget*> used{card()->sp_Notes(),      card()->jo_Notes(),  card()->popPSRDomain(),
                             card()->popPSRConcern(), card()->btnSetPSR(), m_window->btnAddUpdate,
                             m_window->btnDelete,     m_window->btnExport};

  for (const char* name : kOpeners) {
    PopoverFit::checkPresses(opener(QString::fromLatin1(name)), act + QString::fromLatin1(name), on,
                             used, 6, [this] { return shownOver(); });
    if (QTest::currentTestFailed()) return;
  }
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  PopoverFit::useScreens("tests/gui/encoding");
  QApplication app(argc, argv);
  TestActPopoverScreens test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_actpopoverscreens.moc"
