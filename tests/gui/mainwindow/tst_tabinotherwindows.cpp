// Tab in a text area moves the focus on and types no tab character in every window the main
// window opens, not in its own areas alone: the caption-and-text editor of the help, the large
// text editor and a popover. Tab leaves the area, Shift+Tab comes back to it, and the text is
// as it was typed.
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"

#include "gui/editors/dlgEdit.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/mainwindow/wStart.h"
#include "gui/questions/wPopoverStoryExamples.h"

#include "core/app/Globals.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>

namespace {
// The window to open, over the main window; it returns the text area to type in.
using Opening = std::function<QWidget*(wStart*)>;

QString textOf(const QWidget* area) {
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(area)) return plain->toPlainText();
  if (const auto* rich = qobject_cast<const QTextEdit*>(area)) return rich->toPlainText();
  return QStringLiteral("(not a text area)");
}
}  // namespace
Q_DECLARE_METATYPE(Opening)

class TestTabInOtherWindows : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init() { m_state.emplace(); }
  void cleanup();
  void tabMovesOn_data();
  void tabMovesOn();

private:
  std::optional<ProcessState> m_state;
  QTemporaryDir m_dir;
  std::unique_ptr<RecordingMessages> m_messages;
  QPointer<wStart> m_window;
  QPointer<QWidget> m_opened;
};

void TestTabInOtherWindows::initTestCase() {
  m_messages = std::make_unique<RecordingMessages>();
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("tab.db")));
  QVERIFY(m_window);
}

void TestTabInOtherWindows::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestTabInOtherWindows::cleanup() {
  delete m_opened;
  m_state.reset();
}

void TestTabInOtherWindows::tabMovesOn_data() {
  QTest::addColumn<Opening>("open");
  QTest::newRow("help editor") << Opening([](wStart* window) -> QWidget* {
    auto* editor = new dlgEdit(window);
    editor->show();
    return editor->txtContent;
  });
  QTest::newRow("large text editor") << Opening([](wStart*) -> QWidget* {
    dlgEditBig* editor = dlgEditBig::instance();
    return editor->taContent;
  });
  QTest::newRow("popover") << Opening([](wStart* window) -> QWidget* {
    auto* popover = new wPopoverStoryExamples(window);
    popover->show();
    return popover->taSynopsis;
  });
}

void TestTabInOtherWindows::tabMovesOn() {
  QFETCH(Opening, open);
  QWidget* area = open(m_window);
  QVERIFY(area);
  m_opened = area->window();
  QVERIFY(m_opened != m_window);
  QVERIFY(QTest::qWaitForWindowExposed(m_opened));
  m_opened->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(m_opened));
  area->setFocus();
  QTRY_VERIFY(area->hasFocus());

  QTest::keyClicks(area, QStringLiteral("One"));
  QTest::keyClick(area, Qt::Key_Tab);
  QVERIFY2(!area->hasFocus(), "Tab kept the focus");
  QWidget* next = QApplication::focusWidget();
  QVERIFY2(next, "Tab left the focus nowhere");
  QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
  QTRY_VERIFY2(area->hasFocus(), "Shift+Tab did not come back");
  QTest::keyClicks(area, QStringLiteral("Two"));
  QCOMPARE(textOf(area), QStringLiteral("OneTwo"));
  QCOMPARE(m_messages->messages(), QStringList());
}

QTEST_MAIN(TestTabInOtherWindows)
#include "tst_tabinotherwindows.moc"
