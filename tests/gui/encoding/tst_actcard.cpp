// The act card editor: loading a throughline's row into the four act cards, the last act's
// layout without a journey, saving one column per keystroke into the card's own row, the
// signpost choice, and an emptied card that no list press has bound again writing nothing.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/controls/nxButton.h"
#include "gui/controls/nxPopupMenu.h"
#include "gui/document/OpenDocument.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/BSPattern.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/encoding/nxBtnSPPSR.h"
#include "gui/popover/Popover.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <array>
#include <memory>
#include <optional>

namespace {
constexpr qint64 kProject = 7;
constexpr qint64 kThroughline = 2;

// Four cards placed the way the board places them: built, then their three properties
// assigned once, then 580 high.
struct Board {
  std::array<std::unique_ptr<ctCardboardDetails>, 4> card;
  Board() {
    for (int i = 0; i < 4; ++i) {
      card[i] = std::make_unique<ctCardboardDetails>();
      card[i]->setIdTL(0);
      card[i]->setIdx(i);
      card[i]->setTblID(0);
      card[i]->resize(680, 580);
    }
  }
  // A press on the throughline's list row.
  void pick(qint64 rowId, qint64 throughline) {
    for (auto& c : card) c->setTblID(rowId);
    for (auto& c : card) c->setIdTL(throughline);
  }
};
}  // namespace

class TestActCard : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup() { m_state.reset(); }
  void cleanupTestCase() { Globals::db.reset(); }
  void newCardState();
  void loadsStoredRowIntoFourCards();
  void lastActHasNoJourney();
  void typingSavesOneColumn_data();
  void typingSavesOneColumn();
  void firstKeystrokeInsertsTheRow();
  void emptiedCardWritesNothing();
  void choosingASignpost();

private:
  qint64 storeRow(const QString& pattern);
  QString column(qint64 id, const QString& name);
  qint64 rows();
  QTemporaryDir m_dir;
  std::optional<ProcessState> m_state;
};

void TestActCard::initTestCase() {
  Globals::db = TestEnv::createFixtureDb(m_dir.filePath(QStringLiteral("a.db")));
  QVERIFY(Globals::db);
}

void TestActCard::init() {
  m_state.emplace();
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM StoryDevelopment; DELETE FROM Narvex;"
                                           "INSERT INTO Narvex (id) VALUES (%1);")
                                .arg(kProject)));
  Globals::nx = std::make_shared<Narvex>();
  Globals::nx->id = kProject;
  Globals::nx->Q3TL[kThroughline - 1].Concern = 2;
  Globals::nx->Signposts[kThroughline - 1] =
      QStringList{QStringLiteral("Past"), QStringLiteral("Progress"), QStringLiteral("Present"),
                  QStringLiteral("Future")};
}

qint64 TestActCard::storeRow(const QString& pattern) {
  Query q = Globals::db->query(
      QStringLiteral("INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline, "
                     "sp1Notes, jo1Headline, jo1Notes, sp2Headline, jo2Headline, sp3Headline, "
                     "jo3Headline, sp4Headline, sp4Notes, spPattern, joDomainIDX) VALUES "
                     "(?, ?, 'S1', 'N1', 'J1', 'JN1', 'S2', 'J2', 'S3', 'J3', 'S4', 'N4', ?, 0)"),
      {kProject, kThroughline, pattern});
  q.next();
  Query id = Globals::db->query(QStringLiteral("SELECT max(id) FROM StoryDevelopment"));
  return id.next() ? id.value(0).toLongLong() : 0;
}

QString TestActCard::column(qint64 id, const QString& name) {
  Query q = Globals::db->query(
      QStringLiteral("SELECT ") + name + QStringLiteral(" FROM StoryDevelopment WHERE id=?"), {id});
  return q.next() ? q.value(0).toString() : QStringLiteral("<no row>");
}

qint64 TestActCard::rows() {
  Query q = Globals::db->query(QStringLiteral("SELECT count(*) FROM StoryDevelopment"));
  return q.next() ? q.value(0).toLongLong() : -1;
}

void TestActCard::newCardState() {
  Board board;
  ctCardboardDetails& c = *board.card[0];
  QVERIFY(!c.sbtnSignposts()->isEnabled());
  QCOMPARE(c.sbtnSignposts()->segmentCaption(2), QStringLiteral("throughline (TL)"));
  QCOMPARE(c.sbtnSignposts()->selectedIndex(), -1);
  QCOMPARE(c.popPSRDomain()->currentText(), QStringLiteral("--- Please select domain ---"));
  QVERIFY(!c.btnSetPSR()->isEnabled() && c.btnSetPSR()->Alert && c.btnSetPSR()->isDefault());
  QVERIFY(c.sp_Headline()->isEnabled() && c.sp_Headline()->text().isEmpty());
  QVERIFY(!c.savesEnabled());
  c.show();
  QVERIFY(QTest::qWaitForWindowExposed(&c));
  // On the board's taller card the bottom row and the journey notes follow the bottom edge.
  QCOMPARE(c.jo_Notes()->geometry(), QRect(114, 310, 566, 235));
  QCOMPARE(c.btnReset()->y(), 580 - 23);
  QCOMPARE(c.btnPromptAISPPS()->geometry().right(), 679);
  QCOMPARE(c.sp_Notes()->geometry(), QRect(112, 69, 566, 100));
  // Tab leaves the signpost notes for the domain menu without typing a tab.
  c.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&c));
  c.sp_Notes()->setFocus();
  QTest::keyClick(c.sp_Notes(), Qt::Key_Tab);
  // The inner-perspective controls are disabled until a signpost is chosen: skipped.
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.jo_Headline()));
  c.popPSRDomain()->setEnabled(true);
  c.sp_Notes()->setFocus();
  QTest::keyClick(c.sp_Notes(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.popPSRDomain()));
  QVERIFY(c.sp_Notes()->toPlainText().isEmpty());
}

void TestActCard::loadsStoredRowIntoFourCards() {
  const qint64 id = storeRow(QStringLiteral("2-0-4-1"));
  Board board;
  board.pick(id, kThroughline);

  const QStringList headlines{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
                              QStringLiteral("S4")};
  const QStringList journeys{QStringLiteral("J1"), QStringLiteral("J2"), QStringLiteral("J3"),
                             QString()};
  const std::array<int, 4> selected{1, -1, 3, 0};
  for (int i = 0; i < 4; ++i) {
    ctCardboardDetails& c = *board.card[i];
    QCOMPARE(c.sp_Headline()->text(), headlines[i]);
    QCOMPARE(c.jo_Headline()->text(), journeys[i]);
    QCOMPARE(c.sbtnSignposts()->selectedIndex(), selected[i]);
    QCOMPARE(c.sbtnSignposts()->segmentCaption(1), QStringLiteral("Progress*"));
    QCOMPARE(c.sbtnSignposts()->fldThroughline, QStringLiteral("QOS"));
    QVERIFY(c.sbtnSignposts()->isEnabled() && c.btnPromptSPOrder()->isEnabled());
    QCOMPARE(c.cnvPattern()->pattern(), QStringLiteral("2-0-4-1"));
    QVERIFY(c.savesEnabled());
  }
  QCOMPARE(board.card[0]->sp_Notes()->toPlainText(), QStringLiteral("N1"));
  QCOMPARE(board.card[0]->jo_Notes()->toPlainText(), QStringLiteral("JN1"));
  QCOMPARE(board.card[3]->sp_Notes()->toPlainText(), QStringLiteral("N4"));
  QCOMPARE(ctCardboardDetails::sharedPattern(), (std::array<qint64, 4>{2, 0, 4, 1}));
  QCOMPARE(Globals::nx->spPattern[kThroughline - 1].pattern(), QStringLiteral("2-0-4-1"));
  // The own concern is marked once however many cards loaded it.
  QCOMPARE(Globals::nx->Signposts[kThroughline - 1].toStringList().at(1),
           QStringLiteral("Progress*"));
  // The journey lines name signposts without their mark.
  QCOMPARE(board.card[0]->lblActDescription()->text(),
           QStringLiteral("Journey: From 'Progress' to (select signpost of next act)"));
  QCOMPARE(board.card[1]->lblActDescription()->text(),
           QStringLiteral("Journey: From (select signpost above) to 'Future'"));
  QCOMPARE(board.card[2]->lblActDescription()->text(),
           QStringLiteral("Journey: From 'Future' to 'Past'"));
  // Loading fires the fields' change events but changes and writes nothing.
  QVERIFY(!PendingSave::anyPending());
  QCOMPARE(column(id, QStringLiteral("sp1Headline")), QStringLiteral("S1"));

  // A throughline whose concern is not chosen: texts load, signposts stay placeholders.
  Globals::nx->Q3TL[kThroughline - 1].Concern = 0;
  board.pick(id, kThroughline);
  QCOMPARE(board.card[0]->sp_Headline()->text(), QStringLiteral("S1"));
  QCOMPARE(board.card[0]->sbtnSignposts()->segmentCaption(0), QStringLiteral("Please"));
  QVERIFY(!board.card[0]->sbtnSignposts()->isEnabled());
  QCOMPARE(ctCardboardDetails::sharedPattern(), (std::array<qint64, 4>{0, 0, 0, 0}));
  QVERIFY(board.card[0]->cnvPattern()->pattern().isEmpty());
}

void TestActCard::lastActHasNoJourney() {
  Board board;
  ctCardboardDetails& c = *board.card[3];
  for (int round = 0; round < 2; ++round) {
    c.setIdx(3);
    QVERIFY(c.jo_Headline()->isHidden() && c.jo_Notes()->isHidden());
    QVERIFY(c.lblJourney()->isHidden() && c.lblJourneyNotes()->isHidden());
    QCOMPARE(c.sp_Notes()->height(), 361);
    QCOMPARE(c.lblActDescription()->y(), 445);
    QCOMPARE(c.btnSetPSR()->y(), 475);
    QCOMPARE(c.popPSRDomain()->y(), 475);
    QCOMPARE(c.sbtnPSR()->y(), 505);
    QCOMPARE(c.lblPS()->y(), 505);
  }
  QCOMPARE(
      c.lblActDescription()->text(),
      QStringLiteral("No more journey - use the inner perspective to develop the Ending Payoff."));

  const qint64 id = storeRow(QStringLiteral("0-0-0-0"));
  board.pick(id, kThroughline);
  QCOMPARE(c.sp_Headline()->text(), QStringLiteral("S4"));
  QVERIFY(c.jo_Headline()->text().isEmpty());
  // No act follows: loading, choosing a signpost and resetting it never promise a next one.
  const QString notice =
      QStringLiteral("No more journey - use the inner perspective to develop the Ending Payoff.");
  QCOMPARE(c.lblActDescription()->text(), notice);
  QTest::mouseClick(c.sbtnSignposts()->segmentButton(2), Qt::LeftButton);
  QCOMPARE(c.sbtnSignposts()->selectedIndex(), 2);
  QCOMPARE(c.lblActDescription()->text(), notice);
  for (Popover* p : c.window()->findChildren<Popover*>()) p->close();
  c.btnReset()->click();
  QCOMPARE(c.sbtnSignposts()->selectedIndex(), -1);
  QCOMPARE(c.lblActDescription()->text(), notice);
  board.pick(id, kThroughline);
  QCOMPARE(c.lblActDescription()->text(), notice);
  // The hidden journey field has no column on the last act.
  c.jo_Headline()->setText(QStringLiteral("nowhere"));
  c.sp_Headline()->setText(QStringLiteral("Final"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(column(id, QStringLiteral("sp4Headline")), QStringLiteral("Final"));
  QCOMPARE(column(id, QStringLiteral("jo3Headline")), QStringLiteral("J3"));
}

void TestActCard::typingSavesOneColumn_data() {
  QTest::addColumn<int>("act");
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("written");
  QTest::newRow("signpost headline, act 2") << 1 << "sp_Headline"
                                            << "sp2Headline";
  QTest::newRow("signpost notes, act 3") << 2 << "sp_Notes"
                                         << "sp3Notes";
  QTest::newRow("journey headline, act 1") << 0 << "jo_Headline"
                                           << "jo1Headline";
  QTest::newRow("journey notes, act 3") << 2 << "jo_Notes"
                                        << "jo3Notes";
}

void TestActCard::typingSavesOneColumn() {
  QFETCH(int, act);
  QFETCH(QString, control);
  QFETCH(QString, written);
  const qint64 id = storeRow(QStringLiteral("0-0-0-0"));
  Board board;
  board.pick(id, kThroughline);
  ctCardboardDetails& c = *board.card[act];
  // Every panel that shows the value hears each key.
  QSignalSpy heard(&OpenDocument::instance(), &OpenDocument::valueChanged);

  QWidget* field = c.findChild<QWidget*>(control);
  QVERIFY(field);
  const QString before = column(id, written);
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("ab"));

  // A key writes nothing by itself; the typing is written once it pauses.
  QCOMPARE(column(id, written), before);
  QTRY_COMPARE(column(id, written), before + QStringLiteral("ab"));
  // Every other column keeps its text.
  const QList<QPair<QString, QString>> stored{{QStringLiteral("sp1Headline"), QStringLiteral("S1")},
                                              {QStringLiteral("jo1Headline"), QStringLiteral("J1")},
                                              {QStringLiteral("sp2Headline"), QStringLiteral("S2")},
                                              {QStringLiteral("jo3Headline"), QStringLiteral("J3")},
                                              {QStringLiteral("sp4Notes"), QStringLiteral("N4")}};
  for (const auto& [name, text] : stored)
    if (name != written) QCOMPARE(column(id, name), text);
  QCOMPARE(heard.count(), 2);
  QCOMPARE(heard.last().at(0).toLongLong(), kThroughline);
  QCOMPARE(heard.last().at(1).toString(), written);
  QCOMPARE(heard.last().at(2).value<const QObject*>(), field);
  QCOMPARE(rows(), 1);
}

void TestActCard::firstKeystrokeInsertsTheRow() {
  Board board;
  board.pick(0, kThroughline);
  QSignalSpy inserted(&OpenDocument::instance(), &OpenDocument::rowMade);
  board.card[1]->sp_Headline()->setText(QStringLiteral("x"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(inserted.count(), 1);
  QCOMPARE(inserted.first().at(0).toLongLong(), kThroughline);
  const qint64 id = inserted.first().at(1).toLongLong();
  QCOMPARE(board.card[1]->tblID(), id);
  QCOMPARE(column(id, QStringLiteral("sp2Headline")), QStringLiteral("x"));
  // A card that has not heard of the new id yet still writes into the one row.
  board.card[2]->jo_Notes()->setPlainText(QStringLiteral("y"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(rows(), 1);
  QCOMPARE(column(id, QStringLiteral("jo3Notes")), QStringLiteral("y"));

  // A project that was never saved writes nothing.
  Globals::nx->id = 0;
  board.card[0]->sp_Headline()->setText(QStringLiteral("z"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(rows(), 1);
  QVERIFY(column(id, QStringLiteral("sp1Headline")).isEmpty());
}

void TestActCard::emptiedCardWritesNothing() {
  const qint64 id = storeRow(QStringLiteral("2-0-4-1"));
  Board board;
  board.pick(id, kThroughline);
  // The page opens again without a picked throughline: the cards are emptied.
  for (auto& c : board.card) c->setTblID(0);
  ctCardboardDetails& c = *board.card[0];
  QCOMPARE(c.idTL(), kThroughline);
  QVERIFY(!c.sp_Headline()->isEnabled() && !c.sp_Notes()->isEnabled());
  c.sp_Headline()->setText(QStringLiteral("stray"));
  c.sp_Notes()->setPlainText(QStringLiteral("stray"));
  QVERIFY(!PendingSave::anyPending());
  QCOMPARE(rows(), 1);
  QCOMPARE(column(id, QStringLiteral("sp1Headline")), QStringLiteral("S1"));

  // The next list press binds the cards again, to the row the press names.
  board.pick(id, kThroughline);
  QVERIFY(c.sp_Headline()->isEnabled());
  c.sp_Headline()->setText(QStringLiteral("bound"));
  QVERIFY(PendingSave::flushAll());
  QCOMPARE(column(id, QStringLiteral("sp1Headline")), QStringLiteral("bound"));
  QCOMPARE(rows(), 1);
}

void TestActCard::choosingASignpost() {
  RecordingMessages messages;
  const qint64 id = storeRow(QStringLiteral("0-0-0-0"));
  Board board;
  board.pick(id, kThroughline);
  ctCardboardDetails& c = *board.card[0];
  QSignalSpy checks(&c, &ctCardboardDetails::CheckSignpost);
  QSignalSpy pressed(&c, &ctCardboardDetails::SignpostPressed);
  QTest::mouseClick(c.sbtnSignposts()->segmentButton(1), Qt::LeftButton);

  QCOMPARE(checks.count(), 1);
  QCOMPARE(pressed.count(), 1);
  QCOMPARE(pressed.first().at(0).toString(), QStringLiteral("Progress"));
  QCOMPARE(column(id, QStringLiteral("spPattern")), QStringLiteral("2-0-0-0"));
  QCOMPARE(Globals::nx->spPattern[kThroughline - 1].pattern(), QStringLiteral("2-0-0-0"));
  QCOMPARE(ctCardboardDetails::sharedPattern()[0], qint64(2));
  QCOMPARE(c.lblActDescription()->text(),
           QStringLiteral("Journey: From 'Progress' to (select signpost of next act)"));
  QVERIFY(c.btnReset()->isEnabled() && c.popPSRDomain()->isEnabled());
  QCOMPARE(c.popPSRDomain()->currentIndex(), 0);

  // The question page opened beside the button; closing it clears the plot-sequence choice
  // and keeps the signpost.
  const QList<Popover*> popovers = c.window()->findChildren<Popover*>();
  QCOMPARE(popovers.size(), 1);
  c.sbtnPSR()->setSelectedIndex(2);
  popovers.first()->close();
  QCOMPARE(c.sbtnPSR()->selectedIndex(), -1);
  QCOMPARE(c.sbtnSignposts()->selectedIndex(), 1);
  QVERIFY(messages.messages().isEmpty());
}

QTEST_MAIN(TestActCard)
#include "tst_actcard.moc"
