// The Encoding page in the main window: the board is rebuilt when the page opens without a
// chosen throughline and kept when one is chosen; a change of project and the adoption of an
// example leave no stale board behind. The act cards show only their throughline's stored
// inner perspective and plot sequence, whichever way they are reached; "Set!" is armed by
// the writer's own changes only and only while they differ from what is stored, a reset takes
// nothing from the other acts, and a confirmed change of domain clears their concerns.
#include "ActRows.h"
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/document/ProjectDocument.h"
#include "core/encoding/ActCard.h"
#include "core/model/Narvex.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/popover/Popover.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>
#include <optional>

class TestEncodingPage : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void boardFollowsPageAndProject();
  void switchingThroughlinesShowsOnlyItsOwn();
  void pressingTheChosenRowKeepsThePlotSequence();
  void resetTakesOnlyItsAct();
  void signpostAloneArmsNothing();
  void refusedConcernShowsWhatIsStored();
  void confirmedDomainChangeClearsTheOtherActs();
  void storedChoiceAgainDisarmsSet();
  void lastActKeepsItsLineOnAListPress();

private:
  std::optional<ProcessState> m_state;
  void press(int row, int column);
  void openStory();
  void openEncoding();
  qint64 store(int throughline, const QString& signposts, int domain, const QString& concerns);
  QVariant stored(qint64 id, const char* column);
  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
};

void TestEncodingPage::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("enc.db")));
  QVERIFY(m_window);
}

void TestEncodingPage::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestEncodingPage::init() { m_state.emplace(); }

void TestEncodingPage::cleanup() { m_state.reset(); }

void TestEncodingPage::press(int row, int column) {
  QTableWidget* list = m_window->ctCardboard1->lbSPJ();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row, column)).center());
}

void TestEncodingPage::boardFollowsPageAndProject() {
  ctCardboard* board = m_window->ctCardboard1;
  QVERIFY(Globals::db->exec(QStringLiteral("INSERT INTO Narvex (id, SDTitle) VALUES (3, 'T');")));
  Query q = Globals::db->query(
      QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline) "
                     "VALUES (3, 2, 'S1')"));
  QVERIFY(q.exec());
  const qint64 os = Globals::db->lastInsertId();
  Globals::nx->id = 3;

  m_window->tpMain->setCurrentIndex(7);
  QCOMPARE(board->lbSPJ()->rowCount(), 4);
  QCOMPARE(board->lbSPJ()->item(1, 1)->text(), QStringLiteral("S1"));
  QCOMPARE(board->lbSPJ()->item(1, 0)->data(Qt::UserRole).toLongLong(), os);
  QCOMPARE(board->selectedRow(), -1);
  QCOMPARE(board->tpSPJO()->currentIndex(), 0);

  // A press binds the cards and leaves the weaving fields as they are.
  m_window->whatHeadline->setText(QStringLiteral("weaving"));
  press(1, 4);
  QCOMPARE(board->selectedRow(), 1);
  QCOMPARE(m_window->whatHeadline->text(), QStringLiteral("weaving"));
  QCOMPARE(board->tpSPJO()->currentIndex(), 1);
  // Back on the page with a chosen throughline: nothing is rebuilt.
  m_window->tpMain->setCurrentIndex(0);
  m_window->tpMain->setCurrentIndex(7);
  QCOMPARE(board->selectedRow(), 1);
  QCOMPARE(board->tpSPJO()->currentIndex(), 1);
  QVERIFY(board->card(0)->savesEnabled());

  // The weaving page changed a card's texts in the project's document: the next opening
  // shows them, the throughline still chosen.
  ProjectDocument::current()->setValue(2, QStringLiteral("sp1Headline"),
                                       QStringLiteral("S1 woven"));
  QVERIFY(PendingSave::flushAll());
  Query woven = Globals::db->query(
      QStringLiteral("SELECT sp1Headline FROM StoryDevelopment WHERE id=?"), {os});
  QVERIFY(woven.next());
  QCOMPARE(woven.value(0).toString(), QStringLiteral("S1 woven"));
  m_window->tpMain->setCurrentIndex(8);
  m_window->tpMain->setCurrentIndex(7);
  QCOMPARE(board->selectedRow(), 1);
  QCOMPARE(board->lbSPJ()->item(1, 1)->text(), QStringLiteral("S1 woven"));
  QCOMPARE(board->card(0)->sp_Headline()->text(), QStringLiteral("S1 woven"));
  QCOMPARE(board->tpSPJO()->currentIndex(), 1);
  QVERIFY(board->card(0)->savesEnabled());

  // An adopted example rewrote the signpost orders: the board starts afresh.
  m_window->tpMain->setCurrentIndex(3);
  emit m_window->btnExamplesTL->NarvexAdopted();
  QCOMPARE(board->selectedRow(), -1);
  for (int act = 0; act < 4; ++act) QVERIFY(!board->card(act)->savesEnabled());
  QCOMPARE(board->lbSPJ()->item(1, 1)->text(), QStringLiteral("S1 woven"));

  // A change of project leaves four empty rows, nothing chosen and empty cards.
  m_window->tpMain->setCurrentIndex(7);
  press(1, 1);
  QCOMPARE(board->selectedRow(), 1);
  m_window->ClearFields();
  QCOMPARE(board->lbSPJ()->rowCount(), 4);
  QCOMPARE(board->selectedRow(), -1);
  QCOMPARE(board->lbSPJ()->item(1, 1)->text(), QStringLiteral("?"));
  QVERIFY(!board->lbSPJ()->item(1, 0)->data(Qt::UserRole).isValid());
  QCOMPARE(board->lblTL()->text(), QStringLiteral("Throughline"));
  for (int act = 0; act < 4; ++act) {
    QVERIFY(!board->card(act)->savesEnabled());
    QVERIFY(board->card(act)->sp_Headline()->text().isEmpty());
  }
  QVERIFY(m_messages->messages().isEmpty());
}

namespace {
constexpr qint64 kStory = 3;

void closePopovers() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<Popover*>(w)) w->close();
}

// The issue on segment k of the plot sequence of the concern on row r of domain row d: the
// fixture gives each domain four concerns and each concern four issues, in id order.
QString issue(int d, int r, int k) {
  return QStringLiteral("Issue %1").arg(((d - 1) * 4 + r - 1) * 4 + k + 1);
}
}  // namespace

// The story opened again from scratch, its throughlines' concerns chosen, so that the act
// cards show their signposts; the Encoding page is not shown yet.
void TestEncodingPage::openStory() {
  m_window->tpMain->setCurrentIndex(0);
  m_window->ClearFields();
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT OR IGNORE INTO Narvex (id, SDTitle) VALUES (3, 'T');"
                     "UPDATE Narvex SET Q3TLMC='1-2-0-0', Q3TLOS='2-2-0-0', Q3TLIC='3-2-0-0', "
                     "Q3TLRS='4-2-0-0' WHERE id=3;")));
  // The model holds the throughlines as stored.
  Globals::nx->id = kStory;
  for (size_t t = 0; t < 4; ++t) {
    Globals::nx->Q3TL[t].Domain = qint64(t) + 1;
    Globals::nx->Q3TL[t].Concern = 2;
  }
  m_messages->clear();
}

void TestEncodingPage::openEncoding() { m_window->tpMain->setCurrentIndex(7); }

qint64 TestEncodingPage::store(int throughline, const QString& signposts, int domain,
                               const QString& concerns) {
  return ActRows::store(kStory, throughline, signposts, domain, concerns);
}

QVariant TestEncodingPage::stored(qint64 id, const char* column) {
  return ActRows::stored(id, column);
}

// From a throughline with a full inner perspective to one whose stored row has a signpost on
// the first act only: no act card keeps anything of the throughline shown before.
void TestEncodingPage::switchingThroughlinesShowsOnlyItsOwn() {
  openStory();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  store(1, QStringLiteral("1-2-3-4"), 2, QStringLiteral("1-2-3-4"));
  const qint64 os = store(2, QStringLiteral("3-0-0-0"), 3, QStringLiteral("2-0-0-0"));
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  press(0, 1);
  QCOMPARE(board->card(2)->popPSRDomain()->currentIndex(), 2);
  QVERIFY(board->card(2)->btnReset()->isEnabled());

  press(1, 3);
  QCOMPARE(board->tpSPJO()->currentIndex(), 1);
  const ctCardboardDetails* first = board->card(0);
  QCOMPARE(first->popPSRDomain()->currentIndex(), 3);
  QCOMPARE(first->popPSRConcern()->currentIndex(), 2);
  QCOMPARE(first->sbtnPSR()->segmentCaption(0), issue(3, 2, 0));
  for (int act = 1; act < 4; ++act) {
    const ctCardboardDetails* card = board->card(act);
    QCOMPARE(card->sbtnSignposts()->selectedIndex(), -1);
    QCOMPARE(card->popPSRDomain()->currentIndex(), 0);
    QCOMPARE(card->popPSRConcern()->currentIndex(), 0);
    QCOMPARE(card->sbtnPSR()->segmentCaption(0), QStringLiteral("Select"));
    for (const QWidget* w : {static_cast<const QWidget*>(card->popPSRDomain()),
                             static_cast<const QWidget*>(card->popPSRConcern()),
                             static_cast<const QWidget*>(card->btnPSRHelp()),
                             static_cast<const QWidget*>(card->btnSetPSR()),
                             static_cast<const QWidget*>(card->btnReset()),
                             static_cast<const QWidget*>(card->sbtnPSR())})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
  }
  // No act without a signpost can reset the throughline's domain.
  board->tpSPJO()->setCurrentIndex(2);
  QTest::mouseClick(board->card(2)->btnReset(), Qt::LeftButton);
  QCOMPARE(stored(os, "joDomainIDX").toInt(), 3);
  QCOMPARE(stored(os, "joPSRPattern").toString(), QStringLiteral("2-0-0-0"));

  // Back on the first throughline, its own choices again.
  press(0, 5);
  for (int act = 0; act < 4; ++act) {
    QCOMPARE(board->card(act)->popPSRDomain()->currentIndex(), 2);
    QCOMPARE(board->card(act)->popPSRConcern()->currentIndex(), act + 1);
  }
  QVERIFY(m_messages->messages().isEmpty());
}

// Pressing another cell of the chosen row reloads the act cards with their plot sequences.
void TestEncodingPage::pressingTheChosenRowKeepsThePlotSequence() {
  openStory();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  store(1, QStringLiteral("1-2-3-4"), 2, QStringLiteral("4-1-2-3"));
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  press(0, 1);
  press(0, 5);
  QCOMPARE(board->selectedRow(), 0);
  QCOMPARE(board->tpSPJO()->currentIndex(), 2);
  const int concern[] = {4, 1, 2, 3};
  for (int act = 0; act < 4; ++act) {
    const ctCardboardDetails* card = board->card(act);
    QCOMPARE(card->popPSRConcern()->currentIndex(), concern[act]);
    QVERIFY(card->sbtnPSR()->isEnabled());
    for (int k = 0; k < 4; ++k)
      QCOMPARE(card->sbtnPSR()->segmentCaption(k), issue(2, concern[act], k));
    QVERIFY(card->btnPromptAISPPS()->isEnabled());
    QVERIFY(!card->btnSetPSR()->isEnabled());
  }
  QVERIFY(m_messages->messages().isEmpty());
}

// The domain is the throughline's: resetting one act takes its signpost and concern, and the
// other acts keep theirs with the domain, until the last concern goes.
void TestEncodingPage::resetTakesOnlyItsAct() {
  openStory();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  const qint64 mc = store(1, QStringLiteral("1-2-3-4"), 2, QStringLiteral("1-2-3-4"));
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  press(0, 3);
  QTest::mouseClick(board->card(1)->btnReset(), Qt::LeftButton);
  QCOMPARE(stored(mc, "spPattern").toString(), QStringLiteral("1-0-3-4"));
  QCOMPARE(stored(mc, "joDomainIDX").toInt(), 2);
  QCOMPARE(stored(mc, "joPSRPattern").toString(), QStringLiteral("1-0-3-4"));

  // The story opened again: the other acts show what they had.
  openStory();
  openEncoding();
  press(0, 1);
  for (const int act : {0, 2, 3}) {
    const ctCardboardDetails* card = board->card(act);
    QCOMPARE(card->popPSRDomain()->currentIndex(), 2);
    QCOMPARE(card->popPSRConcern()->currentIndex(), act + 1);
    QCOMPARE(card->sbtnPSR()->segmentCaption(0), issue(2, act + 1, 0));
  }
  QCOMPARE(board->card(1)->popPSRDomain()->currentIndex(), 0);
  QVERIFY(!board->card(1)->popPSRDomain()->isEnabled());

  // With the last act reset, the throughline's domain is free again.
  for (const int act : {0, 2, 3}) {
    board->tpSPJO()->setCurrentIndex(act);
    QTest::mouseClick(board->card(act)->btnReset(), Qt::LeftButton);
    QCOMPARE(stored(mc, "joDomainIDX").toInt(), act == 3 ? 0 : 2);
  }
  QCOMPARE(stored(mc, "joPSRPattern").toString(), QStringLiteral("0-0-0-0"));
  QCOMPARE(stored(mc, "spPattern").toString(), QStringLiteral("0-0-0-0"));
  QVERIFY(m_messages->messages().isEmpty());
}

// A signpost chosen on a later act shows the throughline's domain without arming "Set!": the
// writer may leave the act; a concern chosen there arms it.
void TestEncodingPage::signpostAloneArmsNothing() {
  openStory();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  const qint64 mc = store(1, QStringLiteral("1-0-0-0"), 2, QStringLiteral("1-0-0-0"));
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  press(0, 3);
  ctCardboardDetails* card = board->card(1);
  QTest::mouseClick(card->sbtnSignposts()->segmentButton(2), Qt::LeftButton);
  closePopovers();
  QCOMPARE(stored(mc, "spPattern").toString(), QStringLiteral("1-3-0-0"));
  QCOMPARE(card->popPSRDomain()->currentIndex(), 2);
  QCOMPARE(card->popPSRConcern()->currentIndex(), 0);
  QVERIFY(card->popPSRConcern()->isEnabled());
  QVERIFY(!card->btnSetPSR()->isEnabled());
  board->tpSPJO()->setCurrentIndex(2);
  QCOMPARE(board->tpSPJO()->currentIndex(), 2);
  QVERIFY(m_messages->messages().isEmpty());

  board->tpSPJO()->setCurrentIndex(1);
  card->popPSRConcern()->setCurrentIndex(3);
  QVERIFY(card->btnSetPSR()->isEnabled());
  QTest::mouseClick(card->btnSetPSR(), Qt::LeftButton);
  QCOMPARE(stored(mc, "joPSRPattern").toString(), QStringLiteral("1-3-0-0"));
  QCOMPARE(card->popPSRConcern()->currentIndex(), 3);
  QCOMPARE(card->sbtnPSR()->segmentCaption(0), issue(2, 3, 0));
  QVERIFY(!card->btnSetPSR()->isEnabled());
  QVERIFY(m_messages->messages().isEmpty());
}

// A concern refused as used by another act: the card goes back to the stored concern and its
// plot sequence, so that nothing refused looks stored.
void TestEncodingPage::refusedConcernShowsWhatIsStored() {
  openStory();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  const qint64 mc = store(1, QStringLiteral("1-3-0-0"), 2, QStringLiteral("1-2-0-0"));
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  press(0, 3);
  ctCardboardDetails* card = board->card(1);
  card->popPSRConcern()->setCurrentIndex(1);
  QVERIFY(card->btnSetPSR()->isEnabled());
  QTest::mouseClick(card->btnSetPSR(), Qt::LeftButton);
  QCOMPARE(m_messages->messages(), QStringList{QStringLiteral("Concern already in use!")});
  QCOMPARE(stored(mc, "joPSRPattern").toString(), QStringLiteral("1-2-0-0"));
  QCOMPARE(card->popPSRConcern()->currentIndex(), 2);
  QCOMPARE(card->sbtnPSR()->segmentCaption(0), issue(2, 2, 0));
  QVERIFY(card->sbtnPSR()->isEnabled());
  QVERIFY(!card->btnSetPSR()->isEnabled());
}

namespace {
const QString kConcernPlaceholder = QStringLiteral("--- Please select concern ---");
}  // namespace

// "Proceed anyway" on a change of domain: the other acts' concerns were rows of the old
// domain, so they are stored as none and their menus show the placeholder; the writer then
// chooses them again, and only a concern that another act holds is refused.
void TestEncodingPage::confirmedDomainChangeClearsTheOtherActs() {
  openStory();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  const qint64 mc = store(1, QStringLiteral("1-2-3-4"), 1, QStringLiteral("1-0-3-4"));
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  press(0, 5);
  ctCardboardDetails* third = board->card(2);
  QCOMPARE(third->popPSRConcern()->currentIndex(), 3);
  third->popPSRDomain()->setCurrentIndex(2);
  third->popPSRConcern()->setCurrentIndex(1);
  m_messages->queue(MessageService::Answer::Alternate);
  QTest::mouseClick(third->btnSetPSR(), Qt::LeftButton);
  QCOMPARE(m_messages->messages(),
           QStringList{QStringLiteral("You are going to change the domain.")});
  QCOMPARE(stored(mc, "joDomainIDX").toInt(), 2);
  QCOMPARE(stored(mc, "joPSRPattern").toString(), QStringLiteral("0-0-1-0"));
  QCOMPARE(third->popPSRConcern()->currentIndex(), 1);
  QCOMPARE(third->sbtnPSR()->segmentCaption(0), issue(2, 1, 0));
  for (const int act : {0, 1, 3}) {
    const ctCardboardDetails* card = board->card(act);
    QCOMPARE(card->popPSRDomain()->currentIndex(), 2);
    QCOMPARE(card->popPSRConcern()->currentIndex(), 0);
    QCOMPARE(card->popPSRConcern()->currentText(), kConcernPlaceholder);
    QCOMPARE(card->sbtnPSR()->segmentCaption(0), QStringLiteral("Select"));
    QVERIFY(!card->btnSetPSR()->isEnabled());
  }

  // The first act again: the third act's concern is refused, another one is stored.
  m_messages->clear();
  QVERIFY(UserInput::clickTab(board->tpSPJO(), 0));
  ctCardboardDetails* first = board->card(0);
  first->popPSRConcern()->setCurrentIndex(1);
  QTest::mouseClick(first->btnSetPSR(), Qt::LeftButton);
  QCOMPARE(m_messages->messages(), QStringList{QStringLiteral("Concern already in use!")});
  QCOMPARE(stored(mc, "joPSRPattern").toString(), QStringLiteral("0-0-1-0"));
  QCOMPARE(first->popPSRConcern()->currentIndex(), 0);
  m_messages->clear();
  first->popPSRConcern()->setCurrentIndex(2);
  QTest::mouseClick(first->btnSetPSR(), Qt::LeftButton);
  QVERIFY(UserInput::clickTab(board->tpSPJO(), 3));
  board->card(3)->popPSRConcern()->setCurrentIndex(4);
  QTest::mouseClick(board->card(3)->btnSetPSR(), Qt::LeftButton);
  QCOMPARE(stored(mc, "joDomainIDX").toInt(), 2);
  QCOMPARE(stored(mc, "joPSRPattern").toString(), QStringLiteral("2-0-1-4"));
  QVERIFY(m_messages->messages().isEmpty());

  // The story opened again shows what is stored.
  openStory();
  openEncoding();
  press(0, 1);
  const int concern[] = {2, 0, 1, 4};
  for (int act = 0; act < 4; ++act) {
    QCOMPARE(board->card(act)->popPSRDomain()->currentIndex(), 2);
    QCOMPARE(board->card(act)->popPSRConcern()->currentIndex(), concern[act]);
  }
}

// Back on the stored domain and concern nothing is left to set: "Set!" disarms and the writer
// may leave the act.
void TestEncodingPage::storedChoiceAgainDisarmsSet() {
  openStory();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  store(1, QStringLiteral("1-2-3-4"), 2, QStringLiteral("1-2-3-4"));
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  press(0, 3);
  ctCardboardDetails* card = board->card(1);
  card->popPSRConcern()->setCurrentIndex(3);
  QVERIFY(card->btnSetPSR()->isEnabled());
  card->popPSRConcern()->setCurrentIndex(2);
  QVERIFY(!card->btnSetPSR()->isEnabled());
  // Through another domain and back: the concern list is new, the stored concern disarms.
  card->popPSRDomain()->setCurrentIndex(3);
  QVERIFY(card->btnSetPSR()->isEnabled());
  card->popPSRDomain()->setCurrentIndex(2);
  QVERIFY(card->btnSetPSR()->isEnabled());
  card->popPSRConcern()->setCurrentIndex(2);
  QVERIFY(!card->btnSetPSR()->isEnabled());
  QCOMPARE(card->sbtnPSR()->segmentCaption(0), issue(2, 2, 0));
  QVERIFY(UserInput::clickTab(board->tpSPJO(), 2));
  QVERIFY(m_messages->messages().isEmpty());
}

// The last act has no journey: its line stays its own after a list press that keeps its page.
void TestEncodingPage::lastActKeepsItsLineOnAListPress() {
  openStory();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment;")));
  store(1, QStringLiteral("1-2-3-4"), 0, QString());
  store(2, QStringLiteral("4-3-2-1"), 0, QString());
  openEncoding();
  ctCardboard* board = m_window->ctCardboard1;
  const QLabel* line = board->card(3)->lblActDescription();
  press(0, 7);
  QCOMPARE(board->tpSPJO()->currentIndex(), 3);
  QCOMPARE(line->text(), ActCard::lastActNotice);
  for (const int row : {1, 1, 2, 0}) {
    press(row, 7);
    QCOMPARE(board->tpSPJO()->currentIndex(), 3);
    QCOMPARE(line->text(), ActCard::lastActNotice);
  }
  QVERIFY(m_messages->messages().isEmpty());
}

QTEST_MAIN(TestEncodingPage)
#include "tst_encodingpage.moc"
