/*
 * Checks how rows of a query end up in a combo box or a tree list, and how a caption is looked up
 * in a combo box. One three-row table, made once before the first test, feeds the tests that
 * query; they only read it, so they do not depend on each other's order. Process state is set up
 * anew around each test and each data row.
 */
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TreeRows.h"

#include "core/app/Db.h"
#include "gui/app/MyFunctionsGui.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QTreeWidget>
#include <optional>

class TestMyFunctionsGui : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void init();
  void cleanup();
  void lookupPopup();
  void populateListBox();
  void populatePopup_data();
  void populatePopup();
  void populatePopupWithoutQuery();

private:
  // Holds the database file, so it is declared before m_db and destroyed after it.
  QTemporaryDir m_dir;
  Db m_db;
  std::optional<ProcessState> m_state;
};

void TestMyFunctionsGui::init() { m_state.emplace(); }

// Qt Test calls this after a failed test too, so the state never reaches the next one.
void TestMyFunctionsGui::cleanup() { m_state.reset(); }

void TestMyFunctionsGui::initTestCase() {
  QVERIFY(m_db.open(m_dir.filePath(QStringLiteral("g.db"))));
  QVERIFY(
      m_db.exec(QStringLiteral("CREATE TABLE p (id INTEGER, name TEXT, place TEXT);"
                               "INSERT INTO p VALUES (4, 'Drama', 'Berlin'), (7, 'Comedy', NULL), "
                               "(9, 'Thriller', 'Rom');")));
}

void TestMyFunctionsGui::lookupPopup() {
  QComboBox popup;
  QCOMPARE(MyFunctionsGui::LookupPopup(&popup, QStringLiteral("drama")), -1);
  popup.addItems({QStringLiteral("Comedy"), QStringLiteral("Drama"), QStringLiteral("drama")});
  // The match ignores case and the first hit wins: "Drama" at 1 is found before the exact "drama"
  // at 2.
  QCOMPARE(MyFunctionsGui::LookupPopup(&popup, QStringLiteral("drama")), 1);
  QCOMPARE(MyFunctionsGui::LookupPopup(&popup, QStringLiteral("Western")), -1);
}

void TestMyFunctionsGui::populateListBox() {
  QTreeWidget list;
  list.setColumnCount(2);
  // A leftover row: the count of 3 below holds only if filling clears the list first.
  new QTreeWidgetItem(&list, {QStringLiteral("old")});
  Query q = m_db.query(QStringLiteral("SELECT id, name, place FROM p ORDER BY id"));
  // The last argument is the tag column, counted from 1. Its value goes into Qt::UserRole of the
  // first cell and is not shown, so name and place fill cells 0 and 1.
  MyFunctionsGui::PopulateListBox(&list, &q, 1);
  QCOMPARE(list.topLevelItemCount(), 3);
  QTreeWidgetItem* first = list.topLevelItem(0);
  QCOMPARE(first->data(0, Qt::UserRole), QVariant(qint64(4)));
  QCOMPARE(first->text(0), QStringLiteral("Drama"));
  QCOMPARE(first->text(1), QStringLiteral("Berlin"));
  QCOMPARE(TreeRows::text(&list, 1, 1), QString());  // NULL

  // Tag column in the middle: the columns after it move one cell left.
  Query q2 = m_db.query(QStringLiteral("SELECT name, id, place FROM p ORDER BY id"));
  MyFunctionsGui::PopulateListBox(&list, &q2, 2);
  QCOMPARE(TreeRows::data(&list, 2), QVariant(qint64(9)));
  QCOMPARE(TreeRows::text(&list, 2), QStringLiteral("Thriller"));
  QCOMPARE(TreeRows::text(&list, 2, 1), QStringLiteral("Rom"));

  // A null query still empties the list.
  MyFunctionsGui::PopulateListBox(&list, nullptr, 1);
  QCOMPARE(list.topLevelItemCount(), 0);
}

void TestMyFunctionsGui::populatePopup_data() {
  QTest::addColumn<QString>("fixed");
  QTest::addColumn<qint64>("select");
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("current");
  QTest::newRow("fixed rows, no id") << "All#None" << qint64(-1) << 5 << 0;
  // "All#None" gives two rows ahead of the three from the table, 5 in all; id 7 is the second
  // table row, so its index is 2 + 1 = 3.
  QTest::newRow("fixed rows, id 7") << "All#None" << qint64(7) << 5 << 3;
  QTest::newRow("no fixed rows, no id") << "" << qint64(-1) << 3 << -1;
  QTest::newRow("no fixed rows, id 9") << "" << qint64(9) << 3 << 2;
  // An id that no row has leaves nothing selected.
  QTest::newRow("unknown id") << "" << qint64(5) << 3 << -1;
}

void TestMyFunctionsGui::populatePopup() {
  QFETCH(QString, fixed);
  QFETCH(qint64, select);
  QFETCH(int, count);
  QFETCH(int, current);
  RecordingMessages messages;
  QComboBox popup;
  popup.addItem(QStringLiteral("old"));
  Query q = m_db.query(QStringLiteral("SELECT id, name FROM p ORDER BY id"));
  MyFunctionsGui::PopulatePopup(&popup, &q, select, fixed);
  QCOMPARE(popup.count(), count);
  QCOMPARE(popup.currentIndex(), current);
  // The table has 3 rows, so what is left of the count is the fixed rows: 5 - 3 = 2, or 0 without
  // them.
  const int offset = count - 3;
  // Missing item data would read as 0, so -1 shows that the fixed rows carry it as their id.
  for (int i = 0; i < offset; ++i) QCOMPARE(popup.itemData(i).toLongLong(), qint64(-1));
  QCOMPARE(popup.itemText(offset), QStringLiteral("Drama"));
  QCOMPARE(popup.itemData(offset + 2).toLongLong(), qint64(9));
  QVERIFY(messages.entries().isEmpty());
}

void TestMyFunctionsGui::populatePopupWithoutQuery() {
  RecordingMessages messages;
  QComboBox popup;
  popup.addItem(QStringLiteral("old"));
  // Without a query even the fixed rows are left out, the old row goes, and one message is
  // reported.
  MyFunctionsGui::PopulatePopup(&popup, nullptr, 1, QStringLiteral("All#None"));
  QCOMPARE(popup.count(), 0);
  QCOMPARE(messages.messages(),
           QStringList{QStringLiteral("Achtung: Recordset konnte nicht geladen werden!")});
}

QTEST_MAIN(TestMyFunctionsGui)
#include "tst_myfunctionsgui.moc"
