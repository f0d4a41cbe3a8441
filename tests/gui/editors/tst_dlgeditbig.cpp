#include "support/ProcessState.h"
#include "support/TestEnv.h"

#include "gui/controls/CloseMark.h"
#include "gui/editors/dlgEditBig.h"

#include "core/app/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include <QTextEdit>
#include <optional>

class TestDlgEditBig : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void okCopiesBackAsPlainText();
  void closingOtherwiseCopiesNothing_data();
  void closingOtherwiseCopiesNothing();
  void endOfTheRunKeepsTheTyping();
  void reusedWhileOpen();
  void layoutFollowsTheWindow();

private:
  std::optional<ProcessState> m_state;
};

void TestDlgEditBig::init() { m_state.emplace(); }

void TestDlgEditBig::cleanup() { m_state.reset(); }

void TestDlgEditBig::okCopiesBackAsPlainText() {
  QPlainTextEdit area;
  area.setPlainText(QStringLiteral("Idea"));
  QSignalSpy changed(&area, &QPlainTextEdit::textChanged);

  QPointer<dlgEditBig> editor = dlgEditBig::instance();
  QVERIFY(editor->isVisible());
  QCOMPARE(editor->action, 0);
  QCOMPARE(editor->windowTitle(), QStringLiteral("Edit"));
  editor->lblHeadline->setText(QStringLiteral("Story Idea"));
  editor->setFld(&area);
  QCOMPARE(editor->fld(), &area);
  QCOMPARE(editor->taContent->toPlainText(), QStringLiteral("Idea"));
  // OK without a change still sets the area's text, with the area's usual reaction.
  QTest::mouseClick(editor->Button1, Qt::LeftButton);
  QTRY_VERIFY(!editor);
  QCOMPARE(area.toPlainText(), QStringLiteral("Idea"));
  QVERIFY(changed.count() >= 1);

  // A fresh instance; styled text pasted into it arrives as plain text.
  QTextEdit rich;
  rich.setPlainText(QStringLiteral("Old"));
  editor = dlgEditBig::instance();
  QCOMPARE(editor->action, 0);
  QCOMPARE(editor->taContent->toPlainText(), QString());
  editor->setFld(&rich);
  auto* styled = new QMimeData();
  styled->setHtml(QStringLiteral("<b>Bold</b> and <i>new</i>"));
  styled->setText(QStringLiteral("Bold and new"));
  QApplication::clipboard()->setMimeData(styled);
  editor->taContent->selectAll();
  editor->taContent->paste();
  editor->Button1_Pressed();
  QTRY_VERIFY(!editor);
  QCOMPARE(rich.toPlainText(), QStringLiteral("Bold and new"));
  QVERIFY(!rich.toHtml().contains(QStringLiteral("font-weight:700")));
}

void TestDlgEditBig::closingOtherwiseCopiesNothing_data() {
  QTest::addColumn<int>("how");
  QTest::newRow("close mark X") << 0;
  QTest::newRow("window close button") << 1;
  QTest::newRow("Escape") << 2;
}

void TestDlgEditBig::closingOtherwiseCopiesNothing() {
  QFETCH(int, how);
  QPlainTextEdit area;
  area.setPlainText(QStringLiteral("Keep me"));
  QPointer<dlgEditBig> editor = dlgEditBig::instance();
  editor->setFld(&area);
  editor->taContent->setPlainText(QStringLiteral("Typed"));
  if (how == 0)
    QTest::mouseClick(editor->lblClose, Qt::LeftButton);
  else if (how == 1)
    editor->close();
  else
    QTest::keyClick(editor, Qt::Key_Escape);
  QTRY_VERIFY(!editor);
  QCOMPARE(area.toPlainText(), QStringLiteral("Keep me"));
}

void TestDlgEditBig::endOfTheRunKeepsTheTyping() {
  // A signal ends the run while the editor stands: it is closed without the writer, and what
  // they typed goes back to its field, which keeps it.
  QPlainTextEdit area;
  area.setPlainText(QStringLiteral("Before"));
  QPointer<dlgEditBig> editor = dlgEditBig::instance();
  editor->setFld(&area);
  editor->taContent->setPlainText(
      QStringLiteral("Typed \u0645\u0631\u062D\u0628\u0627 \u4F60\u597D"));
  Dialogs::setEnding(true);
  editor->reject();
  QTRY_VERIFY(!editor);
  QCOMPARE(area.toPlainText(), QStringLiteral("Typed \u0645\u0631\u062D\u0628\u0627 \u4F60\u597D"));
}

void TestDlgEditBig::reusedWhileOpen() {
  QPlainTextEdit first;
  first.setPlainText(QStringLiteral("First"));
  QPlainTextEdit second;
  second.setPlainText(QStringLiteral("Second"));
  QPointer<dlgEditBig> editor = dlgEditBig::instance();
  editor->setFld(&first);
  editor->taContent->setPlainText(QStringLiteral("Dropped"));
  QCOMPARE(dlgEditBig::instance(), editor.data());
  editor->lblHeadline->setText(QStringLiteral("Main Character"));
  editor->setFld(&second);
  QCOMPARE(editor->taContent->toPlainText(), QStringLiteral("Second"));
  editor->taContent->setPlainText(QStringLiteral("Second, edited"));
  editor->Button1_Pressed();
  // Once closed, the next opening makes a fresh editor, even before the old one is gone.
  QPointer<dlgEditBig> next = dlgEditBig::instance();
  QVERIFY(next != editor);
  QCOMPARE(next->action, 0);
  QCOMPARE(next->taContent->toPlainText(), QString());
  next->close();
  QTRY_VERIFY(!editor);
  QTRY_VERIFY(!next);
  QCOMPARE(first.toPlainText(), QStringLiteral("First"));
  QCOMPARE(second.toPlainText(), QStringLiteral("Second, edited"));
}

void TestDlgEditBig::layoutFollowsTheWindow() {
  QPointer<dlgEditBig> editor = dlgEditBig::instance();
  QCOMPARE(editor->size(), QSize(600, 400));
  QCOMPARE(editor->Button1->geometry(), QRect(500, 370, 80, 20));
  editor->resize(800, 600);
  QCOMPARE(editor->taContent->geometry(), QRect(20, 52, 760, 506));
  QCOMPARE(editor->Button1->geometry(), QRect(700, 570, 80, 20));
  QCOMPARE(editor->lblClose->geometry(), QRect(770, 7, 22, 22));
  // The headline stretches across; where its font needs more than 20 points of height it
  // grows evenly up and down.
  const QRect headline = editor->lblHeadline->geometry();
  QCOMPARE(headline.left(), 20);
  QCOMPARE(headline.width(), 760);
  QCOMPARE(headline.height(), std::max(20, editor->lblHeadline->sizeHint().height()));
  QVERIFY(qAbs(headline.center().y() - QRect(20, 20, 760, 20).center().y()) <= 1);
  editor->close();
  QTRY_VERIFY(!editor);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestDlgEditBig test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_dlgeditbig.moc"
