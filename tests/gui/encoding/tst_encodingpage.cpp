// The Encoding page in the main window: the board is rebuilt when the page opens without a
// chosen throughline and kept when one is chosen; a change of project and the adoption of an
// example leave no stale board behind.
#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/mainwindow/TabPanel.h"
#include "gui/mainwindow/wStart.h"
#include "gui/questions/nxBtnStoryExamples.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

class TestEncodingPage : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void boardFollowsPageAndProject();

private:
  void press(int row, int column);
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

  // A press binds the cards and empties the weaving fields without writing them.
  m_window->whatHeadline->setText(QStringLiteral("weaving"));
  press(1, 4);
  QCOMPARE(board->selectedRow(), 1);
  QVERIFY(m_window->whatHeadline->text().isEmpty());
  QVERIFY(!m_window->UpdateFld);
  QCOMPARE(board->tpSPJO()->currentIndex(), 1);
  // Back on the page with a chosen throughline: nothing is rebuilt.
  m_window->tpMain->setCurrentIndex(0);
  m_window->tpMain->setCurrentIndex(7);
  QCOMPARE(board->selectedRow(), 1);
  QCOMPARE(board->tpSPJO()->currentIndex(), 1);
  QVERIFY(board->card(0)->savesEnabled());

  // The weaving page changed a card's texts: the next opening rebuilds the board.
  m_window->tpMain->setCurrentIndex(8);
  m_window->whatNotes->setPlainText(QStringLiteral("woven"));
  QCOMPARE(board->selectedRow(), -1);
  m_window->tpMain->setCurrentIndex(7);
  QCOMPARE(board->tpSPJO()->currentIndex(), 0);
  for (int act = 0; act < 4; ++act) QVERIFY(!board->card(act)->savesEnabled());
  press(1, 4);
  QCOMPARE(board->selectedRow(), 1);

  // An adopted example rewrote the signpost orders: the board starts afresh.
  m_window->tpMain->setCurrentIndex(3);
  emit m_window->btnExamplesTL->NarvexAdopted();
  QCOMPARE(board->selectedRow(), -1);
  for (int act = 0; act < 4; ++act) QVERIFY(!board->card(act)->savesEnabled());
  QCOMPARE(board->lbSPJ()->item(1, 1)->text(), QStringLiteral("S1"));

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

QTEST_MAIN(TestEncodingPage)
#include "tst_encodingpage.moc"
