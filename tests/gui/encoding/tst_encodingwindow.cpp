// The Encoding page in the real main window on a screen larger than the window, as a writer
// has it: at the minimum size and maximised every act's controls keep their room (the notes
// areas several lines, the act's page scrolling where it must), and a signpost's question page
// covers none of the act's fields, a press on which reaches the field.
#include "ActRows.h"
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/PageScroll.h"
#include "gui/placement/TabPanel.h"
#include "gui/popover/Popover.h"
#include "support/MainWindowFixture.h"
#include "support/MainWindowTest.h"
#include "support/Shots.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {
constexpr qint64 kStory = 3;
}  // namespace

class TestEncodingWindow : public MainWindowTest {
  Q_OBJECT
private slots:
  void initTestCase();
  void notesKeepTheirRoomAtTheMinimumSize();
  void signpostQuestionLeavesTheFieldsFree();
  void renderEncodingPage();

private:
  // The story saved, its throughlines' concerns chosen, and the Encoding page opened.
  void openEncoding();
  qint64 store(int throughline, const QString& signposts, int domain, const QString& concerns);
  QVariant stored(qint64 id, const char* column);
  // The window's content at this size, the window not maximised.
  void resizeContent(QSize size);
};

void TestEncodingWindow::initTestCase() {
  QVERIFY(openWindow(QStringLiteral("window.db")));
  QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (3, 'T');")));
}

void TestEncodingWindow::openEncoding() {
  m_window->tpMain->setCurrentIndex(0);
  m_window->ClearFields();
  Globals::nx->id = kStory;
  for (size_t t = 0; t < 4; ++t) {
    Globals::nx->Q3TL[t].Domain = qint64(t) + 1;
    Globals::nx->Q3TL[t].Concern = 2;
  }
  m_messages->clear();
  m_window->tpMain->setCurrentIndex(7);
}

qint64 TestEncodingWindow::store(int throughline, const QString& signposts, int domain,
                                 const QString& concerns) {
  return ActRows::store(kStory, throughline, signposts, domain, concerns);
}

QVariant TestEncodingWindow::stored(qint64 id, const char* column) {
  return ActRows::stored(id, column);
}

void TestEncodingWindow::resizeContent(QSize size) {
  QVERIFY(MainWindowFixture::resizeContent(m_window, size));
}

namespace {
void closePopovers() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<Popover*>(w)) w->close();
}

// The controls of an act card that the writer sees.
QList<QWidget*> shownControls(const ctCardboardDetails* card) {
  QList<QWidget*> shown;
  for (QWidget* w : card->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->isVisible()) shown << w;
  return shown;
}
}  // namespace

// At the minimum size the notes areas keep room for several lines and every control of an act
// lies in its card apart from the others; where the room runs short the act's page scrolls.
void TestEncodingWindow::notesKeepTheirRoomAtTheMinimumSize() {
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  store(1, QStringLiteral("1-2-3-4"), 2, QStringLiteral("1-2-3-4"));
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  QVERIFY(UserInput::clickCell(board->lbSPJ(), 0, 1));
  // Shown first at the design size, then at the minimum: the last act follows as well.
  for (const QSize size : {QSize(1280, 1000), QSize(1280, 800), QSize(1280, 1000)}) {
    resizeContent(size);
    for (int act = 0; act < 4; ++act) {
      QVERIFY(UserInput::clickTab(board->tpSPJO(), act));
      const ctCardboardDetails* card = board->card(act);
      const QPlainTextEdit* notes = act < 3 ? card->jo_Notes() : card->sp_Notes();
      QVERIFY2(notes->height() >= 100, qPrintable(QString::number(notes->height())));
      const QList<QWidget*> shown = shownControls(card);
      for (const QWidget* w : shown) {
        QVERIFY2(card->rect().contains(w->geometry()), qPrintable(w->objectName()));
        for (const QWidget* other : shown)
          QVERIFY2(w == other || !w->geometry().intersects(other->geometry()),
                   qPrintable(w->objectName() + QLatin1Char('/') + other->objectName()));
      }
      // A page taller than its view scrolls it into view.
      const auto* scroll = qobject_cast<const PageScroll*>(board->tpSPJO()->widget(act));
      QVERIFY(scroll);
      QTRY_COMPARE(scroll->verticalScrollBar()->isVisible(),
                   scroll->widget()->height() > scroll->viewport()->height());
      // Across, the card is whole in the view beside the scroll bar.
      QVERIFY(!scroll->horizontalScrollBar()->isVisible());
      QVERIFY(card->mapTo(scroll->viewport(), QPoint(card->width(), 0)).x() <=
              scroll->viewport()->width());
    }
  }
  QVERIFY(m_messages->messages().isEmpty());
}

// A signpost's question page covers none of the act's fields, and the press on the caption
// that the writer fills next closes the page and puts the typing there.
void TestEncodingWindow::signpostQuestionLeavesTheFieldsFree() {
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  const qint64 mc = store(1, QStringLiteral("0-0-0-0"), 0, QString());
  resizeContent(QSize(1280, 800));
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  QVERIFY(UserInput::clickCell(board->lbSPJ(), 0, 1));
  ctCardboardDetails* card = board->card(0);
  QTest::mouseClick(card->sbtnSignposts()->segmentButton(1), Qt::LeftButton);
  QPointer<Popover> page;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<Popover*>(w); p && p->isVisible()) page = p;
  QVERIFY(page);
  const QRect covered = page->frameGeometry();
  for (const QWidget* w : shownControls(card))
    QVERIFY2(!covered.intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())),
             qPrintable(w->objectName()));

  QVERIFY(UserInput::clickOnDisplay(card->sp_Headline(), UserInput::Press::Apart));
  QTRY_VERIFY(!page || !page->isVisible());
  QTRY_COMPARE(QApplication::focusWidget(), card->sp_Headline());
  QVERIFY(UserInput::typeOnDisplay(m_window, QStringLiteral("Hook")));
  QCOMPARE(card->sp_Headline()->text(), QStringLiteral("Hook"));
  QTRY_COMPARE(stored(mc, "sp1Headline").toString(), QStringLiteral("Hook"));
  QVERIFY(m_messages->messages().isEmpty());
}

// Pictures of the Encoding page for a look by eye (NARVEX_SHOTS=<folder>): at the minimum size
// and maximised, with texts in several scripts and a signpost's question page open.
void TestEncodingWindow::renderEncodingPage() {
  if (Shots::folder().isEmpty()) QSKIP("NARVEX_SHOTS not set");
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  const qint64 mc = store(1, QStringLiteral("1-2-3-4"), 2, QStringLiteral("1-2-3-4"));
  Query q = Globals::db->query(
      QStringLiteral("UPDATE StoryDevelopment SET sp1Headline=?, sp1Notes=?, jo1Headline=?, "
                     "jo1Notes=?, sp4Headline=?, sp4Notes=? WHERE id=?"),
      {QStringLiteral("بداية الحكاية 🚪"),
       QStringLiteral("ملاحظات عن البداية\n开端的笔记 ✍️"),
       QStringLiteral("从过去到进步 🚶"),
       QStringLiteral("旅程的笔记，第一行\nرحلة طويلة 🌙\nJourney notes, third line"),
       QStringLiteral("النهاية 🎉"), QStringLiteral("结局的笔记 — fin"), mc});
  QVERIFY(q.exec());
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  QVERIFY(UserInput::clickCell(board->lbSPJ(), 0, 1));
  for (const bool maximised : {false, true}) {
    if (maximised)
      m_window->showMaximized();
    else
      resizeContent(QSize(1280, 800));
    const QString size = maximised ? QStringLiteral("maximised") : QStringLiteral("1280x800");
    QVERIFY(UserInput::clickTab(board->tpSPJO(), 0));
    // A page shown again settles its scroll bar after the window's new size.
    QTest::qWait(300);
    QVERIFY(Shots::take(m_window, QStringLiteral("encoding-act1-") + size));
    QTest::mouseClick(board->card(0)->sbtnSignposts()->segmentButton(2), Qt::LeftButton);
    QTest::qWait(50);
    // The whole screen, with the question page where it opened.
    QVERIFY(m_window->screen()->grabWindow(0).save(Shots::folder() +
                                                   QStringLiteral("/encoding-act1-question-") +
                                                   size + QStringLiteral(".png")));
    closePopovers();
    QVERIFY(UserInput::clickTab(board->tpSPJO(), 3));
    QTest::qWait(100);
    QVERIFY(Shots::take(m_window, QStringLiteral("encoding-act4-") + size));
  }
  resizeContent(QSize(1280, 800));
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  // The screen, larger than the window as a writer's, is the tests' own (support/screen.json).
  QApplication app(argc, argv);
  TestEncodingWindow test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_encodingwindow.moc"
