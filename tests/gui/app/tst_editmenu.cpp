// The Edit menu on the one-line field the writer was in, dropped down by its key (Alt+E) or by a
// press on it, as the display delivers them: the bar takes the focus on its key, and the field
// drops its selection then, yet each item acts on the selection the writer made, on a plain value
// and on one longer than the field takes (held), and the field's owner has the outcome. An item
// that can do nothing shows disabled. Run offscreen and on the test displays (tests.cmake), with
// and without a window manager.
#include "support/ProcessState.h"
#include "support/RecordingMessages.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "gui/app/MainMenuBar.h"
#include "gui/text/TextAreas.h"
#include "gui/text/nxTextField.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <optional>

using UserInput::Press;

namespace {
// Words in Arabic, Chinese, emoji, Latin and Hebrew, repeated to a value of about the length.
QString mixedScripts(qsizetype length) {
  const QString words = QString::fromUtf8(
      "\u0645\u0631\u062d\u0628\u0627 \u706f\u5854\u5b88\u62a4\u8005 \U0001F600\U0001F30D keeper "
      "\u05e1\u05d9\u05e4\u05d5\u05e8 1948 ");
  return words.repeated(length / words.size());
}

// A window with the application's menu bar and a field bound to the project's title, as the main
// window's is.
class Page final : public QWidget {
public:
  Page() {
    setWindowTitle(QStringLiteral("Edit menu"));
    resize(520, 160);
    bar = MainMenuBar::instance();
    bar->setParent(this);
    bar->setGeometry(0, 0, 520, 28);
    title = new nxTextField(this);
    title->NXArrayName = QStringLiteral("StoryData");
    title->NXArrayIDX = 0;
    title->setGeometry(20, 60, 300, 24);
  }
  // The value the title's owner was last given.
  static QString stored() { return Globals::nx->StoryData[0].toString(); }

  MainMenuBar* bar = nullptr;
  nxTextField* title = nullptr;
};

bool onX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The items' states as the open menu shows them: Undo, Cut, Copy, Paste, Delete.
QString shownStates(const MainMenuBar* bar) {
  QString states;
  for (const QAction* item :
       {bar->EditUndo, bar->EditCut, bar->EditCopy, bar->EditPaste, bar->EditClear})
    states += item->isEnabled() ? QLatin1Char('+') : QLatin1Char('-');
  return states;
}
}  // namespace

class TestEditMenu : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void itemsActOnTheWritersSelection_data();
  void itemsActOnTheWritersSelection();

private:
  // Drops the Edit menu down by its key or by a press on it; false when it did not show.
  static bool dropEdit(Page& page, bool press);
  // Chooses the item of the open Edit menu by its letter; false when the menu stayed open.
  static bool choose(Page& page, char letter);
  std::optional<ProcessState> m_state;
  std::optional<RecordingMessages> m_messages;
};

void TestEditMenu::init() {
  m_state.emplace();
  m_messages.emplace();
  Globals::nx = std::make_shared<Narvex>();
}

void TestEditMenu::cleanup() {
  m_messages.reset();
  m_state.reset();
}

bool TestEditMenu::dropEdit(Page& page, bool press) {
  MainMenuBar* bar = page.bar;
  // On X the display gives the keys back to the window once a menu closed, the offscreen
  // platform to no window until one asks.
  if (!onX()) {
    page.activateWindow();
    if (!QTest::qWaitForWindowActive(&page)) return false;
  }
  const bool sent =
      press ? UserInput::clickOnDisplay(bar, Press::Apart,
                                        bar->actionGeometry(bar->EditMenu->menuAction()).center())
            : UserInput::chordOnDisplay(&page, {"Alt_L", "e"});
  return sent &&
         QTest::qWaitFor([bar] { return QApplication::activePopupWidget() == bar->EditMenu; });
}

bool TestEditMenu::choose(Page& page, char letter) {
  if (!UserInput::typeOnDisplay(&page, QString(QLatin1Char(letter)))) return false;
  const QMenu* menu = page.bar->EditMenu;
  return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

void TestEditMenu::itemsActOnTheWritersSelection_data() {
  QTest::addColumn<bool>("held");
  QTest::addColumn<bool>("press");
  // The whole value selected (Ctrl+A), or its last two characters by Shift+Left.
  QTest::addColumn<bool>("part");
  QTest::addColumn<char>("item");
  const std::pair<const char*, char> items[] = {
      {"Paste", 'p'}, {"Copy", 'c'}, {"Cut", 't'}, {"Delete", 'd'}, {"Undo", 'u'}};
  for (const bool held : {false, true})
    for (const bool press : {false, true}) {
      for (const auto& [name, letter] : items)
        QTest::addRow("%s value, by %s, %s", held ? "held" : "plain", press ? "a press" : "Alt+E",
                      name)
            << held << press << false << letter;
      if (held) continue;
      for (const auto& [name, letter] : {items[0], items[2]})
        QTest::addRow("plain value, by %s, %s of a part", press ? "a press" : "Alt+E", name)
            << held << press << true << letter;
    }
}

// The writer selects in the title, drops the Edit menu down and chooses an item by its letter:
// the menu offers what the selection allows, and the item acts on that selection, whole on a held
// value; Undo takes back a Cut made so. Copy leaves the selection as it was.
void TestEditMenu::itemsActOnTheWritersSelection() {
  QFETCH(bool, held);
  QFETCH(bool, press);
  QFETCH(bool, part);
  QFETCH(char, item);
  const QString value = held ? mixedScripts(60000) : QStringLiteral("Head 10");
  const QString clip = QStringLiteral("XYZ");
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(clip);
  Page page;
  MainMenuBar* bar = page.bar;
  page.title->setText(value);
  QCOMPARE(TextAreas::isHeld(page.title), held);
  page.show();
  QVERIFY(QTest::qWaitForWindowExposed(&page));
  page.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&page));
  QVERIFY(UserInput::clickOnDisplay(page.title, Press::Apart));
  QTRY_VERIFY(page.title->hasFocus());
  if (part) {
    QVERIFY(UserInput::chordOnDisplay(&page, {"End"}));
    QVERIFY(UserInput::chordOnDisplay(&page, {"Shift_L", "Left"}));
    QVERIFY(UserInput::chordOnDisplay(&page, {"Shift_L", "Left"}));
    QTRY_COMPARE(page.title->selectedText(), QStringLiteral("10"));
  } else {
    QVERIFY(UserInput::chordOnDisplay(&page, {"Control_L", "a"}));
    QTRY_COMPARE(page.title->selectedText(), page.title->QLineEdit::text());
  }
  const QString selected = part ? QStringLiteral("10") : value;
  const QString rest = part ? QStringLiteral("Head ") : QString();

  QVERIFY(dropEdit(page, press));
  // Nothing to take back in a value given anew; the selection can be cut, copied, replaced and
  // deleted.
  QCOMPARE(shownStates(bar), QStringLiteral("-++++"));
  const char letter = item == 'u' ? 't' : item;
  QVERIFY(choose(page, letter));
  switch (letter) {
    case 'p':
      QTRY_COMPARE(TextAreas::plainText(page.title), rest + clip);
      QCOMPARE(page.title->cursorPosition(), (rest + clip).size());
      QCOMPARE(clipboard->text(), clip);
      break;
    case 'c':
      QTRY_VERIFY(clipboard->text() == selected);
      QVERIFY(TextAreas::plainText(page.title) == value);
      QTRY_COMPARE(page.title->selectedText(), page.title->QLineEdit::text());
      break;
    case 't':
      QTRY_COMPARE(TextAreas::plainText(page.title), rest);
      QVERIFY(clipboard->text() == selected);
      break;
    default:
      QTRY_COMPARE(TextAreas::plainText(page.title), rest);
      QCOMPARE(clipboard->text(), clip);
      break;
  }
  QVERIFY(Page::stored() == TextAreas::plainText(page.title));
  if (item == 'u') {
    // Nothing selected in the emptied field: Undo and Paste only.
    QVERIFY(dropEdit(page, press));
    QCOMPARE(shownStates(bar), QStringLiteral("+--+-"));
    QVERIFY(choose(page, 'u'));
    QTRY_VERIFY(TextAreas::plainText(page.title) == value);
    QCOMPARE(TextAreas::isHeld(page.title), held);
    QVERIFY(Page::stored() == value);
  }
  QCOMPARE(m_messages->entries().size(), 0);
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestEditMenu test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_editmenu.moc"
