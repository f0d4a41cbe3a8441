// A one-line value longer than its field takes, which the field holds (TextAreas), through the
// writer's keys, the field's own menu and the Edit menu, as the display delivers them: a value
// cut whole comes back whole by Undo, a paste longer than the field takes goes in whole and is
// held (never cut at the field's length), the keys that delete a selection do what the menu's
// Delete does; each change reaches the field's owner as typing does. Run offscreen and on the
// test displays (tests.cmake), with and without a window manager.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"
#include "support/XServerInput.h"

#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/app/MainMenuBar.h"
#include "gui/text/TextAreas.h"
#include "gui/text/nxTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {
// Words in Arabic, Chinese, emoji (a family joined by zero-width joiners), Latin and Hebrew,
// repeated to a value of about the length.
QString mixedScripts(qsizetype length) {
  const QString words = QString::fromUtf8(
      "\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "
      "\u706f\u5854\u5b88\u62a4\u8005 \U0001F600\U0001F30D keeper \u05e1\u05d9\u05e4\u05d5\u05e8 "
      "\U0001F468\u200D\U0001F469\u200D\U0001F467 1948 ");
  return words.repeated(length / words.size());
}

// A window with the application's menu bar, a field bound to the project's title as the main
// window's is, and a second field.
class Page final : public QWidget {
public:
  Page() {
    setWindowTitle(QStringLiteral("Held values"));
    resize(520, 200);
    bar = MainMenuBar::instance();
    bar->setParent(this);
    bar->setGeometry(0, 0, 520, 28);
    title = new nxTextField(this);
    title->NXArrayName = QStringLiteral("StoryData");
    title->NXArrayIDX = 0;
    title->setGeometry(20, 60, 300, 24);
    other = new QLineEdit(this);
    other->setGeometry(20, 120, 300, 24);
  }
  // The value the title's owner was last given.
  static QString stored() { return Globals::nx->StoryData[0].toString(); }

  MainMenuBar* bar = nullptr;
  nxTextField* title = nullptr;
  QLineEdit* other = nullptr;
};

enum class Way { Keys, FieldMenu, EditMenu };

// Triggers the item of the field's own menu that has the object name, as the menu key opens it.
bool fromFieldMenu(QLineEdit* field, const QString& name) {
  bool found = false;
  QTimer::singleShot(0, field, [&found, name] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
      if (action->objectName() == name && action->isEnabled()) chosen = action;
    menu->close();
    if (chosen) {
      found = true;
      chosen->trigger();
    }
  });
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(field, &menuKey);
  return found;
}

// Triggers the Edit menu's item as the writer chooses it, after the menu opened and took the
// state of the focused field.
bool fromEditMenu(MainMenuBar* bar, QAction* item) {
  bar->EditMenu->popup(bar->mapToGlobal(QPoint(0, bar->height())));
  bar->EditMenu->hide();
  if (!item->isEnabled()) return false;
  item->trigger();
  return true;
}

// Select All, Cut, Paste or Undo (by the name of its key) of the title the way given.
bool edit(Page& page, Way way, char key) {
  QLineEdit* field = page.title;
  if (way == Way::Keys)
    return UserInput::chordOnDisplay(&page, {"Control_L", QByteArray(1, key).constData()});
  if (way == Way::FieldMenu) {
    const char* name = key == 'a'   ? "select-all"
                       : key == 'x' ? "edit-cut"
                       : key == 'v' ? "edit-paste"
                                    : "edit-undo";
    return fromFieldMenu(field, QLatin1String(name));
  }
  MainMenuBar* bar = page.bar;
  return fromEditMenu(bar, key == 'a'   ? bar->EditSelectAll
                           : key == 'x' ? bar->EditCut
                           : key == 'v' ? bar->EditPaste
                                        : bar->EditUndo);
}
}  // namespace

Q_DECLARE_METATYPE(Way)

class TestHeldValueKeys : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void cutValueComesBackWhole_data();
  void cutValueComesBackWhole();
  void longPasteGoesInWhole_data();
  void longPasteGoesInWhole();
  void deletingKeysDoWhatDeleteDoes_data();
  void deletingKeysDoWhatDeleteDoes();

private:
  // Shows the page with the keys in the field.
  bool showWithKeysIn(Page& page, QLineEdit* field);
  std::optional<ProcessState> m_state;
  std::optional<RecordingMessages> m_messages;
};

void TestHeldValueKeys::init() {
  m_state.emplace();
  m_messages.emplace();
  Globals::nx = std::make_shared<Narvex>();
}

void TestHeldValueKeys::cleanup() {
  m_messages.reset();
  m_state.reset();
}

bool TestHeldValueKeys::showWithKeysIn(Page& page, QLineEdit* field) {
  page.show();
  if (!QTest::qWaitForWindowExposed(&page)) return false;
  page.activateWindow();
  if (!QTest::qWaitForWindowActive(&page)) return false;
  if (!UserInput::clickOnDisplay(field, UserInput::Press::Apart)) return false;
  return QTest::qWaitFor([field] { return field->hasFocus(); });
}

namespace {
void ways() {
  QTest::addColumn<Way>("way");
  QTest::newRow("keys") << Way::Keys;
  QTest::newRow("field's menu") << Way::FieldMenu;
  QTest::newRow("Edit menu") << Way::EditMenu;
}
}  // namespace

void TestHeldValueKeys::cutValueComesBackWhole_data() { ways(); }

// Select All and Cut take a held value whole out of its field; Undo brings it back whole, held
// again, also after the writer typed into the emptied field; Cut again and Paste put it in
// whole. The owner hears of each change, as of typing.
void TestHeldValueKeys::cutValueComesBackWhole() {
  QFETCH(Way, way);
  const QString value = mixedScripts(200000);
  Page page;
  QClipboard* clipboard = QGuiApplication::clipboard();
  page.title->setText(value);
  QVERIFY(TextAreas::isHeld(page.title));
  QVERIFY(showWithKeysIn(page, page.title));

  QVERIFY(edit(page, way, 'a'));
  QVERIFY(edit(page, way, 'x'));
  QTRY_COMPARE(TextAreas::plainText(page.title), QString());
  QVERIFY(clipboard->text() == value);
  QVERIFY(!TextAreas::isHeld(page.title));
  QCOMPARE(Page::stored(), QString());
  if (way == Way::Keys) {
    // The writer's typing is taken back first.
    QVERIFY(UserInput::typeOnDisplay(&page, QStringLiteral("ab")));
    QCOMPARE(TextAreas::plainText(page.title), QStringLiteral("ab"));
    QVERIFY(edit(page, way, 'z'));
    QCOMPARE(TextAreas::plainText(page.title), QString());
  }
  QVERIFY(edit(page, way, 'z'));
  QTRY_VERIFY(TextAreas::plainText(page.title) == value);
  QVERIFY(TextAreas::isHeld(page.title));
  QVERIFY(Page::stored() == value);

  QVERIFY(edit(page, way, 'a'));
  QVERIFY(edit(page, way, 'x'));
  QTRY_COMPARE(TextAreas::plainText(page.title), QString());
  QVERIFY(edit(page, way, 'v'));
  QTRY_VERIFY(TextAreas::plainText(page.title) == value);
  QVERIFY(TextAreas::isHeld(page.title));
  QVERIFY(Page::stored() == value);
  // Undo takes the paste back, then the cut.
  QVERIFY(edit(page, way, 'z'));
  QTRY_COMPARE(TextAreas::plainText(page.title), QString());
  QVERIFY(edit(page, way, 'z'));
  QTRY_VERIFY(TextAreas::plainText(page.title) == value);
  QVERIFY(Page::stored() == value);
  QCOMPARE(m_messages->entries().size(), 0);
}

void TestHeldValueKeys::longPasteGoesInWhole_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("keys") << "keys";
  QTest::newRow("field's menu") << "field's menu";
  QTest::newRow("Edit menu") << "Edit menu";
  QTest::newRow("drop") << "drop";
  QTest::newRow("the display's selection") << "selection";
}

// A paste longer than a field takes, into a field that holds no value, goes in whole where the
// cursor stands: the field holds the value and its owner has it whole; Undo takes it back.
void TestHeldValueKeys::longPasteGoesInWhole() {
  QFETCH(QString, how);
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (how == QLatin1String("selection") && !clipboard->supportsSelection())
    QSKIP("the display has no selection to paste");
  const QString text = mixedScripts(60000);
  Page page;
  page.title->setText(QStringLiteral("Title: "));
  QVERIFY(showWithKeysIn(page, page.title));
  page.title->end(false);
  const QString whole = QStringLiteral("Title: ") + text;
  if (how == QLatin1String("selection")) {
    clipboard->setText(text, QClipboard::Selection);
    // The middle button puts the selection in where the cursor stands.
    QVERIFY(XServerInput::open());
    const QPointF at =
        QPointF(page.title->mapToGlobal(page.title->rect().center())) * page.devicePixelRatioF();
    XServerInput::movePointer(qRound(at.x()), qRound(at.y()));
    page.title->end(false);
    XServerInput::button(2, true);
    XServerInput::button(2, false);
    XServerInput::send();
  } else if (how == QLatin1String("drop")) {
    QMimeData data;
    data.setText(text);
    const QPoint at(page.title->width() - 4, page.title->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.title, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page.title, &drop);
    QVERIFY(drop.isAccepted());
  } else {
    clipboard->setText(text);
    QVERIFY(edit(page,
                 how == QLatin1String("keys")           ? Way::Keys
                 : how == QLatin1String("field's menu") ? Way::FieldMenu
                                                        : Way::EditMenu,
                 'v'));
  }
  QTRY_VERIFY(TextAreas::plainText(page.title) == whole);
  QVERIFY(TextAreas::isHeld(page.title));
  QVERIFY(page.title->QLineEdit::text().size() < page.title->maxLength());
  QVERIFY(Page::stored() == whole);
  QVERIFY(UserInput::chordOnDisplay(&page, {"Control_L", "z"}));
  QCOMPARE(TextAreas::plainText(page.title), QStringLiteral("Title: "));
  QCOMPARE(Page::stored(), QStringLiteral("Title: "));
  QCOMPARE(m_messages->entries().size(), 0);
}

void TestHeldValueKeys::deletingKeysDoWhatDeleteDoes_data() {
  QTest::addColumn<QString>("key");
  QTest::newRow("Delete") << "Delete";
  QTest::newRow("Backspace") << "BackSpace";
  QTest::newRow("the menu's Delete") << "";
}

// Delete and Backspace on a selection of a held value take out what it covers, as the menu's
// Delete does, and ask nothing: the rest of the value stays whole.
void TestHeldValueKeys::deletingKeysDoWhatDeleteDoes() {
  QFETCH(QString, key);
  const QString value = mixedScripts(100000);
  Page page;
  page.title->setText(value);
  QVERIFY(showWithKeysIn(page, page.title));
  page.title->setSelection(0, 3);
  if (key.isEmpty()) {
    QVERIFY(fromFieldMenu(page.title, QStringLiteral("edit-delete")));
  } else {
    const QByteArray name = key.toLatin1();
    QVERIFY(UserInput::chordOnDisplay(&page, {name.constData()}));
  }
  QCOMPARE(m_messages->entries().size(), 0);
  QVERIFY(TextAreas::plainText(page.title) == value.mid(3));
  QVERIFY(TextAreas::isHeld(page.title));
  QVERIFY(Page::stored() == value.mid(3));
  // All of it selected, the field is empty; Undo brings it back.
  QVERIFY(UserInput::chordOnDisplay(&page, {"Control_L", "a"}));
  QVERIFY(
      UserInput::chordOnDisplay(&page, {key.isEmpty() ? "Delete" : key.toLatin1().constData()}));
  QCOMPARE(TextAreas::plainText(page.title), QString());
  QVERIFY(UserInput::chordOnDisplay(&page, {"Control_L", "z"}));
  QVERIFY(TextAreas::plainText(page.title) == value.mid(3));
  QCOMPARE(m_messages->entries().size(), 0);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestHeldValueKeys test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_heldvaluekeys.moc"
