// The "..." beside a text area that opens it in the large editor, by the keys: Tab reaches it,
// a frame shows that it has the keyboard, and Space or Return opens the editor as a press of
// the mouse does (once for a key held down); other keys open nothing.
#include "gui/editors/BigScreenLabel.h"
#include "support/ProcessState.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

// Each test starts with the text area focused and the label beside it, in a window of its own that
// cleanup deletes.
class TestBigScreenLabel : public QObject {
  Q_OBJECT
private slots:
  void init();
  void cleanup();
  void keysOpenTheEditor_data();
  void keysOpenTheEditor();
  void heldKeyOpensOnce();
  void theFocusIsFramed();

private:
  // Filled before the widgets are built and reset after they are gone, so that no widget of one
  // test outlives it.
  std::optional<ProcessState> m_state;
  std::unique_ptr<QWidget> m_host;
  // This and the label are children of m_host, which deletes them; after cleanup both pointers
  // dangle until the next init sets them anew.
  QPlainTextEdit* m_area = nullptr;
  BigScreenLabel* m_label = nullptr;
};

void TestBigScreenLabel::init() {
  m_state.emplace();
  m_host = std::make_unique<QWidget>();
  m_host->resize(300, 200);
  m_area = new QPlainTextEdit(m_host.get());
  m_area->setGeometry(10, 40, 280, 100);
  // By default the area takes Tab as a character to insert, and the focus would never leave it for
  // the label. The label is created after the area, so Qt's tab order runs from the one to the
  // other.
  m_area->setTabChangesFocus(true);
  m_label = new BigScreenLabel(4, m_host.get());
  m_label->setGeometry(260, 10, 30, 20);
  m_host->show();
  m_host->activateWindow();
  // A widget has the keyboard focus only in the active window, so this wait comes before the focus
  // is set and checked.
  QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
  m_area->setFocus(Qt::MouseFocusReason);
  QTRY_VERIFY(m_area->hasFocus());
}

void TestBigScreenLabel::cleanup() {
  m_host.reset();
  m_state.reset();
}

void TestBigScreenLabel::keysOpenTheEditor_data() {
  QTest::addColumn<QByteArray>("modifier");
  QTest::addColumn<QByteArray>("key");
  QTest::addColumn<int>("opened");
  QTest::newRow("Space") << QByteArray() << QByteArray("space") << 1;
  QTest::newRow("Return") << QByteArray() << QByteArray("Return") << 1;
  QTest::newRow("Enter") << QByteArray() << QByteArray("Enter") << 1;
  QTest::newRow("a letter") << QByteArray() << QByteArray("a") << 0;
  QTest::newRow("Ctrl+Space") << QByteArray("Control_L") << QByteArray("space") << 0;
}

// Tab from the text area reaches the label, whose key opens the editor of its index.
void TestBigScreenLabel::keysOpenTheEditor() {
  QFETCH(QByteArray, modifier);
  QFETCH(QByteArray, key);
  QFETCH(int, opened);
  QSignalSpy down(m_label, &BigScreenLabel::MouseDown);
  QVERIFY(UserInput::chordOnDisplay(m_host.get(), {"Tab"}));
  QVERIFY(m_label->hasFocus());
  if (modifier.isEmpty())
    QVERIFY(UserInput::chordOnDisplay(m_host.get(), {key.constData()}));
  else
    QVERIFY(UserInput::chordOnDisplay(m_host.get(), {modifier.constData(), key.constData()}));
  QCOMPARE(down.size(), opened);
  if (opened) QCOMPARE(down.at(0).at(0).toInt(), 4);
}

void TestBigScreenLabel::heldKeyOpensOnce() {
  QSignalSpy down(m_label, &BigScreenLabel::MouseDown);
  m_label->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(m_label->hasFocus());
  QWindow* handle = m_host->windowHandle();
  // One press, three auto-repeats and one release, as a key held down sends them: four presses in
  // all, of which just one may signal.
  QTest::simulateEvent(handle, true, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false);
  for (int i = 0; i < 3; ++i)
    QTest::simulateEvent(handle, true, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
  QTest::simulateEvent(handle, false, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false);
  QCOMPARE(down.size(), 1);
}

void TestBigScreenLabel::theFocusIsFramed() {
  // Taken while the text area has the focus: the unframed look that the last check wants back,
  // pixel for pixel.
  const QImage before = m_label->grab().toImage();
  QVERIFY(UserInput::chordOnDisplay(m_host.get(), {"Tab"}));
  QVERIFY(m_label->hasFocus());
  const QImage focused = m_label->grab().toImage();
  const QColor frame = m_label->palette().color(QPalette::Active, QPalette::Highlight);
  int framed = 0;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x)
      if (focused.pixelColor(x, y) == frame) ++framed;
  // The label is 30 wide and 20 high: at one pixel per unit a single line across gives 30 and
  // fails, while a closed frame one pixel thick gives 2*30 + 2*18 = 96.
  QVERIFY2(framed > m_label->width(), qPrintable(QString::number(framed)));
  QVERIFY(UserInput::chordOnDisplay(m_host.get(), {"Shift_L", "Tab"}));
  QVERIFY(m_area->hasFocus());
  QVERIFY(m_label->grab().toImage() == before);
}

QTEST_MAIN(TestBigScreenLabel)
#include "tst_bigscreenlabel.moc"
