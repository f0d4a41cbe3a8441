// The help shown over the pages of a narrow window (CompactLayout) takes the keys, as the
// display delivers them: letters typed and Tab go into none of the fields it hides, a press on
// a tab shows that page's help without giving the keys to the page, and Escape or the strip
// folds the help away and gives the keys back to the field that had them. Run offscreen and on
// the test displays (tests.cmake), with and without a window manager.
#include "support/ProcessState.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include "gui/editors/ctHelp.h"
#include "gui/mainwindow/CompactLayout.h"
#include "gui/placement/Anchors.h"
#include "gui/placement/PageScroll.h"
#include "gui/placement/TabPanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <optional>

namespace {
// The main window's arrangement at a smaller size: the pages with a field and notes each, the
// help panel beside them, a button below; as narrow as the window opens, the help folds away.
class Window final : public QWidget {
public:
  Window() {
    setWindowTitle(QStringLiteral("Compact layout"));
    auto* central = new QWidget();
    central->resize(1000, 560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* content = new PageScroll(central, this);
    column->addWidget(content);
    pages = new TabPanel(central);
    pages->setGeometry(20, 20, 600, 480);
    Anchors::lock(pages, Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge);
    pages->addPages({QStringLiteral("First"), QStringLiteral("Second")});
    for (int i = 0; i < 2; ++i) {
      fields[size_t(i)] = new QLineEdit(pages->page(i));
      fields[size_t(i)]->setGeometry(20, 20, 300, 24);
      notes[size_t(i)] = new QPlainTextEdit(pages->page(i));
      notes[size_t(i)]->setGeometry(20, 60, 500, 300);
    }
    help = new ctHelp(central);
    help->setGeometry(640, 20, 340, 480);
    Anchors::lock(help, Anchors::All);
    help->setHtml(QStringLiteral("<p>The keeper counts the stairs.</p>"));
    update = new QPushButton(QStringLiteral("Update!"), central);
    update->setGeometry(20, 520, 100, 24);
    Anchors::lock(update, Qt::LeftEdge | Qt::BottomEdge);
    layout = new CompactLayout(content, help, pages, 300, 400);
    strip = findChild<QToolButton*>(QStringLiteral("btnHelpStrip"));
    resize(760, 560);
  }

  TabPanel* pages = nullptr;
  std::array<QLineEdit*, 2> fields{};
  std::array<QPlainTextEdit*, 2> notes{};
  ctHelp* help = nullptr;
  QPushButton* update = nullptr;
  CompactLayout* layout = nullptr;
  QToolButton* strip = nullptr;
};
}  // namespace

class TestCompactLayout : public QObject {
  Q_OBJECT
private slots:
  void init() { m_state.emplace(); }
  void cleanup() { m_state.reset(); }
  void helpOverThePagesTakesTheKeys_data();
  void helpOverThePagesTakesTheKeys();

private:
  std::optional<ProcessState> m_state;
};

void TestCompactLayout::helpOverThePagesTakesTheKeys_data() {
  QTest::addColumn<QString>("away");
  QTest::addColumn<bool>("otherPage");
  for (const char* away : {"Escape", "strip"}) {
    QTest::addRow("folded by %s", away) << QString::fromLatin1(away) << false;
    QTest::addRow("folded by %s on another page", away) << QString::fromLatin1(away) << true;
  }
}

// The writer types into the notes and presses the strip: the help shows over the page and the
// letters typed, Tab and a press on the other tab leave every field it hides as it was. Folded
// away, wherever Tab took the keys, the help gives them back to the notes; where another page
// shows now, they stay on no hidden field.
void TestCompactLayout::helpOverThePagesTakesTheKeys() {
  QFETCH(QString, away);
  QFETCH(bool, otherPage);
  Window window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QVERIFY(window.strip && window.strip->isVisible());
  QVERIFY(!window.help->isVisible());
  QPlainTextEdit* notes = window.notes[0];
  QVERIFY(UserInput::clickOnDisplay(notes, UserInput::Press::Apart));
  QTRY_VERIFY(notes->hasFocus());
  QVERIFY(UserInput::typeOnDisplay(&window, QStringLiteral("ab")));
  QCOMPARE(notes->toPlainText(), QStringLiteral("ab"));

  QVERIFY(UserInput::clickOnDisplay(window.strip, UserInput::Press::Apart));
  QTRY_VERIFY(window.help->isVisible());
  const auto hidden = [&window] {
    const QWidget* focused = QApplication::focusWidget();
    return focused && window.pages->currentWidget()->isAncestorOf(focused);
  };
  QVERIFY(!hidden());
  QVERIFY(UserInput::typeOnDisplay(&window, QStringLiteral("cd")));
  for (int tab = 0; tab < 8; ++tab) {
    QVERIFY(UserInput::typeOnDisplay(&window, QStringLiteral("\t")));
    QVERIFY2(!hidden(), qPrintable(QStringLiteral("tab %1").arg(tab + 1)));
  }
  QVERIFY(UserInput::typeOnDisplay(&window, QStringLiteral("e")));
  QTabBar* tabs = window.pages->tabBar();
  QVERIFY(UserInput::clickOnDisplay(tabs, UserInput::Press::Apart, tabs->tabRect(1).center()));
  QTRY_COMPARE(window.pages->currentIndex(), 1);
  QVERIFY(window.help->isVisible());
  QVERIFY(!hidden());
  QVERIFY(UserInput::typeOnDisplay(&window, QStringLiteral("f")));
  if (!otherPage) {
    QVERIFY(UserInput::clickOnDisplay(tabs, UserInput::Press::Apart, tabs->tabRect(0).center()));
    QTRY_COMPARE(window.pages->currentIndex(), 0);
    QVERIFY(!hidden());
  }
  for (int i = 0; i < 2; ++i) {
    QCOMPARE(window.fields[size_t(i)]->text(), QString());
    QCOMPARE(window.notes[size_t(i)]->toPlainText(), i == 0 ? QStringLiteral("ab") : QString());
  }

  if (away == QLatin1String("Escape"))
    QVERIFY(UserInput::typeOnDisplay(&window, QStringLiteral("\x1b")));
  else
    QVERIFY(UserInput::clickOnDisplay(window.strip, UserInput::Press::Apart));
  QTRY_VERIFY(!window.help->isVisible());
  QVERIFY(!window.strip->isChecked());
  if (otherPage) {
    // The notes are gone from view: the keys are on no field hidden, and not in the help.
    const QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && focused->isVisible() && !hidden());
    QVERIFY(!window.help->isAncestorOf(focused));
    return;
  }
  QTRY_COMPARE(QApplication::focusWidget(), notes);
  QVERIFY(UserInput::typeOnDisplay(&window, QStringLiteral("g")));
  QCOMPARE(notes->toPlainText(), QStringLiteral("abg"));
}

int main(int argc, char** argv) {
  TestEnv::isolateDataDir();
  QApplication app(argc, argv);
  TestCompactLayout test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_compactlayout.moc"
