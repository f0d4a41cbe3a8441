// The signpost board: its list with none, some or all rows stored, the press that binds the
// four act cards (and its refusal without a saved project), the list following the cards'
// headlines and new row, the return to an act whose inner perspective is not set, the "Set!"
// verdicts, the refusal of a concern used twice, and the help relays.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/MyFunctions.h"
#include "core/document/ProjectDocument.h"
#include "core/model/Narvex.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/BSPattern.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/dlgPSRHelp.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/placement/TabPanel.h"
#include "gui/popover/PagePopover.h"
#include "gui/popover/Popover.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/Shots.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <optional>

namespace {
constexpr qint64 kProject = 9;
using Answer = MessageService::Answer;
}  // namespace

class TestSignpostBoardPanel : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase() { Globals::db.reset(); }
  void listWithNoneSomeAllRows();
  void pressWithoutProjectIsRefused();
  void pressBindsTheCards();
  void listFollowsTheCards();
  void duplicateRowsDoNotShiftEdits();
  void unsetChoiceHoldsTheTab();
  void setVerdicts_data();
  void setVerdicts();
  void enabledStatesAndReset();
  void helpRelays();
  void promptAndHelpButtonsOpen();
  void renderBoard();

private:
  qint64 store(int throughline, const QString& pattern, int domain, const QString& concerns,
               const QString& sp2 = QStringLiteral("S2"));
  QVariant column(qint64 id, const QString& name);
  qint64 rows(int throughline);
  void press(int row, int column);
  QTemporaryDir m_dir;
  std::unique_ptr<ctCardboard> m_board;
  std::optional<ProcessState> m_state;
};

void TestSignpostBoardPanel::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("g.db")));
  QVERIFY(Globals::db);
}

void TestSignpostBoardPanel::init() {
  m_state.emplace();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment; DELETE FROM Narvex;"
                                           "INSERT INTO Narvex (id) VALUES (%1);")
                                .arg(kProject)));
  Globals::mf = std::make_unique<MyFunctions>();
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = kProject;
  for (size_t tl = 0; tl < 4; ++tl) {
    Globals::nx->Q3TL[tl].Concern = 2;
    Globals::nx->Signposts[tl] = QStringList{QStringLiteral("Past"), QStringLiteral("Progress"),
                                             QStringLiteral("Present"), QStringLiteral("Future")};
  }
  m_board = std::make_unique<ctCardboard>();
  m_board->show();
  QVERIFY(QTest::qWaitForWindowExposed(m_board.get()));
}

void TestSignpostBoardPanel::cleanup() {
  m_board.reset();
  m_state.reset();
}

qint64 TestSignpostBoardPanel::store(int throughline, const QString& pattern, int domain,
                                     const QString& concerns, const QString& sp2) {
  Query q = Globals::db->query(
      QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, "
                     "sp2Headline, jo3Headline, spPattern, joDomainIDX, joPSRPattern) VALUES "
                     "(?, ?, 'S1', ?, 'J3', ?, ?, ?)"),
      {kProject, throughline, sp2.isNull() ? QVariant() : QVariant(sp2), pattern, domain,
       concerns});
  const qint64 id = q.exec() ? Globals::db->lastInsertId() : 0;
  // Written behind the program's back: its document reads the rows anew.
  ProjectDocument::forget();
  return id;
}

QVariant TestSignpostBoardPanel::column(qint64 id, const QString& name) {
  Query q = Globals::db->query(
      QStringLiteral("SELECT ") + name + QStringLiteral(" FROM StoryDevelopment WHERE id=?"), {id});
  return q.next() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
}

qint64 TestSignpostBoardPanel::rows(int throughline) {
  Query q = Globals::db->query(
      QStringLiteral("SELECT count(*) FROM StoryDevelopment WHERE Throughline_id=?"),
      {throughline});
  return q.next() ? q.value(0).toLongLong() : -1;
}

void TestSignpostBoardPanel::press(int row, int col) {
  QTableWidget* list = m_board->lbSPJ();
  const QRect cell = list->visualItemRect(list->item(row, col));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestSignpostBoardPanel::listWithNoneSomeAllRows() {
  RecordingMessages messages;
  QTableWidget* list = m_board->lbSPJ();
  m_board->DisplayData(0);
  QCOMPARE(list->rowCount(), 4);
  const QStringList labels{"MC", "OS", "IC", "RS"};
  for (int r = 0; r < 4; ++r) {
    QCOMPARE(list->item(r, 0)->text(), labels[r]);
    QVERIFY(!list->item(r, 0)->data(Qt::UserRole).isValid());
    for (int c = 1; c <= 7; ++c) {
      QCOMPARE(list->item(r, c)->text(), QStringLiteral("?"));
      QCOMPARE(list->item(r, c)->textAlignment(), int(Qt::AlignCenter));
    }
  }
  QCOMPARE(m_board->selectedRow(), -1);
  QCOMPARE(m_board->lblTL()->text(), QStringLiteral("Throughline"));
  QVERIFY(!m_board->lblTL()->font().bold());

  // Some rows: the stored throughline shows its headlines, a NULL one a centred "?".
  const qint64 os = store(2, QStringLiteral("1-2-3-4"), 0, QString(), QString());
  m_board->DisplayData(0);
  QCOMPARE(list->item(1, 0)->data(Qt::UserRole).toLongLong(), os);
  QCOMPARE(list->item(1, 1)->text(), QStringLiteral("S1"));
  QCOMPARE(list->item(1, 1)->textAlignment(), 0);
  QCOMPARE(list->item(1, 3)->text(), QStringLiteral("?"));
  QCOMPARE(list->item(1, 3)->textAlignment(), int(Qt::AlignCenter));
  QCOMPARE(list->item(1, 6)->text(), QStringLiteral("J3"));
  QVERIFY(!list->item(0, 0)->data(Qt::UserRole).isValid());

  // All four; DisplayData(2) lists the first two only.
  for (int tl : {1, 3, 4}) store(tl, QString(), 0, QString());
  m_board->DisplayData(0);
  for (int r = 0; r < 4; ++r) QVERIFY(list->item(r, 0)->data(Qt::UserRole).toLongLong() > 0);
  m_board->DisplayData(2);
  QCOMPARE(list->rowCount(), 2);
  QVERIFY(messages.messages().isEmpty());

  // A failed query keeps its throughline's place; the row cannot be chosen. The document
  // reads the Main Character's row in three statements, then the Overall Story's.
  ProjectDocument::forget();
  Db::failNthStatement(4);
  m_board->DisplayData(0);
  Db::failNthStatement(0);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Error: injected failure")});
  QCOMPARE(list->rowCount(), 4);
  QCOMPARE(list->item(3, 0)->text(), QStringLiteral("RS"));
  QVERIFY(!(list->item(1, 1)->flags() & Qt::ItemIsEnabled));
  press(1, 1);
  QCOMPARE(m_board->selectedRow(), -1);
  QCOMPARE(m_board->card(0)->idTL(), qint64(0));
  press(3, 1);
  QCOMPARE(m_board->card(0)->idTL(), qint64(4));
}

void TestSignpostBoardPanel::pressWithoutProjectIsRefused() {
  RecordingMessages messages;
  m_board->DisplayData(0);
  Globals::nx->id = 0;
  m_board->tpSPJO()->setCurrentIndex(2);
  press(1, 4);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Please save/select story first!")});
  QCOMPARE(messages.entries().first().explanation,
           QStringLiteral("The story id is required in order to save your input."));
  QCOMPARE(m_board->selectedRow(), -1);
  QCOMPARE(m_board->tpSPJO()->currentIndex(), 2);
  QCOMPARE(m_board->ctCardboardDetails1()->idTL(), qint64(0));
  QCOMPARE(m_board->lblTL()->text(), QStringLiteral("Throughline"));
}

void TestSignpostBoardPanel::pressBindsTheCards() {
  RecordingMessages messages;
  const qint64 ic = store(3, QStringLiteral("1-2-3-4"), 0, QString());
  m_board->DisplayData(0);
  press(2, 4);
  QCOMPARE(m_board->selectedRow(), 2);
  for (int act = 0; act < 4; ++act) {
    QCOMPARE(m_board->card(act)->tblID(), ic);
    QCOMPARE(m_board->card(act)->idTL(), qint64(3));
    QVERIFY(m_board->card(act)->savesEnabled());
  }
  QCOMPARE(m_board->tpSPJO()->currentIndex(), 1);
  QCOMPARE(m_board->lblTL()->text(), QStringLiteral("Throughline: Impact Character (IC)"));
  QVERIFY(m_board->lblTL()->font().bold());
  QCOMPARE(m_board->card(1)->sp_Headline()->text(), QStringLiteral("S2"));
  QCOMPARE(m_board->card(0)->cnvPattern()->pattern(), QStringLiteral("1-2-3-4"));

  // A row without a stored row empties the cards before they load; column 0 opens act 0.
  press(0, 0);
  QCOMPARE(m_board->selectedRow(), 0);
  QCOMPARE(m_board->card(1)->tblID(), qint64(0));
  QVERIFY(m_board->card(1)->sp_Headline()->text().isEmpty());
  QCOMPARE(m_board->tpSPJO()->currentIndex(), 0);
  // Keys, typing and other buttons never move the choice away from the bound throughline.
  QTableWidget* list = m_board->lbSPJ();
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClicks(list, QStringLiteral("RS"));
  QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                    list->visualItemRect(list->item(3, 2)).center());
  QCOMPARE(m_board->selectedRow(), 0);
  QCOMPARE(m_board->card(0)->idTL(), qint64(1));
  QVERIFY(messages.messages().isEmpty());
}

void TestSignpostBoardPanel::listFollowsTheCards() {
  m_board->DisplayData(0);
  press(1, 3);
  ctCardboardDetails* act1 = m_board->card(1);
  act1->sp_Headline()->setText(QStringLiteral("Turn"));
  QVERIFY(PendingSave::flushAll());
  // The first save made the row; the list row and all four cards know it.
  const qint64 id = m_board->lbSPJ()->item(1, 0)->data(Qt::UserRole).toLongLong();
  QVERIFY(id > 0);
  for (int act = 0; act < 4; ++act) QCOMPARE(m_board->card(act)->tblID(), id);
  QCOMPARE(m_board->lbSPJ()->item(1, 3)->text(), QStringLiteral("Turn"));
  m_board->card(2)->jo_Headline()->setText(QStringLiteral("Way"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(rows(2), 1);
  QCOMPARE(column(id, QStringLiteral("jo3Headline")).toString(), QStringLiteral("Way"));
  QCOMPARE(m_board->lbSPJ()->item(1, 6)->text(), QStringLiteral("Way"));
  // Emptied: a centred "?"; typed again: the text, placed as a rebuilt list places it.
  act1->sp_Headline()->setText(QString());
  QCOMPARE(m_board->lbSPJ()->item(1, 3)->text(), QStringLiteral("?"));
  QCOMPARE(m_board->lbSPJ()->item(1, 3)->textAlignment(), int(Qt::AlignCenter));
  act1->sp_Headline()->setText(QStringLiteral("Back"));
  QCOMPARE(m_board->lbSPJ()->item(1, 3)->textAlignment(),
           m_board->lbSPJ()->item(1, 6)->textAlignment());
  // Without a chosen row the list still shows what the cards hold.
  m_board->lbSPJ()->clearSelection();
  act1->sp_Headline()->setText(QStringLiteral("Quiet"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(m_board->lbSPJ()->item(1, 3)->text(), QStringLiteral("Quiet"));
  QCOMPARE(column(id, QStringLiteral("sp2Headline")).toString(), QStringLiteral("Quiet"));
}

void TestSignpostBoardPanel::duplicateRowsDoNotShiftEdits() {
  // An imported file left two Overall Story rows; the Relationship Story comes after them.
  const qint64 os = store(2, QStringLiteral("0-0-0-0"), 0, QString());
  const qint64 copy = store(2, QStringLiteral("0-0-0-0"), 0, QString(), QStringLiteral("copy"));
  const qint64 rs = store(4, QStringLiteral("0-0-0-0"), 0, QString(), QStringLiteral("RS2"));
  m_board->DisplayData(0);
  QCOMPARE(m_board->lbSPJ()->rowCount(), 4);
  QCOMPARE(m_board->lbSPJ()->item(3, 0)->text(), QStringLiteral("RS"));
  QCOMPARE(m_board->lbSPJ()->item(3, 3)->text(), QStringLiteral("RS2"));

  press(3, 3);
  QCOMPARE(m_board->card(1)->idTL(), qint64(4));
  QCOMPARE(m_board->card(1)->tblID(), rs);
  m_board->card(1)->sp_Headline()->setText(QStringLiteral("RS edit"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(column(rs, QStringLiteral("sp2Headline")).toString(), QStringLiteral("RS edit"));
  QCOMPARE(m_board->lbSPJ()->item(3, 3)->text(), QStringLiteral("RS edit"));

  press(1, 3);
  QCOMPARE(m_board->card(1)->tblID(), os);
  m_board->card(1)->sp_Headline()->setText(QStringLiteral("OS edit"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(column(os, QStringLiteral("sp2Headline")).toString(), QStringLiteral("OS edit"));
  QCOMPARE(column(copy, QStringLiteral("sp2Headline")).toString(), QStringLiteral("copy"));
  QCOMPARE(column(rs, QStringLiteral("sp2Headline")).toString(), QStringLiteral("RS edit"));
}

void TestSignpostBoardPanel::unsetChoiceHoldsTheTab() {
  RecordingMessages messages;
  store(2, QStringLiteral("1-2-3-4"), 0, QString());
  m_board->DisplayData(0);
  press(1, 3);
  TabPanel* tabs = m_board->tpSPJO();
  // An unset choice on act 1: leaving its tab returns to it with one message.
  m_board->card(1)->popPSRDomain()->setCurrentIndex(2);
  QVERIFY(m_board->card(1)->btnSetPSR()->isEnabled());
  tabs->setCurrentIndex(3);
  QCOMPARE(tabs->currentIndex(), 1);
  QCOMPARE(messages.messages(), QStringList{QStringLiteral("Save the Journey before continuing.")});
  QCOMPARE(messages.entries().first().explanation, QStringLiteral("Please click [Set!]"));
  QVERIFY(m_board->card(1)->btnSetPSR()->Alert && m_board->card(1)->btnSetPSR()->isEnabled());
  QCOMPARE(m_board->card(1)->popPSRDomain()->currentIndex(), 2);

  // Two unset choices (acts 1 and 3) and a change to act 0: one message, back on act 1.
  messages.clear();
  m_board->card(3)->btnSetPSR()->setEnabled(true);
  tabs->setCurrentIndex(0);
  QCOMPARE(tabs->currentIndex(), 1);
  QCOMPARE(messages.messages().size(), 1);

  // A press on another row reloads the cards: the choices are dropped without a message.
  messages.clear();
  press(0, 1);
  QCOMPARE(tabs->currentIndex(), 0);
  QVERIFY(messages.messages().isEmpty());
  for (int act = 0; act < 4; ++act) QVERIFY(!m_board->card(act)->btnSetPSR()->isEnabled());
}

// The Overall Story's act 1 card chooses a domain row and a concern row and presses "Set!".
// mc and os are the stored domains of the Main Character and Overall Story rows (-1: no row).
void TestSignpostBoardPanel::setVerdicts_data() {
  QTest::addColumn<int>("mc");
  QTest::addColumn<int>("os");
  QTest::addColumn<QString>("osConcerns");
  QTest::addColumn<int>("domain");
  QTest::addColumn<int>("concern");
  QTest::addColumn<int>("answer");  // 0 the action button ("Cancel"), 1 the alternate
  QTest::addColumn<bool>("failCheck");
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<int>("storedDomain");
  QTest::addColumn<QString>("storedConcerns");
  QTest::addColumn<bool>("setEnabled");

  QTest::newRow("first domain") << -1 << 0 << "0-0-0-0" << 3 << 2 << 0 << false << QStringList{}
                                << 3 << "0-2-0-0" << false;
  QTest::newRow("same domain, new concern")
      << -1 << 2 << "1-0-0-0" << 2 << 3 << 0 << false << QStringList{} << 2 << "1-3-0-0" << false;
  QTest::newRow("no row yet: made, then set")
      << -1 << -1 << "" << 1 << 4 << 0 << false << QStringList{} << 1 << "0-4-0-0" << false;
  QTest::newRow("in use") << 3 << 0 << "0-0-0-0" << 3 << 2 << 0 << false
                          << QStringList{"Domain already in use!"} << 0 << "0-0-0-0" << true;
  QTest::newRow("change cancelled")
      << -1 << 2 << "1-0-0-0" << 4 << 1 << 0 << false
      << QStringList{"You are going to change the domain."} << 2 << "1-0-0-0" << true;
  // The other acts' concerns were rows of the old domain: they are cleared.
  QTest::newRow("change confirmed")
      << -1 << 2 << "1-0-0-0" << 4 << 3 << 1 << false
      << QStringList{"You are going to change the domain."} << 4 << "0-3-0-0" << false;
  QTest::newRow("concern used twice")
      << -1 << 2 << "3-0-0-0" << 2 << 3 << 0 << false << QStringList{"Concern already in use!"} << 2
      << "3-0-0-0" << false;
  // The caption of the throughline that holds the domain cannot be read.
  QTest::newRow("check fails") << 3 << 0 << "0-0-0-0" << 3 << 2 << 0 << true
                               << QStringList{"Error: injected failure"} << 0 << "0-0-0-0" << true;
}

void TestSignpostBoardPanel::setVerdicts() {
  QFETCH(int, mc);
  QFETCH(int, os);
  QFETCH(QString, osConcerns);
  QFETCH(int, domain);
  QFETCH(int, concern);
  QFETCH(int, answer);
  QFETCH(bool, failCheck);
  RecordingMessages messages;
  if (mc >= 0) store(1, QStringLiteral("1-2-3-4"), mc, QStringLiteral("0-0-0-0"));
  if (os >= 0) store(2, QStringLiteral("1-2-3-4"), os, osConcerns);
  m_board->DisplayData(0);
  press(1, 3);
  ctCardboardDetails* card = m_board->card(1);
  QCOMPARE(card->popPSRDomain()->currentIndex(), os > 0 ? os : 0);
  QSignalSpy setPSR(card, &ctCardboardDetails::SetPSR);
  card->popPSRDomain()->setCurrentIndex(domain);
  card->popPSRConcern()->setCurrentIndex(concern);
  QVERIFY(card->btnSetPSR()->isEnabled());
  messages.clear();
  messages.queue(answer == 1 ? Answer::Alternate : Answer::Action);
  if (failCheck) {
    Globals::db->forgetCatalogue();
    Db::failNthStatement(1);
  }
  QTest::mouseClick(card->btnSetPSR(), Qt::LeftButton);
  Db::failNthStatement(0);

  QTEST(messages.messages(), "shown");
  const qint64 id = m_board->lbSPJ()->item(1, 0)->data(Qt::UserRole).toLongLong();
  if (id > 0) {
    QTEST(column(id, QStringLiteral("joDomainIDX")).toInt(), "storedDomain");
    QTEST(column(id, QStringLiteral("joPSRPattern")).toString(), "storedConcerns");
  } else {
    QCOMPARE(rows(2), 0);
  }
  QCOMPARE(rows(2), os >= 0 || setPSR.count() > 0 ? 1 : 0);
  QTEST(card->btnSetPSR()->isEnabled(), "setEnabled");
  if (card->btnSetPSR()->isEnabled()) QCOMPARE(setPSR.count(), 0);
}

void TestSignpostBoardPanel::enabledStatesAndReset() {
  RecordingMessages messages;
  const qint64 id = store(2, QStringLiteral("1-2-3-4"), 2, QStringLiteral("1-2-3-4"));
  m_board->DisplayData(0);
  press(1, 1);
  ctCardboardDetails* card = m_board->card(0);
  // Loaded: the stored concern's issues on the plot-sequence button, "Set!" disabled.
  QCOMPARE(card->popPSRConcern()->currentText(), QStringLiteral("Concern 5"));
  QCOMPARE(card->sbtnPSR()->segmentCaption(3), QStringLiteral("Issue 20"));
  QVERIFY(card->sbtnPSR()->isEnabled() && card->btnPromptAISPPS()->isEnabled());
  QVERIFY(!card->btnSetPSR()->isEnabled());
  // Another concern enables "Set!"; the placeholder row too, and clears the plot sequence.
  card->popPSRConcern()->setCurrentIndex(2);
  QVERIFY(card->btnSetPSR()->isEnabled());
  card->popPSRConcern()->setCurrentIndex(0);
  QCOMPARE(card->sbtnPSR()->segmentCaption(0), QStringLiteral("Select"));
  QVERIFY(!card->sbtnPSR()->isEnabled());
  // Domain row 0 disables the concern menu and "Set!".
  card->popPSRDomain()->setCurrentIndex(0);
  QVERIFY(!card->popPSRConcern()->isEnabled() && !card->btnSetPSR()->isEnabled());
  card->popPSRDomain()->setCurrentIndex(2);
  QCOMPARE(card->popPSRConcern()->count(), 5);
  QCOMPARE(card->popPSRConcern()->itemText(1), QStringLiteral("Concern 5"));
  QVERIFY(card->popPSRConcern()->isEnabled() && card->btnSetPSR()->isEnabled());

  // The reset: no signpost and no concern stored for the act, the other acts keeping theirs
  // with the throughline's domain, the act's field of the order 0, the other acts' pictures
  // redrawn, and the page's own help.
  QSignalSpy help(m_board.get(), &ctCardboard::SignpostHelptext);
  QTest::mouseClick(card->btnReset(), Qt::LeftButton);
  QCOMPARE(card->sbtnSignposts()->selectedIndex(), -1);
  QCOMPARE(column(id, QStringLiteral("spPattern")).toString(), QStringLiteral("0-2-3-4"));
  QCOMPARE(column(id, QStringLiteral("joDomainIDX")).toInt(), 2);
  QCOMPARE(column(id, QStringLiteral("joPSRPattern")).toString(), QStringLiteral("0-2-3-4"));
  QCOMPARE(m_board->card(3)->cnvPattern()->pattern(), QStringLiteral("0-2-3-4"));
  QVERIFY(!card->popPSRDomain()->isEnabled() && !card->btnReset()->isEnabled());
  QCOMPARE(ctCardboardDetails::sharedPattern()[0], qint64(0));
  QCOMPARE(help.last().at(0).toString(), QStringLiteral("StoryEncoding"));
  QVERIFY(messages.messages().isEmpty());
}

void TestSignpostBoardPanel::helpRelays() {
  RecordingMessages messages;
  store(2, QStringLiteral("0-2-0-0"), 2, QStringLiteral("0-1-0-0"));
  m_board->DisplayData(0);
  QSignalSpy domain(m_board.get(), &ctCardboard::DomainHelptext);
  QSignalSpy signpost(m_board.get(), &ctCardboard::SignpostHelptext);
  QSignalSpy psr(m_board.get(), &ctCardboard::PSRHelptext);
  // Opening act 1 through the list asks for the help of its signpost (without its "*").
  press(1, 3);
  QCOMPARE(signpost.last().at(0).toString(), QStringLiteral("Progress"));
  ctCardboardDetails* card = m_board->card(1);
  card->popPSRDomain()->setCurrentIndex(3);
  QCOMPARE(domain.last().at(0).toString(), QStringLiteral("Manipulation"));
  card->popPSRConcern()->setCurrentIndex(2);
  QCOMPARE(signpost.last().at(0).toString(), QStringLiteral("Concern 10"));
  const auto closePopovers = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<Popover*>(w)) w->close();
  };
  QTest::mouseClick(card->sbtnPSR()->segmentButton(2), Qt::LeftButton);
  closePopovers();
  QCOMPARE(psr.count(), 1);
  QCOMPARE(psr.last().at(0).toString(), QStringLiteral("Issue 39"));
  // The signpost's help comes first; restoring the stored inner perspective follows it.
  const int pressedAt = signpost.count();
  QTest::mouseClick(card->sbtnSignposts()->segmentButton(3), Qt::LeftButton);
  closePopovers();
  QVERIFY(signpost.count() > pressedAt);
  QCOMPARE(signpost.at(pressedAt).at(0).toString(), QStringLiteral("Future"));
  // An act without a chosen signpost asks for no help when its tab is shown.
  card->btnSetPSR()->setEnabled(false);
  const int before = signpost.count();
  m_board->tpSPJO()->setCurrentIndex(2);
  QCOMPARE(signpost.count(), before);
  m_board->tpSPJO()->setCurrentIndex(1);
  QCOMPARE(signpost.last().at(0).toString(), QStringLiteral("Future"));
  QVERIFY(messages.messages().isEmpty());
}

void TestSignpostBoardPanel::promptAndHelpButtonsOpen() {
  RecordingMessages messages;
  // The Overall Story in Situation (stored so), its act in Activity.
  Globals::nx->Q3TL[1].Domain = 1;
  QVERIFY(Globals::db->exec(
      QStringLiteral("UPDATE Narvex SET Q3TLOS='1-2-0-0' WHERE id=%1").arg(kProject)));
  store(2, QStringLiteral("2-1-0-0"), 2, QStringLiteral("1-0-0-0"));
  m_board->DisplayData(0);
  press(1, 1);
  ctCardboardDetails* card = m_board->card(0);
  // Each button opens its own page; the newest window is the one just opened.
  const auto opened = [] {
    QList<PagePopover*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<PagePopover*>(w); p && p->isVisible()) found << p;
    return found;
  };
  QTest::mouseClick(card->btnPromptAISPPS(), Qt::LeftButton);
  QCOMPARE(opened().size(), 1);
  QVERIFY(opened().first()->html().contains(
      QStringLiteral("Beginning Hook, Overall Story Throughline")));
  card->sbtnPSR()->setSelectedIndex(1);
  opened().first()->close();
  QCOMPARE(card->sbtnPSR()->selectedIndex(), -1);

  QTest::mouseClick(card->btnPromptSPOrder(), Qt::LeftButton);
  QVERIFY(opened().first()->html().contains(QStringLiteral("Past, Progress, Present, and Future")));
  opened().first()->close();
  QTest::mouseClick(card->cnvPattern(), Qt::LeftButton);
  QVERIFY(opened().first()->html().contains(QStringLiteral("Act progression for ")));
  opened().first()->close();

  QTest::mouseClick(card->btnPSRHelp(), Qt::LeftButton);
  dlgPSRHelp* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<dlgPSRHelp*>(w)) help = d;
  QVERIFY(help);
  QVERIFY(help->html().contains(QStringLiteral("Progress")) &&
          help->html().contains(QStringLiteral("Choose the inner perspective")));
  // The help names the domain chosen on the card, and the throughline's until one is.
  QVERIFY2(help->html().contains(
               QStringLiteral("Your Overall Story characters are doing a certain Activity.")),
           qPrintable(help->html()));
  help->close();
  card->popPSRDomain()->setCurrentIndex(0);
  QTest::mouseClick(card->btnPSRHelp(), Qt::LeftButton);
  help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<dlgPSRHelp*>(w); d && d->isVisible()) help = d;
  QVERIFY(help);
  QVERIFY(help->html().contains(
      QStringLiteral("Your Overall Story characters are in a certain Situation.")));
  help->close();
  QVERIFY(messages.messages().isEmpty());
}

void TestSignpostBoardPanel::renderBoard() {
  // Pictures of the board for a look by eye: NARVEX_SHOTS=<folder>.
  if (Shots::folder().isEmpty()) QSKIP("NARVEX_SHOTS not set");
  store(2, QStringLiteral("1-2-3-4"), 2, QStringLiteral("1-2-3-4"));
  store(4, QStringLiteral("2-0-0-0"), 0, QString(), QStringLiteral("A longer signpost headline"));
  m_board->DisplayData(0);
  press(1, 4);
  QVERIFY(Shots::take(m_board.get(), QStringLiteral("board-encoding")));
  m_board->tpSPJO()->setCurrentIndex(3);
  QVERIFY(Shots::take(m_board.get(), QStringLiteral("board-encoding-act4")));
}

QTEST_MAIN(TestSignpostBoardPanel)
#include "tst_signpostboard.moc"
