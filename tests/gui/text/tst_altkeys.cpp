// Alt with a letter that nothing answers types nothing, in the main window's fields and areas,
// the help editor and the large editor, and what was typed besides is stored as it was; the
// menus' keys and the answers' letters still act, and AltGr (or Ctrl+Alt, which stands for it on
// some keyboards) still types its characters. Run offscreen and on the test displays
// (tests.cmake), where the X server delivers the keys.
#include "support/MainWindowFixture.h"
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/UserInput.h"

#include "gui/app/MainMenuBar.h"
#include "gui/controls/SegmentedButton.h"
#include "gui/controls/nxSBTNAnswerMC.h"
#include "gui/editors/dlgEdit.h"
#include "gui/editors/dlgEditBig.h"
#include "gui/mainwindow/wStart.h"
#include "gui/placement/TabPanel.h"
#include "gui/questions/MainCharacterPage.h"
#include "gui/text/nxTextArea.h"
#include "gui/text/nxTextField.h"

#include "core/app/Db.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/pages/HelpRequest.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <optional>

using UserInput::Press;

namespace {
bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Puts the text cursor at the end of a field or area.
void toEnd(QWidget* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->end(false);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->moveCursor(QTextCursor::End);
  if (auto* rich = qobject_cast<QTextEdit*>(w)) rich->moveCursor(QTextCursor::End);
}

// The window a writer works in takes the keys: on X the display gives them, elsewhere the window
// is made the active one.
bool activate(QWidget* window) {
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

// One cell of the catalogue (the help editor's entry).
QString cell(const QString& sql) {
  Query q = Globals::db->query(sql);
  return q.next() ? q.value(0).toString() : QStringLiteral("(no row)");
}
}  // namespace

class TestAltKeys : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();
  void unansweredAltTypesNothing_data();
  void unansweredAltTypesNothing();
  void menusAndAnswersKeepTheirKeys();
  void altGrStillTypes_data();
  void altGrStillTypes();

private:
  // Saves a project "Harbour" with its idea and opens it.
  void openProject();
  QString stored(const char* column) const {
    return cell(QStringLiteral("SELECT %1 FROM Narvex WHERE SDTitle LIKE 'Harbour%'")
                    .arg(QLatin1String(column)));
  }
  // A click into the control and its cursor at the end; false when it has not the keys then.
  static bool focusEnd(QWidget* w);

  QTemporaryDir m_dir;
  std::optional<RecordingMessages> m_messages;
  wStart* m_window = nullptr;
  std::optional<ProcessState> m_state;
};

void TestAltKeys::initTestCase() {
  m_messages.emplace();
  m_window = MainWindowFixture::open(m_dir.filePath(QStringLiteral("alt.db")));
  QVERIFY(m_window);
}

void TestAltKeys::cleanupTestCase() {
  delete m_window;
  m_messages.reset();
  Globals::reset();
}

void TestAltKeys::init() {
  m_state.emplace();
  m_messages->clear();
}

void TestAltKeys::cleanup() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if ((qobject_cast<dlgEdit*>(w) || qobject_cast<dlgEditBig*>(w)) && w->isVisible()) w->close();
  m_state.reset();
}

void TestAltKeys::openProject() {
  QVERIFY(Globals::db->exec(QStringLiteral("DELETE FROM Narvex")));
  m_window->tpMain->setCurrentIndex(0);
  m_window->lbProject_Opening();
  m_window->lbProject->clearSelection();
  m_window->lbProject_SelectionChanged();
  m_window->StoryTitle->setText(QStringLiteral("Harbour"));
  m_window->StoryIdea->setPlainText(QStringLiteral("A ship"));
  m_window->btnAddUpdate->click();
  QTreeWidgetItem* row = UserInput::row(m_window->lbProject, QStringLiteral("Harbour"));
  QVERIFY(row);
  QVERIFY(UserInput::clickRow(m_window->lbProject, row));
  QCOMPARE(Globals::nx->id > 0, true);
  QCOMPARE(stored("SDIdea"), QStringLiteral("A ship"));
}

bool TestAltKeys::focusEnd(QWidget* w) {
  if (!activate(w->window())) return false;
  if (!UserInput::clickOnDisplay(w, Press::Apart)) return false;
  if (!QTest::qWaitFor([w] { return w->hasFocus(); })) return false;
  toEnd(w);
  return true;
}

void TestAltKeys::unansweredAltTypesNothing_data() {
  QTest::addColumn<QString>("where");
  QTest::addColumn<QString>("letter");
  for (const char* where : {"title", "idea", "help caption", "help text", "large editor"})
    for (const char* letter : {"d", "x", "q"})
      QTest::addRow("Alt+%s in the %s", letter, where) << where << letter;
}

// The writer holds Alt with a letter that no menu and no label answers, then types "k": the field
// shows and stores the "k" alone.
void TestAltKeys::unansweredAltTypesNothing() {
  QFETCH(QString, where);
  QFETCH(QString, letter);
  openProject();
  if (QTest::currentTestFailed()) return;
  const QByteArray key = letter.toLatin1();
  const auto chordThenK = [&key](QWidget* w) {
    QVERIFY(focusEnd(w));
    QVERIFY(UserInput::chordOnDisplay(w, {"Alt_L", key.constData()}));
    QVERIFY(UserInput::typeOnDisplay(w, QStringLiteral("k")));
  };

  if (where == QLatin1String("title") || where == QLatin1String("idea")) {
    QWidget* w = where == QLatin1String("title") ? static_cast<QWidget*>(m_window->StoryTitle)
                                                 : m_window->StoryIdea;
    const QString before = UserInput::textOf(w);
    chordThenK(w);
    QTRY_COMPARE(UserInput::textOf(w), before + QStringLiteral("k"));
    QVERIFY(UserInput::click(m_window->btnAddUpdate));
    QCOMPARE(stored(where == QLatin1String("title") ? "SDTitle" : "SDIdea"),
             before + QStringLiteral("k"));
    return;
  }

  if (where == QLatin1String("large editor")) {
    m_window->lblBigScreen_MouseDown(0);
    QPointer<dlgEditBig> editor = dlgEditBig::instance();
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->taContent->toPlainText(), QStringLiteral("A ship"));
    chordThenK(editor->taContent);
    QTRY_COMPARE(editor->taContent->toPlainText(), QStringLiteral("A shipk"));
    QVERIFY(UserInput::click(editor->Button1));
    QTRY_VERIFY(!editor);
    QCOMPARE(UserInput::textOf(m_window->StoryIdea), QStringLiteral("A shipk"));
    QVERIFY(UserInput::click(m_window->btnAddUpdate));
    QCOMPARE(stored("SDIdea"), QStringLiteral("A shipk"));
    return;
  }

  // The help editor on the entry of the story's data, as the help panel opens it.
  QPointer<dlgEdit> editor = new dlgEdit(m_window);
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor->setD(
      makeHelpRequest(QStringLiteral("Knowledge"), QString(), QStringLiteral("StoryData")));
  editor->show();
  QVERIFY(QTest::qWaitForWindowExposed(editor));
  const bool caption = where == QLatin1String("help caption");
  QWidget* w = caption ? static_cast<QWidget*>(editor->txtCaption) : editor->txtContent;
  const QString before = UserInput::textOf(w);
  chordThenK(w);
  QTRY_COMPARE(UserInput::textOf(w), before + QStringLiteral("k"));
  QVERIFY(UserInput::click(editor->Button1));
  QTRY_VERIFY(!editor);
  const QString entry =
      caption ? cell(QStringLiteral("SELECT caption FROM Dictionary WHERE fld='StoryData'"))
              : cell(QStringLiteral("SELECT note FROM Dictionary WHERE fld='StoryData'"));
  QCOMPARE(entry.trimmed(), before.trimmed() + QStringLiteral("k"));
}

// Alt+F in a field drops the File menu down, and the field keeps its text; on the Main Character
// page Alt+R in the notes gives the keyboard to the answers of the question whose letter it is.
void TestAltKeys::menusAndAnswersKeepTheirKeys() {
  openProject();
  if (QTest::currentTestFailed()) return;
  MainMenuBar* bar = MainMenuBar::instance();
  QVERIFY(focusEnd(m_window->StoryTitle));
  QVERIFY(UserInput::chordOnDisplay(m_window, {"Alt_L", "f"}));
  QTRY_VERIFY(QApplication::activePopupWidget() == bar->FileMenu);
  bar->FileMenu->close();
  QTRY_VERIFY(!bar->FileMenu->isVisible());
  QCOMPARE(m_window->StoryTitle->text(), QStringLiteral("Harbour"));

  QVERIFY(UserInput::clickTab(m_window->tpMain, 1));
  auto* notes = m_window->findChild<QPlainTextEdit*>(QStringLiteral("QMCNotes"));
  QVERIFY(notes);
  const QString before = notes->toPlainText();
  QVERIFY(focusEnd(notes));
  QVERIFY(UserInput::chordOnDisplay(m_window, {"Alt_L", "r"}));
  SegmentedButton* answers = m_window->sbtnMainCharacter[0];
  QTRY_VERIFY(answers->isAncestorOf(QApplication::focusWidget()));
  QCOMPARE(notes->toPlainText(), before);
}

void TestAltKeys::altGrStillTypes_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("text");
  // On X a layout's third level comes without Alt, or with the group switch.
  QTest::newRow("AltGr+Q") << int(Qt::Key_At) << int(Qt::GroupSwitchModifier) << "@";
  QTest::newRow("AltGr+E with Alt held")
      << 0x20AC << int(Qt::GroupSwitchModifier | Qt::AltModifier) << QString(QChar(0x20AC));
  // Where AltGr comes as Ctrl+Alt.
  QTest::newRow("Ctrl+Alt+Q") << int(Qt::Key_At) << int(Qt::ControlModifier | Qt::AltModifier)
                              << "@";
  QTest::newRow("Ctrl+Alt+Shift+7")
      << int(Qt::Key_BraceLeft) << int(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)
      << "{";
}

// AltGr's characters go in as ever, as the display's key events bring them.
void TestAltKeys::altGrStillTypes() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(QString, text);
  openProject();
  if (QTest::currentTestFailed()) return;
  for (QWidget* w :
       {static_cast<QWidget*>(m_window->StoryTitle), static_cast<QWidget*>(m_window->StoryIdea)}) {
    const QString before = UserInput::textOf(w);
    QVERIFY(focusEnd(w));
    QWindow* handle = m_window->windowHandle();
    QTest::sendKeyEvent(QTest::Press, handle, Qt::Key(key), text, Qt::KeyboardModifiers(modifiers));
    QTest::sendKeyEvent(QTest::Release, handle, Qt::Key(key), text,
                        Qt::KeyboardModifiers(modifiers));
    QTRY_COMPARE(UserInput::textOf(w), before + text);
  }
  // The display's own AltGr key with a letter that has no third level on its layout types the
  // letter.
  if (onX()) {
    QVERIFY(focusEnd(m_window->StoryTitle));
    if (UserInput::chordOnDisplay(m_window, {"ISO_Level3_Shift", "w"}))
      QTRY_VERIFY(m_window->StoryTitle->text().endsWith(QLatin1Char('w')));
  }
}

QTEST_MAIN(TestAltKeys)
#include "tst_altkeys.moc"
