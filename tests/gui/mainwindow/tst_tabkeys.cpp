// Tab in a text area of the main window moves on and types no tab character, whichever page,
// sub-page, act, card or character holds the area: Tab leaves it for the next control, Shift+Tab
// from there comes back, Ctrl+Tab leaves it too; what is stored afterwards holds no tab.
// One row per editable text area the open project's window holds. A button pressed by Space
// keeps the focus while it works, or gets it back: the next Space never lands on Delete.
#include "support/MainWindowFixture.h"
#include "support/RecordingMessages.h"
#include "support/UserInput.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/app/StoryTables.h"
#include "core/model/Narvex.h"
#include "core/pages/PageNavigation.h"
#include "gui/controls/FrameStyle.h"
#include "gui/document/PendingSave.h"
#include "gui/encoding/ctCardboard.h"
#include "gui/encoding/ctCardboardDetails.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/weaving/ctCardDeck.h"
#include "gui/weaving/ctWeaving.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTreeWidget>

namespace {
bool isTextArea(const QWidget* w) {
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
  const auto* rich = qobject_cast<const QTextEdit*>(w);
  return rich && !qobject_cast<const QTextBrowser*>(w) && !rich->isReadOnly();
}

QString textOf(const QWidget* w) {
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
  return qobject_cast<const QTextEdit*>(w)->toPlainText();
}

// Tab from the focused widget leaves it, Shift+Tab from there comes back, Ctrl+Tab leaves it
// too: what went otherwise, else empty.
QString tabsAround(QWidget* w) {
  QTest::keyClick(w, Qt::Key_Tab);
  if (w->hasFocus()) return QStringLiteral("Tab kept the focus");
  QWidget* next = QApplication::focusWidget();
  if (!next) return QStringLiteral("Tab left the focus nowhere");
  QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
  if (!QTest::qWaitFor([w] { return w->hasFocus(); }, 1000))
    return QStringLiteral("Shift+Tab did not come back");
  QTest::keyClick(w, Qt::Key_Tab, Qt::ControlModifier);
  if (w->hasFocus()) return QStringLiteral("Ctrl+Tab kept the focus");
  return {};
}

// The area's name with the names of the widgets that hold it, up to the window.
QString pathOf(const QWidget* w) {
  QStringList names;
  for (; w && !w->isWindow(); w = w->parentWidget())
    if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
      names.prepend(w->objectName());
  return names.join(QLatin1Char('/'));
}

// One row of the test's data per widget, named by its path (numbered where paths repeat).
void addRows(const QList<QWidget*>& widgets) {
  QTest::addColumn<QWidget*>("widget");
  QHash<QString, int> seen;
  for (QWidget* w : widgets) {
    const QString path = pathOf(w);
    const int n = seen[path]++;
    const QString name = n == 0 ? path : QStringLiteral("%1 #%2").arg(path).arg(n + 1);
    QTest::addRow("%s", qPrintable(name)) << w;
  }
}
}  // namespace

class TestTabKeys : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void tabMovesOn_data();
  void tabMovesOn();
  void tabLeavesLists_data();
  void tabLeavesLists();
  void focusedCellIsSeen();
  void boardRowChosenByKeys();
  void spaceOnUpdateNeverReachesDelete();

private:
  // Shows every page and sub-page that holds the area, as a press on its tab does.
  static void reveal(QWidget* area);
  // The project's stored texts that hold a tab character, as "table.column".
  QStringList storedTabs() const;
  // Every editable text area, by its path.
  QList<QPointer<QWidget>> areas() const;

  QTemporaryDir m_dir;
  wStart* m_window = nullptr;
};

void TestTabKeys::initTestCase() {
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("tab.db")));
  QVERIFY(m_window);
  QVERIFY(Globals::db->exec(
      QStringLiteral("INSERT INTO Narvex (id, SDTitle, Q3TLMC) VALUES (1, 'Story', '2-3-1-4');"
                     "INSERT INTO StoryDevelopment (Narvex_id, Throughline_id, sp1Headline) VALUES "
                     "(1, 1, 'Leaves home'), (1, 2, 'War');")));
  m_window->lbProject_Opening();
  QTreeWidgetItem* row = UserInput::row(m_window->lbProject, QStringLiteral("Story"));
  QVERIFY(row);
  row->setSelected(true);
  QCOMPARE(openProjectId(), qint64(1));
  // A weaving card shown, so that its notes take typing.
  m_window->tpMain->setCurrentIndex(PageNavigation::Weaving);
  m_window->ctWeaving1->deck(1)->press();
  m_window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestTabKeys::cleanupTestCase() {
  PendingSave::discardAll();
  delete m_window;
  Globals::reset();
}

QList<QPointer<QWidget>> TestTabKeys::areas() const {
  QList<QPointer<QWidget>> found;
  // An area hidden of itself (the last act has no journey) is never shown.
  for (QWidget* w : m_window->findChildren<QWidget*>())
    if (isTextArea(w) && !w->isHidden()) found << w;
  return found;
}

void TestTabKeys::tabMovesOn_data() {
  QList<QWidget*> widgets;
  for (const QPointer<QWidget>& area : areas()) widgets << area.data();
  addRows(widgets);
}

void TestTabKeys::reveal(QWidget* area) {
  for (QWidget* w = area; w && !w->isWindow(); w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stack) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
      tabs->setCurrentWidget(w);
    else
      stack->setCurrentWidget(w);
  }
  // The outer tabs last set stand: reveal again from the top down.
  QList<QWidget*> chain;
  for (QWidget* w = area; w && !w->isWindow(); w = w->parentWidget()) chain.prepend(w);
  for (QWidget* w : chain)
    if (auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget())) {
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(w);
    }
}

QStringList TestTabKeys::storedTabs() const {
  QStringList found;
  for (const QString& table : StoryTables::projectTableNames()) {
    Query columns =
        Globals::db->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (columns.next()) {
      const QString column = columns.value(0).toString();
      Query tab = Globals::db->query(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE "
                                                    "instr(CAST(\"%2\" AS TEXT), char(9)) > 0")
                                         .arg(table, column));
      if (tab.next() && tab.value(0).toInt() > 0) found << table + QLatin1Char('.') + column;
    }
  }
  return found;
}

void TestTabKeys::tabMovesOn() {
  QFETCH(QWidget*, widget);
  QWidget* area = widget;
  QVERIFY(area);
  RecordingMessages messages;
  // An act card takes typing once a throughline is chosen on the board.
  if (m_window->ctCardboard1->isAncestorOf(area)) {
    m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
    if (m_window->ctCardboard1->selectedRow() < 0)
      m_window->ctCardboard1->lbSPJ_CellPressed(0, 1, 0, 0);
  }
  reveal(area);
  QVERIFY2(area->isVisible(), "the area is not shown");
  QVERIFY2(area->isEnabled(), "the area takes no typing");
  area->setFocus(Qt::MouseFocusReason);
  QTRY_VERIFY(area->hasFocus());
  QTest::keyClicks(area, QStringLiteral("x"));
  const QString typed = textOf(area);

  QCOMPARE(tabsAround(area), QString());
  QCOMPARE(textOf(area), typed);
  QVERIFY(!typed.contains(QLatin1Char('\t')));

  PendingSave::flushAll();
  QCOMPARE(storedTabs(), QStringList());
  QCOMPARE(messages.messages(), QStringList());
}

void TestTabKeys::tabLeavesLists_data() {
  QList<QWidget*> lists;
  for (QAbstractItemView* view : m_window->findChildren<QAbstractItemView*>())
    // A picker's list of choices is a window of its own.
    if (view->window() == m_window && !view->isHidden() && view->focusPolicy() != Qt::NoFocus)
      lists << view;
  addRows(lists);
}

// Tab and Ctrl+Tab leave a list or a table for the next control, Shift+Tab from there comes
// back; the arrows stay inside.
void TestTabKeys::tabLeavesLists() {
  QFETCH(QWidget*, widget);
  QWidget* list = widget;
  reveal(list);
  QVERIFY2(list->isVisible(), "the list is not shown");
  list->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(list->hasFocus());
  QTest::keyClick(list, Qt::Key_Down);
  QVERIFY(list->hasFocus());
  QCOMPARE(tabsAround(list), QString());
}

// The cell of the Encoding board that has the keyboard is framed in the selection's colour, not
// with a faint dotted line.
void TestTabKeys::focusedCellIsSeen() {
  // The program's style, over the platform's.
  const QString was = QApplication::style()->name();
  QApplication::setStyle(new FrameStyle());
  const auto back = qScopeGuard([was] { QApplication::setStyle(was); });
  m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  QTableWidget* board = m_window->ctCardboard1->lbSPJ();
  board->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(board->hasFocus());
  board->clearSelection();
  const QModelIndex cell = board->model()->index(2, 3);
  board->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
  const QRect rect = board->visualRect(cell);
  const QImage shot = board->viewport()->grab().toImage();
  const QColor selection = board->palette().color(QPalette::Active, QPalette::Highlight);
  int framed = 0;
  for (int x = rect.left(); x <= rect.right(); ++x)
    for (const int y : {rect.top() + 1, rect.bottom() - 1})
      if (shot.pixelColor(x * shot.devicePixelRatio(), y * shot.devicePixelRatio()) == selection)
        ++framed;
  QVERIFY2(framed > rect.width(), qPrintable(QString::number(framed)));
}

// On the Encoding board the arrows move the keyboard's cell and Space presses it: its
// throughline's act cards show, as after a click.
void TestTabKeys::boardRowChosenByKeys() {
  RecordingMessages messages;
  m_window->tpMain->setCurrentIndex(PageNavigation::Encoding);
  ctCardboard* board = m_window->ctCardboard1;
  board->lbSPJ()->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(board->lbSPJ()->hasFocus());
  board->lbSPJ()->setCurrentCell(0, 1);
  QTest::keyClick(board->lbSPJ(), Qt::Key_Down);
  QTest::keyClick(board->lbSPJ(), Qt::Key_Space);
  QCOMPARE(board->selectedRow(), 1);
  QTRY_COMPARE(board->card(0)->idTL(), qint64(2));
  QTest::keyClick(board->lbSPJ(), Qt::Key_Up);
  QTest::keyClick(board->lbSPJ(), Qt::Key_Return);
  QCOMPARE(board->selectedRow(), 0);
  QTRY_COMPARE(board->card(0)->idTL(), qint64(1));
  QCOMPARE(messages.messages(), QStringList());
}

// Update! pressed by Space is disabled while it saves: the focus does not pass on to Delete ...
// beside it, so the next Spaces press nothing (no question to delete the project); once
// Update! takes presses again it has the focus, and a Space presses it again.
void TestTabKeys::spaceOnUpdateNeverReachesDelete() {
  RecordingMessages messages;
  m_window->tpMain->setCurrentIndex(PageNavigation::MainCharacter);
  QPushButton* update = m_window->btnAddUpdate;
  QTRY_VERIFY(update->isEnabled());
  QCOMPARE(update->text(), QStringLiteral("Update!"));
  for (int round = 0; round < 2; ++round) {
    update->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(update->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!update->isEnabled());
    QVERIFY(!m_window->btnDelete->hasFocus());
    for (int key = 0; key < 3; ++key) {
      QWidget* focus = QApplication::focusWidget();
      QVERIFY(focus);
      QVERIFY(!qobject_cast<QAbstractButton*>(focus));
      QTest::keyClick(focus, Qt::Key_Space);
    }
    QCOMPARE(messages.messages(), QStringList());
    QTRY_VERIFY(update->isEnabled());
    QTRY_VERIFY(update->hasFocus());
  }
  QCOMPARE(openProjectId(), qint64(1));
}

QTEST_MAIN(TestTabKeys)
#include "tst_tabkeys.moc"
