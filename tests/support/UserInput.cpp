#include "support/UserInput.h"

#include "gui/controls/SegmentedButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

bool UserInput::click(QWidget* w, QPoint at) {
  if (!w || !w->isVisible() || !w->isEnabled()) return false;
  QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
  return true;
}

bool UserInput::clickIndicator(QAbstractButton* b) {
  return click(b, QPoint(6, b ? b->height() / 2 : 0));
}

bool UserInput::clickTab(QTabWidget* tabs, int index) {
  return tabs && click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center()) &&
         tabs->currentIndex() == index;
}

bool UserInput::clickSegment(SegmentedButton* b, int index) {
  return b && click(b->segmentButton(index)) && b->selectedIndex() == index;
}

bool UserInput::clickRow(QTreeWidget* list, QTreeWidgetItem* item) {
  if (!list || !item) return false;
  list->scrollToItem(item);
  return click(list->viewport(), list->visualItemRect(item).center());
}

bool UserInput::clickCell(QTableWidget* table, int row, int column) {
  QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
  if (!item) return false;
  table->scrollToItem(item);
  return click(table->viewport(), table->visualItemRect(item).center());
}

bool UserInput::chooseRow(QComboBox* box, int index) {
  if (!box || !box->isVisible() || !box->isEnabled()) return false;
  box->setFocus();
  for (int guard = 0; box->currentIndex() != index && guard < box->count(); ++guard)
    QTest::keyClick(box, box->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
  return box->currentIndex() == index;
}

bool UserInput::type(QWidget* w, const QString& text) {
  if (!w || !w->isVisible() || !w->isEnabled()) return false;
  click(w);
  QTest::keySequence(w, QKeySequence::SelectAll);
  QTest::keyClick(w, Qt::Key_Delete);
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (i > 0) QTest::keyClick(w, Qt::Key_Return);
    for (const QChar c : lines.at(i)) {
      // Letters beyond ASCII have no key of their own here: they come as the key's text.
      if (c.unicode() < 128)
        QTest::keyClick(w, char(c.unicode()));
      else
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  return true;
}

QTreeWidgetItem* UserInput::row(QTreeWidget* list, const QString& text, int column) {
  for (int i = 0; list && i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(column) == text) return list->topLevelItem(i);
  return nullptr;
}

QString UserInput::textOf(const QWidget* w) {
  if (const auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
  if (const auto* rich = qobject_cast<const QTextEdit*>(w)) return rich->toPlainText();
  return {};
}
